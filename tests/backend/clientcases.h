#pragma once

// Endpoint clients against the loopback fake backend: the environment and endpoint table point
// at it, and each table row scripts one answer, runs one operation and checks the request that
// went out and what the caller got back.

#include "backend/apiresponse.h"
#include "backend/apiservice.h"
#include "backend/appconfig.h"
#include "backend/appconfigdto.h"
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/securestore.h"

#include "awaittask.h"
#include "fakebackend.h"
#include "isolatedsettings.h"

#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>

namespace clientcases {

using Json = nlohmann::ordered_json;

// One operation: the request it must send and a run that describes its result as text.
struct Call {
    QByteArray method;
    QString target; // path and query as received
    Json body; // expected JSON body; discarded: no body
    std::function<QCoro::Task<QString>()> run;
};

// "ok | message | data" or "fail | message | -" for an envelope.
template <typename T, typename Describe> QString envelope(const halvo::ApiResponse<T> &r, Describe describe)
{
    return QString::fromLatin1(r.success ? "ok | " : "fail | ") + r.message + QStringLiteral(" | ")
        + (r.data ? describe(*r.data) : QStringLiteral("-"));
}

inline QString flags(const halvo::ApiResponse<Json> &r)
{
    return envelope(r, [](const Json &data) {
        return QString::fromStdString(data.dump());
    });
}

// Runs an operation that throws ApiError on failure; "throws: " and the error's text form.
inline QCoro::Task<QString> orThrown(std::function<QCoro::Task<QString>()> run)
{
    try {
        co_return co_await run();
    } catch (const halvo::ApiError &e) {
        co_return QStringLiteral("throws: ") + e.text();
    }
}

inline QString joined(const QStringList &parts)
{
    return QString::number(parts.size()) + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

// The fake backend, the environment and the endpoint table for one test case.
class Setup {
public:
    explicit Setup(const Json &endpoints)
    {
        halvo::LocalStorage::setSecureStore(std::make_shared<halvo::MemorySecureStore>());
        halvo::Environment::loadFromString(QStringLiteral("API_BASE_URL=") + server.baseUrl());
        halvo::AppConfig::instance().loadFromDto(halvo::AppConfigDTO::fromJson({{"endpoints", endpoints}}));
    }

    halvo::test::IsolatedSettings settings;
    halvo::test::FakeBackend server;
};

inline void addColumns()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer"); // a fixture path (".json"), or the body itself
    QTest::addColumn<QString>("outcome");
}

// Scripts the row's answer on the call's route, runs the call and checks request and outcome.
inline void checkRow(halvo::test::FakeBackend &server, const std::map<QString, Call> &calls)
{
    QFETCH(QString, op);
    QFETCH(int, status);
    QFETCH(QString, answer);
    QFETCH(QString, outcome);
    const auto it = calls.find(op);
    QVERIFY2(it != calls.end(), qPrintable(op));
    const Call &call = it->second;
    server.clearRoutes();
    server.clearRequests();
    auto &route = server.on(call.method, call.target.section(u'?', 0, 0));
    if (answer.endsWith(QLatin1String(".json")))
        route.replyFixture(status, answer);
    else
        route.replyRaw(status, answer.toUtf8(), "application/json");

    const QString got = halvo::test::await(call.run());
    QCOMPARE(got, outcome);
    QCOMPARE(server.requests().size(), 1);
    const halvo::test::RecordedRequest request = server.lastRequest();
    QCOMPARE(request.method, call.method);
    QCOMPARE(request.target(), call.target);
    if (call.body.is_discarded())
        QVERIFY2(request.body.isEmpty(), request.body.constData());
    else
        QCOMPARE(QString::fromStdString(request.json().dump()), QString::fromStdString(call.body.dump()));
}

inline Json noBody()
{
    return Json(Json::value_t::discarded);
}

} // namespace clientcases
