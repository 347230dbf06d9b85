// The lab form's documents: the cards of the types the server asks for, the upload of a picked
// file, removing one not stored yet and opening a stored one in the file viewer.

#include "labs/labformstate.h"

#include "backend/api/fileapi.h"
#include "backend/api/labapi.h"
#include "platform/pluginregistry.h"
#include "shell/routing/router.h"

#include <QDebug>
#include <QFile>
#include <QMimeDatabase>

#include <algorithm>
#include <stdexcept>

namespace halvo {

namespace {

// A name the file viewer may propose for saving: the last segment after any path separator.
QString saveName(const QString &name, const QString &fallback)
{
    // Takes the later of the two separators: in "a/b\c.pdf" they stand at 1 and 3, so "c.pdf" is
    // kept. Without a separator both searches give -1 and the name stays whole. A name that ends
    // in a separator, or holds only blanks, gives way to the fallback.
    QString kept = name;
    const qsizetype cut = std::max(kept.lastIndexOf(u'/'), kept.lastIndexOf(u'\\'));
    if (cut >= 0)
        kept = kept.mid(cut + 1);
    return kept.trimmed().isEmpty() ? fallback : kept;
}

} // namespace

// Gives a blank record when nothing matches, so documentCards and viewDocument can read its fields
// without a null test and take the empty fileId as "no file".
Document LabFormState::documentOf(const DocumentType &type) const
{
    for (const Document &document : m_documents)
        if (document->documentType == type->slug)
            return document;
    return Document(DocumentFields{});
}

// A new lab may upload anything. A loaded one is locked for all types while verification is
// pending or in progress, and for mandatory types once it is ACTIVE, so an optional type of an
// active lab is still open. Other statuses, or none, lock nothing.
bool LabFormState::_isUploadAllowed(const DocumentType &type) const
{
    if (!m_lab)
        return true;
    const QString status = (*m_lab)->status.value_or(QString());
    if (status == QLatin1String("PENDING_VERIFICATION")
        || status == QLatin1String("VERIFICATION_IN_PROGRESS"))
        return false;
    return !(status == QLatin1String("ACTIVE") && type->mandatory);
}

bool LabFormState::isUploadAllowed(const DocumentType &type) const
{
    return _isUploadAllowed(type);
}

// Cards follow the server's list of types. A working document whose type is not in that list gets
// no card, yet buildLab still sends it.
QList<LabDocumentCard> LabFormState::documentCards() const
{
    QList<LabDocumentCard> out;
    for (const DocumentType &type : m_types) {
        const Document document = documentOf(type);
        const bool allowed = _isUploadAllowed(type);
        LabDocumentCard card;
        card.slug = type->slug;
        card.title = type->title;
        card.mandatory = type->mandatory;
        card.hasFile = !document->fileId.isEmpty();
        card.fileName = document->fileName.value_or(QString());
        card.canView = document->id.has_value();
        card.verified = document->verified;
        card.canUpload = !document->verified && allowed;
        card.uploadLabel = card.hasFile ? QStringLiteral("Re-upload") : QStringLiteral("Upload");
        // The missing id marks a file uploaded in this session and not yet saved with the lab. A
        // stored, unverified file can be replaced but not removed.
        card.canRemove = card.canUpload && card.hasFile && !document->id;
        // Reflects the lab's status only: a verified document also refuses uploads, but through
        // canUpload, without being locked.
        card.locked = !allowed;
        card.missing = type->mandatory && !card.hasFile;
        out.append(card);
    }
    return out;
}

QVariantList LabFormState::documentCardList() const
{
    QVariantList out;
    for (const LabDocumentCard &card : documentCards())
        out.append(QVariant::fromValue(card));
    return out;
}

// Reports failures by throwing, which _uploadDocument catches and shows as a message. The whole
// file is held in memory.
MultipartForm LabFormState::uploadForm(const QString &path)
{
    if (path.isEmpty())
        throw std::runtime_error("The picked file has no path");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    // readAll gives back whatever it managed to read, so only this test tells a broken read from a
    // complete one.
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(file.errorString().toStdString());
    MultipartForm form;
    form.addFile(QStringLiteral("file"), path.section(u'/', -1), bytes,
        QMimeDatabase().mimeTypeForFile(path).name().toLatin1());
    form.addField(QStringLiteral("uploadType"), QStringLiteral("DOCUMENT"));
    form.addField(QStringLiteral("entity"), QStringLiteral("LAB"));
    return form;
}

void LabFormState::removeDocument(const QString &slug)
{
    // Drops all working records of the type. The server learns of it only when Submit sends the
    // remaining list, and the test for stored documents lives in canRemove, not here.
    const qsizetype removed = m_documents.removeIf([&slug](const Document &d) {
        return d->documentType == slug;
    });
    if (removed > 0)
        emit documentsChanged();
}

void LabFormState::viewDocument(const QString &slug)
{
    for (const DocumentType &type : m_types) {
        if (type->slug != slug)
            continue;
        const Document document = documentOf(type);
        if (document->fileId.isEmpty())
            return;
        _viewDocument(document->fileId, document->fileName.value_or(QString()));
        return;
    }
}

// A failure is only logged and leaves the previous types in place, so the rest of the form stays
// usable.
QCoro::Task<> LabFormState::_fetchDocumentTypes()
{
    QPointer<LabFormState> self(this);
    QList<DocumentType> types;
    try {
        LabApi api;
        auto call = api.getDocumentTypes();
        types = co_await std::move(call);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Error fetching document types: " + QString::fromUtf8(e.what());
        co_return;
    }
    if (!self)
        co_return;
    self->m_types = types;
    emit self->documentsChanged();
}

QCoro::Task<> LabFormState::_uploadDocument(QString slug)
{
    // Copied out of m_types, because _fetchDocumentTypes may replace that list while the picker or
    // the upload is awaited.
    std::optional<DocumentType> type;
    for (const DocumentType &t : m_types)
        if (t->slug == slug)
            type = t;
    if (!type || !_isUploadAllowed(*type))
        co_return;
    QPointer<LabFormState> self(this);
    const QVariantMap arguments{{QStringLiteral("type"), QStringLiteral("custom")},
        {QStringLiteral("allowedExtensions"),
            QStringList{
                QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")}},
        {QStringLiteral("allowMultiple"), false}};
    auto picking = PluginRegistry::call(
        QString::fromLatin1(kFilePickerChannel), QStringLiteral("pickFiles"), arguments);
    const ChannelReply reply = co_await std::move(picking);
    if (!self)
        co_return;
    if (!reply.ok) {
        self->showMessage(QStringLiteral("An error occurred: ")
                + (reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage),
            false);
        co_return;
    }
    const QStringList paths = reply.value.toStringList();
    // A cancelled dialog answers no path.
    if (paths.isEmpty())
        co_return;
    // Stays empty when anything throws, so after the try block an empty answer means failure and a
    // filled one is a reply from the server.
    std::optional<ApiResponse<File>> answer;
    QString failure;
    try {
        MultipartForm form = uploadForm(paths.first());
        FileApi api;
        auto call = api.upload(std::move(form));
        answer = co_await std::move(call);
        // Turning this case into an exception guarantees the file record that is dereferenced
        // further down.
        if (answer->success && !answer->data)
            throw std::runtime_error("The upload answered no file record");
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        // The throw above comes after the answer was assigned, so it must be cleared for the
        // failure branch to be taken.
        answer.reset();
    }
    if (!self)
        co_return;
    if (!answer) {
        qWarning().noquote() << "Error uploading document: " + failure;
        self->showMessage(QStringLiteral("An error occurred: ") + failure, false);
        co_return;
    }
    if (!answer->success) {
        self->showMessage(answer->message, false);
        co_return;
    }
    // No id is set, so the new card offers Remove but not View until the lab is saved and loaded
    // again.
    DocumentFields document;
    document.documentType = (*type)->slug;
    document.documentLabel = (*type)->title;
    document.fileId = (*answer->data)->id;
    document.fileName = (*answer->data)->name;
    document.verified = false;
    self->m_documents.append(Document(document));
    emit self->documentsChanged();
    self->showMessage(answer->message, true);
}

// Takes its strings by value because the coroutine can outlive the caller's. The file id serves as
// the save name when the document has no usable one.
QCoro::Task<> LabFormState::_viewDocument(QString fileId, QString fileName)
{
    auto viewing = Router::instance()->pushPage(QStringLiteral("FileViewer"),
        {{QStringLiteral("fileId"), fileId}, {QStringLiteral("fileName"), saveName(fileName, fileId)}});
    co_await std::move(viewing);
}

} // namespace halvo
