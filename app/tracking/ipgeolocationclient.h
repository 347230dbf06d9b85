#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

namespace halvo {

// A rough position of this machine by its IP address.
struct IpLocationAnswer {
    enum Kind {
        Point, // 200 with "success" true: `latitude`, `longitude`
        UnreadableCoordinates, // 200 with "success" true, but a coordinate does not read
        OtherAnswer, // any other answer below 500: `status`, `body`
        Failed, // no answer, or 500 and above: `error`
        NotAsked, // no allowed service address
    };
    Kind kind = Failed;
    double latitude = 0;
    double longitude = 0;
    int status = 0;
    QByteArray body;
    QString error;
};

// The IP-geolocation service: one GET of the root of "IP_GEOLOCATION_URL" (https; http only to the
// loopback host), on a network access manager of its own made for the request.
class IpGeolocationClient {
public:
    IpGeolocationClient();
    explicit IpGeolocationClient(QString baseUrl);

    bool isConfigured() const { return m_base.isValid() && !m_base.isEmpty(); }
    // Never throws.
    QCoro::Task<IpLocationAnswer> locate();

    // Reads an answer below 500.
    static IpLocationAnswer read(int status, const QByteArray &body);

private:
    QUrl m_base;
};

} // namespace halvo
