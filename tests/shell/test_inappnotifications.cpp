/*
 * Tests the in-app banners from the list to the screen. A note added to a NotificationNotifier
 * changes its list, and InAppNotificationWidgetState turns that list into banners with texts and
 * colours chosen by type. The first cases use notifiers of their own, while the window case adds
 * to the one shared through MyAppState. Order matters there: Qt Test runs the slots as declared,
 * so the case that expects the shared list to be empty comes before the one that fills it.
 */
#include "backend/realtime/notificationnotifier.h"
#include "shell/common/inappnotificationwidgetstate.h"
#include "shell/startup/myappstate.h"
#include "testpaths.h"

#include "messagecapture.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;
using namespace std::chrono_literals;

namespace {

// An absent title or message is nullopt, which is not the same as an empty string; the default
// message serves cases that look at titles alone.
InAppNotification note(
    const QString &type, std::optional<QString> title, std::optional<QString> message = "m")
{
    return InAppNotification(InAppNotificationFields{type, std::move(title), std::move(message)});
}

QStringList titles(const QList<InAppNotification> &list)
{
    QStringList out;
    // An absent title becomes "-", so it can be told from an empty one.
    for (const InAppNotification &n : list)
        out << n->title.value_or(QStringLiteral("-"));
    return out;
}

// The deepest visible item at a window point, siblings taken in paint order (z, then order).
QQuickItem *topmostAt(QQuickItem *root, QPointF windowPoint)
{
    QList<QQuickItem *> children = root->childItems();
    // The sort must be stable, because siblings of equal z are painted in child order. With A at z
    // 0, B at z 1 and C at z 0 the result is A, C, B, and the reverse loop tries B first.
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->z() < b->z();
    });
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        QQuickItem *child = *it;
        // Goes down only into children that contain the point, so a grandchild drawn outside its
        // parent's bounds is not found. When no child qualifies, the item itself is the answer.
        if (child->isVisible() && child->contains(child->mapFromScene(windowPoint)))
            return topmostAt(child, windowPoint);
    }
    return root;
}

bool isInside(QQuickItem *item, QQuickItem *ancestor)
{
    // Starts at the item itself, so an item counts as inside itself.
    for (QQuickItem *p = item; p; p = p->parentItem()) {
        if (p == ancestor)
            return true;
    }
    return false;
}

} // namespace

