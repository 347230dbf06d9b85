// The STOMP client against a real RabbitMQ with web-STOMP (the broker fixture of tests/support).
#include "backend/realtime/stompclient.h"
#include "secretscan.h"
#include "testpaths.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using halvo::StompClient;
using halvo::StompClientConfig;
using halvo::StompFrame;
using namespace std::chrono_literals;

class TestStompBroker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void messagesPassThroughTheBroker();
    void bearerOnlyConnectIsAccepted();
    void wrongPasscodeGetsAnError();
    void survivesTheBrokerGoingAway();
    void deactivateAndActivateAgain();

private:
    StompClientConfig config(const QString &passcode = {}) const;
    StompClientConfig bearerConfig() const;
    void broker(const QString &command);

    QString m_dir;
    QUrl m_url;
    QString m_login;
    QString m_passcode;
};

void TestStompBroker::initTestCase()
{
    m_dir = qEnvironmentVariable("HALVO_BROKER_DIR");
    QFile env(m_dir + "/broker.env");
    if (m_dir.isEmpty() || !env.open(QIODevice::ReadOnly)) {
        const QString why = "no broker is running (" + env.fileName() + " is missing)";
        if (qEnvironmentVariable("CI") == QLatin1String("true")) {
            QFAIL(qPrintable(why));
        }
        QSKIP(qPrintable(why));
    }
    while (!env.atEnd()) {
        const QString line = QString::fromUtf8(env.readLine()).trimmed();
        const QString key = line.section('=', 0, 0);
        const QString value = line.section('=', 1);
        if (key == "HALVO_BROKER_URL") {
            m_url = QUrl(value);
        } else if (key == "HALVO_BROKER_LOGIN") {
            m_login = value;
        } else if (key == "HALVO_BROKER_PASSCODE") {
            m_passcode = value;
        }
    }
    QVERIFY(m_url.isValid() && !m_login.isEmpty() && !m_passcode.isEmpty());
    halvo::test::registerSecret(m_passcode);
    halvo::test::registerSecret("header.payload.signature");
    halvo::test::registerSecret("not-the-passcode");
}

StompClientConfig TestStompBroker::config(const QString &passcode) const
{
    StompClientConfig c;
    c.url = m_url;
    c.connectHeaders = {{"login", m_login}, {"passcode", passcode.isEmpty() ? m_passcode : passcode}};
    c.reconnectDelay = 500ms;
    return c;
}

// What the application sends: a bearer token and no login.
StompClientConfig TestStompBroker::bearerConfig() const
{
    StompClientConfig c;
    c.url = m_url;
    c.connectHeaders = {{"Authorization", "Bearer header.payload.signature"}};
    c.reconnectDelay = 500ms;
    return c;
}

void TestStompBroker::broker(const QString &command)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(halvo::test::testsDir() + QStringLiteral("/support/broker.sh"), {command, m_dir});
    QVERIFY(process.waitForFinished(90000));
    QCOMPARE(process.exitCode(), 0);
}

void TestStompBroker::messagesPassThroughTheBroker()
{
    StompClient reader(config());
    StompClient writer(config());
    QList<QByteArray> received;
    reader.subscribe("/topic/halvo_a", [&](const StompFrame &f) {
        received << f.body();
    });
    QSignalSpy readerUp(&reader, &StompClient::connected);
    QSignalSpy writerUp(&writer, &StompClient::connected);
    reader.activate();
    writer.activate();
    QVERIFY(readerUp.wait(10000));
    QVERIFY(writerUp.size() == 1 || writerUp.wait(10000));
    // A receipt on the reader's side proves its SUBSCRIBE was handled before the SEND.
    QSignalSpy receipts(&reader, &StompClient::receipt);
    QVERIFY(reader.send("/topic/halvo_unused", "", {{"receipt", "r-sub"}}));
    QVERIFY(receipts.wait(10000));

    QVERIFY(
        writer.send("/topic/halvo_a", "{\"title\":\"caf\xc3\xa9\"}", {{"content-type", "application/json"}}));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 10000);
    QCOMPARE(received[0], QByteArray("{\"title\":\"caf\xc3\xa9\"}"));
}

