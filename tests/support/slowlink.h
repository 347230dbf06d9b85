#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace halvo::test {

// A TCP relay on 127.0.0.1 in front of a loopback server that behaves like a link with the given
// round-trip time: a new connection passes its first byte one round trip after it was accepted
// (the handshake), and every chunk takes half a round trip each way, in order.
//
//   test::SlowLink link(demo.port(), 60);
//   session.useBaseUrl(link.baseUrl());
class SlowLink : public QObject {
    Q_OBJECT
public:
    SlowLink(quint16 targetPort, int roundTripMs, QObject *parent = nullptr);
    ~SlowLink() override;

    QString baseUrl() const; // "http://127.0.0.1:<port>"
    int connectionCount() const { return m_connections; }
    // How long bytes were on their way or a connection was opening, overlaps counted once: the
    // round trips a client waited for in series, times the round-trip time.
    qint64 busyMs() const;

private:
    void onNewConnection();
    void relay(QTcpSocket *from, QTcpSocket *to, qint64 notBeforeMs);
    void busyBegins();
    void busyEnds();

    QTcpServer m_server;
    quint16 m_target;
    int m_roundTripMs;
    int m_connections = 0;
    QElapsedTimer m_clock;
    int m_inFlight = 0;
    qint64 m_busySince = 0;
    qint64 m_busy = 0;
};

} // namespace halvo::test
