#pragma once

#include "domain/orderparties.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <cmath>
#include <limits>
#include <optional>

namespace halvo {

// A point handed to a map page: a position with its heading (degrees) and speed, NaN where the
// fix has none, or no point at all (`valid` false).
struct MapPoint {
    Q_GADGET
    QML_VALUE_TYPE(mapPoint)
    Q_PROPERTY(bool valid MEMBER valid FINAL)
    Q_PROPERTY(double latitude MEMBER latitude FINAL)
    Q_PROPERTY(double longitude MEMBER longitude FINAL)
    Q_PROPERTY(double heading MEMBER heading FINAL)
    Q_PROPERTY(double speed MEMBER speed FINAL)

public:
    bool valid = false;
    double latitude = 0;
    double longitude = 0;
    double heading = std::numeric_limits<double>::quiet_NaN();
    double speed = std::numeric_limits<double>::quiet_NaN();

    static MapPoint at(double latitude, double longitude)
    {
        MapPoint p;
        p.valid = true;
        p.latitude = latitude;
        p.longitude = longitude;
        return p;
    }
    static MapPoint of(const std::optional<LiveLocation> &fix)
    {
        if (!fix)
            return {};
        MapPoint p = at((*fix)->latitude, (*fix)->longitude);
        p.heading = (*fix)->heading.value_or(std::numeric_limits<double>::quiet_NaN());
        p.speed = (*fix)->speed.value_or(std::numeric_limits<double>::quiet_NaN());
        return p;
    }
    static MapPoint of(const std::optional<Location> &place)
    {
        return place ? at((*place)->latitude, (*place)->longitude) : MapPoint{};
    }

    // NaN stands for itself: two points without a heading are equal.
    bool operator==(const MapPoint &o) const
    {
        const auto same = [](double a, double b) {
            return a == b || (std::isnan(a) && std::isnan(b));
        };
        return valid == o.valid && same(latitude, o.latitude) && same(longitude, o.longitude)
            && same(heading, o.heading) && same(speed, o.speed);
    }
};

} // namespace halvo
