#include "shell/common/filesaver.h"

#include "platform/pluginregistry.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QVariantMap>

#include <filesystem>
#include <system_error>

namespace halvo::FileSaver {

FileSaveResult write(const QString &path, const QByteArray &bytes)
{
    // A link is written through to the file it names, as an editor saves it.
    const QFileInfo named(path);
    const QString target = named.isSymLink() && !named.canonicalFilePath().isEmpty()
        ? named.canonicalFilePath()
        : named.absoluteFilePath();
    const QFileInfo existing(target);

    // The bytes go whole into a new file beside the target, which then takes its name in one step:
    // a failed write leaves what was there. The file is not forced to the disk (a download can be
    // saved again; a forced write of many megabytes would hold the window up).
    QFile file;
    for (int attempt = 0; attempt < 16 && !file.isOpen(); ++attempt) {
        file.setFileName(QStringLiteral("%1/.%2.%3.part")
                             .arg(existing.absolutePath(), existing.fileName())
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !file.exists())
            return {FileSaveResult::Failed, path, file.errorString()};
    }
    if (!file.isOpen())
        return {FileSaveResult::Failed, path, file.errorString()};
    const auto discard = [&file, &path](QString error) {
        file.close();
        file.remove();
        return FileSaveResult{FileSaveResult::Failed, path, std::move(error)};
    };
    if (file.write(bytes) != bytes.size() || !file.flush())
        return discard(file.errorString());
    if (existing.exists() && !file.setPermissions(existing.permissions()))
        return discard(file.errorString());
    file.close();
    std::error_code renamed;
    std::filesystem::rename(file.filesystemFileName(), existing.filesystemAbsoluteFilePath(), renamed);
    if (renamed)
        return discard(QString::fromStdString(renamed.message()));
    return {FileSaveResult::Saved, path, {}};
}

QCoro::Task<FileSaveResult> save(FileSaveRequest request, QByteArray bytes)
{
    const QVariantMap arguments{{QStringLiteral("title"), request.title},
        {QStringLiteral("suggestedName"), request.suggestedName},
        {QStringLiteral("allowedExtensions"), request.extensions}};
    auto saving = PluginRegistry::call(QString::fromLatin1(channel), QStringLiteral("saveFile"), arguments);
    const ChannelReply reply = co_await std::move(saving);
    if (!reply.ok)
        co_return FileSaveResult{
            FileSaveResult::Failed, {}, reply.errorMessage.isEmpty() ? reply.errorCode : reply.errorMessage};
    const QStringList paths = reply.value.toStringList();
    if (paths.isEmpty() || paths.first().isEmpty())
        co_return FileSaveResult{FileSaveResult::Cancelled, {}, {}};
    co_return write(paths.first(), bytes);
}

} // namespace halvo::FileSaver
