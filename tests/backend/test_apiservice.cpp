/*
 * Tests ApiService over real HTTP against a loopback fake server: which headers and bodies go out,
 * how answers become envelopes, lists, whole bodies or bytes, and what an operation reports when
 * it fails. A typical test scripts a route on the session's server, makes a service, awaits an
 * operation and compares the result, the recorded request or the captured log lines. run()
 * flattens the results of nine operations into one struct, so that one table can cover them. The
 * environment and the logging rules are process-wide, so init() resets the session before each
 * run, and scope guards put the rules back.
 */
#include "backend/apipath.h"
#include "backend/apiservice.h"
#include "backend/appconfig.h"
#include "backend/environment.h"
#include "backend/helpers/devicehelper.h"
#include "backend/http/httplog.h"
#include "backend/localstorage.h"
#include "secretscan.h"

#include "awaittask.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "multipartparts.h"

#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace halvo;
using namespace std::chrono_literals;
using test::FakeBackend;

namespace {

// Throws when "name" is missing or is no string; the tables use that to reach the case of a reader
// that fails.
const JsonReader<QString> nameReader = [](const Json &json) {
    return QString::fromStdString(json.at("name").get<std::string>());
};

Json ok(const Json &data)
{
    return Json{{"success", true}, {"message", "ok"}, {"data", data}};
}

// The order matters. Get to Upload answer an envelope and the ones from GetList on do not, which
// tests check with "<= Op::Upload" and ">= Op::GetList"; opName() uses the value as an index.
enum class Op { Get, Post, Put, Delete, Upload, GetList, GetAny, PostAny, Download };

// The outcome of one operation, flattened so one table can compare all of them.
struct Outcome {
    // Stays false when the operation throws.
    bool success = false;
    QString message;
    bool hasData = false;
    // Text of the ApiError; empty when the call returned, in which case an envelope's failure
    // shows in the message.
    QString thrown;
    QString refusal; // of the error thrown
    QByteArray bytes;
    // Comes from an envelope; it stays 0 for the other operations, even after an HTTP error.
    int status = 0;
    QString serverMessage;
};

// Runs one operation and files its result. An ApiError is recorded, while another exception goes
// on to the awaiting test. The path is a copy because the coroutine may outlive the caller's
// temporary; the service is a reference and has to live until the task ends.
QCoro::Task<Outcome> run(ApiService &api, Op op, QString path)
{
    Outcome out;
    // Built outside the co_await expressions (GCC 12 cannot keep string literals there).
    const Json body{{"a", 1}};
    // Made for every operation, though Upload alone sends it.
    MultipartForm form;
    form.addField(QStringLiteral("kind"), QStringLiteral("REPORT"));
    const auto fromEnvelope = [&out](const ApiResponse<QString> &r) {
        out.success = r.success;
        out.message = r.message;
        out.hasData = r.data.has_value();
        out.status = r.status;
        out.serverMessage = r.serverMessage;
    };
    try {
        switch (op) {
        case Op::Get:
            fromEnvelope(co_await api.get(path, nameReader));
            break;
        case Op::Post:
            fromEnvelope(co_await api.post(path, body, nameReader));
            break;
        case Op::Put:
            fromEnvelope(co_await api.put(path, body, nameReader));
            break;
        case Op::Delete:
            fromEnvelope(co_await api.del(path, nameReader));
            break;
        case Op::Upload:
            fromEnvelope(co_await api.uploadFile(path, form, nameReader));
            break;
        case Op::GetList:
            // An empty list counts as no data and still as a success, since a call that returns
            // has not failed.
            out.hasData = !(co_await api.getList(path, nameReader)).isEmpty();
            out.success = true;
            break;
        case Op::GetAny:
            out.message = co_await api.getAny(path, nameReader);
            out.success = true;
            break;
        case Op::PostAny:
            out.message = co_await api.postAny(path, body, nameReader);
            out.success = true;
            break;
        case Op::Download:
            out.bytes = co_await api.downloadFile(path);
            // downloadFile() reports a failure as empty bytes, so success means here that
            // something arrived.
            out.success = !out.bytes.isEmpty();
            break;
        }
    } catch (const ApiError &error) {
        out.thrown = QString::fromUtf8(error.what());
        out.refusal = error.refusal();
    }
    co_return out;
}

// Needs one name for each Op, in the same order: Op::GetList has the value 5 and picks "getList".
const char *opName(Op op)
{
    static const char *names[]
        = {"get", "post", "put", "delete", "upload", "getList", "getAny", "postAny", "download"};
    return names[int(op)];
}

// Get, GetList, GetAny and Download fall to the default. Routes are scripted under this verb, so
// it has to match what the service sends.
QByteArray verb(Op op)
{
    switch (op) {
    case Op::Post:
    case Op::Upload:
    case Op::PostAny:
        return "POST";
    case Op::Put:
        return "PUT";
    case Op::Delete:
        return "DELETE";
    default:
        return "GET";
    }
}

// Bodies print while alive, as in a development run (the lines under test carry them).
auto developmentLogging()
{
    // The rule holds for the whole process until the returned guard clears it. The caller has to
    // keep the guard in a local: dropped at once, it would switch the bodies off before the test
    // began.
    QLoggingCategory::setFilterRules(QStringLiteral("halvo.http.body.debug=true"));
    return qScopeGuard([] {
        QLoggingCategory::setFilterRules(QString());
    });
}

} // namespace

// Each private slot is a test, run once per row where a twin ending in "_data" exists, with init()
// before every run. All of them share the one session, so a test can count just on what init()
// resets and on what it scripts itself.
class TestApiService : public QObject {
    Q_OBJECT

    // Long enough for a busy machine; the time-out cases shorten their own service's.
    test::LoopbackSession m_session{{.timeouts = 5s}};

    // Callers do this before they make their ApiService, whose constructor already needs a base
    // URL (needsABaseUrl).
    void useBackend(const QString &baseUrl)
    {
        Environment::loadFromString(QStringLiteral("API_BASE_URL=") + baseUrl);
    }

private slots:
    void init() { m_session.reset(); }

