#pragma once

#include "shell/update/updateinfo.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace halvo {

// The automatic update check of one start, given the running version.
using StartupUpdateCheck = std::function<QCoro::Task<std::optional<UpdateInfo>>(QString version)>;

// The application's automatic check: the release service's newer build, unless it is the
// version the user skipped. A release answer that cannot be read or compared throws.
QCoro::Task<std::optional<UpdateInfo>> checkForUpdateAuto(QString version);

// The same once the start-up has settled on a session: the splash has left and a token is
// stored (a refused renewal waits for the next sign-in), so that the check never goes out
// without a token or with one about to be renewed.
QCoro::Task<std::optional<UpdateInfo>> checkForUpdateWhenSignedIn(QString version);

} // namespace halvo
