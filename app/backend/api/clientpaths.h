#pragma once

// Path building shared by the endpoint clients: endpoint table entries with the text null in
// place of a missing one, and values put into a path as encoded segments.

#include "backend/apipath.h"
#include "backend/appconfig.h"

#include <initializer_list>

namespace halvo::clientpaths {

inline QString orNull(const std::optional<QString> &path)
{
    return path.value_or(QStringLiteral("null"));
}

// The service's base path, or "null".
inline QString base(const AppConfig &config, const char *service)
{
    return orNull(config.getEndpoint(QString::fromLatin1(service)));
}

// The operation's full path, or "null".
inline QString operation(const AppConfig &config, const char *service, const char *name)
{
    return orNull(config.getFullEndpoint(QString::fromLatin1(service), QString::fromLatin1(name)));
}

// "/" and each value as one encoded segment; ordinary identifiers stay as they are.
inline QString segments(std::initializer_list<QString> values)
{
    QString out;
    for (const QString &v : values)
        out += u'/' + apipath::segment(v);
    return out;
}

} // namespace halvo::clientpaths
