#pragma once

// The file viewer: one stored file of the backend, a PDF document or a picture, shown in full and
// saved to disk. Any screen that holds a stored file's id opens it as a page of its own and waits
// until it is closed:
//
//   auto viewing = Router::instance()->pushPage(QStringLiteral("FileViewer"),
//       {{QStringLiteral("fileId"), id}, {QStringLiteral("fileName"), name}});
//   co_await std::move(viewing);
//
// The file travels as a MIME type and Base64 text and stays in memory, never in a temporary file:
// a PDF is read from its text, a block decoded as the renderer asks for it.

#include "backend/apiresponse.h"
#include "domain/files.h"
#include "shell/common/viewstate.h"

#include <QByteArray>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QIODevice;
class QPdfDocument;

namespace halvo {

class FileViewerState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fileId READ fileId WRITE setFileId NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY inputsChanged FINAL)
    // The bar's name: the given name with the extension of the loaded file's type (the save name).
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    Q_PROPERTY(bool downloading READ downloading NOTIFY changed FINAL)
    Q_PROPERTY(Content content READ content NOTIFY changed FINAL)
    // The error placeholder's line ("Error: File not found", "Error: Invalid file data",
    // "Failed to load image", ...).
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed FINAL)
    Q_PROPERTY(QSizeF imageSize READ imageSize NOTIFY changed FINAL)
    Q_PROPERTY(QString loadingText READ loadingText CONSTANT FINAL)
    Q_PROPERTY(QString retryHint READ retryHint CONSTANT FINAL)
    Q_PROPERTY(QString unsupportedTitle READ unsupportedTitle CONSTANT FINAL)
    Q_PROPERTY(QString unsupportedText READ unsupportedText CONSTANT FINAL)
    Q_PROPERTY(QString downloadTooltip READ downloadTooltip CONSTANT FINAL)
    Q_PROPERTY(int fadeDuration READ fadeDuration CONSTANT FINAL)
    Q_PROPERTY(QColor unsupportedTint READ unsupportedTint CONSTANT FINAL)

public:
    // What the card shows: a spinner (loading or decoding), the error placeholder, the picture,
    // the PDF's pages or the unsupported placeholder.
    enum Content { Busy, Failed, Picture, Pdf, Unsupported };
    Q_ENUM(Content)

    // The bytes of a loaded file, or why there are none.
    struct Decoded {
        std::optional<QByteArray> bytes;
        QString error;
    };

    // The view pushed to show a file.
    static constexpr const char *kView = "FileViewer";

    explicit FileViewerState(QObject *parent = nullptr);
    ~FileViewerState() override;

    QString fileId() const { return m_fileId; }
    void setFileId(const QString &id);
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name);
    QString title() const;

    bool loading() const { return m_loading; }
    bool downloading() const { return m_downloading; }
    Content content() const { return m_content; }
    QString errorText() const { return m_errorText; }
    int pageCount() const;
    QSizeF imageSize() const { return m_image.size(); }
    const std::optional<FileBase64> &file() const { return m_file; }
    const QImage &image() const { return m_image; }
    QPdfDocument *document() const { return m_document.get(); }

    static QString loadingText() { return QStringLiteral("Loading file..."); }
    static QString retryHint() { return QStringLiteral("Please try again"); }
    static QString unsupportedTitle() { return QStringLiteral("Unsupported File Type"); }
    static QString unsupportedText() { return QStringLiteral("This file type cannot be previewed"); }
    static QString downloadTooltip() { return QStringLiteral("Download"); }
    static int fadeDuration() { return 500; }
    static QColor unsupportedTint();

    // Strict RFC 4648 decoding: text that is not Base64 is an error, never a shorter file.
    static Decoded loadBinaryData(const std::optional<FileBase64> &file);
    static bool isImageMimeType(const QString &mimeType);
    // "pdf", "png", "jpg", "gif"; empty for any other type.
    static QString extensionFor(const QString &mimeType);
    // The save name: the extension of the MIME type in place of the name's own.
    static QString ensureExtension(const QString &name, const QString &mimeType);

    // The picture's zoom stays between 0.5 and 4 times its fitted size.
    Q_INVOKABLE static qreal clampZoom(qreal zoom) { return qBound(0.5, zoom, 4.0); }
    // Behind the card: a very light grey in the light theme, the theme's background in the dark.
    Q_INVOKABLE static QColor pageBackground(bool dark, const QColor &themeBackground)
    {
        return dark ? themeBackground : QColor(0xF5, 0xF5, 0xF5);
    }
    // A PDF page's size in points (empty out of range).
    Q_INVOKABLE QSizeF pageSize(int page) const;
    // The page rendered `width` pixels wide.
    QImage renderPage(int page, int width) const;

    // Shows a file already at hand (the end of a load; no request).
    void show(std::optional<FileBase64> file);
    Q_INVOKABLE void load();
    Q_INVOKABLE void download();
    QCoro::Task<> loadFileData();
    QCoro::Task<> runDownload();

signals:
    void inputsChanged();
    void changed();

private:
    static QString missingFile(const ApiResponse<FileBase64> &answer);
    void showContent();
    // The document over `source`, which it reads until it is closed.
    void openPdf(std::unique_ptr<QIODevice> source);
    void pdfLoaded();
    void fail(const QString &text);
    void message(const QString &text, bool success);

    QString m_fileId;
    QString m_fileName;
    bool m_loading = true;
    bool m_downloading = false;
    Content m_content = Busy;
    QString m_errorText;
    // The file the last load asked for is missing (a 404): the card says that, not a decoding error.
    QString m_missing;
    std::optional<FileBase64> m_file;
    QByteArray m_bytes;
    QImage m_image;
    std::unique_ptr<QIODevice> m_source;
    std::unique_ptr<QPdfDocument> m_document;
    quint64 m_generation = 0;

    QCoro::Task<> _downloadFile(QByteArray bytes, QString name);
    static QString _ensureExtension(const QString &name, const QString &mimeType);
    static bool _isPdfMimeType(const QString &mimeType);
    QCoro::Task<> _loadFileData();
};

} // namespace halvo
