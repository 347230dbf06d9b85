/*
 * Splits location text into path and raw query, and decodes the query on demand. Percent-decoding
 * waits until the text has been cut at its separators, so an encoded "&" or "=" stays inside its
 * value. redirectLocation() runs the whole path: parse, strip the prefix, decode the pairs and
 * encode them again.
 */
#include "shell/routing/routelocation.h"

#include "backend/apipath.h"

#include <QUrl>

namespace halvo {

namespace {

QString decodeComponent(QString text)
{
    // "+" has to become a space before percent-decoding, or an encoded plus would be lost too:
    // "a+b%2Bc" gives "a b+c".
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString encodeComponent(const QString &text)
{
    // Spaces are left out of the encoding and then turned into "+"; a literal plus is already
    // "%2B" by then, so "a b+c" gives "a+b%2Bc".
    QByteArray encoded = QUrl::toPercentEncoding(text, QByteArrayLiteral(" "));
    encoded.replace(' ', '+');
    return QString::fromLatin1(encoded);
}

} // namespace

RouteLocation RouteLocation::parse(const QString &text)
{
    RouteLocation location;
    QString rest = text;
    // The fragment goes first, so that a "?" inside it does not start a query: "/a#x?y" has the
    // path "/a" and no query.
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.truncate(hash);
    const qsizetype mark = rest.indexOf(QLatin1Char('?'));
    if (mark >= 0) {
        location.path = rest.left(mark);
        location.query = rest.mid(mark + 1);
        location.hasQuery = true;
    } else {
        location.path = rest;
    }
    if (location.path.isEmpty())
        location.path = QStringLiteral("/");
    return location;
}

QString RouteLocation::text() const
{
    return hasQuery ? path + QLatin1Char('?') + query : path;
}

QStringList RouteLocation::segments(bool *ok) const
{
    *ok = path.startsWith(QLatin1Char('/'));
    if (!*ok)
        return {};
    QString body = path.mid(1);
    if (body.endsWith(QLatin1Char('/')))
        body.chop(1);
    if (body.isEmpty())
        return {};
    const QStringList parts = body.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        // "/a/b/" gives "a" and "b", while "/a//b" fails as a whole rather than losing its gap.
        if (part.isEmpty()) {
            *ok = false;
            return {};
        }
    }
    return parts;
}

QList<std::pair<QString, QString>> RouteLocation::queryItems() const
{
    QList<std::pair<QString, QString>> items;
    if (query.isEmpty())
        return items;
    for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq < 0)
            items.append({decodeComponent(pair), QString()});
        else
            items.append({decodeComponent(pair.left(eq)), decodeComponent(pair.mid(eq + 1))});
    }
    return items;
}

QVariantMap RouteLocation::queryMap() const
{
    QVariantMap map;
    // Pairs go in by order of appearance, and insert() overwrites, which is how the last repeat
    // wins.
    for (const auto &[key, value] : queryItems())
        map.insert(key, value);
    return map;
}

QString encodeQuery(const QList<std::pair<QString, QString>> &items)
{
    QStringList parts;
    for (const auto &[key, value] : items)
        parts.append(encodeComponent(key) + QLatin1Char('=') + encodeComponent(value));
    return parts.join(QLatin1Char('&'));
}

QString redirectLocation(const QString &location)
{
    static const QString prefix = QStringLiteral("/provider");
    const RouteLocation from = RouteLocation::parse(location);
    if (!from.path.startsWith(prefix))
        return location;
    QString rest = from.path.mid(prefix.size());
    // "/providers..." is a location of its own, not a prefixed one.
    if (!rest.isEmpty() && !rest.startsWith(QLatin1Char('/')))
        return location;
    if (rest.isEmpty())
        rest = QStringLiteral("/");
    if (rest.size() > 1 && rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    // "/provider/labs/?a=1&b" becomes "/labs?a=1&b=": the trailing slash goes, and a key without
    // "=" gains one.
    const auto items = from.queryItems();
    return items.isEmpty() ? rest : rest + QLatin1Char('?') + encodeQuery(items);
}

QString labRoute(const QString &labId, const QString &tail)
{
    return QStringLiteral("/labs/") + apipath::segment(labId) + tail;
}

} // namespace halvo
