/*
 * Supplies the selector's options by passing the lab id to the user API.
 */
#include "orders/sheets/technicianselectorstate.h"

#include "backend/api/userapi.h"

namespace halvo {

QCoro::Task<QList<Option>> TechnicianSelectorState::load(UserApi &api, QString labId) const
{
    return api.getTechnicians(std::move(labId));
}

} // namespace halvo
