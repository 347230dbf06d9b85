#include "plugins/filedialogs.h"

#include "platform/hostwindows.h"

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QPointer>

namespace halvo::plugins {

namespace {

// Where a dialog's answer lands. The waiting coroutine owns it, so its wake-up, which QCoro
// queues, never depends on the dialog still being there (a dialog goes with its parent window).
class DialogOutcome : public QObject {
    Q_OBJECT
public:
    bool settled() const { return m_settled; }
    QStringList paths() const { return m_paths; }

    void settle(QStringList paths)
    {
        if (m_settled)
            return;
        m_settled = true;
        m_paths = std::move(paths);
        emit done();
    }

signals:
    void done();

private:
    bool m_settled = false;
    QStringList m_paths;
};

} // namespace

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
    // Deleted here once answered, never on close: the answer is read after the dialog closed.
    QPointer<QFileDialog> dialog
        = new QFileDialog(QApplication::activeWindow(), request.title, request.initialDirectory);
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
    DialogOutcome outcome;
    QFileDialog *shown = dialog.data();
    QObject::connect(shown, &QDialog::finished, &outcome, [&outcome, shown](int result) {
        outcome.settle(result == QDialog::Accepted ? shown->selectedFiles() : QStringList());
    });
    QObject::connect(shown, &QObject::destroyed, &outcome, [&outcome] {
        outcome.settle({});
    });
    {
        // The console's window-wide keys stay off while the dialog has the keyboard.
        const HostWindows::Open shownOver;
        dialog->open();
        if (!outcome.settled())
            co_await qCoro(&outcome, &DialogOutcome::done);
    }
    if (dialog)
        dialog->deleteLater();
    co_return outcome.paths();
}

} // namespace halvo::plugins

#include "filedialogs.moc"
