#pragma once

// Runs a script in the page of a map view (an item with a `webView`) and hands back the JSON
// text of its result; "<no answer>" when the page gave none in time.

#include <QJSValue>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QTest>

namespace halvo::test {

inline QString pageProbe(QQuickItem *mapView, const QString &script, int timeoutMs = 10000)
{
    QQmlExpression expression(qmlContext(mapView), mapView,
        QStringLiteral("(function (s) { var box = {done: false, result: ''};"
                       " webView.runJavaScript('JSON.stringify((function () { ' + s + ' })())',"
                       " function (r) { box.result = r === undefined ? '' : r; box.done = true; });"
                       " return box; })"));
    QJSValue function = expression.evaluate().value<QJSValue>();
    QJSValue box = function.call({QJSValue(script)});
    if (!QTest::qWaitFor(
            [&] {
                return box.property(QStringLiteral("done")).toBool();
            },
            timeoutMs))
        return QStringLiteral("<no answer>");
    return box.property(QStringLiteral("result")).toString();
}

// Probes until the page answers `expected`; the last answer.
inline QString waitForPage(
    QQuickItem *mapView, const QString &script, const QString &expected, int timeoutMs = 15000)
{
    QString last;
    (void)QTest::qWaitFor(
        [&] {
            return (last = pageProbe(mapView, script)) == expected;
        },
        timeoutMs);
    return last;
}

} // namespace halvo::test
