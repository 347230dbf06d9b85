/*
 * Percent-encodes values for URL paths and queries, and finds dot segments in a finished path.
 */
#include "backend/apipath.h"

#include <QUrl>

namespace halvo::apipath {

QString segment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString queryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

bool hasDotSegment(const QString &path)
{
    qsizetype end = path.indexOf(u'?');
    const qsizetype hash = path.indexOf(u'#');
    // The path part ends at "?" or "#", whichever comes first; -1 means neither.
    if (end < 0 || (hash >= 0 && hash < end))
        end = hash;
    const QString part = end < 0 ? path : path.left(end);
    for (const QString &raw : part.split(u'/')) {
        // Decoding follows the split, so "%2E%2E" matches while "a%2F.." stays one segment.
        const QString decoded = QUrl::fromPercentEncoding(raw.toUtf8());
        if (decoded == QLatin1String(".") || decoded == QLatin1String(".."))
            return true;
    }
    return false;
}

} // namespace halvo::apipath
