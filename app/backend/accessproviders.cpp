/*
 * Turns the server's access descriptors into shared async state and into the route an account
 * lands on. Both loaders answer nullopt for an unsuccessful response, absent data or a
 * std::exception, so the holders built by the providers receive a plain empty value. The route is
 * computed separately, from whichever descriptor the caller passes in.
 */
#include "backend/accessproviders.h"

#include "backend/api/userapi.h"

#include <QDebug>

namespace halvo {

QString firstEntryRoute(const std::optional<AccessDescriptor> &descriptor)
{
    const NavItem *first = nullptr;
    const NavItem *firstOfEntity = nullptr;
    if (descriptor) {
        std::optional<QString> entity;
        for (const NavItem &item : (*descriptor)->navigation) {
            if (!item->entityId) {
                // The strict comparison keeps the earlier item on a tie: global orders 3, 1, 1
                // select the second item.
                if (!first || item->order < (*first)->order)
                    first = &item;
                continue;
            }
            // List position, not order, fixes the entity: A with order 5, B with 1, then A with 2
            // lands on A's item of order 2.
            if (!entity)
                entity = item->entityId;
            if (item->entityId == entity && (!firstOfEntity || item->order < (*firstOfEntity)->order))
                firstOfEntity = &item;
        }
    }
    if (!first)
        first = firstOfEntity;
    return first ? (*first)->route : QStringLiteral("/dashboard");
}

QCoro::Task<std::optional<AccessDescriptor>> fetchAccessDescriptor()
{
    try {
        UserApi api;
        auto call = api.getAccessDescriptor();
        const ApiResponse<AccessDescriptor> response = co_await std::move(call);
        // An empty navigation is treated as no descriptor here, while fetchAccessContext accepts
        // one.
        if (response.success && response.data && !(*response.data)->navigation.isEmpty())
            co_return response.data;
    } catch (const std::exception &e) {
        qDebug().noquote() << "[Access] descriptor fetch failed: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<AccessDescriptor>> fetchAccessContext(AccessContextKey key)
{
    try {
        UserApi api;
        auto call = api.getAccessDescriptor(key.first, key.second);
        const ApiResponse<AccessDescriptor> response = co_await std::move(call);
        if (response.success && response.data)
            co_return response.data;
    } catch (const std::exception &e) {
        qDebug().noquote() << "[Access] context descriptor fetch failed: " + QString::fromUtf8(e.what());
    }
    co_return std::nullopt;
}

const Provider<AccessDescriptorHolder> accessDescriptorProvider{
    QStringLiteral("accessDescriptor"), [](ProviderContainer &) {
        return new AccessDescriptorHolder([] {
            return fetchAccessDescriptor();
        });
    }};

const ProviderFamily<AccessDescriptorHolder, AccessContextKey> accessContextProvider{
    QStringLiteral("accessContext"),
    [](const AccessContextKey &key) {
        // Percent-encoded halves keep distinct pairs apart.
        return UserApi::formEncode(key.first) + QLatin1Char(',') + UserApi::formEncode(key.second);
    },
    [](ProviderContainer &, const AccessContextKey &key) {
        // The key is copied into the loader, which can run after the reference parameter is gone.
        return new AccessDescriptorHolder([key] {
            return fetchAccessContext(key);
        });
    }};

} // namespace halvo
