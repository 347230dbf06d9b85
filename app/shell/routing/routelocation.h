#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace halvo {

// A location as the router reads it: a path and an optional query ("#..." is dropped).
struct RouteLocation {
    QString path;
    QString query; // raw, without the "?"
    bool hasQuery = false;

    static RouteLocation parse(const QString &text);
    QString text() const;
    // Path segments, still percent-encoded; one trailing "/" is ignored and "/" has none. `ok` is
    // false when the path is relative or has an empty segment.
    QStringList segments(bool *ok) const;
    // Query pairs, decoded ("+" is a space), in their order, repeats kept.
    QList<std::pair<QString, QString>> queryItems() const;
    // The same as a map for views; a repeated key keeps its last value.
    QVariantMap queryMap() const;
};

// Query pairs encoded again ("k=v&k2=v2", spaces as "+").
QString encodeQuery(const QList<std::pair<QString, QString>> &items);

// The location of a lab's page: "/labs/", the lab's id as one path segment, then `tail`.
QString labRoute(const QString &labId, const QString &tail = {});

// The one redirect of the router: a leading "/provider" (alone or followed by "/") is removed.
QString redirectLocation(const QString &location);

} // namespace halvo
