// The backend session's one network manager: requests of a signed-in session reuse their
// connections (the demo backend keeps connections open, as a real server does, and the session's
// fake backend is told to), and what a sign-in and an order page cost in connections and time with
// it and with a manager per client. The figures go to the log; the connection counts of
// sequential requests and of the sign-in with the session's manager are checked.

#include "backend/apiservice.h"
#include "backend/http/backendsession.h"
#include "shell/routing/router.h"

#include "awaittask.h"
#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "slowlink.h"
#include "viewtest.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace halvo;

namespace {

const QString kOrder = QStringLiteral("LO-240301-0042");

// Shared: the session's manager, as the program runs; own: a manager for each client.
void addManagerRows()
{
    QTest::addColumn<bool>("shared");
    QTest::newRow("shared manager") << true;
    QTest::newRow("manager per client") << false;
}

const QString kPing = QStringLiteral("/user/v1/ping");

void useManagers(bool shared)
{
    if (shared)
        BackendSession::start();
    else
        BackendSession::stop();
}

QCoro::Task<bool> getOnce(QString path)
{
    ApiService api;
    auto call = api.get(std::move(path));
    const ApiResponse<nlohmann::ordered_json> answer = co_await std::move(call);
    co_return answer.success;
}

} // namespace

class BackendSessionTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = QStringLiteral("WEBSOCKET_URL=ws://127.0.0.1:9/ws")}};
    test::DemoBackend m_demo;

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_demo.server().on("GET", kPing).reply(200, {{"success", true}, {"message", "OK"}});
        // The first window starts the session, as the program does at its start.
        test::ViewWindow first;
        QVERIFY(BackendSession::isStarted());
        BackendSession::stop();
        test::ViewWindow second;
        QVERIFY(!BackendSession::isStarted());
    }

    void cleanup() { BackendSession::start(); }

    // Against the session's fake backend told to keep its connections, and against the demo
    // backend as it serves.
    void sequentialRequestsReuseConnections_data()
    {
        QTest::addColumn<bool>("shared");
        QTest::addColumn<bool>("demo");
        QTest::newRow("shared manager") << true << false;
        QTest::newRow("manager per client") << false << false;
        QTest::newRow("shared manager, demo backend") << true << true;
    }
    void sequentialRequestsReuseConnections()
    {
        QFETCH(bool, shared);
        QFETCH(bool, demo);
        useManagers(shared);
        m_session.reset();
        test::FakeBackend *server = &m_session.server();
        if (demo) {
            test::useDemoSession(m_session, m_demo);
            server = &m_demo.server();
        } else {
            m_session.signIn();
            server->setKeepAlive(true);
            server->on("GET", kPing).reply(200, {{"success", true}, {"message", "OK"}});
        }
        server->clearRequests();
        const int before = server->connectionCount();
        for (int i = 0; i < 20; ++i)
            QVERIFY(test::await(getOnce(kPing)));
        QCOMPARE(server->requests().size(), 20);
        const int connections = server->connectionCount() - before;
        qInfo("20 sequential requests: %d connections", connections);
        if (shared)
            QVERIFY2(connections <= 2, qPrintable(QString::number(connections)));
        for (const test::RecordedRequest &request : server->requests())
            QVERIFY(request.header("Authorization").startsWith("Bearer "));
    }

    void signInToOrders_data() { addManagerRows(); }
    void signInToOrders()
    {
        QFETCH(bool, shared);
        useManagers(shared);
        m_session.reset();
        m_session.useBaseUrl(m_demo.baseUrl());
        m_session.useEndpoints(test::DemoBackend::demoFixture(QStringLiteral("appconfig.json")));
        m_demo.server().clearRequests();
        const int before = m_demo.server().connectionCount();
        test::signInThroughLoginPage();
        if (QTest::currentTestFailed())
            return;
        const qsizetype requests = m_demo.server().requests().size();
        const int connections = m_demo.server().connectionCount() - before;
        qInfo("sign-in to the orders: %lld requests over %d connections", qlonglong(requests), connections);
        // The demo backend keeps its connections: the session's requests share them.
        if (shared)
            QVERIFY2(connections < requests, qPrintable(QStringLiteral("%1 connections").arg(connections)));
    }

    // One order page over a link of 60 ms round trip, the shell already open on the orders.
    void orderPageOverASlowLink_data() { addManagerRows(); }
    void orderPageOverASlowLink()
    {
        QFETCH(bool, shared);
        useManagers(shared);
        m_session.reset();
        test::useDemoSession(m_session, m_demo);
        test::SlowLink link(m_demo.port(), 60);
        m_session.useBaseUrl(link.baseUrl());
        test::ViewWindow view;
        QCOMPARE(view.loadRoot(), QString());
        QVERIFY(view.showExposed());
        QVERIFY(test::waitForItem(view.rootObject(), "ordersList", 20000));
        const int connections = link.connectionCount();
        const qsizetype requests = m_demo.server().requests().size();
        QElapsedTimer clock;
        clock.start();
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders/") + kOrder);
        QVERIFY(test::waitForItem(view.contentItem(), "orderContent", 20000));
        qInfo("order page over 60 ms: %lld ms, %lld requests over %d new connections",
            qlonglong(clock.elapsed()), qlonglong(m_demo.server().requests().size() - requests),
            link.connectionCount() - connections);
        // The next window lands on the orders again.
        Router::instance()->go(QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId));
        QVERIFY(test::waitForItem(view.rootObject(), "ordersList", 20000));
    }
};

QTEST_MAIN(BackendSessionTest)
#include "test_backendsession.moc"
