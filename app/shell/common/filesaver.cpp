#include "shell/common/filesaver.h"

#include "platform/pluginregistry.h"

#include <QSaveFile>
#include <QVariantMap>

namespace halvo::FileSaver {

FileSaveResult write(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {FileSaveResult::Failed, path, file.errorString()};
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {FileSaveResult::Failed, path, error};
    }
    if (!file.commit())
        return {FileSaveResult::Failed, path, file.errorString()};
    return {FileSaveResult::Saved, path, {}};
}

QCoro::Task<FileSaveResult> save(FileSaveRequest request, QByteArray bytes)
{
    const QVariantMap arguments{{QStringLiteral("title"), request.title},
        {QStringLiteral("suggestedName"), request.suggestedName},
        {QStringLiteral("allowedExtensions"), request.extensions}};
    const ChannelReply reply
        = co_await PluginRegistry::call(QString::fromLatin1(channel), QStringLiteral("saveFile"), arguments);
    if (!reply.ok)
        co_return FileSaveResult{
            FileSaveResult::Failed, {}, reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage};
    const QStringList paths = reply.value.toStringList();
    if (paths.isEmpty() || paths.first().isEmpty())
        co_return FileSaveResult{FileSaveResult::Cancelled, {}, {}};
    co_return write(paths.first(), bytes);
}

} // namespace halvo::FileSaver
