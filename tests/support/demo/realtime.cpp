// The demo world's real-time channel: STOMP 1.2 over WebSocket on the backend's own port, at the
// path of tracking.json's "realtimePath" (the "/ws" of the development "WEBSOCKET_URL"). A CONNECT
// needs an access token of this backend, else it gets an ERROR frame. A subscription to an agent's
// tracking topic ("/topic/TRACK_" and the agent's user id) plays the agent's way to the customer
// of the order the agent is on: a position every "stepMilliseconds" from the agent's last known
// position, which each step moves for the rest of the run (the location service then answers it
// too), and after a pause at the door the way starts again. Other topics stay quiet.

#include "backend/realtime/stompframe.h"
#include "demo/democontext.h"
#include "demo/orderbook.h"
#include "demobackend.h"

#include <QDateTime>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <set>
#include <vector>

namespace halvo::test::demo {

namespace {

// Each upgraded TCP socket goes through take into the WebSocket server and comes back from its
// queue as a QWebSocket, whose messages receive splits into STOMP frames. An accepted CONNECT puts
// the socket into m_sessions, which every other command requires. SUBSCRIBE may then add a Trip
// under the socket in m_trips, and the trip's timer drives advance, which writes the agent's
// position into the shared "tracking" store and sends the same position to the subscriber. Trips
// end with an UNSUBSCRIBE, a DISCONNECT, the socket's closing or the destructor, and destroying a
// trip stops its timer.
const QString kTrackingTopic = QStringLiteral("/topic/TRACK_");

// The order an agent is on: one out for service first, then one still to visit, then one the
// agent has been to; only orders with a customer location count.
const Json *orderOfAgent(DemoContext &ctx, const std::string &agentId)
{
    const Json *best = nullptr;
    int rank = 0;
    for (const Json &order : ctx.orders().orders()) {
        bool theirs = false;
        // An order may name the agent in either role. A role that is absent or null yields a
        // non-object and counts as no match.
        for (const char *role : {"phlebotomist", "technician"}) {
            const Json agent = order.value(role, Json());
            theirs = theirs || (agent.is_object() && text(agent, "id") == agentId);
        }
        if (!theirs || !order.value("customerLocation", Json()).is_object())
            continue;
        const std::string stage = text(order, "stage");
        // The status outweighs the stage: an order out for service ranks 3 whatever its stage, and
        // whatever is neither that nor SCHEDULED ranks 1. The comparison below is strict, so with
        // ranks 1, 2, 2 the first order of rank 2 wins.
        const int mine = text(order, "status") == "OUT_FOR_SERVICE" ? 3 : stage == "SCHEDULED" ? 2 : 1;
        if (mine > rank) {
            rank = mine;
            best = &order;
        }
    }
    return best;
}

double degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

// One agent's way, played to one subscription.
struct Trip {
    // The client's own id for the subscription: every MESSAGE carries it back, and UNSUBSCRIBE
    // finds the trip by it.
    QString subscription;
    std::string agentId;
    // Both ends are copied when the trip starts, so a later change to the order or to the stored
    // position does not bend a way already playing.
    double fromLat = 0, fromLng = 0, toLat = 0, toLng = 0;
    int step = 0;
    QTimer timer;
};

class Realtime : public QObject {
public:
    Realtime(DemoContext &ctx, QObject *parent)
        : QObject(parent)
        , m_ctx(ctx)
        , m_server(QStringLiteral("halvo-devbackend"), QWebSocketServer::NonSecureMode, this)
    {
        // The server is never told to listen; its connections come in through take.
        m_server.setSupportedSubprotocols(
            {QStringLiteral("v12.stomp"), QStringLiteral("v11.stomp"), QStringLiteral("v10.stomp")});
        connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket *socket = m_server.nextPendingConnection())
                open(socket);
        });
    }

    // The sockets are children of this object and would be deleted by the QObject base only after
    // m_trips and m_sessions are gone. Cutting their signals before the abort keeps the
    // disconnected handler from running during the teardown.
    ~Realtime() override
    {
        m_trips.clear();
        for (QWebSocket *socket : findChildren<QWebSocket *>()) {
            socket->disconnect(this);
            socket->abort();
        }
    }

    // The WebSocket handshake is read from this socket, so the upgrade request must still be
    // unread when it arrives here.
    void take(QTcpSocket *socket) { m_server.handleConnection(socket); }

