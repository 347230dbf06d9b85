#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

class QTcpSocket;

namespace halvo::test {

// One request as the fake backend received it.
struct RecordedRequest {
    QByteArray method;
    QString path; // as sent, still percent-encoded, without the query
    QString rawQuery; // as sent, without "?"
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers; // in the order received
    QByteArray body;
    QMap<QString, QString> params; // the segments a route pattern's "{name}" matched, decoded

    QString target() const { return rawQuery.isEmpty() ? path : path + u'?' + rawQuery; }
    bool hasHeader(const QByteArray &name) const;
    QByteArray header(const QByteArray &name) const; // case-insensitive; empty when absent
    nlohmann::ordered_json json() const; // the body decoded; throws when it is not JSON
    QString param(const QString &name) const { return params.value(name); }
};

// What the fake backend does for a matched route.
class FakeRoute {
public:
    // A JSON body (Content-Type application/json).
    FakeRoute &reply(int status, const nlohmann::ordered_json &body);
    // Any body with its content type.
    FakeRoute &replyRaw(int status, QByteArray body, QByteArray contentType = "application/octet-stream");
    // A body read from tests/fixtures (path relative to it), sent as JSON.
    FakeRoute &replyFixture(int status, const QString &fixture);
    // A body that is not JSON, and an HTML error page.
    FakeRoute &replyText(int status, QByteArray text);
    FakeRoute &replyHtml(int status, QByteArray html = "<html><body><h1>Bad Gateway</h1></body></html>");
    // An answer made from the request.
    FakeRoute &replyWith(std::function<void(const RecordedRequest &, FakeRoute &)> handler);
    FakeRoute &header(QByteArray name, QByteArray value);
    // Wait this long before answering (use more than the client's time-out to provoke one).
    FakeRoute &delay(int ms);
    // Never answer; the connection stays open until the client gives up.
    FakeRoute &hang();
    // Close the connection without an answer once the request has arrived.
    FakeRoute &drop();
    // Leave out Content-Length (the body ends when the connection closes).
    FakeRoute &withoutLength();

    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> extraHeaders;
    int delayMs = 0;
    bool hangs = false;
    bool drops = false;
    bool sendsLength = true;
    std::function<void(const RecordedRequest &, FakeRoute &)> handler;
};

// A real HTTP/1.1 server on 127.0.0.1 with scripted routes. Routes match the method and the
// path (without the query) exactly, or the path with its query when the route names one; a
// segment "{name}" of a route's path matches any one segment, which the handler reads as
// request.param("name"). Exact routes win over patterns, and a pattern with more fixed segments
// over one with fewer; among equals the last route scripted wins. Unmatched requests get 404
// {"success": false, ...}. A WebSocket handshake on a path given to onUpgrade is handed over with
// its connection.
//
//   FakeBackend server;
//   server.on("GET", "/user/v1/x").reply(200, {{"success", true}, {"data", {...}}});
//   ... run the client against server.baseUrl() ...
//   QCOMPARE(server.requests().size(), 1);
class FakeBackend : public QObject {
    Q_OBJECT
public:
    explicit FakeBackend(QObject *parent = nullptr);
    // Listens on the given port of 127.0.0.1 (0: any free port); throws when it cannot.
    explicit FakeBackend(quint16 port, QObject *parent = nullptr);
    ~FakeBackend() override;

    FakeRoute &on(const QByteArray &method, const QString &path);
    void clearRoutes();
    // The routes scripted so far, as "METHOD /path", the last one first; and those of them that
    // no request has matched yet.
    QStringList routes() const;
    QStringList idleRoutes() const;
    // A GET that asks to upgrade to WebSocket on this path: the connection goes to `take` with the
    // handshake still unread (for QWebSocketServer::handleConnection).
    void onUpgrade(const QString &path, std::function<void(QTcpSocket *)> take);
    // Answers requests before the routes do: `answer` returns true when it answered (a fault
    // injected on any path, routes of patterns included). An empty function ends it.
    void intercept(std::function<bool(const RecordedRequest &, FakeRoute &)> answer)
    {
        m_intercept = std::move(answer);
    }

    QString baseUrl() const; // "http://127.0.0.1:<port>"
    quint16 port() const;
    // Stops listening (new connections are refused) and drops open connections.
    void close();

    // Whether an answer leaves its connection open for the next request, as a real server does
    // (unless the request asks to close it, or the route drops it or sends no length). Off: every
    // answer closes its connection.
    void setKeepAlive(bool keep) { m_keepAlive = keep; }
    // The connections accepted so far.
    int connectionCount() const { return m_connections; }

    QList<RecordedRequest> requests() const { return m_requests; }
    RecordedRequest lastRequest() const;
    // The last request to this path: another request sent beside it may have come after it.
    RecordedRequest lastRequestTo(const QString &path) const;
    void clearRequests() { m_requests.clear(); }

signals:
    void requestReceived();

private:
    struct Connection;
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const RecordedRequest &request);
    static void write(QTcpSocket *socket, const FakeRoute &route, bool keep);

    QTcpServer m_server;
    QList<std::pair<QString, std::shared_ptr<FakeRoute>>> m_routes;
    QMap<QString, std::function<void(QTcpSocket *)>> m_upgrades;
    std::function<bool(const RecordedRequest &, FakeRoute &)> m_intercept;
    QSet<QString> m_matched;
    QList<RecordedRequest> m_requests;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    bool m_keepAlive = false;
    int m_connections = 0;
};

// Reads a file of tests/fixtures.
QByteArray readFixture(const QString &relativePath);

} // namespace halvo::test
