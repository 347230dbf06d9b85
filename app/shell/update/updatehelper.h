#pragma once

// The update helper: free functions without state. The only stored value is the skipped version
// in the preferences ("skipped_update_version").

#include "shell/update/updateinfo.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace halvo {

// What a release check found: an update, none (the check failed on the way or found nothing),
// or a failure with its text.
struct UpdateCheckResult {
    std::optional<UpdateInfo> update;
    QString failure;

    bool failed() const { return !failure.isEmpty(); }
};

// Compares dot-separated whole numbers on their first three parts: true when `latest` is newer.
// None when either has fewer than three parts or a part that is not a whole number.
std::optional<bool> isNewerVersion(const QString &latest, const QString &current);
// The failure text of a version that cannot be compared.
QString invalidVersionText(const QString &latest, const QString &current);

std::optional<QString> getSkippedVersion();
void markVersionSkipped(const QString &version);

// The machine's processor name from "uname -m" (no shell), or none; never fails.
QCoro::Task<std::optional<QString>> getArchitecture();

// Asks the release service for a build newer than `currentVersion` for this processor. A failed
// request, or a release service missing from the endpoint table (nothing is asked then), answers
// no update; an answer that cannot be read is a failure.
QCoro::Task<UpdateCheckResult> checkForUpdate(QString currentVersion);

// The file name an installer is written under: the last path component of `filename`; none when
// that is empty, "." or "..".
std::optional<QString> installerFileName(const QString &filename);

} // namespace halvo