private:
    void open(QWebSocket *socket)
    {
        socket->setParent(this);
        connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &text) {
            receive(socket, text.toUtf8());
        });
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, socket](const QByteArray &data) {
            receive(socket, data);
        });
        // Erasing the trips stops their timers before the socket goes. The socket is the sender of
        // this signal, so it is deleted later rather than inside its own handler.
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            m_trips.erase(socket);
            m_sessions.erase(socket);
            socket->deleteLater();
        });
    }

    void send(QWebSocket *socket, const StompFrame &frame)
    {
        socket->sendTextMessage(QString::fromUtf8(frame.encode()));
    }

    void receive(QWebSocket *socket, const QByteArray &data)
    {
        // One message may hold several frames, handled in order. The branches that close the
        // socket return, which leaves the frames after them unhandled.
        for (const StompFrame &frame : StompFrame::decode(data).frames) {
            const QString &command = frame.command();
            if (command == u"CONNECT" || command == u"STOMP") {
                const QString authorization = frame.headerValue(u"Authorization");
                // "Bearer " has seven characters, hence mid(7). The token must verify as an
                // "access" token, so a refresh token does not open a session.
                const bool signedIn = authorization.startsWith(QLatin1String("Bearer "))
                    && m_ctx.backend().verifyToken(authorization.mid(7).trimmed(), "access");
                if (!signedIn) {
                    send(socket,
                        StompFrame(QStringLiteral("ERROR"),
                            {{QStringLiteral("message"), QStringLiteral("Unauthorized")}},
                            "A valid access token is required"));
                    socket->close();
                    return;
                }
                m_sessions.insert(socket);
                send(socket,
                    StompFrame(QStringLiteral("CONNECTED"),
                        {{QStringLiteral("version"), QStringLiteral("1.2")},
                            {QStringLiteral("heart-beat"), QStringLiteral("0,0")},
                            {QStringLiteral("server"), QStringLiteral("halvo-devbackend")}}));
            } else if (!m_sessions.contains(socket)) {
                send(socket,
                    StompFrame(QStringLiteral("ERROR"),
                        {{QStringLiteral("message"), QStringLiteral("Not connected")}}));
                socket->close();
                return;
            } else if (command == u"SUBSCRIBE") {
                const QString destination = frame.headerValue(u"destination");
                if (destination.startsWith(kTrackingTopic))
                    play(socket, frame.headerValue(u"id"),
                        destination.mid(kTrackingTopic.size()).toStdString());
            } else if (command == u"UNSUBSCRIBE") {
                // An unknown id removes nothing, and an id used for several subscriptions removes
                // all their trips on this socket.
                auto &trips = m_trips[socket];
                trips.erase(std::remove_if(trips.begin(), trips.end(),
                                [&frame](const std::unique_ptr<Trip> &trip) {
                                    return trip->subscription == frame.headerValue(u"id");
                                }),
                    trips.end());
            } else if (command == u"DISCONNECT") {
                // The receipt has to go out before the close. The trips are dropped here too, so
                // no position follows while the socket is still closing.
                if (const auto receipt = frame.header(u"receipt"))
                    send(socket,
                        StompFrame(QStringLiteral("RECEIPT"), {{QStringLiteral("receipt-id"), *receipt}}));
                m_trips.erase(socket);
                socket->close();
                return;
            }
        }
    }

    // Starts the agent's way for the subscription; an agent on no order with a customer stays put.
    void play(QWebSocket *socket, const QString &subscription, const std::string &agentId)
    {
        const Json &agents = m_ctx.store("tracking").at("agents");
        const Json *order = orderOfAgent(m_ctx, agentId);
        if (!order || !agents.contains(agentId))
            return;
        auto trip = std::make_unique<Trip>();
        trip->subscription = subscription;
        trip->agentId = agentId;
        // The start is wherever the store has the agent now. A subscription made when another trip
        // is halfway therefore starts from that midpoint, and both trips then write the same
        // stored position.
        trip->fromLat = agents.at(agentId).at("latitude").get<double>();
        trip->fromLng = agents.at(agentId).at("longitude").get<double>();
        trip->toLat = order->at("customerLocation").at("latitude").get<double>();
        trip->toLng = order->at("customerLocation").at("longitude").get<double>();
        const Json &settings = m_ctx.store("tracking");
        trip->timer.setInterval(settings.value("stepMilliseconds", 2000));
        Trip *playing = trip.get();
        QPointer<QWebSocket> guard(socket);
        // The raw pointer stays valid because the timer is part of the trip it points to, and
        // moving the unique_ptr into the vector does not move the trip itself. The guard turns
        // null if the socket is deleted first.
        connect(&trip->timer, &QTimer::timeout, this, [this, guard, playing] {
            if (guard)
                advance(guard, *playing);
        });
        // The first position goes out one full interval after the subscription, not at once.
        trip->timer.start();
        m_trips[socket].push_back(std::move(trip));
    }

    void advance(QWebSocket *socket, Trip &trip)
    {
        const Json &settings = m_ctx.store("tracking");
        const int steps = settings.value("steps", 30);
        const int pause = settings.value("pauseSteps", 5);
        // With the defaults of 30 steps and 5 pause steps the counter runs from 0 to 35: the first
        // tick gives 1, step 30 reaches the door, 31 to 35 wait there, and the next tick returns
        // to 0, the start.
        trip.step = (trip.step + 1) % (steps + pause + 1);
        // Step 15 of 30 gives 0.5, the midpoint; the pause steps would exceed 1 and are held at
        // the door.
        const double t = std::min(1.0, double(trip.step) / steps);
        const double lat = trip.fromLat + (trip.toLat - trip.fromLat) * t;
        const double lng = trip.fromLng + (trip.toLng - trip.fromLng) * t;
        // Taking the longitude difference first makes the angle run clockwise from north. Due west
        // gives -90, which the added 360 turns into 270; due east gives 450, which fmod brings
        // back to 90.
        const double heading = std::fmod(
            degrees(std::atan2(trip.toLng - trip.fromLng, trip.toLat - trip.fromLat)) + 360.0, 360.0);
        const bool moving = trip.step > 0 && trip.step < steps;
        // This refers to the store's own entry, so the assignments below are what later readers of
        // the position get. The accuracy and altitude fields are only read, with defaults where
        // the entry lacks them.
        Json &position = m_ctx.store("tracking")["agents"][trip.agentId];
        position["latitude"] = lat;
        position["longitude"] = lng;
        position["heading"] = heading;
        position["speed"] = moving ? settings.value("speedMetresPerSecond", 6.5) : 0.0;
        const double now = double(QDateTime::currentMSecsSinceEpoch());
        position["timestamp"] = now;
        const Json frame
            = {{"coords",
                   {{"latitude", lat}, {"longitude", lng}, {"accuracy", position.value("accuracy", 8.0)},
                       {"altitude", position.value("altitude", 910.0)},
                       {"altitudeAccuracy", position.value("altitudeAccuracy", 3.0)}, {"heading", heading},
                       {"speed", position.at("speed")}}},
                {"timestamp", now}};
        send(socket,
            StompFrame(QStringLiteral("MESSAGE"),
                {{QStringLiteral("destination"), kTrackingTopic + QString::fromStdString(trip.agentId)},
                    {QStringLiteral("subscription"), trip.subscription},
                    {QStringLiteral("message-id"), QString::number(++m_messages)},
                    {QStringLiteral("content-type"), QStringLiteral("application/json")}},
                QByteArray::fromStdString(frame.dump())));
    }

    DemoContext &m_ctx;
    QWebSocketServer m_server;
    std::set<QWebSocket *> m_sessions;
    // Each trip is held by pointer because a QTimer can be neither copied nor moved, and because
    // the timer's handler keeps the trip's address while the vector grows.
    std::map<QWebSocket *, std::vector<std::unique_ptr<Trip>>> m_trips;
    qint64 m_messages = 0;
};

} // namespace

void addRealtimeRoutes(DemoContext &ctx)
{
    // The server owns the channel as its parent, and the upgrade handler borrows the pointer.
    auto *realtime = new Realtime(ctx, &ctx.server());
    ctx.server().onUpgrade(
        QString::fromStdString(text(ctx.store("tracking"), "realtimePath")), [realtime](QTcpSocket *socket) {
            realtime->take(socket);
        });
}

} // namespace halvo::test::demo
