// The loopback server's route patterns: "{name}" segments match one segment each and reach the
// handler decoded; exact routes win over patterns, and patterns with more fixed segments over
// those with fewer, whichever was scripted first.

#include "fakebackend.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

using halvo::test::FakeBackend;
using halvo::test::FakeRoute;
using halvo::test::RecordedRequest;

// One data-driven test: patterns() runs once per row of patterns_data(), against a fresh server
// with the same three routes, so a row differs from the others in its path and expected answer
// alone.
class TestFakeBackend : public QObject {
    Q_OBJECT

private slots:
    void patterns_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // "%2F" is an encoded slash. The path is cut into segments before decoding, so "O%2F7"
        // stays one segment and the handler reads "O/7"; decoding first would give five segments
        // and a 404.
        QTest::newRow("pattern") << "/labs/L1/orders/O%2F7" << 200 << QByteArray("L1|O/7");
        QTest::newRow("exact wins") << "/labs/L1/orders/fixed" << 200 << QByteArray("exact");
        QTest::newRow("more fixed segments win")
            << "/labs/L1/orders/report" << 200 << QByteArray("L1 report");
        QTest::newRow("fewer segments") << "/labs/L1/orders" << 404 << QByteArray();
        QTest::newRow("more segments") << "/labs/L1/orders/O7/x" << 404 << QByteArray();
        // The double slash leaves an empty segment where "{labId}" stands, and a placeholder does
        // not match an empty one.
        QTest::newRow("empty segment") << "/labs//orders/O7" << 404 << QByteArray();
    }

    void patterns()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);

        FakeBackend server;
        // "/labs/L1/orders/report" also fits the next pattern, which would answer "L1|report"; the
        // body "L1 report" shows which handler ran.
        server.on("GET", QStringLiteral("/labs/{labId}/orders/report"))
            .replyWith([](const RecordedRequest &request, FakeRoute &route) {
                route.replyText(
                    200, (request.param(QStringLiteral("labId")) + QStringLiteral(" report")).toUtf8());
            });
        server.on("GET", QStringLiteral("/labs/{labId}/orders/{orderId}"))
            .replyWith([](const RecordedRequest &request, FakeRoute &route) {
                route.replyText(200,
                    (request.param(QStringLiteral("labId")) + u'|' + request.param(QStringLiteral("orderId")))
                        .toUtf8());
            });
        // Scripted last on purpose: both patterns could come first by order, yet the exact path
        // has to win.
        server.on("GET", QStringLiteral("/labs/L1/orders/fixed")).replyText(200, "exact");

        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(server.baseUrl() + path)));
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
        // The 404 rows carry an empty expected body as a filler, so the body is compared for
        // successes alone.
        if (status == 200)
            QCOMPARE(reply->readAll(), body);
        reply->deleteLater();
    }
};

QTEST_GUILESS_MAIN(TestFakeBackend)
#include "test_fakebackend.moc"
