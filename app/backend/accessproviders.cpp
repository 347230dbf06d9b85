#include "backend/accessproviders.h"

#include "backend/api/userapi.h"

#include <QDebug>

namespace halvo {

QCoro::Task<std::optional<AccessDescriptor>> fetchAccessDescriptor()
{
    try {
        UserApi api;
        auto call = api.getAccessDescriptor();
        const ApiResponse<AccessDescriptor> response = co_await std::move(call);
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
        return new AccessDescriptorHolder([key] {
            return fetchAccessContext(key);
        });
    }};

} // namespace halvo
