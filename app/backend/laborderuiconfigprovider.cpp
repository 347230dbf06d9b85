/*
 * Loads the lab order UI configuration from the API and offers it through a provider, whose
 * notifier uses the same fetch function as its loader.
 */
#include "backend/laborderuiconfigprovider.h"

#include "backend/api/entityorderuiconfigapi.h"

#include <QDebug>

namespace halvo {

QCoro::Task<LabOrderUIConfig> fetchLabOrderUIConfig()
{
    EntityOrderUiConfigApi api;
    auto call = api.fetchLabOrderConfig();
    const ApiResponse<LabOrderUIConfig> response = co_await std::move(call);
    // Missing data becomes an exception, so the caller gets either a configuration or an error.
    if (!response.data)
        throw ProviderError("UI config response returned null data");
    co_return *response.data;
}

const Provider<LabOrderUIConfigNotifier> labOrderUIConfigProvider{
    QStringLiteral("labOrderUIConfig"), [](ProviderContainer &) {
        return new LabOrderUIConfigNotifier([] {
            return fetchLabOrderUIConfig();
        });
    }};

QCoro::Task<> prewarmLabOrderUIConfig(ProviderContainer *container)
{
    QPointer<LabOrderUIConfigNotifier> notifier = container->read(labOrderUIConfigProvider);
    notifier->refresh();
    // Only the wait is guarded: a failed load is printed here and does not reach the caller.
    try {
        auto value = notifier->future();
        co_await std::move(value);
    } catch (const std::exception &e) {
        qDebug().noquote() << "[UIConfig] Failed to pre-warm: " + QString::fromUtf8(e.what());
    }
}

} // namespace halvo
