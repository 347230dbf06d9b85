#pragma once

#include "shell/update/updateinfo.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace halvo {

// The automatic update check of one start, given the running version and the object it works
// for: a check still waiting when that object goes ends with nothing.
using StartupUpdateCheck
    = std::function<QCoro::Task<std::optional<UpdateInfo>>(QString version, QPointer<QObject> owner)>;

// The application's automatic check: the release service's newer build, unless it is the
// version the user skipped. A release answer that cannot be read or compared throws.
QCoro::Task<std::optional<UpdateInfo>> checkForUpdateAuto(QString version);

// The same once the start-up has settled on a session: the splash has left and a token is
// stored (a refused renewal waits for the next sign-in), so that the check never goes out
// without a token or with one about to be renewed. With an owner, the wait ends (with nothing)
// when the owner goes.
QCoro::Task<std::optional<UpdateInfo>> checkForUpdateWhenSignedIn(
    QString version, QPointer<QObject> owner = {});

} // namespace halvo
