/*
 * Fetches a file as Base64, shows it as a PDF, a picture or an unsupported type, and saves it
 * where the user chooses. A load sets m_content to Busy, awaits the answer and passes it through
 * show to showContent, which settles m_content itself or, for a PDF, leaves that to openPdf and
 * pdfLoaded. Content that cannot be shown ends in fail with a text for the card. A download works
 * from the kept m_file and decodes it afresh, so it does not depend on how the content was shown.
 */
#include "shell/common/fileviewer/fileviewerstate.h"

#include "backend/api/fileapi.h"
#include "platform/pluginregistry.h"
#include "shell/common/filesaver.h"
#include "shell/common/fileviewer/base64device.h"
#include "shell/theme/fixedcolors.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QVariantMap>

#include <stdexcept>

namespace halvo {

namespace {

constexpr auto kSelectorChannel = "halvo/file_selector";

QString decodingError(QByteArray::Base64DecodingStatus status)
{
    switch (status) {
    case QByteArray::Base64DecodingStatus::IllegalCharacter:
        return QStringLiteral("Invalid Base64 data: illegal character");
    case QByteArray::Base64DecodingStatus::IllegalPadding:
        return QStringLiteral("Invalid Base64 data: illegal padding");
    case QByteArray::Base64DecodingStatus::IllegalInputLength:
        return QStringLiteral("Invalid Base64 data: illegal length");
    case QByteArray::Base64DecodingStatus::Ok:
        break;
    }
    return {};
}

} // namespace

FileViewerState::FileViewerState(QObject *parent)
    : ViewState(MessageStyle::Floating, parent)
{
}

FileViewerState::~FileViewerState()
{
    // The document reads from the buffer until it is closed.
    if (m_document)
        m_document->close();
}

void FileViewerState::setFileId(const QString &id)
{
    if (id == m_fileId)
        return;
    // Only stores the id: nothing is fetched until a load runs, which uses the id set by then.
    m_fileId = id;
    emit inputsChanged();
}

void FileViewerState::setFileName(const QString &name)
{
    if (name == m_fileName)
        return;
    m_fileName = name;
    emit inputsChanged();
    // The title is built from the name, so changed is needed besides inputsChanged.
    emit changed();
}

// A name with no dot, or with its only dot in front, is returned untouched. "photo.jpeg" loaded as
// image/jpeg reads "photo.jpg".
QString FileViewerState::title() const
{
    // The name as given, unless its extension names another type than the loaded file's.
    if (m_fileName.lastIndexOf(u'.') <= 0)
        return m_fileName;
    return _ensureExtension(m_fileName, m_file ? (*m_file)->mimeType : QString());
}

QColor FileViewerState::unsupportedTint()
{
    return FixedColors::orange;
}

// Stays 0 until the document is ready, which also makes pageSize and renderPage return empty
// results before then.
int FileViewerState::pageCount() const
{
    return m_content == Pdf && m_document ? m_document->pageCount() : 0;
}

FileViewerState::Decoded FileViewerState::loadBinaryData(const std::optional<FileBase64> &file)
{
    if (!file || (*file)->base64.isEmpty())
        return {std::nullopt, QStringLiteral("Invalid file data")};
    if (std::optional<QByteArray> bytes = Base64Device::decodeAll((*file)->base64))
        return {std::move(bytes), {}};
    // Text the strict decoder turns down gets a second pass through Qt's decoder, whose status
    // supplies the reason shown to the user.
    auto decoded
        = QByteArray::fromBase64Encoding((*file)->base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {std::nullopt, decodingError(decoded.decodingStatus)};
    return {std::move(decoded.decoded), {}};
}

bool FileViewerState::isImageMimeType(const QString &mimeType)
{
    return mimeType.startsWith(QLatin1String("image/"));
}

bool FileViewerState::_isPdfMimeType(const QString &mimeType)
{
    return mimeType == QLatin1String("application/pdf");
}

// Empty for a type outside these four, and the name is then left alone: an image/webp file is
// treated as a picture but keeps the name it was given.
QString FileViewerState::extensionFor(const QString &mimeType)
{
    if (mimeType == QLatin1String("application/pdf"))
        return QStringLiteral("pdf");
    if (mimeType == QLatin1String("image/png"))
        return QStringLiteral("png");
    if (mimeType == QLatin1String("image/jpeg"))
        return QStringLiteral("jpg");
    if (mimeType == QLatin1String("image/gif"))
        return QStringLiteral("gif");
    return {};
}

QString FileViewerState::_ensureExtension(const QString &name, const QString &mimeType)
{
    const QString extension = extensionFor(mimeType);
    if (extension.isEmpty())
        return name;
    // Whatever follows the last dot is replaced: "a.b.jpeg" as image/png becomes "a.b.png". A dot
    // in first place starts no extension, so ".scan" becomes ".scan.png".
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    return stem + u'.' + extension;
}

QString FileViewerState::ensureExtension(const QString &name, const QString &mimeType)
{
    return _ensureExtension(name, mimeType);
}

QSizeF FileViewerState::pageSize(int page) const
{
    if (!m_document || page < 0 || page >= pageCount())
        return {};
    return m_document->pagePointSize(page);
}

// The height follows from the page's proportions: a page of 595 by 842 points at width 800 is
// rendered 1132 pixels high. At least one pixel row is kept for very flat pages.
QImage FileViewerState::renderPage(int page, int width) const
{
    const QSizeF points = pageSize(page);
    if (points.isEmpty() || width <= 0)
        return {};
    const QSize size(width, qMax(1, qRound(width * points.height() / points.width())));
    return m_document->render(page, size);
}

void FileViewerState::load()
{
    // The task is not awaited here; the coroutine carries on by itself and reports through changed
    // and messages. Callers that need to know when it ends await loadFileData instead.
    _loadFileData();
}

void FileViewerState::download()
{
    // A second request is ignored while one is under way. The coroutine runs up to its first
    // suspension before returning, so the flag is already set when the save dialog is pending.
    if (!m_downloading)
        runDownload();
}

QCoro::Task<> FileViewerState::_loadFileData()
{
    QPointer<FileViewerState> self(this);
    // Numbers this load, so that its answer can be told from that of a later one.
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_content = Busy;
    emit changed();
    std::optional<ApiResponse<FileBase64>> answer;
    bool thrown = false;
    try {
        FileApi api;
        auto fetching = api.getFileBase64(m_fileId);
        answer = co_await std::move(fetching);
        // A success without data is thrown into the handler below, so it ends like a failed call
        // instead of as an empty file with no message.
        if (answer->success && !answer->data)
            throw std::runtime_error("the answer holds no file");
    } catch (const std::exception &) {
        thrown = true;
    }
    // The viewer may be gone after the wait, so self is tested before any member is read. With two
    // loads started in a row, the first finds m_generation at 2 instead of 1 and drops its answer,
    // leaving the result to the second.
    if (!self || generation != m_generation)
        co_return;
    self->m_missing = !thrown ? missingFile(*answer) : QString();
    if (thrown)
        message(QStringLiteral("An error occurred while loading the file."), false);
    else if (!answer->success)
        message(QStringLiteral("Failed to load file: ") + answer->message, false);
    // Any failure passes no file on, which also clears the file of an earlier load.
    show(thrown || !answer->success ? std::nullopt : answer->data);
}

// A file the server answered 404 for reads as missing, in the server's words when it gave some;
// empty for any other answer (the card then shows the decoding error).
QString FileViewerState::missingFile(const ApiResponse<FileBase64> &answer)
{
    if (answer.success || answer.status != 404)
        return {};
    return answer.serverMessage.isEmpty() ? QStringLiteral("File not found") : answer.serverMessage;
}

QCoro::Task<> FileViewerState::loadFileData()
{
    return _loadFileData();
}

// Loading ends here for the fetch only; a PDF may still be opening, and m_content stays Busy until
// it is done.
void FileViewerState::show(std::optional<FileBase64> file)
{
    m_file = std::move(file);
    m_loading = false;
    showContent();
}

// Expects m_content to be Busy, as _loadFileData leaves it, because openPdf takes the document's
// result only in that state.
void FileViewerState::showContent()
{
    if (m_document)
        m_document->close();
    m_document.reset();
    m_source.reset();
    m_image = QImage();
    m_bytes.clear();

    const QString mimeType = m_file ? (*m_file)->mimeType : QString();
    // A PDF in well-formed Base64 is read straight from its text.
    if (_isPdfMimeType(mimeType)) {
        if (std::unique_ptr<Base64Device> text = Base64Device::over((*m_file)->base64)) {
            openPdf(std::move(text));
            return;
        }
    }
    // Comes before the decoding, which would report a missing file as invalid data.
    if (!m_file && !m_missing.isEmpty()) {
        fail(QStringLiteral("Error: ") + m_missing);
        return;
    }
    Decoded decoded = loadBinaryData(m_file);
    if (!decoded.bytes) {
        fail(QStringLiteral("Error: ") + decoded.error);
        return;
    }
    if (decoded.bytes->isEmpty()) {
        fail(QStringLiteral("Failed to load file"));
        return;
    }
    m_bytes = std::move(*decoded.bytes);
    if (isImageMimeType(mimeType)) {
        // The MIME type only chooses this branch; the image format is recognised from the bytes
        // themselves.
        if (!m_image.loadFromData(m_bytes)) {
            fail(QStringLiteral("Failed to load image"));
            return;
        }
        m_content = Picture;
    } else if (_isPdfMimeType(mimeType)) {
        // Reached by a PDF whose text the device refused but Qt's decoder accepted. The buffer
        // reads m_bytes in place, so those bytes must stay unchanged while the document is open.
        auto buffer = std::make_unique<QBuffer>(&m_bytes);
        buffer->open(QIODevice::ReadOnly);
        openPdf(std::move(buffer));
        return;
    } else {
        m_content = Unsupported;
    }
    m_errorText.clear();
    emit changed();
}

void FileViewerState::openPdf(std::unique_ptr<QIODevice> source)
{
    // Kept in a member because the document goes on reading from the device after load returns, as
    // pages are rendered.
    m_source = std::move(source);
    m_document = std::make_unique<QPdfDocument>();
    connect(m_document.get(), &QPdfDocument::statusChanged, this, [this](QPdfDocument::Status status) {
        if (m_content == Busy && m_document && status != QPdfDocument::Status::Loading)
            pdfLoaded();
    });
    m_document->load(m_source.get());
    // Loading may finish inside load, so the status is checked here as well as in the signal. The
    // pointer is tested again because a failure reported during load has already reset the
    // document through fail.
    if (m_document && m_document->status() != QPdfDocument::Status::Loading)
        pdfLoaded();
    else
        emit changed();
}

void FileViewerState::pdfLoaded()
{
    // A document that opens but has no pages counts as a failure too, as there would be nothing to
    // draw.
    if (m_document->status() != QPdfDocument::Status::Ready || m_document->pageCount() < 1) {
        fail(QStringLiteral("Failed to load PDF document"));
        return;
    }
    m_content = Pdf;
    m_errorText.clear();
    emit changed();
}

// Leaves m_file in place, so a file that cannot be shown can still be downloaded if its text
// decodes.
void FileViewerState::fail(const QString &text)
{
    if (m_document)
        m_document->close();
    m_document.reset();
    m_source.reset();
    m_image = QImage();
    m_content = Failed;
    m_errorText = text;
    emit changed();
}

QCoro::Task<> FileViewerState::runDownload()
{
    // Saved under the extension of its type, even where the title shows the name as given.
    const QString name = _ensureExtension(m_fileName, m_file ? (*m_file)->mimeType : QString());
    if (!m_file) {
        message(QStringLiteral("No file to download"), false);
        co_return;
    }
    // Decoded again from the text, because a PDF read straight from its Base64 leaves m_bytes
    // empty.
    Decoded decoded = loadBinaryData(m_file);
    if (!decoded.bytes) {
        message(QStringLiteral("Failed to download file: ") + decoded.error, false);
        co_return;
    }
    auto downloading = _downloadFile(std::move(*decoded.bytes), name);
    co_await std::move(downloading);
}

// Takes the bytes and the name by value: the coroutine needs its own copies while the dialog is
// open.
QCoro::Task<> FileViewerState::_downloadFile(QByteArray bytes, QString name)
{
    QPointer<FileViewerState> self(this);
    m_downloading = true;
    emit changed();
    const QVariantMap arguments{{QStringLiteral("suggestedName"), name},
        {QStringLiteral("allowedExtensions"),
            QStringList{QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"),
                QStringLiteral("jpeg"), QStringLiteral("gif")}},
        {QStringLiteral("label"), QStringLiteral("PDF or Images")}};
    auto asking = PluginRegistry::call(
        QString::fromLatin1(kSelectorChannel), QStringLiteral("getSavePath"), arguments);
    const ChannelReply reply = co_await std::move(asking);
    // The viewer can be closed while the dialog is up; nothing is written then, even if a path was
    // chosen.
    if (!self)
        co_return;
    // An empty list or empty first path means the user cancelled, which passes without a message.
    const QStringList paths = reply.ok ? reply.value.toStringList() : QStringList();
    if (!reply.ok) {
        message(QStringLiteral("Failed to download file: ")
                + (reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage),
            false);
    } else if (!paths.isEmpty() && !paths.first().isEmpty()) {
        const FileSaveResult saved = FileSaver::write(paths.first(), bytes);
        if (saved.outcome == FileSaveResult::Saved)
            message(QStringLiteral("File downloaded successfully"), true);
        else
            message(QStringLiteral("Failed to download file: ") + saved.error, false);
    }
    // Reached after success, failure and cancelling alike, so that the next download is let
    // through.
    m_downloading = false;
    emit changed();
}

void FileViewerState::message(const QString &text, bool success)
{
    showMessage(text, kindOf(success));
}

} // namespace halvo
