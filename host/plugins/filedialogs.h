#pragma once

#include <QCoro/QCoroTask>
#include <QFileDialog>
#include <QStringList>
#include <QVariantMap>

namespace halvo::plugins {

// The dialog a call asks for, read from its arguments ("title", "initialDirectory",
// "suggestedName", "allowedExtensions" and "label", the name of that group of extensions).
struct FileDialogRequest {
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::ExistingFile;
    QString title;
    QString initialDirectory;
    QString suggestedName;
    QStringList extensions;
    QString label;

    static FileDialogRequest fromArguments(
        const QVariantMap &args, QFileDialog::AcceptMode accept, QFileDialog::FileMode mode);
};

// Shows a non-blocking file dialog and answers the chosen paths (empty when cancelled).
QCoro::Task<QStringList> runFileDialog(FileDialogRequest request);

} // namespace halvo::plugins
