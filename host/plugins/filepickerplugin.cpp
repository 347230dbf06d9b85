/*
 * Answers the file-dialog calls of two channels through one shared handler: the method name
 * settles the dialog's accept and file mode, runFileDialog shows it, and the chosen paths become
 * the reply.
 */
#include "plugins/filedialogs.h"
#include "plugins/plugins.h"

namespace halvo::plugins {

namespace {

// Both file plugins answer the chosen paths as a list; a cancelled dialog answers an empty one.
QCoro::Task<ChannelReply> answerDialog(QString channel, QString method, QVariantMap args)
{
    using FD = QFileDialog;
    std::optional<FileDialogRequest> request;
    // "allowMultiple" counts for these two methods alone. Absent, it reads as false, so
    // "pickFiles" without it takes one existing file, while "openFiles" takes several whatever the
    // arguments say.
    if (method == QLatin1String("pickFiles") || method == QLatin1String("openFile"))
        request = FileDialogRequest::fromArguments(args, FD::AcceptOpen,
            args.value(QStringLiteral("allowMultiple")).toBool() ? FD::ExistingFiles : FD::ExistingFile);
    else if (method == QLatin1String("openFiles"))
        request = FileDialogRequest::fromArguments(args, FD::AcceptOpen, FD::ExistingFiles);
    else if (method == QLatin1String("saveFile") || method == QLatin1String("getSavePath"))
        request = FileDialogRequest::fromArguments(args, FD::AcceptSave, FD::AnyFile);
    else if (method == QLatin1String("getDirectoryPath"))
        request = FileDialogRequest::fromArguments(args, FD::AcceptOpen, FD::Directory);
    // An unknown method leaves the request empty and is answered before a dialog is made.
    if (!request)
        co_return ChannelReply::notImplemented(channel, method);
    auto running = runFileDialog(*request);
    co_return ChannelReply::success(co_await std::move(running));
}

// The handler keeps its own copy of the channel name, which the "not implemented" answer needs.
PlatformChannel::Handler dialogHandler(QString channel)
{
    return [channel](QString method, QVariantMap args) {
        return answerDialog(channel, std::move(method), std::move(args));
    };
}

} // namespace

void registerFilePicker(const PluginRegistrar &registrar)
{
    const QString channel = QString::fromLatin1(kFilePickerChannel);
    registrar.channel(channel)->setHandler(dialogHandler(channel));
}

void registerFileSelector(const PluginRegistrar &registrar)
{
    const QString channel = QString::fromLatin1(kFileSelectorChannel);
    registrar.channel(channel)->setHandler(dialogHandler(channel));
}

} // namespace halvo::plugins
