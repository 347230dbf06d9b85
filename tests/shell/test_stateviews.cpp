/*
 * Checks the error, empty, refresh and skeleton views in two ways: by calling their static rules
 * with plain values, and by building short QML snippets and looking at the items that come out.
 * The snippets go through create(), which uses the engine prepared in initTestCase(). Each test
 * owns its root object in a unique_ptr, so the object dies before the engine does. Where a
 * MessageCapture is used, it starts before the snippet is built and is read last, so that a QML
 * warning at any step fails the test.
 */
#include "shell/icons/iconhelper.h"
#include "shell/startup/appmodule.h"
#include "shell/stateviews/emptystateitem.h"
#include "shell/stateviews/errorstateitem.h"
#include "shell/stateviews/skeletonshimmer.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

#include "messagecapture.h"
#include "viewtest.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// The views a screen shows in place of its content: the error line, the empty state's button
// rule and the refresh overlay.
class StateViewsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        AppModule::prepareEngine(m_engine);
    }

    void errorLine_data()
    {
        QTest::addColumn<QVariant>("error");
        QTest::addColumn<QString>("line");
        const QString offline = "You appear to be offline. Check your connection and try again.";
        const QString permission = "You don't have permission to view this content.";
        const QString again = "Please try again in a moment.";
        // Unset, null and empty errors all end in the general line, so a view needs no check of
        // its own before passing one on.
        QTest::newRow("none") << QVariant() << again;
        QTest::newRow("null") << QVariant::fromValue(nullptr) << again;
        QTest::newRow("empty") << QVariant(QString()) << again;
        QTest::newRow("refused socket")
            << QVariant("SocketException: Connection refused (OS Error: errno = 111)") << offline;
        QTest::newRow("time-out") << QVariant("TimeoutException after 0:00:30.000000") << offline;
        QTest::newRow("network, any case") << QVariant("NETWORK is unreachable") << offline;
        // The word connection is enough by itself; no socket, network or time-out has to be
        // mentioned.
        QTest::newRow("connection alone") << QVariant("Connection closed before full header") << offline;
        QTest::newRow("permission in capitals")
            << QVariant("PERMISSION DENIED for LAB_ORDR:VIEW") << permission;
        // Both words occur in this text and the offline line wins, so being offline must take
        // precedence over a refusal.
        QTest::newRow("permission and network")
            << QVariant("permission check failed: network down") << offline;
        QTest::newRow("other text") << QVariant("Internal Server Error") << again;
        // 500 has a text form but no telling word in it; a QSize has no conversion to a string at
        // all. Both must still give a line.
        QTest::newRow("a number") << QVariant(500) << again;
        QTest::newRow("no text form") << QVariant::fromValue(QSize(1, 2)) << again;
    }

    void errorLine()
    {
        QFETCH(QVariant, error);
        QFETCH(QString, line);
        QCOMPARE(ErrorStateItem::describe(error), line);
        ErrorStateItem item;
        item.setError(error);
        QCOMPARE(item.line(), line);
    }

    // A refusal's own words stand under the permission line; no other failure adds any.
    void refusalWords_data()
    {
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("reason");
        const QString dashboard
            = "You don't have permission to view the provider's dashboard (PROVIDER_DASHBOARD:VIEW).";
        QTest::newRow("the server's words") << dashboard << dashboard;
        // The leading "Exception: " is cut off, so this row and the one above give the same
        // reason.
        QTest::newRow("caught") << "Exception: " + dashboard << dashboard;
        // Equal to the permission line, so there is no reason to add; otherwise the same sentence
        // would stand there twice.
        QTest::newRow("the line itself") << "You don't have permission to view this content." << QString();
        QTest::newRow("fetch failure") << "Error fetching data" << QString();
        // The text holds the word permission, but describe() counts it as offline, and a reason
        // may only follow the permission line.
        QTest::newRow("offline first") << "permission check failed: network down" << QString();
    }

    void refusalWords()
    {
        QFETCH(QString, error);
        QFETCH(QString, reason);
        QCOMPARE(ErrorStateItem::reasonOf(error), reason);
        ErrorStateItem item;
        item.setError(error);
        // Without a reason the message is the line alone, with no trailing line break. The
        // dashboard rows give the permission line, a line break and the server's sentence.
        QCOMPARE(item.message(), reason.isEmpty() ? item.line() : item.line() + u'\n' + reason);
    }

    // A JS error object from a view gives its text form ("Error: ...").
    void errorLineFromAJavaScriptError()
    {
        // The text form here is "Error: socket hang up", and the word socket in it makes this an
        // offline failure. The error arrives as a QJSValue inside a QVariant, so describe() has to
        // handle that type as well as plain strings.
        const QJSValue error = m_engine.evaluate(QStringLiteral("new Error('socket hang up')"));
        QCOMPARE(ErrorStateItem::describe(QVariant::fromValue(error)),
            QStringLiteral("You appear to be offline. Check your connection and try again."));
        // A JavaScript null wrapped this way is not an invalid QVariant, yet it must end in the
        // same general line.
        QCOMPARE(ErrorStateItem::describe(QVariant::fromValue(m_engine.evaluate("null"))),
            QStringLiteral("Please try again in a moment."));
    }

    void errorStateRetries()
    {
        test::MessageCapture capture;
        std::unique_ptr<QObject> root(
            create("ErrorState { width: 400; height: 500; title: \"Failed to load order\";"
                   " error: \"Connection timed out\"; property int retries: 0;"
                   " onRetry: retries++ }"));
        QVERIFY(root);
        auto *item = qobject_cast<QQuickItem *>(root.get());
        QCOMPARE(text(item, "stateTitle"), QStringLiteral("Failed to load order"));
        QCOMPARE(text(item, "stateMessage"),
            QStringLiteral("You appear to be offline. Check your connection and try again."));
        QQuickItem *button = test::findItem(item, QStringLiteral("tryAgain"));
        QVERIFY(button);
        QVERIFY(button->height() >= 44);
        // Emitting clicked directly needs no window or mouse event; what is tested is the path
        // from the button to the onRetry handler.
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QCOMPARE(root->property("retries").toInt(), 1);
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void emptyStateButton_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<QString>("icon");
        QTest::newRow("label and handler")
            << "actionLabel: \"Add Lab\"; onAction: actions++" << true << "plus";
        QTest::newRow("label, handler and icon")
            << "actionLabel: \"Add\"; actionIcon: Icons.lucide(\"filter\"); onAction: actions++" << true
            << "filter";
        // Half of the pair hides the button, but the icon column still says plus: the fallback
        // icon is settled whether or not the button shows.
        QTest::newRow("label only") << "actionLabel: \"Add Lab\"" << false << "plus";
        QTest::newRow("handler only") << "onAction: actions++" << false << "plus";
        QTest::newRow("empty label") << "actionLabel: \"\"; onAction: actions++" << false << "plus";
        QTest::newRow("neither") << "" << false << "plus";
    }

    void emptyStateButton()
    {
        QFETCH(QString, fields);
        QFETCH(bool, shows);
        QFETCH(QString, icon);
        test::MessageCapture capture;
        std::unique_ptr<QObject> root(create("EmptyState { width: 400; height: 500; property int actions: 0;"
                                             " icon: Icons.lucide(\"clipboard-list\"); title: \"No orders\";"
                                             " message: \"Nothing here\"; "
            + fields + " }"));
        QVERIFY(root);
        auto *state = qobject_cast<EmptyStateItem *>(root.get());
        QVERIFY(state);
        QCOMPARE(state->showsAction(), shows);
        QCOMPARE(state->shownActionIcon(), AppIconData(IconHelper::getLucideIcon(icon)));
        // The button exists in every row and is merely hidden in some, so it is found first and
        // its visibility checked afterwards.
        QQuickItem *button = test::findItem(state, QStringLiteral("emptyAction"));
        QVERIFY(button);
        QCOMPARE(button->isVisible(), shows);
        if (shows) {
            QVERIFY(button->height() >= 44);
            QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
            QCOMPARE(root->property("actions").toInt(), 1);
        }
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void emptyStateRule_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("handler");
        QTest::addColumn<bool>("shows");
        QTest::newRow("both") << "Add" << true << true;
        QTest::newRow("no handler") << "Add" << false << false;
        QTest::newRow("no label") << "" << true << false;
        QTest::newRow("null label") << QString() << true << false;
    }

    void emptyStateRule()
    {
        QFETCH(QString, label);
        QFETCH(bool, handler);
        QFETCH(bool, shows);
        QCOMPARE(EmptyStateItem::showsActionFor(label, handler), shows);
    }

    void emptyStateColoursFollowTheBrightness()
    {
        const QColor primary = lightThemeColors().primary;
        QCOMPARE(EmptyStateItem::circleFillFor(primary, false), withOpacity(primary, 0.08));
        QCOMPARE(EmptyStateItem::circleFillFor(primary, true), withOpacity(primary, 0.14));
        QCOMPARE(EmptyStateItem::actionForegroundFor(false), QColor(Qt::white));
        QCOMPARE(EmptyStateItem::actionForegroundFor(true), QColor(Qt::black));
    }

    void refreshOverlay()
    {
        test::MessageCapture capture;
        std::unique_ptr<QObject> root(create("RefreshOverlay { width: 300; height: 300; isRefreshing: false;"
                                             " Rectangle { objectName: \"child\"; anchors.fill: parent } }"));
        QVERIFY(root);
        auto *overlay = qobject_cast<QQuickItem *>(root.get());
        QVERIFY(test::findItem(overlay, QStringLiteral("child")));
        // Not refreshing: nothing but the child (its holder and the empty repeater).
        QVERIFY(!test::findItem(overlay, QStringLiteral("refreshLayer")));
        QCOMPARE(test::itemTree(overlay).size(), 3);

        // The change is made on the live overlay, and the layer must be there at once, without a
        // turn of the event loop.
        overlay->setProperty("isRefreshing", true);
        QQuickItem *layer = test::findItem(overlay, QStringLiteral("refreshLayer"));
        QVERIFY(layer);
        QCOMPARE(layer->size(), QSizeF(300, 300));
        QCOMPARE(layer->property("color").value<QColor>(), QColor::fromRgbF(0, 0, 0, 0.3));
        QCOMPARE(text(overlay, "refreshText"), QStringLiteral("Refreshing..."));
        QCOMPARE(test::findItem(overlay, QStringLiteral("refreshCard"))->property("color").value<QColor>(),
            ThemeController::instance()->colors().scaffoldBackground);

        overlay->setProperty("isRefreshing", false);
        // This direction is polled: taking the layer down may need the event loop, which
        // QTRY_VERIFY runs between its tries.
        QTRY_VERIFY(!test::findItem(overlay, QStringLiteral("refreshLayer")));
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    // The gradient spans -1 - 2v to 1 - 2v of the box; the four stops inside the box draw exactly
    // the colours of that span (base, highlight at its middle, base; base beyond it).
    void shimmer_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<double>("highlightAt"); // box fraction, or -1 when past the left edge
        // Across the box x runs from -1 to 1, so the box fraction f lies at x = -1 + 2f. The
        // middle of the span is x = -2v, which is the fraction 0.5 - v. At v = 0.25 the span is
        // -1.5 to 0.5, its middle -0.5 and the fraction 0.25.
        QTest::newRow("start of a cycle") << 0.0 << -1.0 << 1.0 << 0.5;
        QTest::newRow("a quarter") << 0.25 << -1.5 << 0.5 << 0.25;
        QTest::newRow("halfway") << 0.5 << -2.0 << 0.0 << 0.0;
        // 0.5 - 0.75 is -0.25, outside the box, so the row holds the marker -1 instead of a
        // position.
        QTest::newRow("three quarters") << 0.75 << -2.5 << -0.5 << -1.0;
        QTest::newRow("the end") << 0.999 << -2.998 << -0.998 << -1.0;
    }

    void shimmer()
    {
        QFETCH(double, v);
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(double, highlightAt);
        const auto [from, to] = SkeletonShimmer::span(v);
        QCOMPARE(from, start);
        QCOMPARE(to, end);
        const QColor base = lightThemeColors().skeletonBase;
        const QColor high = lightThemeColors().skeletonHighlight;
        const SkeletonShimmer::Stops stops = SkeletonShimmer::stops(v, base, high);
        if (highlightAt >= 0) {
            QCOMPARE(stops[1].position, highlightAt);
            QCOMPARE(stops[1].color, high);
        } else {
            // With the highlight outside the box, a stop in its full colour would still draw it at
            // a place the span has moved away from.
            QVERIFY(stops[1].color != high);
        }
        // The Part's gradient at a point of the box, straight from the span.
        const auto expected = [&](double fraction) {
            const double x = -1 + 2 * fraction;
            // How far the point lies into the span, 0 at its start and 1 at its end. With v = 0.25
            // the box fraction 0.5 gives x = 0 and along = (0 + 1.5) / 2 = 0.75, which is halfway
            // back from the highlight to the base.
            const double along = (x - start) / (end - start);
            const auto mix = [](const QColor &a, const QColor &b, double t) {
                return std::array<double, 3>{a.redF() + (b.redF() - a.redF()) * t,
                    a.greenF() + (b.greenF() - a.greenF()) * t, a.blueF() + (b.blueF() - a.blueF()) * t};
            };
            // Both ends and everything beyond them are plain base; mixing base with itself only
            // turns the colour into the array type the other branch returns.
            if (along <= 0 || along >= 1)
                return mix(base, base, 0);
            return along <= 0.5 ? mix(base, high, along * 2) : mix(high, base, (along - 0.5) * 2);
        };
        // What a linear gradient through the stops draws there.
        const auto drawn = [&](double fraction) {
            // Four stops make three stretches. Two stops at the same position are passed over,
            // which keeps the division below from being by zero.
            for (int i = 0; i < 3; ++i) {
                const SkeletonShimmer::Stop &a = stops[i];
                const SkeletonShimmer::Stop &b = stops[i + 1];
                if (fraction >= a.position && fraction <= b.position && b.position > a.position) {
                    const double t = (fraction - a.position) / (b.position - a.position);
                    return std::array<double, 3>{a.color.redF() + (b.color.redF() - a.color.redF()) * t,
                        a.color.greenF() + (b.color.greenF() - a.color.greenF()) * t,
                        a.color.blueF() + (b.color.blueF() - a.color.blueF()) * t};
                }
            }
            return std::array<double, 3>{
                stops[0].color.redF(), stops[0].color.greenF(), stops[0].color.blueF()};
        };
        // Twenty-one points, 0.05 apart and with both edges among them. Each channel must agree to
        // within less than one step of an 8-bit colour.
        for (int i = 0; i <= 20; ++i) {
            const double fraction = i / 20.0;
            const auto want = expected(fraction);
            const auto got = drawn(fraction);
            // The lambdas above only return colours. QVERIFY2 leaves the function it stands in
            // when it fails, so it has to stand here, in the test body itself.
            for (int c = 0; c < 3; ++c)
                QVERIFY2(std::abs(want[c] - got[c]) < 1.0 / 255,
                    qPrintable(QStringLiteral("at %1: %2 vs %3").arg(fraction).arg(got[c]).arg(want[c])));
        }
        // The colours alone would not prove the order of the stops, since drawn() passes over a
        // pair that runs backwards.
        for (const SkeletonShimmer::Stop &stop : stops)
            QVERIFY(stop.position >= 0 && stop.position <= 1);
        QVERIFY(stops[0].position <= stops[1].position && stops[1].position <= stops[2].position
            && stops[2].position <= stops[3].position);
    }

    // Every box runs its own animation of 1200 ms from 0 to 1, over and over, while it is visible.
    void skeletonBoxAnimates()
    {
        test::MessageCapture capture;
        std::unique_ptr<QObject> root(create("SkeletonBox { width: 100; height: 14 }"));
        QVERIFY(root);
        QCOMPARE(root->property("radius").toDouble(), 6.0);
        // An animation is not a visual item, so it is looked up among the QObject children and not
        // with test::findItem().
        auto *animation = root->findChild<QObject *>(QStringLiteral("shimmerAnimation"));
        QVERIFY(animation);
        QCOMPARE(animation->property("duration").toInt(), 1200);
        QCOMPARE(animation->property("from").toDouble(), 0.0);
        QCOMPARE(animation->property("to").toDouble(), 1.0);
        QCOMPARE(animation->property("loops").toInt(), -1);
        QVERIFY(animation->property("running").toBool());
        auto *shimmer = root->findChild<SkeletonShimmer *>();
        QVERIFY(shimmer);
        QCOMPARE(shimmer->base(), ThemeController::instance()->colors().skeletonBase);
        QTRY_VERIFY(shimmer->value() > 0);
        // Hiding must stop the animation at once and showing must start it again, which is why
        // neither check polls; a hidden box would otherwise go on animating for nothing.
        root->setProperty("visible", false);
        QVERIFY(!animation->property("running").toBool());
        root->setProperty("visible", true);
        QVERIFY(animation->property("running").toBool());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void skeletonLists_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("count");
        QTest::newRow("orders, 5") << "OrderListSkeleton { width: 400; count: 5; wide: true; padding: 8 }"
                                   << "OrderCardSkeleton" << 5;
        QTest::newRow("orders, none") << "OrderListSkeleton { width: 400; count: 0 }"
                                      << "OrderCardSkeleton" << 0;
        QTest::newRow("lab tests, 6") << "LabTestListSkeleton { width: 400; count: 6 }"
                                      << "LabTestCardSkeleton" << 6;
    }

    // A skeleton list builds exactly its rows, and nothing in it scrolls.
    void skeletonLists()
    {
        QFETCH(QString, view);
        QFETCH(QString, card);
        QFETCH(int, count);
        test::MessageCapture capture;
        std::unique_ptr<QObject> root(create(view));
        QVERIFY(root);
        auto *list = qobject_cast<QQuickItem *>(root.get());
        int cards = 0;
        for (QQuickItem *item : test::itemTree(list)) {
            // ListView and GridView derive from Flickable, so this test by class name catches them
            // too. The root gets the same check after the loop, whatever the tree walk returns.
            QVERIFY2(!item->inherits("QQuickFlickable"), item->metaObject()->className());
            if (item->objectName() == card)
                ++cards;
        }
        QVERIFY(!list->inherits("QQuickFlickable"));
        QCOMPARE(cards, count);
        // Five cards must ask for more than 300. A count of zero is left out because an empty list
        // may have no height at all.
        if (count > 0)
            QVERIFY(list->implicitHeight() > count * 60);
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void dashboardSkeletonColumns_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("sidePadding");
        QTest::newRow("wide") << true << 4 << 28.0;
        QTest::newRow("narrow") << false << 2 << 14.0;
    }

    void dashboardSkeletonColumns()
    {
        QFETCH(bool, wide);
        QFETCH(int, columns);
        QFETCH(double, sidePadding);
        std::unique_ptr<QObject> root(
            create(QStringLiteral("DashboardSkeleton { width: 800; height: 600; wide: %1 }")
                       .arg(wide ? "true" : "false")));
        QVERIFY(root);
        QCOMPARE(root->property("columns").toInt(), columns);
        QCOMPARE(root->property("sidePadding").toDouble(), sidePadding);
        int tiles = 0;
        for (QQuickItem *item : test::itemTree(qobject_cast<QQuickItem *>(root.get()))) {
            if (item->objectName() == QLatin1String("StatTileSkeleton")) {
                ++tiles;
                QCOMPARE(item->height(), 118.0);
                // The side padding and the gaps of 10 come off before the width is shared out.
                // Wide: (800 - 56 - 30) / 4 = 178.5. Narrow: (800 - 28 - 10) / 2 = 381.
                QCOMPARE(item->width(), (800 - 2 * sidePadding - (columns - 1) * 10) / columns);
            }
        }
        QCOMPARE(tiles, 4);
    }

private:
    QObject *create(const QString &body)
    {
        QQmlComponent component(&m_engine);
        component.setData(
            ("import QtQuick\nimport Halvo\n" + body).toUtf8(), QUrl(QStringLiteral("qrc:/test.qml")));
        QObject *object = component.create();
        if (!object)
            qWarning().noquote() << component.errorString();
        return object;
    }

    // A missing item gives a text with its name in it, so the comparison fails and says which item
    // was looked for, instead of following a null pointer.
    static QString text(QQuickItem *root, const char *name)
    {
        QQuickItem *item = test::findItem(root, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }

    // As a member it is made after the application object of QTEST_MAIN and outlives the objects
    // that the tests build with it.
    QQmlEngine m_engine;
};

QTEST_MAIN(StateViewsTest)
#include "test_stateviews.moc"
