// The console at 200 % (a 960×540 window) and in a 700 px wide one keeps every control, in the
// real window against the demo world: each control a page's bars show in a wide window stands in
// its bar or in the bar's "More" menu, and Tab reaches it; an entry of the menu does what its
// control does; the rail scrolls to its last entry, by the wheel and by Tab, with a fade where
// more entries lie; a chip row scrolls with the wheel and hands it on at its end; the availability
// dialog's time wheels turn by the wheel, a tap and the arrow keys. Then the pictures of those
// looks.

#include "shell/common/baroverflow.h"
#include "shell/common/datepickerstate.h"

#include "windowdriver.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QWheelEvent>
#include <QtTest>

using namespace halvo;

namespace {

const test::Look kWide{QStringLiteral("wide"), QSize(1280, 800)};
const test::Look kScaled{QStringLiteral("scaled"), QSize(960, 540)};
const test::Look kNarrow{QStringLiteral("w700"), QSize(700, 800)};

QString lab()
{
    return QStringLiteral("/labs/") + test::DemoBackend::account().labId;
}

// The name of the item, or of the nearest named item above it.
QString nameOf(const QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (!item->objectName().isEmpty())
            return item->objectName();
    return QStringLiteral("?");
}

// The rows of bar controls shown (the app bars', a list screen's).
QList<BarOverflow *> overflowsOf(QQuickItem *root)
{
    QList<BarOverflow *> found;
    for (QQuickItem *item : test::itemTree(root))
        if (item->isVisible())
            for (BarOverflow *overflow : item->findChildren<BarOverflow *>(Qt::FindDirectChildrenOnly))
                found << overflow;
    return found;
}

// The named buttons shown in the pages' bars: app bars, the report screens' headers, the
// settlement list's bar and every row of bar controls.
QStringList barControls(QQuickItem *root)
{
    QStringList names;
    for (QQuickItem *item : test::itemTree(root)) {
        const bool bar = item->objectName() == u"customAppBar" || item->objectName() == u"reportHeader"
            || item->objectName() == u"settlementListBar";
        if (!bar || !item->isVisible())
            continue;
        for (QQuickItem *control : test::itemTree(item))
            if (control->inherits("QQuickAbstractButton") && control->isVisible() && control->isEnabled()
                && !control->objectName().isEmpty() && !control->objectName().endsWith(u"More"))
                names << control->objectName();
    }
    for (BarOverflow *overflow : overflowsOf(root))
        for (QQuickItem *control : overflow->row()->childItems())
            if (control->isVisible() && !control->objectName().isEmpty())
                names << control->objectName();
    names.removeDuplicates();
    names.sort();
    return names;
}

// The bar whose "More" menu holds the control named `name`, or null.
BarOverflow *menuHolding(QQuickItem *root, const QString &name)
{
    for (BarOverflow *overflow : overflowsOf(root)) {
        const QList<BarMenuEntry> entries = overflow->entries();
        if (std::any_of(entries.cbegin(), entries.cend(), [&](const BarMenuEntry &entry) {
                return entry.name == name;
            }))
            return overflow;
    }
    return nullptr;
}

QQuickItem *moreButtonOf(BarOverflow *overflow)
{
    const auto *bar = qobject_cast<QQuickItem *>(overflow->parent());
    return bar ? test::findItem(const_cast<QQuickItem *>(bar), bar->property("moreName").toString())
               : nullptr;
}

// Turns the mouse wheel over the middle of `item` by `notches` (positive: down).
void turnWheel(QQuickWindow &window, const QQuickItem *item, int notches)
{
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QWheelEvent wheel(at, window.mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    // Flickable works out the wheel's speed from the time between turns.
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    wheel.setTimestamp(ulong(clock.elapsed()) + 1);
    QGuiApplication::sendEvent(&window, &wheel);
}

// The part of the item seen in the window: its bounds cut by the views that clip it.
QRectF seenPart(const QQuickItem *item)
{
    QRectF seen = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (const QQuickItem *above = item->parentItem(); above; above = above->parentItem())
        if (above->clip())
            seen &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
    return seen;
}

bool wholeInSight(const QQuickItem *item)
{
    return seenPart(item).height() >= item->height() - 0.5 && seenPart(item).width() >= item->width() - 0.5;
}

} // namespace

class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void cleanup() { m_window.closePopups(); }

