#pragma once

// Links the order cards hand to the system: a phone call or message to a number, driving
// directions to a point or a search for it, a prescription's address, opened through the URL
// launcher channel (asked first whether it can).
//
//   auto opening = OrderLinks::launch(url, QStringLiteral("Could not open maps"),
//   OrderLinks::Mode::External); const std::optional<QString> failure = co_await std::move(opening); if
//   (failure) ... show the card's own message ...

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

namespace halvo::OrderLinks {

// The setting that holds the host of the web map service's directions link.
inline constexpr auto kDirectionsHostKey = "MAP_DIRECTIONS_HOST";
inline constexpr auto kDefaultDirectionsHost = "www.google.com";
// The setting that holds the web map service's search address ("?q=lat,lng" is added).
inline constexpr auto kMapSearchKey = "MAP_SEARCH_URL";

enum class Mode { Default, External };

// "tel:" or "sms:" and the number as the whole path (so "?" or "#" stay part of it); invalid
// without a number.
QUrl phone(const QString &scheme, const QString &number);

// https://<host>/maps/dir/?api=1&destination=<lat>,<lng>&travelmode=driving, each number in its
// shortest form; invalid when the configured host is not a plain host name.
QUrl directions(double latitude, double longitude);

// The configured search address with "q=<lat>,<lng>", each number in its shortest form; invalid
// unless that address is https (or http on the loopback host) with a host.
QUrl mapSearch(double latitude, double longitude);

// The text as an http or https address with a host; else invalid.
QUrl prescription(const QString &text);

// Opens `url`: none when it was opened, else the failure's text: `cannotLaunch` when the system
// has no handler for the link (or there is no link), else what the launcher reported.
QCoro::Task<std::optional<QString>> launch(QUrl url, QString cannotLaunch, Mode mode = Mode::Default);

} // namespace halvo::OrderLinks
