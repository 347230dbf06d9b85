/*
 * Supplies the phlebotomist options by passing the lab's id to the user service.
 */
#include "orders/sheets/phlebotomistselectorstate.h"

#include "backend/api/userapi.h"

namespace halvo {

QCoro::Task<QList<Option>> PhlebotomistSelectorState::load(UserApi &api, QString labId) const
{
    return api.getPhlebotomists(std::move(labId));
}

} // namespace halvo
