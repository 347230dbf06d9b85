#include "shell/startup/startupupdatecheck.h"

namespace halvo {

QCoro::Task<std::optional<StartupUpdateOffer>> checkForUpdateAuto(QString version)
{
    Q_UNUSED(version);
    co_return std::nullopt;
}

} // namespace halvo