// The banners of the in-app notification list: colours, texts, lifetimes, and their place
// above every page and dialog.
class InAppNotificationsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::prepareViewTest(); }

    void colours_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("border");
        QTest::addColumn<QRgb>("foreground");
        QTest::newRow("success") << "SUCCESS" << 0xFFDFF6DDu << 0xFF388E3Cu << 0xFF1B5E20u;
        QTest::newRow("info") << "INFO" << 0xFFD7E8FFu << 0xFF1976D2u << 0xFF0D47A1u;
        QTest::newRow("warning") << "WARNING" << 0xFFFFF4D6u << 0xFFF57C00u << 0xFFE65100u;
        QTest::newRow("error") << "ERROR" << 0xFFFFD7D7u << 0xFFD32F2Fu << 0xFFB71C1Cu;
        // Types are compared with their case, so "success" gets the same grey set as an unknown
        // type.
        QTest::newRow("lower case is unlisted") << "success" << 0xFFEEEEEEu << 0xFFBDBDBDu << 0xDD000000u;
        QTest::newRow("other") << "PROMO" << 0xFFEEEEEEu << 0xFFBDBDBDu << 0xDD000000u;
        QTest::newRow("empty") << "" << 0xFFEEEEEEu << 0xFFBDBDBDu << 0xDD000000u;
    }

    void colours()
    {
        QFETCH(QString, type);
        QFETCH(QRgb, background);
        QFETCH(QRgb, border);
        QFETCH(QRgb, foreground);
        const auto colors = InAppNotificationWidgetState::colorsFor(type);
        // rgba() keeps the alpha, which rgb() would replace with FF; the fallback foreground
        // 0xDD000000 needs it.
        QCOMPARE(colors.background.rgba(), background);
        QCOMPARE(colors.border.rgba(), border);
        QCOMPARE(colors.foreground.rgba(), foreground);
    }

    void bannersFollowTheList()
    {
        // Declared before the state, so it is destroyed after it and the state's pointer stays
        // valid to the end.
        NotificationNotifier notifier;
        InAppNotificationWidgetState state;
        state.setNotifier(&notifier);
        QSignalSpy changes(&state, &InAppNotificationWidgetState::bannersChanged);
        QVERIFY(state.empty());
        notifier.addNotification(note("ERROR", "Order failed", "Try again"));
        notifier.addNotification(note("INFO", std::nullopt, std::nullopt));
        notifier.addNotification(note("INFO", "", "only the message"));
        // One signal for each note, already counted with no event loop run in between. The notes
        // must differ, as a duplicate is ignored.
        QCOMPARE(changes.size(), 3);
        QVERIFY(!state.empty());
        const QList<InAppBanner> banners = state.banners();
        QCOMPARE(banners.size(), 3);
        const InAppBanner &first = banners.at(0);
        QCOMPARE(first.title, "Order failed");
        QCOMPARE(first.message, "Try again");
        QCOMPARE(first.showTitle, true);
        QCOMPARE(first.background.rgba(), 0xFFFFD7D7u);
        // Absent or empty title: only the message; an absent message is an empty text.
        QCOMPARE(banners.at(1).showTitle, false);
        QCOMPARE(banners.at(1).message, QString());
        QCOMPARE(banners.at(2).showTitle, false);
        QCOMPARE(state.bannerList().size(), 3);
    }

    void eachLeavesAfterItsOwnLifetimeWhateverCameBetween()
    {
        // With 300 ms each, "a" added at 0 leaves at about 300 and "b" added at 100 leaves at
        // about 400. Had the duplicate at 200 renewed "a", it would stay until 500 and outlive
        // "b".
        NotificationNotifier notifier(300ms);
        QList<QStringList> published;
        connect(&notifier, &NotificationNotifier::notificationsChanged, this, [&] {
            published << titles(notifier.notifications());
        });
        notifier.addNotification(note("INFO", "a"));
        QTest::qWait(100);
        notifier.addNotification(note("INFO", "b"));
        QTest::qWait(100);
        // A duplicate of "a" is ignored and does not keep "a" longer: it still leaves before "b".
        notifier.addNotification(note("INFO", "a"));
        QTRY_VERIFY_WITH_TIMEOUT(notifier.notifications().isEmpty(), 5000);
        // One snapshot per change: two additions and two removals. The ignored duplicate publishes
        // nothing, or {"a", "b"} would appear twice.
        const QList<QStringList> expected{{"a"}, {"a", "b"}, {"b"}, {}};
        QCOMPARE(published, expected);
    }

    void theApplicationListLivesFiveSeconds()
    {
        QCOMPARE(NotificationNotifier::kLifetime, 5000ms);
        // Repeated calls must return the same object, as a note added through one call has to show
        // up through another.
        QCOMPARE(MyAppState::notifications(), MyAppState::notifications());
        QVERIFY(MyAppState::notifications()->notifications().isEmpty());
    }

    void bannerIsDrawnAboveAnOpenDialog()
    {
        // Made before the window, so that warnings from loading the QML are caught as well.
        test::MessageCapture capture;
        test::ViewWindow view(QSize(800, 600));
        QCOMPARE(view.load(QUrl::fromLocalFile(
                     halvo::test::fixturesDir() + QStringLiteral("/shell/dialog_under_banners.qml"))),
            QString());
        QVERIFY(view.showExposed());
        QQuickItem *content = view.contentItem();
        QTRY_VERIFY(!test::visibleItems(content, "dialog").isEmpty() || content->childItems().size() > 1);

        // Nothing is drawn and nothing is hit while the list is empty.
        QQuickItem *layer = test::findItem(content, QStringLiteral("notificationLayer"));
        QVERIFY(layer);
        // The layer has to be a direct child of the content item, since z only orders siblings and
        // is compared with the overlay's below.
        QCOMPARE(layer->parentItem(), content);
        QVERIFY(!layer->isVisible());
        QCOMPARE(layer->height(), 0.0);

        MyAppState::notifications()->addNotification(note("INFO", "New order", "Order O7 arrived"));
        QTRY_COMPARE(test::visibleItems(content, "inAppBanner").size(), 1);
        QQuickItem *banner = test::visibleItems(content, "inAppBanner").first();
        QTRY_VERIFY(layer->height() > 20);
        QVERIFY(layer->isVisible());
        // 800 * 0.95 is 760; the factor 1.0 makes it a double, as QCOMPARE wants both sides of one
        // type.
        QCOMPARE(banner->width(), qRound(800 * 0.95) * 1.0);

        // The banner layer lies above the popup overlay, which holds the dialog and its dimmer.
        QQuickItem *dialogItem = test::lastItemOfType(content, "QQuickPopupItem");
        QVERIFY(dialogItem);
        QVERIFY(dialogItem->isVisible());
        // Opened: its enter transition has ended.
        QTRY_VERIFY(dialogItem->parent()->property("opened").toBool());
        QQuickItem *overlay = dialogItem->parentItem();
        // This makes the overlay and the banner layer siblings, so comparing their z values tells
        // which is painted on top.
        QCOMPARE(overlay->parentItem(), content);
        QVERIFY2(layer->z() > overlay->z(), qPrintable(QString::number(overlay->z())));

        // At the banner's right end (no text there) the topmost item is the banner's, and the
        // picture shows its background over the dialog.
        const QPointF point = banner->mapToScene(QPointF(banner->width() - 6, 14));
        QQuickItem *hit = topmostAt(content, point);
        QVERIFY2(isInside(hit, banner), qPrintable(hit->metaObject()->className()));
        const QImage picture = view.grabWindow();
        // An exact match with the INFO background: a dimmer or dialog painted over the banner
        // would change the colour.
        QCOMPARE(picture.pixelColor(point.toPoint()).rgba(), 0xFFD7E8FFu);
        const QPointF below(400, 500);
        // The layer must not cover the rest of the window, or it would take the clicks meant for
        // the dialog.
        QVERIFY(!isInside(topmostAt(content, below), layer));
        // Below the banners the dialog shows (green, nearly opaque over the page).
        const QColor dialogPixel = picture.pixelColor(below.toPoint());
        QVERIFY2(dialogPixel.green() > 230 && dialogPixel.red() < 40, qPrintable(dialogPixel.name()));

        // The banner lives five seconds, so eight leave some slack. Waiting it out also shows that
        // the layer hides again.
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItems(content, "inAppBanner").isEmpty(), 8000);
        QVERIFY(!layer->isVisible());
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }
};

QTEST_MAIN(InAppNotificationsTest)
#include "test_inappnotifications.moc"
