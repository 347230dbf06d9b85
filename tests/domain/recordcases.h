#pragma once

// Table-driven record cases, one shape for every record test: a row names the record's type (or
// the table has one record), the JSON text read and what the writer gives back, or that the read
// fails. Also the helpers that build inputs and catch read failures.

#include "domain/recordkit.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QString>
#include <QTest>

#include "testpaths.h"
#include <functional>
#include <map>

namespace recordcases {

using halvo::Json;
using RoundTrip = std::function<Json(const Json &)>;

// Whether R can be read (request bodies are written only).
template <class R>
concept Readable = requires(const Json &json)
{
    R::fromJson(json);
};

// Read with R's reader() (a record) and written again.
template <class R> RoundTrip roundTrip()
{
    return [](const Json &in) {
        return R::reader()(in).toJson();
    };
}

// Read with R::fromJson (a plain record, or a record read that way) and written again.
template <class R> RoundTrip fromJson()
{
    return [](const Json &in) {
        return R::fromJson(in).toJson();
    };
}

// The writer's output as compact JSON text, or "error: " and the read failure's message.
inline QString outcome(const RoundTrip &read, const QByteArray &input)
{
    try {
        return QString::fromStdString(read(Json::parse(input.toStdString())).dump());
    } catch (const halvo::JsonReadError &e) {
        return QStringLiteral("error: ") + e.message();
    }
}

// Compact form of a JSON text, keys and number spelling kept.
inline QString compact(const QByteArray &json)
{
    return QString::fromStdString(Json::parse(json.toStdString()).dump());
}

inline Json fixture(const QString &relative)
{
    QFile f(halvo::test::testsDir() + QStringLiteral("/fixtures/") + relative);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(relative));
    return Json::parse(f.readAll().toStdString());
}

// Whether a row's expected column asks for a failed read: empty (any read failure) or "!" followed
// by a part of the failure text.
inline bool expectsFailure(const QByteArray &expected)
{
    return expected.isEmpty() || expected.startsWith('!');
}

// Runs one row of a table with the columns input and expected (addColumnsForOne): expected is the
// written JSON, compared in compact form with keys in order, or a failed read (expectsFailure).
inline void checkRow(const RoundTrip &read)
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const QString got = outcome(read, input);
    if (expectsFailure(expected)) {
        QVERIFY2(got.startsWith(QLatin1String("error: ")), qPrintable(got));
        QVERIFY2(got.contains(QString::fromUtf8(expected.mid(1))), qPrintable(got));
    } else {
        QCOMPARE(got, compact(expected));
    }
}

// As above, with a column type first (addColumns) that picks the record from `types`.
inline void checkRow(const std::map<QString, RoundTrip> &types)
{
    QFETCH(QString, type);
    const auto it = types.find(type);
    QVERIFY2(it != types.end(), qPrintable(type));
    checkRow(it->second);
}

inline void addColumnsForOne()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
}

inline void addColumns()
{
    QTest::addColumn<QString>("type");
    addColumnsForOne();
}

// A row of a table with a type column.
inline void row(const char *name, const char *type, const QByteArray &input, const QByteArray &expected)
{
    QTest::newRow(name) << QString::fromLatin1(type) << input << expected;
}

// The value that withKey takes for "leave the key out".
inline Json missing()
{
    return Json(Json::value_t::discarded);
}

// `body` with `key` set to `value`, or without the key when value is missing().
inline Json withKey(Json body, const char *key, const Json &value)
{
    if (value.is_discarded())
        body.erase(key);
    else
        body[key] = value;
    return body;
}

// The failure text of reading `json` with R::fromJson; empty when it reads.
template <class R> QString readError(const Json &json)
{
    try {
        R::fromJson(json);
    } catch (const halvo::JsonReadError &e) {
        return e.message();
    }
    return {};
}

// Whether an edit of a copy can null the field: optional fields can, required ones cannot (a
// required field keeps its value unless the edit gives it one).
template <class F, class T> constexpr bool nullable(T F::*)
{
    return std::is_assignable_v<T &, decltype(halvo::null)>;
}

} // namespace recordcases
