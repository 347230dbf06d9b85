/*
 * Drives the update dialog from finding a version, through download and confirmation, to starting
 * the installer. start() takes an offer handed to it or runs checkUpdate; either may fill m_info,
 * which downloadUpdate needs, and a finished download fills m_file, which the install steps need.
 * Progress has its own signal, while other state changes end in changed. The waiting steps are
 * coroutines that can outlast the dialog, so they hold a QPointer and test it after each wait.
 */
#include "shell/update/updatecheckerdialogstate.h"

#include "shell/feedback/contextnavigator.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"
#include "shell/startup/appmodule.h"
#include "shell/theme/themecontroller.h"
#include "shell/theme/themefonts.h"
#include "shell/update/updatehelper.h"

#include <cmath>

namespace halvo {

UpdateCheckerDialogState::UpdateCheckerDialogState(QObject *parent)
    : ViewState(MessageStyle::Floating, parent)
{
}

UpdateCheckerDialogState::~UpdateCheckerDialogState()
{
    // Set before the scope goes: the QPointer in downloadUpdate is cleared only later, by the
    // QObject destructor, so a download resumed by this delete must see the flag to stop.
    m_closing = true;
    delete m_downloadScope;
}

void UpdateCheckerDialogState::closeDialog()
{
    // Only the popup around the view; never a page of the router.
    if (ContextNavigator::enclosingPopup(view()))
        ContextNavigator::popFrom(view());
}

void UpdateCheckerDialogState::presentOffer(QObject *context, const UpdateInfo &info)
{
    // The last argument is true only for an update that is not mandatory. The update travels as a
    // QVariant, the form in which start() accepts an offer.
    WidgetHelper::present(PresentationRequest::ownView(QStringLiteral("UpdateCheckerPopup"),
                              {{QStringLiteral("updateInfo"), QVariant::fromValue(info)}}, !info.mandatory),
        context);
}

void UpdateCheckerDialogState::presentManualCheck(QObject *context)
{
    WidgetHelper::present(PresentationRequest::withContent(PresentationRequest::BottomSheet,
                              PresentedContent::ofView(QStringLiteral("UpdateCheckerDialog")), 1),
        context);
}

QString UpdateCheckerDialogState::progressText() const
{
    // Progress is a fraction: 0.426 becomes 42.6 and is shown as 43%.
    return QStringLiteral("Downloading… %1%").arg(std::lround(m_progress * 100));
}

QString UpdateCheckerDialogState::title() const
{
    return mandatory() ? QStringLiteral("Mandatory Update Required") : QStringLiteral("Update Checker");
}

AppIconData UpdateCheckerDialogState::icon()
{
    return AppIconData(IconGlyph{0xE923, ThemeFonts::materialFamily()});
}

QString UpdateCheckerDialogState::newVersionText() const
{
    return m_info ? QStringLiteral("🆕 New Version: ") + m_info->latestVersion : QString();
}

// Empty until a download succeeds, and empty again after installConfirmed drops a changed file.
std::optional<QString> UpdateCheckerDialogState::filePath() const
{
    return m_file ? std::optional<QString>(m_file->path()) : std::nullopt;
}

void UpdateCheckerDialogState::notify(const QString &text, MessageKind kind)
{
    // The colours are those of the theme in force when the message is raised.
    const ThemeData &theme = ThemeController::instance()->current();
    Toast t = Toast::ofType(text, QString(), theme);
    t.background = theme.components.snackBarBackground;
    t.floating = true;
    t.radius = Toast::floatingRadius;
    t.durationMs = toastMs();
    showMessage(t, kind);
}

void UpdateCheckerDialogState::setProgress(double progress)
{
    m_progress = progress;
    emit progressChanged();
}

void UpdateCheckerDialogState::start(const QVariant &offer)
{
    // A second call must not restart the check or replace an update already being handled.
    if (m_started)
        return;
    m_started = true;
    m_currentVersion = AppModule::applicationVersion();
    if (!offer.canConvert<UpdateInfo>() || !offer.isValid()) {
        // The task runs from the call on and continues after its handle is dropped; checkUpdate
        // reports its own result.
        [[maybe_unused]] auto running = checkUpdate();
        return;
    }
    const UpdateInfo info = offer.value<UpdateInfo>();
    // The comparison yields an optional. Versions that cannot be compared are not equal to true,
    // so such an offer is not taken up.
    if (isNewerVersion(info.latestVersion, *m_currentVersion) == true) {
        m_updateAvailable = true;
        m_info = info;
    }
    m_checking = false;
    emit changed();
}

QCoro::Task<> UpdateCheckerDialogState::checkUpdate()
{
    if (!m_currentVersion)
        co_return;
    QPointer<UpdateCheckerDialogState> self(this);
    // A copy in the coroutine's frame, so the request and the later comparison use the same
    // version.
    const QString current = *m_currentVersion;
    auto checking = checkForUpdate(current);
    const UpdateCheckResult found = co_await std::move(checking);
    if (!self)
        co_return;
    // Three outcomes: true is an update, false counts as up to date, and empty beside a found
    // update means the versions could not be compared, which is reported as a failed check.
    std::optional<bool> newer;
    if (found.update)
        newer = isNewerVersion(found.update->latestVersion, current);
    if (found.failed() || (found.update && !newer)) {
        m_message = checkFailedPrefix()
            + (found.failed() ? found.failure : invalidVersionText(found.update->latestVersion, current));
        notify(QStringLiteral("❌ Update check failed."), MessageKind::Error);
    } else if (found.update && *newer) {
        m_updateAvailable = true;
        m_info = found.update;
    } else {
        m_message = upToDateText();
        notify(QStringLiteral("✅ You're already up to date!"), MessageKind::Success);
    }
    m_checking = false;
    emit changed();
}

void UpdateCheckerDialogState::download()
{
    [[maybe_unused]] auto running = downloadUpdate();
}

QCoro::Task<> UpdateCheckerDialogState::downloadUpdate()
{
    // Needs a known update, no download under way and no file yet. A failure leaves m_file empty,
    // so the user can try again.
    if (!m_info || m_downloading || m_file)
        co_return;
    QPointer<UpdateCheckerDialogState> self(this);
    m_downloading = true;
    setProgress(0);
    emit changed();
    // Handed to the download as its context object; close() and the destructor delete it to end
    // the download's tie to this dialog.
    m_downloadScope = new QObject(this);
    auto downloading = downloadUpdateWithProgress(
        *m_info,
        [self](double progress) {
            // Progress may be reported after the dialog is gone, so the callback holds the guarded
            // pointer and not this.
            if (self)
                self->setProgress(progress);
        },
        m_downloadScope);
    UpdateDownloadResult result = co_await std::move(downloading);
    // After close() the object can still exist, so the pointer alone is not enough; the flag
    // prevents a toast for a dialog the user has left.
    if (!self || m_closing)
        co_return;
    delete m_downloadScope;
    if (result.file) {
        m_file = std::move(result.file);
        notify(QStringLiteral("✅ Download complete!"), MessageKind::Success);
    } else {
        // The reason goes on a second line, and only if there is one.
        m_message
            = downloadFailedText() + (result.userReason.isEmpty() ? QString() : u'\n' + result.userReason);
        notify(QStringLiteral("❌ Download failed."), MessageKind::Error);
    }
    m_downloading = false;
    emit changed();
}

void UpdateCheckerDialogState::install()
{
    [[maybe_unused]] auto running = installUpdateAsked();
}

QCoro::Task<> UpdateCheckerDialogState::installUpdateAsked()
{
    if (!m_file)
        co_return;
    QPointer<UpdateCheckerDialogState> self(this);
    PresentationRequest *request = PresentationRequest::ownView(
        QStringLiteral("InstallUpdateConfirm"), {{QStringLiteral("mandatory"), mandatory()}});
    // Taken before the request is passed on, so that request is not touched after present().
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, view());
    auto waiting = answer.wait();
    const std::optional<QVariant> yes = co_await waiting;
    // Only a real boolean true confirms. toBool() alone would also turn a non-empty text such as
    // "later" into true. The file is tested again because it may have been dropped during the
    // wait.
    if (!self || !yes || yes->typeId() != QMetaType::Bool || !yes->toBool() || !m_file)
        co_return;
    installConfirmed();
}

void UpdateCheckerDialogState::installConfirmed()
{
    if (!m_file)
        return;
    notify(QStringLiteral("⚙️ Installing update..."), MessageKind::Info);
    // An installer that cannot be started leaves the dialog as it was.
    if (installUpdate(*m_file) != InstallOutcome::Changed)
        return;
    // The file changed after its check: it is dropped and the download offered again.
    m_file.reset();
    // With m_file empty and the progress at zero, downloadUpdate can run again for the same
    // m_info.
    setProgress(0);
    m_message = downloadFailedText() + u'\n' + unverifiedInstallerText();
    emit changed();
}

void UpdateCheckerDialogState::skip()
{
    [[maybe_unused]] auto running = skipVersion();
}

QCoro::Task<> UpdateCheckerDialogState::skipVersion()
{
    if (!m_info)
        co_return;
    // Recorded before closing, while m_info is certain to be there.
    markVersionSkipped(m_info->latestVersion);
    closeDialog();
    co_return;
}

void UpdateCheckerDialogState::close()
{
    // Same order as in the destructor: the flag first, so a download that resumes stops without
    // touching the dialog.
    m_closing = true;
    delete m_downloadScope;
    closeDialog();
}

} // namespace halvo
