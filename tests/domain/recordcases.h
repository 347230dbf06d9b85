#pragma once

// Table-driven record cases: read a JSON text with a record's reader and write it back, or
// catch the read failure.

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

template <class R> RoundTrip roundTrip()
{
    return [](const Json &in) {
        return R::reader()(in).toJson();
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

// Runs one row of a table with the columns type, input and expected: expected is the written
// JSON, or "!" followed by a part of the failure text.
inline void checkRow(const std::map<QString, RoundTrip> &types)
{
    QFETCH(QString, type);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const auto it = types.find(type);
    QVERIFY2(it != types.end(), qPrintable(type));
    const QString got = outcome(it->second, input);
    if (expected.startsWith('!')) {
        QVERIFY2(got.startsWith(QLatin1String("error: ")), qPrintable(got));
        QVERIFY2(got.contains(QString::fromUtf8(expected.mid(1))), qPrintable(got));
    } else {
        QCOMPARE(got, compact(expected));
    }
}

// Whether an edit of a copy can null the field: optional fields can, required ones cannot (a
// required field keeps its value unless the edit gives it one).
template <class F, class T> constexpr bool nullable(T F::*)
{
    return std::is_assignable_v<T &, decltype(halvo::null)>;
}

inline void addColumns()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
}

} // namespace recordcases
