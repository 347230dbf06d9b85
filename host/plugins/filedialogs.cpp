#include "plugins/filedialogs.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QPointer>

namespace halvo::plugins {

FileDialogRequest FileDialogRequest::fromArguments(
    const QVariantMap &args, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode)
{
    FileDialogRequest r;
    r.acceptMode = accept;
    r.fileMode = mode;
    r.title = args.value(QStringLiteral("title")).toString();
    r.initialDirectory = args.value(QStringLiteral("initialDirectory")).toString();
    r.suggestedName = args.value(QStringLiteral("suggestedName")).toString();
    r.extensions = args.value(QStringLiteral("allowedExtensions")).toStringList();
    r.label = args.value(QStringLiteral("label")).toString();
    return r;
}

QCoro::Task<QStringList> runFileDialog(FileDialogRequest request)
{
    QPointer<QFileDialog> dialog
        = new QFileDialog(QApplication::activeWindow(), request.title, request.initialDirectory);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(request.acceptMode);
    dialog->setFileMode(request.fileMode);
    if (!request.suggestedName.isEmpty())
        dialog->selectFile(request.suggestedName);
    if (!request.extensions.isEmpty()) {
        QStringList patterns;
        for (const QString &ext : request.extensions)
            patterns << QStringLiteral("*.") + ext;
        const QString filter = patterns.join(QLatin1Char(' '));
        dialog->setNameFilter(
            request.label.isEmpty() ? filter : request.label + QStringLiteral(" (") + filter + u')');
    }
    dialog->open();
    const auto result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    if (!dialog || result != QDialog::Accepted)
        co_return QStringList{};
    co_return dialog->selectedFiles();
}

} // namespace halvo::plugins