    // Exempt paths are tried with a token stored, the harder case: no header may go out although a
    // token is at hand. The other rows show that the exemption wants the exact path: one with a
    // query, a longer one and a bare prefix all carry the token.
    void bearerRule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("tokenStored");
        QTest::addColumn<bool>("bearer");
        QTest::addColumn<QString>("logLine");
        const QString whitelisted
            = QStringLiteral("the endpoint is whitelisted for not to send bearer token");
        for (const QString &path : ApiService::noBearerPaths())
            QTest::newRow(qPrintable(path)) << path << true << false << whitelisted;
        QTest::newRow("exempt, no token") << "/user/auth/v1/signin" << false << false << whitelisted;
        QTest::newRow("exempt path with a query")
            << "/user/auth/v1/pending-verifications?userId=5" << true << true << QString();
        QTest::newRow("longer path") << "/user/auth/v1/update-password-authenticated" << true << true
                                     << QString();
        QTest::newRow("prefix only") << "/user/auth/v1" << true << true << QString();
        QTest::newRow("ordinary") << "/order/v1/labs/1" << true << true << QString();
        QTest::newRow("ordinary, no token")
            << "/order/v1/labs/1" << false << false << QStringLiteral("No token found in api service");
    }

    void bearerRule()
    {
        QFETCH(QString, path);
        QFETCH(bool, tokenStored);
        QFETCH(bool, bearer);
        QFETCH(QString, logLine);
        // The server finds its route by the path alone, while the recorded target keeps the query
        // and is compared whole below.
        const QString plainPath = path.section(u'?', 0, 0);
        m_session.server().on("GET", plainPath).reply(200, ok({{"name", "n"}}));
        ApiService api;
        // Stored after the service was made: every request reads the token again.
        test::registerSecret(QStringLiteral("tok-123"));
        if (tokenStored)
            test::await(LocalStorage::saveToken(QStringLiteral("tok-123")));
        // Starts after the set-up, so the lines searched below come from the request.
        test::MessageCapture capture;
        const auto response = test::await(api.get(path, nameReader));
        QVERIFY(response.success);
        const auto request = m_session.server().lastRequest();
        QCOMPARE(request.target(), path);
        // Works both ways: in a row that expects no bearer, a header that went out fails the test.
        QCOMPARE(request.hasHeader("Authorization"), bearer);
        if (bearer)
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-123"));
        if (!logLine.isEmpty())
            QVERIFY(capture.all().contains(logLine));
        // The device headers are expected in every row, on exempt paths and without a token too.
        QCOMPARE(request.header("X-Device-Type"), QByteArray("desktop"));
        QCOMPARE(
            QString::fromLatin1(request.header("X-Device-Id")), test::await(DeviceHelper::getDeviceId()));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    }

    // Bodies sent with status 200 and what get() makes of them. "meta" outranks the plain flags:
    // its error makes a failure even beside a true "success", and its "msg" becomes the message. A
    // failed envelope still hands over its data, as "B" shows.
    void readsEnvelopeForms_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("data");
        QTest::newRow("plain") << QByteArray(
            "{\"success\":true,\"message\":\"ok\",\"data\":{\"name\":\"A\"}}")
                               << true << "ok"
                               << "A";
        QTest::newRow("meta error") << QByteArray(
            "{\"meta\":{\"error\":true,\"msg\":\"Nope\"},\"success\":true,\"data\":{\"name\":\"B\"}}")
                                    << false << "Nope"
                                    << "B";
        QTest::newRow("meta without error") << QByteArray("{\"meta\":{\"msg\":\"fine\"}}") << true << "fine"
                                            << "";
        // A list where the reader wants an object gives no name but no failure either, whereas an
        // object the reader rejects ("reader fails") makes the whole answer a failure.
        QTest::newRow("list data") << QByteArray("{\"success\":true,\"data\":[{\"name\":\"x\"}]}") << true
                                   << ""
                                   << "";
        QTest::newRow("null data") << QByteArray("{\"success\":true,\"message\":null,\"data\":null}") << true
                                   << ""
                                   << "";
        // With neither "success" nor "meta" the answer counts as failed, unlike a "meta" object
        // that merely lacks its error flag. The message stays empty, as this is no parse failure.
        QTest::newRow("no flags") << QByteArray("{\"data\":{\"name\":\"C\"}}") << false << ""
                                  << "C";
        QTest::newRow("number message") << QByteArray("{\"success\":true,\"message\":5}") << true << "5"
                                        << "";
        // Errors as a list are accepted, mixed elements included, and the body's own message
        // stands. Errors as text, in the next row, fail the whole answer in spite of a true
        // "success".
        QTest::newRow("errors list") << QByteArray(
            "{\"success\":false,\"message\":\"m\",\"errors\":[\"e\",1]}")
                                     << false << "m"
                                     << "";
        const QString failed = QStringLiteral("Error fetching data");
        QTest::newRow("errors text") << QByteArray("{\"success\":true,\"errors\":\"bad\"}") << false << failed
                                     << "";
        QTest::newRow("reader fails")
            << QByteArray("{\"success\":true,\"data\":{\"other\":1}}") << false << failed << "";
        QTest::newRow("success not boolean") << QByteArray("{\"success\":\"yes\"}") << false << failed << "";
        QTest::newRow("array body") << QByteArray("[{\"name\":\"A\"}]") << false << failed << "";
        QTest::newRow("not JSON") << QByteArray("plain words") << false << failed << "";
        QTest::newRow("empty body") << QByteArray() << false << failed << "";
    }

    void readsEnvelopeForms()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(QString, data);
        m_session.server().on("GET", "/env").replyRaw(200, body, "application/json");
        ApiService api;
        const auto response = test::await(api.get(QStringLiteral("/env"), nameReader));
        QCOMPARE(response.success, success);
        QCOMPARE(response.message, message);
        // Absent data compares as an empty string, which is how the rows write it.
        QCOMPARE(response.data.value_or(QString()), data);
    }

    // Without a reader, post() hands on the data member as JSON and is stricter about the form: a
    // missing message or the "meta" form ends in the operation's own text. A list is kept as it
    // came.
    void readsRawEnvelopeWithoutReader_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("object") << QByteArray("{\"success\":true,\"message\":\"m\",\"data\":{\"k\":1}}")
                                << true << "m" << QByteArray("{\"k\":1}");
        QTest::newRow("list kept") << QByteArray("{\"success\":false,\"message\":\"m\",\"data\":[1]}")
                                   << false << "m" << QByteArray("[1]");
        QTest::newRow("null data") << QByteArray("{\"success\":true,\"message\":\"m\",\"data\":null}") << true
                                   << "m" << QByteArray();
        const QString failed = QStringLiteral("Error posting data");
        QTest::newRow("meta form") << QByteArray("{\"meta\":{\"error\":false,\"msg\":\"x\"},\"data\":{}}")
                                   << false << failed << QByteArray();
        QTest::newRow("no message") << QByteArray("{\"success\":true}") << false << failed << QByteArray();
        QTest::newRow("errors text") << QByteArray("{\"success\":true,\"message\":\"m\",\"errors\":\"e\"}")
                                     << false << failed << QByteArray();
    }

    void readsRawEnvelopeWithoutReader()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(QByteArray, data);
        m_session.server().on("POST", "/raw").replyRaw(200, body, "application/json");
        ApiService api;
        const auto response = test::await(api.post(QStringLiteral("/raw"), Json{{"q", "v"}}));
        QCOMPARE(response.success, success);
        QCOMPARE(response.message, message);
        // Absent data is written as empty bytes; a JSON null kept as a value would dump as "null"
        // and fail the "null data" row.
        QCOMPARE(response.data ? QByteArray::fromStdString(response.data->dump()) : QByteArray(), data);
        QVERIFY(m_session.server().lastRequest().json() == Json({{"q", "v"}}));
    }

    // Six ways to fail times nine operations make 54 rows, with names such as "timeout, getList".
    void failuresOfEveryOperation_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<Op>("op");
        for (const char *scenario :
            {"refused", "timeout", "500 with message", "not JSON", "HTML page", "dropped"}) {
            for (Op op : {Op::Get, Op::Post, Op::Put, Op::Delete, Op::Upload, Op::GetList, Op::GetAny,
                     Op::PostAny, Op::Download})
                QTest::addRow("%s, %s", scenario, opName(op)) << QString::fromLatin1(scenario) << op;
        }
    }

    void failuresOfEveryOperation()
    {
        QFETCH(QString, scenario);
        QFETCH(Op, op);
        const QString path = QStringLiteral("/svc/op");
        auto &route = m_session.server().on(verb(op), path);
        if (scenario == QLatin1String("refused")) {
            // Started to obtain a free port and closed again, so that nothing listens there. The
            // URL is taken while the server is still up.
            FakeBackend closed;
            useBackend(closed.baseUrl());
            closed.close();
        } else if (scenario == QLatin1String("timeout")) {
            // The answer comes ten times later than the 300 ms allowed below.
            route.reply(200, ok({{"name", "late"}})).delay(3000);
        } else if (scenario == QLatin1String("500 with message")) {
            route.reply(500, {{"success", false}, {"message", "Server says no"}});
        } else if (scenario == QLatin1String("not JSON")) {
            route.replyText(200, "definitely not json");
        } else if (scenario == QLatin1String("HTML page")) {
            route.replyHtml(502);
        } else {
            route.drop();
        }
        ApiService api;
        // The first period is for connecting, the second for the answer.
        api.setTimeouts(5s, 300ms);
        const Outcome out = test::await(run(api, op, path));
        if (op == Op::Download && scenario == QLatin1String("not JSON")) {
            // Bytes are bytes: a download takes any body.
            QCOMPARE(out.bytes, QByteArray("definitely not json"));
            return;
        }
        QVERIFY(!out.success);
        QVERIFY(!out.hasData);
        // An envelope keeps an error status and the server's words beside its own message.
        if (scenario == QLatin1String("500 with message")) {
            // Relies on the order of Op: up to Upload an envelope carries the status and the
            // server's words, while the other operations leave both fields at their defaults.
            QCOMPARE(out.status, op <= Op::Upload ? 500 : 0);
            QCOMPARE(out.serverMessage, op <= Op::Upload ? QStringLiteral("Server says no") : QString());
        } else {
            // The HTML page came with 502, and an envelope keeps that status although the page
            // gives it no words. The other scenarios expect 0, among them "not JSON", which was
            // answered with 200.
            QCOMPARE(out.status, scenario == QLatin1String("HTML page") && op <= Op::Upload ? 502 : 0);
            QCOMPARE(out.serverMessage, QString());
        }
        // Put, Delete and Upload fail with the same "posting" text as Post. GetAny and PostAny add
        // the path and the cause; the cause differs by scenario, so just the start is compared.
        switch (op) {
        case Op::Get:
            QCOMPARE(out.message, QStringLiteral("Error fetching data"));
            break;
        case Op::Post:
        case Op::Put:
        case Op::Delete:
        case Op::Upload:
            QCOMPARE(out.message, QStringLiteral("Error posting data"));
            break;
        case Op::GetList:
            QCOMPARE(out.thrown, QStringLiteral("Error fetching data"));
            break;
        case Op::GetAny:
            QVERIFY2(out.thrown.startsWith(QStringLiteral("Error fetching data from /svc/op: ")),
                qPrintable(out.thrown));
            break;
        case Op::PostAny:
            QVERIFY2(out.thrown.startsWith(QStringLiteral("Error posting data to /svc/op: ")),
                qPrintable(out.thrown));
            break;
        case Op::Download:
            QVERIFY(out.bytes.isEmpty());
            break;
        }
    }

    // A refusal (403) that says why carries its words as the envelope's message, for the screen
    // to show; one without words, or with blank ones, keeps the operation's own text. Another
    // error status with words keeps it too (failuresOfEveryOperation).
    void refusalSaysWhy_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        const QByteArray why
            = R"({"success":false,"message":"You don't have permission to change the lab (LAB:UPDATE).","data":null})";
        const QString said = QStringLiteral("You don't have permission to change the lab (LAB:UPDATE).");
        QTest::newRow("get") << Op::Get << why << said;
        QTest::newRow("put") << Op::Put << why << said;
        QTest::newRow("upload") << Op::Upload << why << said;
        QTest::newRow("getList") << Op::GetList << why << said;
        QTest::newRow("getAny") << Op::GetAny << why << said;
        QTest::newRow("postAny") << Op::PostAny << why << said;
        // The words are found in the "meta" form too: "msg" becomes the message.
        QTest::newRow("meta form") << Op::Post << QByteArray(R"({"meta":{"error":true,"msg":"No."}})")
                                   << QStringLiteral("No.");
        QTest::newRow("no words") << Op::Get << QByteArray(R"({"success":false})")
                                  << QStringLiteral("Error fetching data");
        // Two blanks count as no words, so the operation's own text stands.
        QTest::newRow("blank words") << Op::Delete << QByteArray(R"({"success":false,"message":"  "})")
                                     << QStringLiteral("Error posting data");
        QTest::newRow("not JSON") << Op::Post << QByteArray("Forbidden")
                                  << QStringLiteral("Error posting data");
    }

    void refusalSaysWhy()
    {
        QFETCH(Op, op);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        m_session.server().on(verb(op), "/svc/op").replyRaw(403, body, "application/json");
        ApiService api;
        const Outcome out = test::await(run(api, op, QStringLiteral("/svc/op")));
        QVERIFY(!out.success);
        QVERIFY(!out.hasData);
        // Download also ranks after GetList but has no row in this table: it returns bytes and
        // throws no refusal, so it would need a branch of its own.
        if (op >= Op::GetList) {
            // The throwing calls throw the refusal's words, as a refusal.
            QCOMPARE(out.thrown, message);
            QCOMPARE(out.refusal, message);
            return;
        }
        QCOMPARE(out.status, 403);
        QCOMPARE(out.message, message);
    }

    // A connection that closes without an answer: Qt sends an idempotent request again on its
    // own, but a POST reaches the server once and ends in the operation's failure.
    void droppedConnectionSendsNoPostTwice_data()
    {
        QTest::addColumn<Op>("op");
        QTest::addColumn<bool>("resendAllowed");
        QTest::newRow("post") << Op::Post << false;
        QTest::newRow("upload") << Op::Upload << false;
        QTest::newRow("postAny") << Op::PostAny << false;
        // Shows that the dropped connection does make Qt try again.
        QTest::newRow("get") << Op::Get << true;
    }

    void droppedConnectionSendsNoPostTwice()
    {
        QFETCH(Op, op);
        QFETCH(bool, resendAllowed);
        m_session.server().on(verb(op), "/svc/op").drop();
        ApiService api;
        const Outcome out = test::await(run(api, op, QStringLiteral("/svc/op")));
        QVERIFY(!out.success);
        if (resendAllowed) {
            // More than one recorded request proves the new attempt; how many Qt makes is left
            // open.
            QVERIFY(m_session.server().requests().size() > 1);
            return;
        }
        // Counts what reached the server, because the caller could not tell: a POST sent twice and
        // dropped twice would end in the same message.
        QCOMPARE(m_session.server().requests().size(), 1);
        if (op == Op::PostAny)
            QVERIFY2(out.thrown.startsWith(QStringLiteral("Error posting data to /svc/op: ")),
                qPrintable(out.thrown));
        else
            QCOMPARE(out.message, QStringLiteral("Error posting data"));
    }

    // Shows a receive time-out from two sides, with 200 ms allowed and an answer due after 3000
    // ms: the download returns empty bytes and logs a line, while getAny() throws a text that
    // names the path and the limit.
    void timeoutIsReported()
    {
        m_session.server().on("GET", "/slow").reply(200, ok({{"name", "late"}})).delay(3000);
        ApiService api;
        api.setTimeouts(5s, 200ms);
        test::MessageCapture capture;
        QVERIFY(test::await(api.downloadFile(QStringLiteral("/slow"))).isEmpty());
        QVERIFY(capture.all().contains(QStringLiteral("🚨 Receive Timeout")));
        try {
            test::await(api.getAny(QStringLiteral("/slow"), nameReader));
            QFAIL("expected a failure");
        } catch (const ApiError &error) {
            QCOMPARE(error.text(),
                QStringLiteral("Exception: Error fetching data from /slow: Receive timeout after 200 ms"));
            // The refusal text stays empty for a time-out, so a caller can tell a server that said
            // no from one that said nothing.
            QCOMPARE(error.refusal(), QString());
        }
    }

    void connectTimeoutIsReported()
    {
        // A port that listens with a full accept queue: the handshake of a further connection never
        // completes.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0);
        // A backlog of 0, with no accept() call to empty the queue, leaves so little room that the
        // two sockets below fill it.
        QVERIFY(::listen(fd, 0) == 0);
        // The address was bound with port 0, which lets the system pick a free one; getsockname()
        // writes the chosen port into the same struct.
        QVERIFY(::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0);
        const quint16 port = ntohs(address.sin_port);
        QList<QTcpSocket *> fillers;
        for (int i = 0; i < 2; ++i) {
            auto *filler = new QTcpSocket(this);
            filler->connectToHost(QHostAddress::LocalHost, port);
            // The result is left unchecked: once the queue is full, a filler may wait out its 1000
            // ms without connecting, and that serves the test as well.
            filler->waitForConnected(1000);
            fillers << filler;
        }
        useBackend(QStringLiteral("http://127.0.0.1:%1").arg(port));
        ApiService api;
        // The other way round than in timeoutIsReported: a short limit for connecting and a long
        // one for the answer, so that the connect limit is the one to strike.
        api.setTimeouts(300ms, 5s);
        test::MessageCapture capture;
        const QByteArray bytes = test::await(api.downloadFile(QStringLiteral("/files/1")));
        // Cleaned up before the checks, because a failing QVERIFY returns from the function at
        // once and would leave the descriptor open.
        qDeleteAll(fillers);
        ::close(fd);
        QVERIFY(bytes.isEmpty());
        QVERIFY2(capture.all().contains(QStringLiteral("🚨 Connection Timeout")),
            qPrintable(capture.all().join(u'\n')));
    }

    // One expected line for each kind of download failure: an HTTP status with its body, a refused
    // connection, and a path turned down before anything is sent.
    void downloadErrorLines_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("line");
        QTest::newRow("status") << "500"
                                << "🚨 Error: 500 - {\"success\":false,\"message\":\"boom\"}";
        QTest::newRow("refused") << "refused"
                                 << "🚨 Unexpected Error: Connection refused";
        QTest::newRow("dot segment") << "dot"
                                     << "🚨 Unknown Error: Refused path with a \".\" or \"..\" segment";
    }

    void downloadErrorLines()
    {
        // The "status" row expects the body within its line, and bodies print under their own
        // category alone. The guard keeps it on until the end of the test.
        const auto bodies = developmentLogging();
        QFETCH(QString, scenario);
        QFETCH(QString, line);
        QString path = QStringLiteral("/files/1");
        // Scripted in every row but reached by the "status" row alone: the others go to a closed
        // port or are refused by the service.
        m_session.server().on("GET", path).reply(500, {{"success", false}, {"message", "boom"}});
        if (scenario == QLatin1String("refused")) {
            FakeBackend closed;
            useBackend(closed.baseUrl());
            closed.close();
        } else if (scenario == QLatin1String("dot")) {
            // The two dots are still a dot segment after segment(), so the refusal expected here
            // comes from the service itself.
            path = QStringLiteral("/files/") + apipath::segment(QStringLiteral(".."));
        }
        ApiService api;
        test::MessageCapture capture;
        QVERIFY(test::await(api.downloadFile(path)).isEmpty());
        QVERIFY2(capture.all().contains(line), qPrintable(capture.all().join(u'\n')));
    }

    // A count of -1 marks a row that has to throw. Status 200 alone is accepted, so a good list
    // with 201 fails, and one bad element, be it null or without a "name", fails the whole list.
    void getListNeedsExactly200AndObjects_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::newRow("200") << 200 << QByteArray("[{\"name\":\"a\"},{\"name\":\"b\"}]") << 2;
        QTest::newRow("empty") << 200 << QByteArray("[]") << 0;
        QTest::newRow("201") << 201 << QByteArray("[{\"name\":\"a\"}]") << -1;
        QTest::newRow("envelope, not a list") << 200 << QByteArray("{\"success\":true,\"data\":[]}") << -1;
        QTest::newRow("null element") << 200 << QByteArray("[{\"name\":\"a\"},null]") << -1;
        QTest::newRow("element fails the reader") << 200 << QByteArray("[{\"name\":\"a\"},{\"x\":1}]") << -1;
    }

    void getListNeedsExactly200AndObjects()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        m_session.server().on("GET", "/list").replyRaw(status, body, "application/json");
        ApiService api;
        test::MessageCapture capture;
        if (count >= 0) {
            const QList<QString> items = test::await(api.getList(QStringLiteral("/list"), nameReader));
            QCOMPARE(items.size(), count);
            // An empty list has no first item to compare.
            if (count)
                QCOMPARE(items.front(), QStringLiteral("a"));
            return;
        }
        QVERIFY_THROWS_EXCEPTION(ApiError, test::await(api.getList(QStringLiteral("/list"), nameReader)));
        QVERIFY(capture.contains(QStringLiteral("Error fetching list: ")));
        // For 201 the whole line is known; the other rows check the common start, as their causes
        // differ.
        if (status == 201)
            QVERIFY(
                capture.contains(QStringLiteral("Error fetching list: Exception: Failed to load data: 201")));
    }

    // The counterpart of the list's rule: get() reads an envelope with status 201 like one with
    // 200.
    void getSameAnswer201ReadsNormally()
    {
        m_session.server().on("GET", "/created").reply(201, ok({{"name", "made"}}));
        ApiService api;
        QCOMPARE(test::await(api.get(QStringLiteral("/created"), nameReader)).data, QStringLiteral("made"));
    }

    // getAny() and postAny() take the whole body as the value, with no envelope around it. Without
    // a reader the JSON itself comes back.
    void wholeBodyOperations()
    {
        const auto bodies = developmentLogging();
        // The nested braces make a list of one object, as the logged text [{"day":1}] below shows.
        m_session.server().on("GET", "/holidays").reply(200, Json::array({{{"day", 1}}}));
        m_session.server().on("POST", "/stats").reply(200, {{"name", "stats"}});
        ApiService api;
        test::MessageCapture capture;
        const Json body = test::await(api.getAny(QStringLiteral("/holidays")));
        QVERIFY(body.is_array() && body.size() == 1);
        QVERIFY(capture.contains(QStringLiteral("Response: [{\"day\":1}]")));
        QCOMPARE(test::await(api.postAny(QStringLiteral("/stats"), Json{{"from", "x"}}, nameReader)),
            QStringLiteral("stats"));
    }

    // An upload may be answered with an envelope or with the bare record. The record
    // {"name":"G","size":3} has no flags and counts as a success with an empty message; a list is
    // neither form and fails, even when its element would suit the reader.
    void uploadsMultipartForms_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("data");
        QTest::newRow("envelope") << QByteArray(
            "{\"success\":true,\"message\":\"up\",\"data\":{\"name\":\"F\"}}")
                                  << true << "up"
                                  << "F";
        QTest::newRow("null data member")
            << QByteArray("{\"success\":false,\"message\":\"m\",\"data\":null}") << false << "m"
            << "";
        QTest::newRow("bare record") << QByteArray("{\"name\":\"G\",\"size\":3}") << true << ""
                                     << "G";
        // Flags keep their own verdict and message when there is no data, although the body has no
        // "name" for the reader. A body with no flags that the reader rejects, such as {"size":3},
        // fails with the operation's text.
        QTest::newRow("flags without data")
            << QByteArray("{\"success\":false,\"message\":\"Too big\"}") << false << "Too big"
            << "";
        // The payload shares the object with the flags, so the message "ok" and the name "H" both
        // come out of it.
        QTest::newRow("flags beside the payload")
            << QByteArray("{\"success\":true,\"message\":\"ok\",\"name\":\"H\"}") << true << "ok"
            << "H";
        QTest::newRow("flags only, success")
            << QByteArray("{\"success\":true,\"message\":\"ok\"}") << true << "ok"
            << "";
        QTest::newRow("bare record fails the reader")
            << QByteArray("{\"size\":3}") << false << "Error posting data"
            << "";
        QTest::newRow("list") << QByteArray("[{\"name\":\"G\"}]") << false << "Error posting data"
                              << "";
    }

    void uploadsMultipartForms()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, message);
        QFETCH(QString, data);
        m_session.server().on("POST", "/upload").replyRaw(200, body, "application/json");
        ApiService api;
        MultipartForm form;
        form.addField(QStringLiteral("orderId"), QStringLiteral("o-1"))
            .addFile(QStringLiteral("file"), QStringLiteral("report.pdf"), QByteArray("%PDF-1.4 body"),
                "application/pdf");
        const auto response = test::await(api.uploadFile(QStringLiteral("/upload"), form, nameReader));
        QCOMPARE(response.success, success);
        QCOMPARE(response.message, message);
        QCOMPARE(response.data.value_or(QString()), data);
        const auto request = m_session.server().lastRequest();
        // The boundary itself is left open. The check also shows that an upload does not go out
        // under the "application/json" that a get() sends.
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QVERIFY(request.body.contains("name=\"orderId\""));
        QVERIFY(request.body.contains("filename=\"report.pdf\""));
        QVERIFY(request.body.contains("%PDF-1.4 body"));
        QCOMPARE(request.header("X-Device-Type"), QByteArray("desktop"));
    }

    // The parts go on the wire in the order the form added them: "name" for a field,
    // "name:file" for a file whose content is "<file>-bytes".
    void multipartPartsKeepTheirOrder_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("file first") << QStringList{"file:report.pdf", "uploadType", "entity", "entityId"};
        QTest::newRow("file between fields") << QStringList{"orderId", "file:scan.png", "entity"};
        // Deliberately out of alphabetical order: a form that sorted its parts by name would fail
        // this row.
        QTest::newRow("fields only") << QStringList{"b", "a", "c"};
        QTest::newRow("two files") << QStringList{"second:b.pdf", "kind", "first:a.pdf"};
    }
    void multipartPartsKeepTheirOrder()
    {
        QFETCH(QStringList, parts);
        m_session.server().on("POST", "/upload").reply(200, ok({{"name", "up"}}));
        MultipartForm form;
        for (const QString &part : parts) {
            // "file:report.pdf" splits into the name "file" and the file "report.pdf"; "entity"
            // has no colon, so its file part is empty and it becomes a field.
            const QString name = part.section(u':', 0, 0);
            const QString file = part.section(u':', 1);
            if (file.isEmpty())
                form.addField(name, name + QStringLiteral("-value"));
            else
                form.addFile(name, file, (file + QStringLiteral("-bytes")).toUtf8());
        }
        ApiService api;
        QVERIFY(test::await(api.uploadFile(QStringLiteral("/upload"), form, nameReader)).success);
        QStringList sent;
        for (const test::MultipartPart &part : test::multipartParts(m_session.server().lastRequest())) {
            // Written back in the table's notation, so that the one comparison at the end covers
            // names, file names, number and order.
            sent << (part.fileName.isEmpty() ? part.name : part.name + u':' + part.fileName);
            // Worked out from the part's own name, so content that landed under another part fails
            // here even when the order is right.
            const QString expected = part.fileName.isEmpty() ? part.name + QStringLiteral("-value")
                                                             : part.fileName + QStringLiteral("-bytes");
            QCOMPARE(QString::fromUtf8(part.data), expected);
        }
        QCOMPARE(sent, parts);
    }

    void downloadMergesTheQuery()
    {
        // The explicit length of 6 keeps the leading zero byte; without it the text would end
        // before its first character.
        m_session.server().on("GET", "/files/export").replyRaw(200, QByteArray("\x00\x01xlsx", 6));
        ApiService api;
        // The map wins over the query in the path: "department" changes from A to B, "keep" stays,
        // "size" is added as "20", and "page" is left out because its QVariant is invalid.
        const QByteArray bytes
            = test::await(api.downloadFile(QStringLiteral("/files/export?department=A&keep=1"),
                {{QStringLiteral("department"), QStringLiteral("B")}, {QStringLiteral("page"), QVariant()},
                    {QStringLiteral("size"), 20}}));
        QCOMPARE(bytes, QByteArray("\x00\x01xlsx", 6));
        const auto request = m_session.server().lastRequest();
        // Asks for all values, so an "A" left beside the "B" would show as a list of two.
        QCOMPARE(
            request.query.allQueryItemValues(QStringLiteral("department")), QStringList{QStringLiteral("B")});
        QVERIFY(!request.query.hasQueryItem(QStringLiteral("page")));
        QCOMPARE(request.query.queryItemValue(QStringLiteral("keep")), QStringLiteral("1"));
        QCOMPARE(request.query.queryItemValue(QStringLiteral("size")), QStringLiteral("20"));
    }

    void pathValuesAreOneSegment()
    {
        // Letters, digits and "-", "_", "." and "~" pass unchanged. The slash, the question mark
        // and the hash would end the segment or the path, so they become escapes, as does the
        // blank.
        QCOMPARE(apipath::segment(QStringLiteral("LAB-12_x.y~")), QStringLiteral("LAB-12_x.y~"));
        QCOMPARE(apipath::segment(QStringLiteral("a/b?c#d e")), QStringLiteral("a%2Fb%3Fc%23d%20e"));
        QCOMPARE(apipath::queryValue(QStringLiteral("a&b=c")), QStringLiteral("a%26b%3Dc"));
        m_session.server().on("GET", "/labs/a%2Fb").reply(200, ok({{"name", "slash"}}));
        ApiService api;
        QCOMPARE(test::await(
                     api.get(QStringLiteral("/labs/") + apipath::segment(QStringLiteral("a/b")), nameReader))
                     .data,
            QStringLiteral("slash"));
        // The escape has to survive the whole way: decoded, the request would ask for "/labs/a/b",
        // two segments where one value was meant.
        QCOMPARE(m_session.server().lastRequest().path, QStringLiteral("/labs/a%2Fb"));
        m_session.server().clearRequests();
        // Resolved as a relative step, "/labs/../orders" would mean "/orders", another resource.
        // The escaped dots count as the same segment, and each form ends in the operation's usual
        // failure text.
        for (const char *dots : {".", "..", "%2E%2E"}) {
            const QString path = QStringLiteral("/labs/") + QLatin1String(dots) + QStringLiteral("/orders");
            QCOMPARE(test::await(api.get(path, nameReader)).message, QStringLiteral("Error fetching data"));
            QCOMPARE(
                test::await(api.post(path, Json::object())).message, QStringLiteral("Error posting data"));
        }
        // The list was emptied before the loop, so this proves that none of the six calls sent
        // anything.
        QVERIFY(m_session.server().requests().isEmpty());
    }

    void serviceMayBeDroppedWhileARequestRuns()
    {
        m_session.server().on("GET", "/later").reply(200, ok({{"name", "still here"}})).delay(200);
        auto api = std::make_unique<ApiService>();
        auto task = api->get(QStringLiteral("/later"), nameReader);
        // A QCoro task starts at the call, so the request is under way and, with its delay of 200
        // ms, still unanswered when the service goes. The running task may therefore not depend on
        // members of the service.
        api.reset();
        QCOMPARE(test::await(std::move(task)).data, QStringLiteral("still here"));
    }

    // The new environment has no API_BASE_URL, and clearing the dynamic configuration removes what
    // was loaded there. The constructor itself throws, so the lack shows before a request is
    // tried.
    void needsABaseUrl()
    {
        Environment::loadFromString(QStringLiteral("OTHER=1"));
        AppConfig::instance().clearDynamicConfigs();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ApiService());
    }

    // Bodies carry personal data. A build's category starts as its default says (off in a
    // release build, on in development); the run script's rule turns it on in any build. With it
    // off a request prints its console lines without bodies; with it on they print whole.
    void bodiesPrintOnlyUnderTheirCategory_data()
    {
        QTest::addColumn<http::Build>("build");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("bodies");
        QTest::newRow("release") << http::Build::Release << QString() << false;
        QTest::newRow("development") << http::Build::Development << QString() << true;
        QTest::newRow("release, run script")
            << http::Build::Release << QStringLiteral("halvo.http.body.debug=true") << true;
        QTest::newRow("development, turned off")
            << http::Build::Development << QStringLiteral("halvo.http.body.debug=false") << false;
    }

    void bodiesPrintOnlyUnderTheirCategory()
    {
        QFETCH(http::Build, build);
        QFETCH(QString, rules);
        QFETCH(bool, bodies);
        // A rule outranks the threshold a category is made with: a release category under the
        // "debug=true" rule comes out enabled.
        QLoggingCategory::setFilterRules(rules);
        const auto restore = qScopeGuard([] {
            QLoggingCategory::setFilterRules(QString());
        });
        // The category as that build makes it; the service's own takes its state.
        const QLoggingCategory made(http::kBodyCategory, http::bodyThreshold(build));
        QCOMPARE(made.isDebugEnabled(), bodies);
        // The service prints through this shared category, so the state worked out for the tested
        // build is copied onto it. The accessor returns a const reference, hence the cast.
        auto &category = const_cast<QLoggingCategory &>(http::bodyCategory());
        category.setEnabled(QtDebugMsg, made.isDebugEnabled());
        // Name and email are personal data, which may print when the category is on; the password
        // has to stay masked in either state.
        const Json patient{{"name", "Asha Rao"}, {"email", "asha.rao@example.test"}, {"password", "pw-1"}};
        test::registerSecret(QStringLiteral("pw-1"));
        // The three routes give the kinds of line that can carry a body: a sent body with an
        // envelope answer, a whole-body answer and a failed download.
        m_session.server().on("POST", "/patients").reply(200, ok(patient));
        m_session.server().on("GET", "/patients/1").reply(200, patient);
        m_session.server().on("GET", "/files/1").reply(500, {{"message", "asha.rao@example.test is locked"}});
        ApiService api;
        test::MessageCapture capture;
        QVERIFY(test::await(api.post(QStringLiteral("/patients"), patient, nameReader)).success);
        QCOMPARE(
            test::await(api.getAny(QStringLiteral("/patients/1"), nameReader)), QStringLiteral("Asha Rao"));
        QVERIFY(test::await(api.downloadFile(QStringLiteral("/files/1"))).isEmpty());

        const QStringList lines = capture.all();
        // Runs in every row, since the masking of secrets must not depend on the category.
        for (const QString &line : lines)
            QVERIFY2(!line.contains(QLatin1String("pw-1")), qPrintable(line));
        const QString address = m_session.server().baseUrl();
        // Address lines and the headers print whether or not the bodies do.
        for (const QString &line : {QStringLiteral("➡️ [POST] ") + address + QStringLiteral("/patients"),
                 QStringLiteral("➡️ [GET] ") + address + QStringLiteral("/patients/1"),
                 QStringLiteral("data is map")})
            QVERIFY2(lines.contains(line), qPrintable(line));
        QVERIFY(capture.contains(QStringLiteral("Headers: {Content-Type: application/json")));
        // One sign is enough, so with bodies off neither the name nor the email may show.
        const bool personal
            = capture.contains(QStringLiteral("Asha Rao")) || capture.contains(QStringLiteral("asha.rao@"));
        QCOMPARE(personal, bodies);
        if (!bodies) {
            // count() compares whole lines, so this finds a line that ends at its status with no
            // body after it.
            for (const char *line : {"✅ Response: 200", "🚨 Error: 500"})
                QVERIFY2(lines.count(QString::fromUtf8(line)) >= 1, line);
            // Lines that exist just to carry a body are left out altogether, not printed empty.
            for (const char *prefix : {"Body:", "Response:", "🚨 Raw API Response:"})
                for (const QString &line : lines)
                    QVERIFY2(!line.startsWith(QString::fromUtf8(prefix)), qPrintable(line));
            return;
        }
        // The password's value alone is replaced; the keys, their order and the personal fields
        // print as they were sent.
        const QString masked
            = QStringLiteral(R"({"name":"Asha Rao","email":"asha.rao@example.test","password":"********"})");
        for (const QString &line : {QStringLiteral("Body: ") + masked,
                 QStringLiteral("🚨 Raw API Response: {\"success\":true,\"message\":\"ok\",\"data\":") + masked
                     + u'}',
                 QStringLiteral("Response: ") + masked, QStringLiteral("✅ Response: 200 - ") + masked,
                 QStringLiteral("🚨 Error: 500 - {\"message\":\"asha.rao@example.test is locked\"}")})
            QVERIFY2(lines.contains(line), qPrintable(line + u'\n' + lines.join(u'\n')));
    }

    // This build's category, without rules, is as its default says.
    void bodyCategoryFollowsTheBuild()
    {
        // A rule would override the category's default, so the rules are cleared before the
        // default is read.
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(http::bodyCategory().isDebugEnabled(), http::kBuild == http::Build::Development);
    }

    // Sends secrets through a stored token, request bodies, answers, a query and a form field,
    // then searches every captured line for each of them.
    void logsNoSecrets()
    {
        // Bodies have to print here: with the category off their lines would be missing, and the
        // search would succeed without any masking.
        const auto bodies = developmentLogging();
        // Each value is distinct and numbered, so a line that fails tells which of the fourteen
        // places it came from.
        const char *const secrets[] = {"bearer-secret-1", "srv-token-2", "srv-refresh-3", "srv-code-4",
            "srv-token-5", "srv-pass-6", "srv-otp-7", "hunter2-8", "123456-9", "C0DE-10", "body-token-11",
            "rt-12", "query-token-13", "form-pass-14"};
        for (const char *secret : secrets)
            test::registerSecret(QString::fromLatin1(secret));
        test::await(LocalStorage::saveToken(QStringLiteral("bearer-secret-1")));
        m_session.server()
            .on("POST", "/user/auth/v1/signin")
            .reply(200, ok({{"token", "srv-token-2"}, {"refreshToken", "srv-refresh-3"}, {"name", "n"}}));
        // The answer breaks off inside the last string, so it does not parse as JSON and its
        // secrets have to be found in the raw text. One pair has a blank after the colon and the
        // other has none.
        m_session.server()
            .on("POST", "/user/auth/v1/verify-security-code")
            .replyText(500, "{\"code\": \"srv-code-4\", \"token\":\"srv-token-5");
        m_session.server()
            .on("GET", "/profile")
            .reply(200, {{"user", {{"password", "srv-pass-6"}}}, {"name", "n"}});
        m_session.server().on("GET", "/files/secret").reply(403, {{"otp", "srv-otp-7"}});
        ApiService api;
        test::MessageCapture capture;
        // Two of the secrets sit in an object within a list, so the masking has to go down through
        // both levels.
        const Json credentials{{"email", "a@b.c"}, {"password", "hunter2-8"}, {"otp", "123456-9"},
            {"nested", Json::array({{{"code", "C0DE-10"}, {"token", "body-token-11"}}})},
            {"refreshToken", "rt-12"}};
        QVERIFY(
            test::await(api.post(QStringLiteral("/user/auth/v1/signin"), credentials, nameReader)).success);
        // From here on the results are dropped, failures included, as just the logged lines count.
        test::await(api.post(QStringLiteral("/user/auth/v1/verify-security-code"), credentials));
        test::await(api.getAny(QStringLiteral("/profile")));
        // Here the secret travels in the address, which is logged apart from any body.
        test::await(api.get(QStringLiteral("/profile?token=query-token-13")));
        test::await(api.downloadFile(QStringLiteral("/files/secret")));
        test::await(api.uploadFile(
            QStringLiteral("/profile"), MultipartForm().addField("password", "form-pass-14"), nameReader));

        const QStringList lines = capture.all();
        // Makes sure there is something to search: with few or no lines captured, finding no
        // secret would prove little.
        QVERIFY(lines.size() > 20);
        for (const char *secret : secrets) {
            for (const QString &line : lines)
                QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
        }
        // The reverse check: the header, the password field and the lines with bodies are all
        // there, so the secrets were masked and did not merely vanish with their lines.
        QVERIFY(capture.contains(QStringLiteral("Authorization: ********")));
        QVERIFY(capture.contains(QStringLiteral("\"password\":\"********\"")));
        QVERIFY(capture.contains(QStringLiteral("✅ Response: 200 - ")));
        QVERIFY(capture.contains(QStringLiteral("❌ Error: 500 - ")));
        QVERIFY(capture.contains(QStringLiteral("🚨 Raw API Response: ")));
        QVERIFY(capture.contains(QStringLiteral("➡️ [POST] ") + m_session.server().baseUrl()
            + QStringLiteral("/user/auth/v1/signin")));
    }
};

// Runs with a QCoreApplication, which gives the event loop and the network what they need without
// a display.
QTEST_GUILESS_MAIN(TestApiService)
#include "test_apiservice.moc"
