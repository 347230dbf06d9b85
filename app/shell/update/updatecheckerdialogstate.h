#pragma once

#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"
#include "shell/update/updatedownload.h"
#include "shell/update/updateinfo.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// The update dialog: the check (given by the start-up check, or run here), the offer with its
// notes, the download with its progress, the verified installer and its start, skipping the
// version and closing.
class UpdateCheckerDialogState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool checking READ checking NOTIFY changed FINAL)
    Q_PROPERTY(bool downloading READ downloading NOTIFY changed FINAL)
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY changed FINAL)
    Q_PROPERTY(QString message READ message NOTIFY changed FINAL)
    Q_PROPERTY(QString currentVersion READ currentVersion NOTIFY changed FINAL)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged FINAL)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(halvo::AppIconData icon READ icon CONSTANT FINAL)
    Q_PROPERTY(bool mandatory READ mandatory NOTIFY changed FINAL)
    Q_PROPERTY(QString newVersionText READ newVersionText NOTIFY changed FINAL)
    Q_PROPERTY(QString releaseNotes READ releaseNotes NOTIFY changed FINAL)
    Q_PROPERTY(bool showsOffer READ showsOffer NOTIFY changed FINAL)
    Q_PROPERTY(bool showsDownload READ showsDownload NOTIFY changed FINAL)
    Q_PROPERTY(bool showsInstall READ showsInstall NOTIFY changed FINAL)
    Q_PROPERTY(bool showsSkip READ showsSkip NOTIFY changed FINAL)
    Q_PROPERTY(bool showsClose READ showsClose NOTIFY changed FINAL)

public:
    explicit UpdateCheckerDialogState(QObject *parent = nullptr);
    ~UpdateCheckerDialogState() override;

    // The start-up check's offer as a modal dialog above every page (closed by a tap outside
    // only when not mandatory), and the manual check in a bottom sheet as high as the window.
    static void presentOffer(QObject *context, const UpdateInfo &info);
    static void presentManualCheck(QObject *context);

    static QString upToDateText() { return QStringLiteral("You already have the latest version."); }
    static QString downloadFailedText() { return QStringLiteral("Download failed."); }
    static QString checkFailedPrefix() { return QStringLiteral("Failed to check for updates: "); }
    static int toastMs() { return 3000; }

    bool checking() const { return m_checking; }
    bool downloading() const { return m_downloading; }
    bool updateAvailable() const { return m_updateAvailable; }
    QString message() const { return m_message; }
    QString currentVersion() const { return m_currentVersion.value_or(QString()); }
    double progress() const { return m_progress; }
    QString progressText() const;
    QString title() const;
    // The update glyph of the header (Material "update").
    static AppIconData icon();
    bool mandatory() const { return m_info && m_info->mandatory; }
    QString newVersionText() const;
    QString releaseNotes() const { return m_info ? m_info->releaseNotes : QString(); }
    bool hasFile() const { return m_file.has_value(); }
    std::optional<QString> filePath() const;
    bool showsOffer() const { return !m_checking && m_updateAvailable && m_info; }
    bool showsDownload() const { return showsOffer() && !m_file; }
    bool showsInstall() const { return showsOffer() && m_file; }
    bool showsSkip() const { return !mandatory() && m_updateAvailable && m_info && !m_file; }
    bool showsClose() const { return !mandatory(); }

    // Reads the running version and takes the given offer (an updateInfo), or runs the manual
    // check when there is none. Once per state.
    Q_INVOKABLE void start(const QVariant &offer = {});
    // "Download Update": a second press while one runs does nothing.
    Q_INVOKABLE void download();
    // "Install Update": asks, then starts the verified installer and ends the application.
    Q_INVOKABLE void install();
    // "Skip this version": remembers it and closes.
    Q_INVOKABLE void skip();
    // "Close": ends a running download and closes.
    Q_INVOKABLE void close();

    // The same steps for C++ callers and tests; each ends when its step has.
    QCoro::Task<> checkUpdate();
    QCoro::Task<> downloadUpdate();
    QCoro::Task<> installUpdateAsked();
    // The install after its confirmation: starts the verified installer; a file that changed
    // since its check is dropped and the download offered again.
    void installConfirmed();
    QCoro::Task<> skipVersion();

signals:
    void changed();
    void progressChanged();

private:
    // The dialog's floating toast on the snack bar's colour, shown for toastMs.
    void notify(const QString &text, MessageKind kind);
    void closeDialog();
    void setProgress(double progress);

    bool m_started = false;
    bool m_closing = false;
    bool m_checking = true;
    bool m_downloading = false;
    bool m_updateAvailable = false;
    QString m_message;
    std::optional<UpdateInfo> m_info;
    std::optional<DownloadedUpdate> m_file;
    double m_progress = 0;
    std::optional<QString> m_currentVersion;
    // Lives as long as the running download: deleting it cancels that download.
    QPointer<QObject> m_downloadScope;
};

} // namespace halvo
