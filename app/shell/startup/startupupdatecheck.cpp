#include "shell/startup/startupupdatecheck.h"

#include "shell/update/updatehelper.h"

#include <stdexcept>

namespace halvo {

QCoro::Task<std::optional<UpdateInfo>> checkForUpdateAuto(QString version)
{
    auto checking = checkForUpdate(version);
    const UpdateCheckResult found = co_await std::move(checking);
    if (found.failed())
        throw std::runtime_error(found.failure.toStdString());
    if (!found.update)
        co_return std::nullopt;
    const std::optional<bool> newer = isNewerVersion(found.update->latestVersion, version);
    if (!newer)
        throw std::runtime_error(invalidVersionText(found.update->latestVersion, version).toStdString());
    if (!*newer || getSkippedVersion() == found.update->latestVersion)
        co_return std::nullopt;
    co_return found.update;
}

} // namespace halvo
