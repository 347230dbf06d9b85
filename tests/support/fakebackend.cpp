/*
 * Serves scripted HTTP answers to a client under test over real loopback sockets. A connection
 * gets a byte buffer, arriving bytes collect there until a whole request is present, and the
 * request is then recorded, announced by requestReceived and answered from the routes. The route
 * setters only fill in a FakeRoute; sending happens in answer() and write(), which work on a copy
 * of it. A WebSocket handshake leaves this path early, with its socket given away. Everything runs
 * from signals and timers, so the backend's thread must be running its event loop.
 */
#include "fakebackend.h"
#include "testpaths.h"

#include <QFile>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace halvo::test {

QByteArray readFixture(const QString &relativePath)
{
    QFile file(halvo::test::fixturesDir() + u'/' + relativePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Missing fixture " + relativePath.toStdString());
    return file.readAll();
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    // The first header of that name wins when a request repeats it. An absent header and one with
    // an empty value look the same here; hasHeader() tells them apart.
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

nlohmann::ordered_json RecordedRequest::json() const
{
    return nlohmann::ordered_json::parse(body.constBegin(), body.constEnd());
}

FakeRoute &FakeRoute::reply(int code, const nlohmann::ordered_json &json)
{
    return replyRaw(code, QByteArray::fromStdString(json.dump()), "application/json");
}

// The other fixed-body setters end here. A handler set earlier stays in place and still runs, with
// these values as its starting point.
FakeRoute &FakeRoute::replyRaw(int code, QByteArray bytes, QByteArray type)
{
    status = code;
    body = std::move(bytes);
    contentType = std::move(type);
    return *this;
}

FakeRoute &FakeRoute::replyFixture(int code, const QString &fixture)
{
    // The fixture is read when this is called, so a missing file throws while the test scripts its
    // route and not while a request is served.
    return replyRaw(code, readFixture(fixture), "application/json");
}

FakeRoute &FakeRoute::replyText(int code, QByteArray text)
{
    return replyRaw(code, std::move(text), "text/plain");
}

FakeRoute &FakeRoute::replyHtml(int code, QByteArray html)
{
    return replyRaw(code, std::move(html), "text/html");
}

FakeRoute &FakeRoute::replyWith(std::function<void(const RecordedRequest &, FakeRoute &)> make)
{
    handler = std::move(make);
    return *this;
}

FakeRoute &FakeRoute::header(QByteArray name, QByteArray value)
{
    extraHeaders.append({std::move(name), std::move(value)});
    return *this;
}

FakeRoute &FakeRoute::delay(int ms)
{
    delayMs = ms;
    return *this;
}

FakeRoute &FakeRoute::hang()
{
    hangs = true;
    return *this;
}

FakeRoute &FakeRoute::drop()
{
    drops = true;
    return *this;
}

FakeRoute &FakeRoute::withoutLength()
{
    sendsLength = false;
    return *this;
}

FakeBackend::FakeBackend(QObject *parent)
    : FakeBackend(0, parent)
{
}

FakeBackend::FakeBackend(quint16 port, QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeBackend::onNewConnection);
    if (!m_server.listen(QHostAddress::LocalHost, port))
        throw std::runtime_error("The fake backend cannot listen: " + m_server.errorString().toStdString());
}

FakeBackend::~FakeBackend()
{
    close();
}

FakeRoute &FakeBackend::on(const QByteArray &method, const QString &path)
{
    const QString key = QString::fromLatin1(method.toUpper()) + u' ' + path;
    // Newest first, which lets a later route override an earlier one with the same key. The route
    // sits behind a shared pointer, so the returned reference survives further calls of on(),
    // until clearRoutes() releases it.
    m_routes.prepend({key, std::make_shared<FakeRoute>()});
    return *m_routes.front().second;
}

void FakeBackend::clearRoutes()
{
    m_routes.clear();
}

QStringList FakeBackend::routes() const
{
    QStringList keys;
    for (const auto &[key, route] : m_routes)
        keys << key;
    return keys;
}

QStringList FakeBackend::idleRoutes() const
{
    QStringList idle;
    for (const auto &[key, route] : m_routes)
        if (!m_matched.contains(key))
            idle << key;
    return idle;
}

void FakeBackend::onUpgrade(const QString &path, std::function<void(QTcpSocket *)> take)
{
    // A second taker for the same path replaces the first. The path is compared as it stands,
    // without "{name}" segments.
    m_upgrades.insert(path, std::move(take));
}

QString FakeBackend::baseUrl() const
{
    // The port is 0 once the server has stopped listening, so take the address before close().
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

quint16 FakeBackend::port() const
{
    return m_server.serverPort();
}

void FakeBackend::close()
{
    m_server.close();
    // abort() can emit disconnected at once, and that handler removes the socket from m_buffers.
    // Looping over a copy of the keys, with the map already empty, keeps the loop valid.
    // Connections handed over by onUpgrade are no longer in the map and are left alone.
    const auto sockets = m_buffers.keys();
    m_buffers.clear();
    for (QTcpSocket *socket : sockets) {
        socket->abort();
        socket->deleteLater();
    }
}

RecordedRequest FakeBackend::lastRequest() const
{
    if (m_requests.isEmpty())
        throw std::runtime_error("The fake backend has received no request");
    return m_requests.back();
}

RecordedRequest FakeBackend::lastRequestTo(const QString &path) const
{
    // Searches from the newest request back. The path is compared still percent-encoded and
    // without its query.
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it)
        if (it->path == path)
            return *it;
    throw std::runtime_error("The fake backend has received no request to " + path.toStdString());
}

void FakeBackend::onNewConnection()
{
    // One newConnection signal may stand for several waiting connections, so take them until none
    // is left.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connections;
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            onReadyRead(socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

namespace {

// Decodes a chunked body; false while it is incomplete.
bool dechunk(const QByteArray &raw, QByteArray &out)
{
    // For "5\r\nhello\r\n0\r\n\r\n" the size line ends at 1, the data starts at 3 and the next
    // size line at 10; size 0 there ends the body as "hello". The caller keeps the raw bytes and
    // decodes from the start on each arrival, hence the clear().
    qsizetype at = 0;
    out.clear();
    while (true) {
        const qsizetype eol = raw.indexOf("\r\n", at);
        if (eol < 0)
            return false;
        bool ok = false;
        // The size is hexadecimal, and anything after ";" is a chunk extension that is ignored.
        const qsizetype size = raw.mid(at, eol - at).split(';').front().trimmed().toLongLong(&ok, 16);
        if (!ok)
            return false;
        at = eol + 2;
        if (size == 0)
            return raw.indexOf("\r\n", at) >= 0;
        if (raw.size() < at + size + 2)
            return false;
        out += raw.mid(at, size);
        at += size + 2;
    }
}

} // namespace

void FakeBackend::onReadyRead(QTcpSocket *socket)
{
    // operator[] below would create a new entry for a socket that has already been removed.
    if (!m_buffers.contains(socket))
        return;
    QByteArray &buffer = m_buffers[socket];
    // Only the start of a request can be a handshake; with bytes already buffered, this is the
    // rest of an ordinary one.
    if (buffer.isEmpty() && !m_upgrades.isEmpty()) {
        // A handshake is handed over unread: look at it before taking it.
        const QByteArray head = socket->peek(socket->bytesAvailable());
        const qsizetype headEnd = head.indexOf("\r\n\r\n");
        // Nothing has been consumed, so the next readyRead peeks at the longer head again.
        if (headEnd < 0)
            return;
        const QList<QByteArray> lines = head.left(headEnd).split('\n');
        const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
        bool upgrade = false;
        for (const QByteArray &line : lines)
            upgrade = upgrade || line.trimmed().toLower().startsWith("upgrade: websocket");
        const QString path = requestLine.size() >= 2
            ? QString::fromLatin1(requestLine.at(1)).section(u'?', 0, 0)
            : QString();
        if (upgrade && requestLine.front() == "GET" && m_upgrades.contains(path)) {
            // From here the socket belongs to the taker: a handler left connected would read its
            // bytes or delete it on disconnect.
            QObject::disconnect(socket, nullptr, this, nullptr);
            m_buffers.remove(socket);
            m_upgrades.value(path)(socket);
            return;
        }
    }
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    if (requestLine.size() < 2) {
        socket->abort();
        return;
    }
    RecordedRequest request;
    request.method = requestLine.at(0);
    const QByteArray target = requestLine.at(1);
    const qsizetype mark = target.indexOf('?');
    request.path = QString::fromLatin1(mark < 0 ? target : target.left(mark));
    request.rawQuery = mark < 0 ? QString() : QString::fromLatin1(target.mid(mark + 1));
    request.query.setQuery(request.rawQuery);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        // Split at the first colon only: "Host: a:80" gives "Host" and "a:80". Lines without a
        // name before a colon are skipped.
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    const QByteArray rest = buffer.mid(end + 4);
    QByteArray next; // what the client sent after this request, on a connection kept open
    if (request.header("Transfer-Encoding").toLower().contains("chunked")) {
        if (!dechunk(rest, request.body))
            return;
    } else {
        // A missing Content-Length reads as 0, which gives an empty body. With length 3, the rest
        // "abcGET" splits into the body "abc" and "GET" for the next request.
        const qsizetype length = request.header("Content-Length").toLongLong();
        if (rest.size() < length)
            return;
        request.body = rest.left(length);
        next = rest.mid(length);
    }
    // Done before the signal and the answer, since either can lead to the removal of this socket's
    // entry, which would leave the reference dangling.
    buffer = next;
    m_requests.append(request);
    emit requestReceived();
    answer(socket, request);
}

namespace {

// Whether a route key "METHOD /a/{x}/b" matches "METHOD /a/1/b"; fills the named segments.
bool matchPattern(const QString &key, const QString &plain, QMap<QString, QString> &params)
{
    if (!key.contains(u'{'))
        return false;
    // The method stays in the first segment, as "GET ", and so has to match like any fixed
    // segment.
    const QStringList want = key.split(u'/');
    const QStringList got = plain.split(u'/');
    if (want.size() != got.size())
        return false;
    QMap<QString, QString> found;
    for (qsizetype i = 0; i < want.size(); ++i) {
        const QString &w = want.at(i);
        if (w.size() > 2 && w.startsWith(u'{') && w.endsWith(u'}')) {
            if (got.at(i).isEmpty())
                return false;
            // Decoded after the split, so "x%2Fy" remains one segment and yields "x/y".
            found.insert(w.mid(1, w.size() - 2), QUrl::fromPercentEncoding(got.at(i).toUtf8()));
        } else if (w != got.at(i)) {
            return false;
        }
    }
    params = found;
    return true;
}

} // namespace

void FakeBackend::answer(QTcpSocket *socket, const RecordedRequest &received)
{
    // Route parameters are filled in on this copy only; the requests kept for the test have none.
    RecordedRequest request = received;
    const QString exact = QString::fromLatin1(request.method.toUpper()) + u' ' + request.target();
    const QString plain = QString::fromLatin1(request.method.toUpper()) + u' ' + request.path;
    std::shared_ptr<FakeRoute> route;
    QString matched;
    for (const auto &[key, candidate] : m_routes) {
        if (key == exact || key == plain) {
            route = candidate;
            matched = key;
            break;
        }
    }
    if (!route) {
        // The pattern with the most fixed segments; among equals the first (the last scripted).
        qsizetype fixed = -1;
        for (const auto &[key, candidate] : m_routes) {
            QMap<QString, QString> params;
            if (!matchPattern(key, plain, params))
                continue;
            // "GET /a/{x}/c" has 4 segments and one brace, so 3 fixed ones, and beats "GET
            // /a/{x}/{y}" with 2.
            const qsizetype literals = key.split(u'/').size() - key.count(u'{');
            if (literals > fixed) {
                fixed = literals;
                route = candidate;
                matched = key;
                request.params = params;
            }
        }
    }
    if (route)
        m_matched.insert(matched);
    FakeRoute reply;
    // Runs after the matching, so the interceptor sees the route's parameters, and a route it
    // answers for still counts as matched.
    if (m_intercept && m_intercept(request, reply)) {
        // Answered by the interceptor.
    } else if (route) {
        // A copy, so what a handler changes applies to this answer alone and the scripted route
        // stays as it was.
        reply = *route;
        if (reply.handler)
            reply.handler(request, reply);
    } else {
        reply.reply(404, {{"success", false}, {"message", "No route for " + plain.toStdString()}});
    }
    if (reply.drops) {
        socket->disconnectFromHost();
        return;
    }
    if (reply.hangs)
        return;
    // Without a Content-Length only the closing of the connection marks the end of the body, so
    // such an answer cannot keep it open.
    const bool keep
        = m_keepAlive && reply.sendsLength && !request.header("Connection").toLower().contains("close");
    if (reply.delayMs > 0) {
        // The client may give up during the delay and its socket be deleted. The guard turns null
        // then, and having this as the timer's context cancels the answer if the backend goes
        // first.
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(reply.delayMs, this, [guard, reply, keep] {
            if (guard && guard->state() == QAbstractSocket::ConnectedState)
                write(guard.data(), reply, keep);
        });
        return;
    }
    write(socket, reply, keep);
}

void FakeBackend::write(QTcpSocket *socket, const FakeRoute &route, bool keep)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " Status\r\n";
    head += "Content-Type: " + route.contentType + "\r\n";
    if (route.sendsLength)
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    head += keep ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    // These are added to the headers above and do not replace them; set the content type through
    // the route's own field.
    for (const auto &[name, value] : route.extraHeaders)
        head += name + ": " + value + "\r\n";
    head += "\r\n";
    socket->write(head + route.body);
    // Closes only after the bytes just written have gone out, where abort() would discard them.
    if (!keep)
        socket->disconnectFromHost();
}

} // namespace halvo::test
