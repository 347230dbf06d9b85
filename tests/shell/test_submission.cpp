// The one-send-at-a-time kit of the sheets and panels against the loopback backend: the answer or
// the thrown failure handed over, busy around the send, a second send while one runs, closing,
// and the owner going while its answer is on the way.

#include "shell/common/submission.h"

#include "backend/api/orderapi.h"

#include "awaittask.h"
#include "loopbacksession.h"

#include <QtTest>

#include <nlohmann/json.hpp>

#include <memory>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Nested braces become JSON objects where each pair starts with a string. The service path joined
// to an entry gives the two paths below: /order/v1/config and /configs make kGet.
const Json kEndpoints = {{"endpoints",
    {{"orderConfig",
        {{"serviceEndpoint", "/order/v1/config"},
            {"endpoints", {{"getConfigs", "/configs"}, {"updateConfigs", "/configs/update"}}}}}}}};

const QString kGet = QStringLiteral("/order/v1/config/configs");
const QString kUpdate = QStringLiteral("/order/v1/config/configs/update");

// A sheet or panel as far as the kit sees it: what reached it, and how often busy changed.
class Owner : public QObject {
public:
    // Called when busy changes, so one send that runs to its end counts 2: busy on, then busy off.
    Submission submission{[this] {
        ++busyChanges;
    }};
    QStringList outcomes;
    int busyChanges = 0;

    // A save whose refusals are values; a list read whose failures are thrown.
    QCoro::Task<> save()
    {
        // Four things go in: the owner, the function that makes the request, and the handlers for
        // an answer and for an exception. The handlers receive the Owner as an argument instead of
        // capturing this, so they hold no pointer to an owner that may have gone.
        return submission.send(
            this,
            [] {
                return onClient<OrderApi>([](OrderApi &api) {
                    return api.updateOrderConfigs(Json::array());
                });
            },
            [](Owner &self, ApiResponse<OrderApi::Json> answer) {
                // The success flag goes into the text as 1 or 0, so a refusal sent with status 200
                // shows up as "answered 0" and not as "failed".
                self.outcomes
                    << QStringLiteral("answered %1 %2").arg(int(answer.success)).arg(answer.message);
            },
            [](Owner &self, const std::exception &) {
                self.outcomes << QStringLiteral("failed");
            });
    }
    QCoro::Task<> read()
    {
        return submission.send(
            this,
            [] {
                return onClient<OrderApi>([](OrderApi &api) {
                    return api.getLabConfigs(QStringLiteral("lab-7"));
                });
            },
            [](Owner &self, QList<ProviderConfig> configs) {
                self.outcomes << QStringLiteral("read %1").arg(configs.size());
            },
            [](Owner &self, const std::exception &) {
                self.outcomes << QStringLiteral("failed");
            });
    }
};

} // namespace

class SubmissionTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row. The request counts in send() are per row, so each row needs a
    // new case.
    void init() { m_session.newCase(); }

    void send_data()
    {
        QTest::addColumn<QString>("call"); // "save" or "read"
        QTest::addColumn<int>("status");
        QTest::addColumn<Json>("body");
        // What happens while the first send runs: "", "second", "close", "gone"; "closed" closes
        // before it; "again" sends once more after the first answer.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<bool>("busyAfter");
        QTest::addColumn<int>("busyChanges");
        const Json saved = {{"success", true}, {"message", "Saved"}, {"data", Json::object()}};
        const Json refused = {{"success", false}, {"message", "Not allowed"}};
        QTest::newRow("answered") << "save" << 200 << saved << "" << 1 << QStringList{"answered 1 Saved"}
                                  << false << 2;
        QTest::newRow("refused is an answer")
            << "save" << 200 << refused << "" << 1 << QStringList{"answered 0 Not allowed"} << false << 2;
        QTest::newRow("thrown failure")
            << "read" << 500 << Json{{"message", "down"}} << "" << 1 << QStringList{"failed"} << false << 2;
        QTest::newRow("read answered")
            << "read" << 200 << Json::array() << "" << 1 << QStringList{"read 0"} << false << 2;
        QTest::newRow("second send while one runs")
            << "save" << 200 << saved << "second" << 1 << QStringList{"answered 1 Saved"} << false << 2;
        // Two full sends make two requests and four changes of busy: a finished send leaves the
        // kit free for the next.
        QTest::newRow("send again after the answer")
            << "save" << 200 << saved << "again" << 2 << QStringList{"answered 1 Saved", "answered 1 Saved"}
            << false << 4;
        // The request has already gone out and counts, but its answer is dropped and busy stays
        // on, which leaves one change instead of two.
        QTest::newRow("closed while it runs: dropped")
            << "save" << 200 << saved << "close" << 1 << QStringList{} << true << 1;
        QTest::newRow("closed failure: dropped")
            << "read" << 500 << Json{{"message", "down"}} << "close" << 1 << QStringList{} << true << 1;
        // After close() a send does nothing at all: no request, no outcome, and busy never comes
        // on.
        QTest::newRow("closed before: nothing sent")
            << "save" << 200 << saved << "closed" << 0 << QStringList{} << false << 0;
        // The owner can't be asked afterwards, so busyAfter is not read in this row, and the 1 is
        // the count taken just before it went.
        QTest::newRow("owner gone while it runs")
            << "save" << 200 << saved << "gone" << 1 << QStringList{} << false << 1;
    }
    void send()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(Json, body);
        QFETCH(QString, meanwhile);
        QFETCH(int, requests);
        QFETCH(QStringList, outcomes);
        QFETCH(bool, busyAfter);
        QFETCH(int, busyChanges);
        // Both routes give the same reply; the row's call decides which of them is used.
        m_session.server().on("PUT", kUpdate).reply(status, body);
        m_session.server().on("GET", kGet).reply(status, body);
        auto owner = std::make_unique<Owner>();
        // Holds owner by reference, so it may only be called while owner is set.
        const auto start = [&] {
            return call == u"save" ? owner->save() : owner->read();
        };
        if (meanwhile == u"closed")
            owner->submission.close();
        // The task is kept and awaited further down. Busy is already on when the call returns, and
        // the row's own action fits in between, while the answer is still on its way.
        auto running = start();
        QCOMPARE(owner->submission.busy(), meanwhile != u"closed");
        QStringList seen;
        int changes = 0;
        if (meanwhile == u"second")
            test::await(start()); // ends at once, sending nothing
        else if (meanwhile == u"close")
            owner->submission.close();
        if (meanwhile == u"gone") {
            changes = owner->busyChanges;
            owner.reset();
        }
        // Awaited in every row, even with the owner gone: the send must still come to an end, and
        // the request count is only final after it.
        test::await(std::move(running));
        if (meanwhile == u"again")
            test::await(start());
        if (owner) {
            seen = owner->outcomes;
            changes = owner->busyChanges;
            QCOMPARE(owner->submission.busy(), busyAfter);
        }
        QCOMPARE(m_session.server().requests().size(), requests);
        QCOMPARE(seen, outcomes);
        QCOMPARE(changes, busyChanges);
    }

private:
    test::LoopbackSession m_session{kEndpoints};
};

QTEST_MAIN(SubmissionTest)
#include "test_submission.moc"
