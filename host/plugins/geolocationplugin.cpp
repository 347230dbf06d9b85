/*
 * Answers the position, service and permission calls of the geolocation channel, each from a
 * position source made for that call. A position call gives its source to a PositionRequest, which
 * stores the first outcome (an update, an error or its own time-out) as the reply and then signals
 * the waiting coroutine. The service and permission calls ask for no position: they read the error
 * state of a fresh source.
 */
#include "plugins/plugins.h"

#include "backend/environment.h"

#include <QCoro/QCoroSignal>
#include <QGeoPositionInfoSource>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <memory>

namespace halvo::plugins {

namespace {

const QString kDisabled = QStringLiteral("Location services are disabled.");
const QString kDenied = QStringLiteral("Location permission denied.");

// The source of the positions: the one named by "GEOLOCATION_SOURCE" in the environment (with
// "GEOLOCATION_NMEA_SOURCE" as the NMEA plugin's "nmea.source"), else the platform's default.
std::unique_ptr<QGeoPositionInfoSource> makeSource()
{
    // A value of blanks alone trims to nothing and so picks the default source, as a missing one
    // does.
    const QString name
        = Environment::value(QStringLiteral("GEOLOCATION_SOURCE")).value_or(QString()).trimmed();
    if (name.isEmpty())
        return std::unique_ptr<QGeoPositionInfoSource>(QGeoPositionInfoSource::createDefaultSource(nullptr));
    QVariantMap parameters;
    if (const auto nmea = Environment::value(QStringLiteral("GEOLOCATION_NMEA_SOURCE")))
        parameters.insert(QStringLiteral("nmea.source"), nmea->trimmed());
    return std::unique_ptr<QGeoPositionInfoSource>(
        QGeoPositionInfoSource::createSource(name, parameters, nullptr));
}

// Turns a source error into the code and text the caller sees. Two errors are also passed in
// without coming from a source: the time-out by PositionRequest's timer, and ClosedError by
// currentPosition() when no source could be made.
ChannelReply failureOf(QGeoPositionInfoSource::Error error)
{
    switch (error) {
    case QGeoPositionInfoSource::AccessError:
        return ChannelReply::failure(QStringLiteral("PERMISSION_DENIED"), kDenied);
    case QGeoPositionInfoSource::ClosedError:
        return ChannelReply::failure(QStringLiteral("SERVICE_DISABLED"), kDisabled);
    case QGeoPositionInfoSource::UpdateTimeoutError:
        return ChannelReply::failure(
            QStringLiteral("TIMEOUT"), QStringLiteral("No position was received in time."));
    // UnknownSourceError ends here, which is also how an invalid position is reported.
    default:
        return ChannelReply::failure(
            QStringLiteral("POSITION_UNAVAILABLE"), QStringLiteral("The position is not available."));
    }
}

// Latitude and longitude go in as they are; the other keys appear just when the source supplied
// them, so a reader has to allow for their absence.
QVariantMap positionMap(const QGeoPositionInfo &info)
{
    const QGeoCoordinate c = info.coordinate();
    QVariantMap map{{QStringLiteral("latitude"), c.latitude()}, {QStringLiteral("longitude"), c.longitude()}};
    // Leaves the key out for a NaN or an infinite value, so an optional number that is present is
    // finite.
    const auto put = [&map](const char *key, double value) {
        if (std::isfinite(value))
            map.insert(QLatin1String(key), value);
    };
    if (c.type() == QGeoCoordinate::Coordinate3D)
        put("altitude", c.altitude());
    if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy))
        put("accuracy", info.attribute(QGeoPositionInfo::HorizontalAccuracy));
    if (info.hasAttribute(QGeoPositionInfo::Direction))
        put("heading", info.attribute(QGeoPositionInfo::Direction));
    if (info.hasAttribute(QGeoPositionInfo::GroundSpeed))
        put("speed", info.attribute(QGeoPositionInfo::GroundSpeed));
    // Milliseconds since the epoch, as a double: present-day counts have 13 digits, far below
    // 2^53, so none is rounded.
    if (info.timestamp().isValid())
        map.insert(QStringLiteral("timestamp"), static_cast<double>(info.timestamp().toMSecsSinceEpoch()));
    return map;
}

