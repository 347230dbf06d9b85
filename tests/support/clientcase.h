#pragma once

// The shape of an endpoint client's test: a table of calls, each one expression that runs an
// operation and describes its outcome as text, and rows that script the server's answer.
//
//   const test::ClientCalls<LabApi> &calls() {
//       static const test::ClientCalls<LabApi> table = {
//           {"getLab", {"GET", "/lab/v1/get/lab-7", test::noBody(), [](LabApi &api) {
//                return test::envelope(api.getLab("lab-7"), labName); }}}};
//       return table; }
//   void operations_data() { test::addClientColumns();
//       test::clientRow("getLab", 200, "labs/lab.json", "ok Lab fetched Central Diagnostics"); }
//   void operations() { test::checkClientRow(session, calls()); }
//
// Outcomes read "ok <message> <data>" or "failed <message> -" for an envelope, "ok <summary>" or
// "threw <error text>" for an operation that throws.

#include "backend/apiresponse.h"
#include "backend/apiservice.h"

#include "awaittask.h"
#include "fakebackend.h"
#include "loopbacksession.h"

#include <QStringList>
#include <QTest>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>

namespace halvo::test {

using Json = nlohmann::ordered_json;

// One operation of a client: the request it must send and a run that gives its outcome.
template <class Api> struct ClientCall {
    QByteArray method;
    QString target; // path and query as the server receives them
    Json body; // the JSON body it must send; noBody(): none; anyBody(): checked by the test
    std::function<QString(Api &)> run;
};
template <class Api> using ClientCalls = std::map<QString, ClientCall<Api>>;

inline Json noBody()
{
    return Json(Json::value_t::discarded);
}

inline Json anyBody()
{
    return Json();
}

// "ok <message> <data summary>" or "failed <message> -".
template <class T, class Summary> QString envelope(const ApiResponse<T> &r, Summary summary)
{
    return QStringLiteral("%1 %2 %3")
        .arg(r.success ? QStringLiteral("ok") : QStringLiteral("failed"), r.message,
            r.data ? summary(*r.data) : QStringLiteral("-"));
}

template <class T, class Summary> QString envelope(QCoro::Task<ApiResponse<T>> task, Summary summary)
{
    return envelope(await(std::move(task)), summary);
}

// An envelope whose data is raw JSON, the data as compact JSON text.
inline QString flags(const ApiResponse<Json> &r)
{
    return envelope(r, [](const Json &data) {
        return QString::fromStdString(data.dump());
    });
}

inline QString flags(QCoro::Task<ApiResponse<Json>> task)
{
    return flags(await(std::move(task)));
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

// "<count>: a, b" for a list, each item named by the function.
template <class T, class Name> QString names(const QList<T> &items, Name name)
{
    QStringList parts;
    for (const T &item : items)
        parts << name(item);
    return QString::number(parts.size()) + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

// The fixed failures of the operations: envelopes of a read and of a write, a thrown list.
inline const QString kFetchFailed = QStringLiteral("failed Error fetching data -");
inline const QString kPostFailed = QStringLiteral("failed Error posting data -");
inline const QString kListFailed = QStringLiteral("threw Exception: Error fetching data");

// Two answers of a write: saved ("ok Saved -") and refused ("failed Not allowed -").
inline const QByteArray kSavedAnswer = R"({"success": true, "message": "Saved"})";
inline const QByteArray kRefusedAnswer = R"({"success": false, "message": "Not allowed"})";

// Runs one call of the table on a new client.
template <class Api> QString runCall(const ClientCalls<Api> &calls, const QString &name)
{
    Api api;
    return calls.at(name).run(api);
}

// JSON text in its compact form.
inline QString compact(const char *json)
{
    return QString::fromStdString(Json::parse(json).dump());
}

// The columns of a row: the call, the status and body of the answer (a fixture path ending in
// ".json", or the body itself) and the expected outcome. An outcome ending in "…" is a prefix
// (a thrown error ends with the transport's own text).
inline void addClientColumns()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("outcome");
}

inline void clientRow(
    const char *name, const char *call, int status, const QByteArray &answer, const QString &outcome)
{
    QTest::newRow(name) << QString::fromUtf8(call) << status << answer << outcome;
}

inline void clientRow(const char *call, int status, const QByteArray &answer, const QString &outcome)
{
    clientRow(call, call, status, answer, outcome);
}

// Runs the row as a new case of the session: the answer scripted on the call's route, the call
// run once, and what went out and came back checked. A test checks more of the request through
// session.server().
template <class Api> void checkClientRow(LoopbackSession &session, const ClientCalls<Api> &calls)
{
    QFETCH(QString, call);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QString, outcome);
    const auto it = calls.find(call);
    QVERIFY2(it != calls.end(), qPrintable(call));
    const ClientCall<Api> &c = it->second;
    session.newCase();
    auto &route = session.server().on(c.method, c.target.section(u'?', 0, 0));
    if (answer.endsWith(".json"))
        route.replyFixture(status, QString::fromUtf8(answer));
    else
        route.replyRaw(status, answer, "application/json");

    const QString got = runCall(calls, call);
    if (outcome.endsWith(u'…'))
        QVERIFY2(got.startsWith(outcome.chopped(1)), qPrintable(got));
    else
        QCOMPARE(got, outcome);
    QCOMPARE(session.server().requests().size(), 1);
    const RecordedRequest sent = session.server().lastRequest();
    QCOMPARE(sent.method, c.method);
    QCOMPARE(sent.target(), c.target);
    if (c.body.is_discarded())
        QVERIFY2(sent.body.isEmpty(), sent.body.constData());
    else if (!c.body.is_null())
        QCOMPARE(QString::fromStdString(sent.json().dump()), QString::fromStdString(c.body.dump()));
}

} // namespace halvo::test
