#pragma once

// Saving a file the user names: the file picker's save dialog (over the platform channel, never
// blocking), then the bytes written whole or not at all. A cancelled dialog is no failure.
//
//   auto saving = FileSaver::save({QStringLiteral("Save report"), QStringLiteral("report.csv"),
//       {QStringLiteral("csv")}}, bytes);
//   const FileSaveResult result = co_await std::move(saving);
//   if (!self) co_return;
//   if (result.outcome == FileSaveResult::Failed) ... result.error ...

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

namespace halvo {

struct FileSaveRequest {
    QString title;
    QString suggestedName;
    QStringList extensions; // without dots
};

struct FileSaveResult {
    enum Outcome { Saved, Cancelled, Failed };
    Outcome outcome = Cancelled;
    QString path; // the file written
    QString error; // why it failed, readable
};

namespace FileSaver {

// The channel of the file picker plugin.
inline constexpr auto channel = "halvo/file_picker";

// Asks the picker where to save, then writes the bytes there.
QCoro::Task<FileSaveResult> save(FileSaveRequest request, QByteArray bytes);
// Writes the bytes to the path, replacing what was there only when all of them were written.
FileSaveResult write(const QString &path, const QByteArray &bytes);

} // namespace FileSaver
} // namespace halvo