// One position request: the first position, the source's error, or a time-out when the source
// stays silent (some never answer, and some never report their own time-out).
class PositionRequest : public QObject {
    Q_OBJECT
public:
    PositionRequest(std::unique_ptr<QGeoPositionInfoSource> source, std::chrono::milliseconds timeout)
        : m_source(std::move(source))
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(timeout);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            finish(failureOf(QGeoPositionInfoSource::UpdateTimeoutError));
        });
        // An update, an error and the time-out may come in any order and more than once; finish()
        // lets the first one through.
        connect(m_source.get(), &QGeoPositionInfoSource::positionUpdated, this,
            [this](const QGeoPositionInfo &info) {
                finish(info.isValid() ? ChannelReply::success(positionMap(info))
                                      : failureOf(QGeoPositionInfoSource::UnknownSourceError));
            });
        connect(m_source.get(), &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) {
                finish(failureOf(error));
            });
    }

    void start()
    {
        // The timer starts first because requestUpdate() may report at once. finish() then stops a
        // running timer; started afterwards, it would run on after the answer.
        m_timer.start();
        m_source->requestUpdate();
    }
    // Tells the caller that start() has already brought the answer: done() has then been emitted,
    // and waiting for it would not end.
    bool finished() const { return m_done; }
    ChannelReply reply() const { return m_reply; }

signals:
    void done();

private:
    // Stores the reply before it emits done(), so whoever wakes on the signal finds it in place.
    // Later outcomes are dropped.
    void finish(ChannelReply reply)
    {
        if (m_done)
            return;
        m_done = true;
        m_timer.stop();
        m_reply = std::move(reply);
        emit done();
    }

    // Owned here, so the source lives as long as the request, beyond the signal that ended it.
    std::unique_ptr<QGeoPositionInfoSource> m_source;
    QTimer m_timer;
    bool m_done = false;
    ChannelReply m_reply;
};

QCoro::Task<ChannelReply> currentPosition(std::chrono::milliseconds timeout)
{
    std::unique_ptr<QGeoPositionInfoSource> source = makeSource();
    if (!source)
        co_return failureOf(QGeoPositionInfoSource::ClosedError);
    // A source that already reports refused access or a closed service is answered at once,
    // without running into the time-out.
    if (source->error() == QGeoPositionInfoSource::AccessError
        || source->error() == QGeoPositionInfoSource::ClosedError)
        co_return failureOf(source->error());
    auto request = std::make_unique<PositionRequest>(std::move(source), timeout);
    request->start();
    if (!request->finished())
        co_await qCoro(request.get(), &PositionRequest::done);
    const ChannelReply reply = request->reply();
    request.release()->deleteLater(); // its source may still be in a signal of its own
    co_return reply;
}

// Qt Positioning 6.4 has no permission API: the permission reads as granted unless the source
// refuses access.
QString permissionState()
{
    // With no source at all this reads as "whileInUse"; the missing source shows in
    // serviceEnabled(), which then answers false.
    const std::unique_ptr<QGeoPositionInfoSource> source = makeSource();
    return source && source->error() == QGeoPositionInfoSource::AccessError ? QStringLiteral("denied")
                                                                            : QStringLiteral("whileInUse");
}

bool serviceEnabled()
{
    const std::unique_ptr<QGeoPositionInfoSource> source = makeSource();
    return source && source->error() != QGeoPositionInfoSource::ClosedError;
}

} // namespace

// The time-out is captured by value, so every position request on this channel waits for the
// period given at registration.
void registerGeolocation(const PluginRegistrar &registrar, std::chrono::milliseconds positionTimeout)
{
    const QString channel = QString::fromLatin1(kGeolocationChannel);
    registrar.channel(channel)->setHandler(
        [channel, positionTimeout](QString method, QVariantMap) -> QCoro::Task<ChannelReply> {
            if (method == u"getCurrentPosition") {
                auto locating = currentPosition(positionTimeout);
                co_return co_await std::move(locating);
            }
            if (method == u"isLocationServiceEnabled")
                co_return ChannelReply::success(serviceEnabled());
            if (method == u"checkPermission" || method == u"requestPermission")
                co_return ChannelReply::success(permissionState());
            co_return ChannelReply::notImplemented(channel, method);
        });
}

} // namespace halvo::plugins

#include "geolocationplugin.moc"
