#pragma once

// Shared set-up of the endpoint client tests: isolated preferences, an in-memory secure store,
// the loopback fake backend as "API_BASE_URL" and an endpoint table per test.

#include "backend/apiservice.h"
#include "backend/appconfig.h"
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/securestore.h"
#include "domain/kitvalues.h"

#include "awaittask.h"
#include "fakebackend.h"
#include "isolatedsettings.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace halvo::test {

struct ClientHarness {
    std::unique_ptr<IsolatedSettings> settings;
    std::unique_ptr<FakeBackend> server;

    // Call from initTestCase.
    void start()
    {
        settings = std::make_unique<IsolatedSettings>();
        LocalStorage::setSecureStore(std::make_shared<MemorySecureStore>());
        ApiService::setDefaultTimeouts(std::chrono::seconds(5), std::chrono::seconds(5));
        server = std::make_unique<FakeBackend>();
        // A trailing "/" so that a path without its leading one (such as "null/...") still arrives.
        Environment::loadFromString(QStringLiteral("API_BASE_URL=%1/\n").arg(server->baseUrl()));
    }

    // Call from init: no routes, no requests, this endpoint table.
    void reset(const nlohmann::ordered_json &table)
    {
        server->clearRoutes();
        server->clearRequests();
        AppConfig::instance().loadFromDto(AppConfigDTO::fromJson(table));
    }

    // The request body as compact JSON text.
    QString sentBody() const { return QString::fromStdString(server->lastRequest().json().dump()); }
};

inline QString compact(const char *json)
{
    return QString::fromStdString(nlohmann::ordered_json::parse(json).dump());
}

// "ok " and the result's summary, or "threw " and the error's text form.
template <class T, class Summary> QString outcome(QCoro::Task<T> task, Summary summary)
{
    try {
        return QStringLiteral("ok ") + summary(await(std::move(task)));
    } catch (const ApiError &e) {
        return QStringLiteral("threw ") + e.text();
    }
}

// An envelope answer as "ok|failed <message> <data summary or ->".
template <class T, class Summary> QString envelope(QCoro::Task<ApiResponse<T>> task, Summary summary)
{
    const ApiResponse<T> r = await(std::move(task));
    return QStringLiteral("%1 %2 %3")
        .arg(r.success ? QStringLiteral("ok") : QStringLiteral("failed"), r.message,
            r.data ? summary(*r.data) : QStringLiteral("-"));
}

} // namespace halvo::test
