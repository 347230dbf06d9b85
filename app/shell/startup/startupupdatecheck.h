#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace halvo {

// A newer build that the user has not skipped, as the automatic update check finds it.
struct StartupUpdateOffer {
    QVariantMap info;
    bool mandatory = false;
};

// The automatic update check of one start, given the running version.
using StartupUpdateCheck = std::function<QCoro::Task<std::optional<StartupUpdateOffer>>(QString version)>;

// The application's automatic check. This build has no release channel to ask, so it finds
// nothing; the self-update service takes its place.
QCoro::Task<std::optional<StartupUpdateOffer>> checkForUpdateAuto(QString version);

} // namespace halvo
