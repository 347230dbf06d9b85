/*
 * Searches an order's allowed actions and events by code and reads text from an action's payload.
 * Absent lists, unknown codes and unusable payload values all end as nullopt, so callers need just
 * one test.
 */
#include "orders/page/ordercardparts.h"

#include <nlohmann/json.hpp>

namespace halvo::OrderAllowed {

std::optional<LabOrderAction> action(const LabOrderItem &order, const QString &code)
{
    if (!order->allowedActions)
        return std::nullopt;
    for (const LabOrderAction &candidate : *order->allowedActions)
        if (candidate->action == code && candidate->enabled)
            return candidate;
    return std::nullopt;
}

std::optional<LabOrderEvent> event(const LabOrderItem &order, const QString &code)
{
    if (!order->allowedEvents)
        return std::nullopt;
    for (const LabOrderEvent &candidate : *order->allowedEvents)
        if (candidate->event == code)
            return candidate;
    return std::nullopt;
}

std::optional<QString> payloadText(const LabOrderAction &action, const char *key)
{
    if (!action->payload)
        return std::nullopt;
    const Json &value = action->payload->value(key);
    // The type is tested first because get<std::string>() throws on other types; a number such as
    // 42 gives none.
    if (!value.is_string() || value.get<std::string>().empty())
        return std::nullopt;
    return QString::fromStdString(value.get<std::string>());
}

} // namespace halvo::OrderAllowed
