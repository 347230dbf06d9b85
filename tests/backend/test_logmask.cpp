// What the HTTP log writes of a body or a URL: the sign-in secrets and a payout account's
// numbers masked, in JSON at any depth, in a body that is not JSON and in query parameters.

#include "backend/helpers/logmask.h"

#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;

class TestLogMask : public QObject {
    Q_OBJECT

private slots:
    void bodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("logged");
        QTest::newRow("payout request")
            << QByteArray(
                   R"({"payoutMethod":"BANK","accountNumber":"918273645501","ifscCode":"HDFC0001234","upiId":null})")
            << R"({"payoutMethod":"BANK","accountNumber":"********","ifscCode":"HDFC0001234","upiId":null})";
        QTest::newRow("nested answer")
            << QByteArray(
                   R"({"data":{"upiId":"lab@okhdfcbank","bankResponseAccount":"918273645501","id":3}})")
            << R"({"data":{"upiId":"********","bankResponseAccount":"********","id":3}})";
        QTest::newRow("sign-in secrets still masked")
            << QByteArray(R"({"password":"pw","name":"a"})") << R"({"password":"********","name":"a"})";
        QTest::newRow("not JSON") << QByteArray(
            R"(<p>{"accountNumber": "918273645501", "upiId": "lab@okhdfcbank"</p>)")
                                  << R"(<p>{"accountNumber": "********", "upiId": "********"</p>)";
    }
    void bodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, logged);
        QCOMPARE(logmask::bodyText(body), logged);
    }

    void urls()
    {
        QCOMPARE(logmask::urlText(QStringLiteral("/pay?upiId=lab@ok&labId=l1&accountNumber=91827364")),
            QStringLiteral("/pay?upiId=********&labId=l1&accountNumber=********"));
        QCOMPARE(logmask::urlText(QStringLiteral("/auth?token=abc")), QStringLiteral("/auth?token=********"));
    }
};

QTEST_GUILESS_MAIN(TestLogMask)
#include "test_logmask.moc"