    // Each page with bars, at 200 % and 700 px wide.
    void barControlsStayReachable_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("content");
        QTest::addColumn<test::Look>("look");
        const QStringList pages = {
            lab() + "/orders orderCardId",
            "/labs labCard",
            lab() + "/tests labTestCard",
            lab() + "/tests/tst_119 testContent",
            lab() + "/users userCard",
            lab() + "/settings settingsCard:Holidays",
            lab() + "/reports/sales salesContent",
            lab() + "/settlements settlementContent",
            lab() + "/settlements/list settlementRow:stl_028",
        };
        for (const test::Look &look : {kScaled, kNarrow})
            for (const QString &row : pages) {
                const QStringList parts = row.split(u' ');
                QTest::newRow(qPrintable(parts.at(0) + u' ' + look.name))
                    << parts.at(0) << parts.at(1) << look;
            }
    }
    void barControlsStayReachable()
    {
        QFETCH(QString, location);
        QFETCH(QString, content);
        QFETCH(test::Look, look);
        QVERIFY(m_window.goAnew(location, kWide));
        QVERIFY(m_window.ready(m_window.item(content, nullptr, 15000)));
        const QStringList wide = barControls(m_window.root());
        QVERIFY(!wide.isEmpty());

        QVERIFY(m_window.goAnew(location, look));
        QVERIFY(m_window.ready(m_window.item(content, nullptr, 15000)));
        const QStringList shown = barControls(m_window.root());
        // Every one stands in its bar or in the bar's menu, under its name.
        QStringList inMenus;
        QStringList lost;
        for (const QString &name : wide) {
            if (shown.contains(name))
                continue;
            if (BarOverflow *overflow = menuHolding(m_window.root(), name)) {
                const QList<BarMenuEntry> entries = overflow->entries();
                const auto entry = std::find_if(entries.cbegin(), entries.cend(), [&](const BarMenuEntry &e) {
                    return e.name == name;
                });
                QVERIFY2(
                    !entry->label.isEmpty(), qPrintable(name + QStringLiteral(" has no name in the menu")));
                inMenus << name;
            } else {
                lost << name;
            }
        }
        QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("gone from the bars: ") + lost.join(u", ")));

        // Tab meets each one shown, and the More button of each menu.
        QSet<QString> wanted(shown.cbegin(), shown.cend());
        for (const QString &name : std::as_const(inMenus))
            wanted << moreButtonOf(menuHolding(m_window.root(), name))->objectName();
        for (int i = 0; i < 200 && !wanted.isEmpty(); ++i) {
            m_window.key(Qt::Key_Tab);
            wanted.remove(nameOf(m_window.view().activeFocusItem()));
        }
        QVERIFY2(wanted.isEmpty(),
            qPrintable(QStringLiteral("Tab never meets: ")
                + QStringList(wanted.cbegin(), wanted.cend()).join(u", ")));

        // A menu opens by the keyboard with the entries, and Escape closes it.
        for (const QString &name : std::as_const(inMenus)) {
            QQuickItem *more = moreButtonOf(menuHolding(m_window.root(), name));
            QVERIFY(m_window.tabTo(more->objectName(), 120));
            m_window.key(Qt::Key_Return);
            QVERIFY(m_window.popup(more->objectName() + QStringLiteral("Menu")));
            QVERIFY(m_window.ready(m_window.item(more->objectName() + QStringLiteral("Entry:") + name)));
            m_window.key(Qt::Key_Escape);
            QVERIFY(m_window.popupClosed(more->objectName() + QStringLiteral("Menu")));
            QTRY_COMPARE(nameOf(m_window.view().activeFocusItem()), more->objectName());
        }
    }

    // "Bulk Mapping" of a narrow test list, from the bar's menu: by the keyboard and by the mouse
    // the menu closes and the bulk mapping page opens.
    void menuEntryDoesWhatItsControlDoes_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("keyboard") << true;
        QTest::newRow("mouse") << false;
    }
    void menuEntryDoesWhatItsControlDoes()
    {
        QFETCH(bool, keyboard);
        QVERIFY(m_window.goAnew(lab() + QStringLiteral("/tests"), kScaled));
        QVERIFY(m_window.ready(m_window.item(QStringLiteral("labTestCard"), nullptr, 15000)));
        QVERIFY(!test::visibleItem(m_window.root(), QStringLiteral("labTestsBulkMapping")));
        const QString entry = QStringLiteral("appBarMoreEntry:labTestsBulkMapping");
        if (keyboard) {
            QVERIFY(m_window.tabTo(QStringLiteral("appBarMore"), 120));
            m_window.key(Qt::Key_Space);
            QVERIFY(m_window.popup(QStringLiteral("appBarMoreMenu")));
            QVERIFY(m_window.tabTo(entry, 120));
            m_window.key(Qt::Key_Return);
        } else {
            QVERIFY(m_window.click(QStringLiteral("appBarMore")));
            QVERIFY(m_window.popup(QStringLiteral("appBarMoreMenu")));
            QVERIFY(m_window.click(entry));
        }
        QVERIFY(m_window.popupClosed(QStringLiteral("appBarMoreMenu")));
        QVERIFY(m_window.item(QStringLiteral("BulkMappingScreen")));
    }

    // The rail at 200 % holds more entries than it shows: a fade at its foot says so; the wheel and
    // Tab bring its last entry into sight, the fade then at its head.
    void railScrollsToItsLastEntry_data()
    {
        QTest::addColumn<bool>("byWheel");
        QTest::newRow("wheel") << true;
        QTest::newRow("tab") << false;
    }
    void railScrollsToItsLastEntry()
    {
        QFETCH(bool, byWheel);
        QVERIFY(m_window.goAnew(lab() + QStringLiteral("/orders"), kScaled));
        QQuickItem *rail = m_window.ready(QStringLiteral("railList"));
        QVERIFY(rail);
        const QString lastName = QStringLiteral("railItem:") + lab() + QStringLiteral("/edit");
        QQuickItem *last = test::findItem(rail, lastName);
        QVERIFY(last);
        QVERIFY(!wholeInSight(last));
        QVERIFY(test::visibleItem(rail, QStringLiteral("scrollFadeBottom")));
        QVERIFY(!test::visibleItem(rail, QStringLiteral("scrollFadeTop")));
        if (byWheel) {
            // A notch at a time, each once the rail has moved.
            for (int i = 0; i < 10 && !rail->property("atYEnd").toBool(); ++i) {
                const double before = rail->property("contentY").toDouble();
                turnWheel(m_window.view(), rail, 1);
                QTRY_VERIFY(rail->property("contentY").toDouble() > before);
                QVERIFY(test::waitForSettled(last));
            }
        } else {
            QVERIFY(m_window.tabTo(lastName, 120));
        }
        QTRY_VERIFY(wholeInSight(last));
        QTRY_VERIFY(test::visibleItem(rail, QStringLiteral("scrollFadeTop")));
        if (byWheel)
            QTRY_VERIFY(!test::visibleItem(rail, QStringLiteral("scrollFadeBottom")));
    }

    // A row of chips too long for its place scrolls with a vertical wheel, from its start to its
    // end; there the wheel scrolls the page on.
    void chipRowScrollsWithTheWheel_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("row");
        QTest::addColumn<test::Look>("look");
        QTest::newRow("sales periods, 200 %") << lab() + "/reports/sales"
                                              << "periodPills" << kScaled;
        QTest::newRow("sales periods, 700 px") << lab() + "/reports/sales"
                                               << "periodPills" << kNarrow;
        QTest::newRow("quick actions, 700 px") << lab() << "quickActionsChips" << kNarrow;
    }
    void chipRowScrollsWithTheWheel()
    {
        QFETCH(QString, location);
        QFETCH(QString, row);
        QFETCH(test::Look, look);
        QVERIFY(m_window.goAnew(location, look));
        QQuickItem *chips = m_window.ready(m_window.item(row, nullptr, 15000));
        QVERIFY(chips);
        QVERIFY2(chips->property("contentWidth").toDouble() > chips->width(), "the row fits");
        QCOMPARE(chips->property("contentX").toDouble(), 0.0);
        QVERIFY(test::visibleItem(chips, QStringLiteral("scrollFadeRight")));
        turnWheel(m_window.view(), chips, 1);
        QVERIFY(chips->property("contentX").toDouble() > 0);
        for (int i = 0; i < 20 && !chips->property("atXEnd").toBool(); ++i)
            turnWheel(m_window.view(), chips, 1);
        QVERIFY(chips->property("atXEnd").toBool());
        QTRY_VERIFY(!test::visibleItem(chips, QStringLiteral("scrollFadeRight")));
        QVERIFY(test::visibleItem(chips, QStringLiteral("scrollFadeLeft")));
        // At its end the page takes the wheel.
        QQuickItem *page = chips->parentItem();
        while (page
            && !(page->inherits("QQuickFlickable")
                && page->property("contentHeight").toDouble() > page->height()))
            page = page->parentItem();
        QVERIFY(page);
        const double before = page->property("contentY").toDouble();
        turnWheel(m_window.view(), chips, 1);
        QTRY_VERIFY(page->property("contentY").toDouble() > before);
        // And back up, the row turns back to its start.
        m_window.scrollTo(chips);
        for (int i = 0; i < 20 && !chips->property("atXBeginning").toBool(); ++i)
            turnWheel(m_window.view(), chips, -1);
        QVERIFY(chips->property("atXBeginning").toBool());
    }

    // The availability dialog's time wheels (a popup over the dialog) turn by the wheel, a tap on
    // a choice and the arrow keys, from 6:00 PM; the clock's state and then the dialog take it.
    void timeWheelsTurn_data()
    {
        QTest::addColumn<QString>("wheel");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("time");
        QTest::newRow("hours, wheel down") << "timePickerHours"
                                           << "wheel down"
                                           << "7:00 PM";
        QTest::newRow("minutes, wheel up") << "timePickerMinutes"
                                           << "wheel up"
                                           << "6:59 PM";
        QTest::newRow("AM/PM, wheel up") << "timePickerPeriod"
                                         << "wheel up"
                                         << "6:00 AM";
        QTest::newRow("hours, tap") << "timePickerHours"
                                    << "tap 8"
                                    << "8:00 PM";
        QTest::newRow("minutes, tap") << "timePickerMinutes"
                                      << "tap 02"
                                      << "6:02 PM";
        QTest::newRow("AM/PM, tap") << "timePickerPeriod"
                                    << "tap AM"
                                    << "6:00 AM";
        QTest::newRow("hours, Down") << "timePickerHours"
                                     << "key down"
                                     << "7:00 PM";
        QTest::newRow("minutes, Up") << "timePickerMinutes"
                                     << "key up"
                                     << "6:59 PM";
        QTest::newRow("AM/PM, Up") << "timePickerPeriod"
                                   << "key up"
                                   << "6:00 AM";
        QTest::newRow("hours, tap then Down") << "timePickerHours"
                                              << "tap 6, key down"
                                              << "7:00 PM";
    }
    void timeWheelsTurn()
    {
        QFETCH(QString, wheel);
        QFETCH(QString, how);
        QFETCH(QString, time);
        QVERIFY(openTimePicker());
        QQuickItem *column = m_window.ready(wheel);
        QVERIFY(column);
        QObject *picker = test::popupNamed(m_window.root(), QStringLiteral("timePickerDialog"));
        auto *clock = picker && picker->parent() ? picker->parent()->findChild<TimePickerState *>() : nullptr;
        QVERIFY(clock);
        QCOMPARE(clock->timeText(), QStringLiteral("6:00 PM"));
        for (const QString &step : how.split(QStringLiteral(", "))) {
            if (step.startsWith(u"wheel")) {
                turnWheel(m_window.view(), column, step.endsWith(u"down") ? 1 : -1);
            } else if (step.startsWith(u"tap")) {
                const QString choice = step.mid(4);
                QQuickItem *label = nullptr;
                for (QQuickItem *item : test::itemTree(column))
                    if (item->inherits("QQuickLabel") && item->property("text").toString() == choice
                        && item->isVisible())
                        label = item;
                QVERIFY(label);
                test::clickItem(m_window.view(), label);
            } else {
                if (!column->hasActiveFocus())
                    QVERIFY(m_window.tabTo(wheel, 120));
                m_window.key(step.endsWith(u"down") ? Qt::Key_Down : Qt::Key_Up);
            }
        }
        QTRY_COMPARE(clock->timeText(), time);
        QCOMPARE(m_window.text(QStringLiteral("timePickerText")), time);
        QCOMPARE(column->property("value").toInt(),
            column->property("currentIndex").toInt() + column->property("minimumValue").toInt());
        QVERIFY(m_window.click(QStringLiteral("timePickerConfirm")));
        QVERIFY(m_window.popupClosed(QStringLiteral("timePickerDialog")));
        QTRY_COMPARE(m_window.text(QStringLiteral("availabilityPickTime")), time);
    }

    // The pictures: the test list's bar menu open, the rail at 200 % and the time picker; checked
    // for texts cut or drawn over and for contrast.
    void pictures_data()
    {
        test::addLookRows({QStringLiteral("bar menu"), QStringLiteral("rail"), QStringLiteral("chips"),
                              QStringLiteral("time picker")},
            test::scaledLooks());
    }
    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        const QString file
            = QStringLiteral("scaling_%1_%2.png").arg(QString(scene).replace(u' ', u'_'), look.name);
        if (scene == u"bar menu") {
            QVERIFY(m_window.goAnew(lab() + QStringLiteral("/tests"), look));
            QVERIFY(m_window.ready(m_window.item(QStringLiteral("labTestCard"), nullptr, 15000)));
            QVERIFY(m_window.click(QStringLiteral("appBarMore")));
            QVERIFY(m_window.popup(QStringLiteral("appBarMoreMenu")));
        } else if (scene == u"rail") {
            QVERIFY(m_window.goAnew(lab() + QStringLiteral("/users"), look));
            QVERIFY(m_window.ready(m_window.item(QStringLiteral("userCard"), nullptr, 15000)));
        } else if (scene == u"chips") {
            QVERIFY(m_window.goAnew(lab() + QStringLiteral("/reports/sales"), look));
            QQuickItem *chips = m_window.ready(m_window.item(QStringLiteral("periodPills"), nullptr, 15000));
            QVERIFY(chips);
            turnWheel(m_window.view(), chips, 1);
        } else {
            QVERIFY(openTimePicker(look));
        }
        m_window.hoverNothing();
        QVERIFY(m_window.shoot(file));
    }

private:
    // The time picker of the availability dialog of the demo lab, at 6:00 PM.
    bool openTimePicker(const test::Look &look = kScaled)
    {
        if (!m_window.goAnew(lab(), look)
            || !m_window.click(
                m_window.ready(m_window.item(QStringLiteral("availabilitySettings"), nullptr, 15000)))
            || !m_window.popup(QStringLiteral("availabilityUpdateDialog"))
            || !m_window.click(QStringLiteral("availabilityStatus:TEMPORARILY_UNAVAILABLE"))
            || !m_window.click(QStringLiteral("durationPreset:CUSTOM"))
            || !m_window.click(QStringLiteral("availabilityPickTime")))
            return false;
        return m_window.popup(QStringLiteral("timePickerDialog"))
            && m_window.ready(QStringLiteral("timePickerHours"));
    }

    test::WindowDriver m_window{kWide.size};
};

HALVO_VIEW_TEST_MAIN(ScalingTest)
#include "test_scaling_screenshot.moc"