void TestStompBroker::bearerOnlyConnectIsAccepted()
{
    StompClient client(bearerConfig());
    QList<QByteArray> received;
    client.subscribe("/topic/user_7", [&](const StompFrame &f) {
        received << f.body();
    });
    QSignalSpy up(&client, &StompClient::connected);
    QSignalSpy receipts(&client, &StompClient::receipt);
    client.activate();
    QVERIFY(up.wait(10000));
    QVERIFY(client.send("/topic/user_7", "hello", {{"receipt", "r1"}}));
    QVERIFY(receipts.wait(10000));
    QTRY_COMPARE_WITH_TIMEOUT(received, QList<QByteArray>{"hello"}, 10000);
}

void TestStompBroker::wrongPasscodeGetsAnError()
{
    StompClient client(config("not-the-passcode"));
    QSignalSpy error(&client, &StompClient::stompError);
    QSignalSpy up(&client, &StompClient::connected);
    client.activate();
    QVERIFY(error.wait(10000));
    QCOMPARE(up.size(), 0);
    client.deactivate();
}

void TestStompBroker::survivesTheBrokerGoingAway()
{
    // The application's reconnect delay.
    StompClientConfig readerConfig = config();
    readerConfig.reconnectDelay = 5000ms;
    StompClient reader(readerConfig);
    StompClient writer(config());
    QList<QByteArray> received;
    reader.subscribe("/topic/halvo_b", [&](const StompFrame &f) {
        received << f.body();
    });
    QSignalSpy readerUp(&reader, &StompClient::connected);
    QSignalSpy writerUp(&writer, &StompClient::connected);
    QSignalSpy readerClosed(&reader, &StompClient::webSocketClosed);
    reader.activate();
    writer.activate();
    QTRY_VERIFY_WITH_TIMEOUT(readerUp.size() == 1 && writerUp.size() == 1, 10000);

    broker("stop_app");
    QTRY_VERIFY_WITH_TIMEOUT(readerClosed.size() >= 1, 10000);
    QVERIFY(!reader.isConnected());
    QVERIFY(reader.isActive());
    broker("start_app");

    QTRY_VERIFY_WITH_TIMEOUT(readerUp.size() == 2 && writerUp.size() >= 2 && writer.isConnected(), 30000);
    QSignalSpy receipts(&reader, &StompClient::receipt);
    QVERIFY(reader.send("/topic/halvo_unused", "", {{"receipt", "r-sub"}}));
    QVERIFY(receipts.wait(10000));
    QVERIFY(writer.send("/topic/halvo_b", "after restart"));
    QTRY_COMPARE_WITH_TIMEOUT(received, QList<QByteArray>{"after restart"}, 10000);
}

void TestStompBroker::deactivateAndActivateAgain()
{
    StompClient reader(config());
    StompClient writer(config());
    QList<QByteArray> received;
    reader.subscribe("/topic/halvo_c", [&](const StompFrame &f) {
        received << f.body();
    });
    QSignalSpy readerUp(&reader, &StompClient::connected);
    QSignalSpy writerUp(&writer, &StompClient::connected);
    reader.activate();
    writer.activate();
    QTRY_VERIFY_WITH_TIMEOUT(readerUp.size() == 1 && writerUp.size() == 1, 10000);

    reader.deactivate();
    QVERIFY(!reader.isActive());
    // Sent while the reader is away: a topic keeps nothing for it.
    QSignalSpy writerReceipts(&writer, &StompClient::receipt);
    QVERIFY(writer.send("/topic/halvo_c", "while paused", {{"receipt", "w1"}}));
    QVERIFY(writerReceipts.wait(10000));

    reader.activate();
    QVERIFY(readerUp.wait(10000));
    QSignalSpy receipts(&reader, &StompClient::receipt);
    QVERIFY(reader.send("/topic/halvo_unused", "", {{"receipt", "r-sub"}}));
    QVERIFY(receipts.wait(10000));
    QVERIFY(writer.send("/topic/halvo_c", "after resume"));
    QTRY_COMPARE_WITH_TIMEOUT(received, QList<QByteArray>{"after resume"}, 10000);
}

QTEST_GUILESS_MAIN(TestStompBroker)
#include "test_stompbroker.moc"
