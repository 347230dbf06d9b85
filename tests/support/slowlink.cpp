/*
 * Relays TCP connections on the loopback interface to a local port, adding the delay of a slow
 * network. Each accepted client gets its own upstream socket, and relay() is set up once for each
 * direction, passing bytes on from event loop timers. The handshake and each chunk in flight call
 * busyBegins() and busyEnds() as a pair, so busyMs() gives the time during which at least one of
 * them was pending.
 */
#include "slowlink.h"

#include <QDateTime>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace halvo::test {

SlowLink::SlowLink(quint16 targetPort, int roundTripMs, QObject *parent)
    : QObject(parent)
    , m_target(targetPort)
    , m_roundTripMs(roundTripMs)
{
    m_clock.start();
    connect(&m_server, &QTcpServer::newConnection, this, &SlowLink::onNewConnection);
    if (!m_server.listen(QHostAddress::LocalHost))
        throw std::runtime_error("The slow link cannot listen: " + m_server.errorString().toStdString());
}

SlowLink::~SlowLink()
{
    m_server.close();
}

QString SlowLink::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

qint64 SlowLink::busyMs() const
{
    return m_busy + (m_inFlight > 0 ? m_clock.elapsed() - m_busySince : 0);
}

void SlowLink::busyBegins()
{
    // Overlapping waits count once: one from 0 to 100 ms and another from 50 to 150 ms add 150 ms,
    // not 200.
    if (m_inFlight++ == 0)
        m_busySince = m_clock.elapsed();
}

void SlowLink::busyEnds()
{
    if (--m_inFlight == 0)
        m_busy += m_clock.elapsed() - m_busySince;
}

void SlowLink::onNewConnection()
{
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        ++m_connections;
        busyBegins();
        QTimer::singleShot(m_roundTripMs, this, &SlowLink::busyEnds);
        client->setParent(this);
        auto *upstream = new QTcpSocket(client);
        // The simulated handshake costs one full round trip, and neither direction delivers bytes
        // before it ends.
        const qint64 open = QDateTime::currentMSecsSinceEpoch() + m_roundTripMs;
        relay(client, upstream, open);
        relay(upstream, client, open);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        upstream->connectToHost(QHostAddress::LocalHost, m_target);
    }
}

// Bytes read from `from` reach `to` half a round trip later (and not before the handshake is
// over); the end of one side reaches the other once the bytes before it did.
void SlowLink::relay(QTcpSocket *from, QTcpSocket *to, qint64 notBeforeMs)
{
    // Shared by the data and disconnect handlers, so a close cannot be scheduled ahead of bytes
    // read before it.
    auto last = std::make_shared<qint64>(0);
    QPointer<QTcpSocket> target(to);
    const auto at = [this, last, notBeforeMs] {
        // With a 100 ms round trip and a client accepted at 0, bytes read at 10 are due at max(60,
        // 100, 0) = 100, and bytes read at 80 at max(130, 100, 100) = 130.
        const qint64 due
            = std::max({QDateTime::currentMSecsSinceEpoch() + m_roundTripMs / 2, notBeforeMs, *last});
        *last = due;
        return std::max<qint64>(0, due - QDateTime::currentMSecsSinceEpoch());
    };
    connect(from, &QTcpSocket::readyRead, this, [this, from, target, at] {
        const QByteArray bytes = from->readAll();
        if (!target)
            return;
        busyBegins();
        // The timer's context is the link and not the target, so busyEnds() still runs when the
        // target has gone in the meantime.
        QTimer::singleShot(at(), this, [this, target, bytes] {
            busyEnds();
            if (!target)
                return;
            // The upstream socket may still be connecting when the delay is over; the bytes then
            // wait for its connected signal.
            if (target->state() == QAbstractSocket::ConnectedState)
                target->write(bytes);
            else
                QObject::connect(target, &QTcpSocket::connected, target, [target, bytes] {
                    target->write(bytes);
                });
        });
    });
    connect(from, &QTcpSocket::disconnected, this, [target, at] {
        if (!target)
            return;
        QTimer::singleShot(at(), target, [target] {
            if (target)
                target->disconnectFromHost();
        });
    });
}

} // namespace halvo::test
