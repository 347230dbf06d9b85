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

} // namespace halvo
