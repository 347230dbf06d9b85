// The console by the keyboard alone, in the real window against the demo world. Tab walks every
// routed page, wide and narrow: each stop is a shown, enabled control in sight with the ring drawn
// around it, Tab always moves on, and every control a pointer can press on the page when it opens
// (there or once scrolled to) is met on the way. Then Enter, Escape and the focus's way back on
// the lab form's steps, a filter sheet, a menu and a confirmation; Tab out of a multi-line field;
// the time wheels and the agent rows by the keys; the paging keys on a long page and in a sheet;
// the focus of a list's card while the list is rebuilt, of a page opened and left, of a rail entry
// that opens its page, and of a chip whose event is done.

#include "shell/common/changenotes.h"
#include "shell/common/keyboardfocusframe.h"
#include "shell/common/rowfocuskeeper.h"

#include "mapswindow.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

using namespace halvo;

namespace {

using test::nameOf;

bool holds(const QQuickItem *above, const QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (item == above)
            return true;
    return false;
}

// The part of the window the item is seen in: its bounds cut by the views that clip it.
QRectF seenPart(const QQuickItem *item)
{
    QRectF seen = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (const QQuickItem *above = item->parentItem(); above; above = above->parentItem())
        if (above->clip())
            seen &= above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
    if (const QQuickWindow *window = item->window())
        seen &= QRectF(0, 0, window->width(), window->height());
    return seen;
}

// The part of the window the item is seen in once the views that scroll it are scrolled to it:
// its bounds cut by the views that clip it, but for the ends a view scrolls along.
QRectF reachablePart(const QQuickItem *item)
{
    constexpr double far = 1e9;
    QRectF seen = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    bool across = false;
    bool along = false;
    for (const QQuickItem *above = item->parentItem(); above; above = above->parentItem()) {
        if (!above->clip())
            continue;
        QRectF cut = above->mapRectToScene(QRectF(0, 0, above->width(), above->height()));
        if (above->inherits("QQuickFlickable") && above->property("interactive").toBool()) {
            if (above->property("contentHeight").toDouble() > above->height() + 0.5) {
                cut.setTop(-far);
                cut.setBottom(far);
                along = true;
            }
            if (above->property("contentWidth").toDouble() > above->width() + 0.5) {
                cut.setLeft(-far);
                cut.setRight(far);
                across = true;
            }
        }
        seen &= cut;
    }
    if (const QQuickWindow *window = item->window()) {
        QRectF bounds(0, 0, window->width(), window->height());
        if (along) {
            bounds.setTop(-far);
            bounds.setBottom(far);
        }
        if (across) {
            bounds.setLeft(-far);
            bounds.setRight(far);
        }
        seen &= bounds;
    }
    return seen;
}

bool takesTaps(const QQuickItem *item)
{
    // A web view's content (the tracker's map) is one stop.
    if (item->inherits("QQuickAbstractButton") || item->inherits("QQuickWebEngineView"))
        return true;
    if (item->inherits("QQuickMouseArea"))
        return item->property("enabled").toBool() && item->acceptedMouseButtons() != Qt::NoButton;
    const QObjectList children = item->children();
    return std::any_of(children.cbegin(), children.cend(), [](const QObject *child) {
        return child->inherits("QQuickTapHandler") && child->property("enabled").toBool();
    });
}

// The controls a pointer can press that are seen in the window, or are once the views that hold
// them are scrolled, outside its popups.
QList<QQuickItem *> pressableItems(QQuickItem *root)
{
    QList<QQuickItem *> found;
    for (QQuickItem *item : test::itemTree(root)) {
        if (!item->isVisible() || !item->isEnabled() || item->width() < 1 || item->height() < 1)
            continue;
        bool inPopup = false;
        for (const QQuickItem *above = item; above && !inPopup; above = above->parentItem())
            inPopup = above->inherits("QQuickOverlay");
        const QRectF seen = reachablePart(item);
        if (!inPopup && seen.width() >= 4 && seen.height() >= 4 && takesTaps(item))
            found << item;
    }
    return found;
}

} // namespace

class KeyboardWalkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::loadWebEngineModule();
        QVERIFY(m_window.start());
        m_frame = m_window.view().rootObject()->findChild<KeyboardFocusFrame *>();
        QVERIFY(m_frame);
    }

    // The other cases are in the wide window.
    void cleanup()
    {
        m_window.closePopups();
        QVERIFY(m_window.useLook(m_wide));
    }

    // Each page wide, and narrow with the bottom bar in place of the rail.
    void tabMeetsEveryControl_data()
    {
        const test::Look narrow{QStringLiteral("narrow"), QSize(480, 800)};
        test::addPageRows(test::shellPageRows(), {m_wide, narrow});
    }

    void tabMeetsEveryControl()
    {
        QVERIFY(m_window.goAnewToPageOfRow());
        const QList<QQuickItem *> pressable = pressableItems(m_window.root());
        QList<QPointer<QQuickItem>> wanted(pressable.cbegin(), pressable.cend());
        // A list loads its further pages as the focus goes down it.
        const QList<QPointer<QQuickItem>> stops = walkTabs(400);
        QVERIFY(!QTest::currentTestFailed());
        QStringList missed;
        for (const QPointer<QQuickItem> &item : wanted) {
            if (!item)
                continue;
            const bool met = std::any_of(stops.cbegin(), stops.cend(), [&](const QPointer<QQuickItem> &stop) {
                return stop && (holds(stop, item) || holds(item, stop));
            });
            if (!met)
                missed << QStringLiteral("%1 (%2)").arg(nameOf(item), item->metaObject()->className());
        }
        QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("Tab never meets: ") + missed.join(", ")));
    }

    // A card with the focus has it again once its list is rebuilt: the list read again from its
    // first page, refreshed in place after a write elsewhere, read again after the card's own
    // switch; the focus is on the same record's card, on the control it was on.
    void rebuiltListKeepsTheFocus_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("rebuild");
        const QString lab = QStringLiteral("/labs/") + test::DemoBackend::account().labId;
        QTest::newRow("orders read again") << m_orders << "labOrderCard"
                                           << "reload";
        QTest::newRow("labs refreshed in place") << "/labs"
                                                 << "labCard"
                                                 << "refresh";
        QTest::newRow("a test's switch") << lab + "/tests"
                                         << "labTestActiveSwitch"
                                         << "switch";
    }
    void rebuiltListKeepsTheFocus()
    {
        QFETCH(QString, location);
        QFETCH(QString, control);
        QFETCH(QString, rebuild);
        QVERIFY(m_window.goAnew(location));
        QVERIFY(m_window.ready(m_window.item(control, nullptr, 15000)));
        // A card after the first: the view's current row, which takes the focus a rebuild lost,
        // is the first.
        QPointer<QQuickItem> focused;
        RowFocusKeeper *keeper = nullptr;
        for (int stop = 0; stop < 12 && (!keeper || rowOf(keeper->view(), focused) < 1); ++stop) {
            QVERIFY(tabTo(control));
            focused = m_window.view().activeFocusItem();
            keeper = keeperOf(focused);
            QVERIFY(keeper);
        }
        QVERIFY(rowOf(keeper->view(), focused) >= 1);
        PagedRowsModel *rows = keeper->rows();
        const QString key = recordOf(keeper, focused);
        QVERIFY(!key.isEmpty());
        const QString name = nameOf(focused);
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        if (rebuild == u"reload")
            QVERIFY(QMetaObject::invokeMethod(rows->parent(), "reload"));
        else if (rebuild == u"refresh")
            ChangeNotes::publish(ChangeNotes::Kind::Lab, key);
        else
            m_window.key(Qt::Key_Space);
        // The cards are made anew, or take their rows in place.
        if (rebuild == u"refresh")
            QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 10000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(!focused, 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(focusOnRecord(keeper, key, name),
            qPrintable(QStringLiteral("the focus is on %1, row %2 of %3, not on %4 of %5")
                           .arg(nameOf(m_window.view().activeFocusItem()))
                           .arg(rowOf(keeper->view(), m_window.view().activeFocusItem()))
                           .arg(recordOf(keeper, m_window.view().activeFocusItem()), name, key)),
            10000);
        QTRY_VERIFY(m_frame->shown() && m_frame->target() == m_window.view().activeFocusItem());
    }

    // PageDown, End, PageUp and Home scroll the view under the focus, on a long page and in a
    // sheet; the focused control stays in sight below the bar over the view, its ring drawn.
    void pagingKeysScrollUnderTheFocus_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("opener");
        QTest::newRow("order page") << m_orders + "/LO-240301-0042" << QString();
        QTest::newRow("filter sheet") << m_orders << "ordersFilterButton";
    }
    void pagingKeysScrollUnderTheFocus()
    {
        QFETCH(QString, location);
        QFETCH(QString, opener);
        QVERIFY(m_window.goAnew(location));
        QVERIFY(m_window.ready(
            m_window.item(location == m_orders ? "labOrderCard" : "orderContent", nullptr, 15000)));
        if (!opener.isEmpty()) {
            QVERIFY(tabTo(opener));
            m_window.key(Qt::Key_Return);
            QVERIFY(m_window.ready(m_window.item("departmentTiles:RADIOLOGY")));
        }
        QQuickItem *view = tabIntoScrollingView();
        QVERIFY(view);
        // The page's later parts (its second answer) may still be growing its content: the keys
        // are judged on the content once it has its height.
        QVERIFY(test::waitForSettled(view->property("contentItem").value<QQuickItem *>(), 10000));
        const auto offset = [&] {
            return view->property("contentY").toDouble();
        };
        const double top = offset();
        m_window.key(Qt::Key_PageDown);
        QTRY_VERIFY(offset() > top);
        QVERIFY(focusInSight(view));
        m_window.key(Qt::Key_End);
        // The end of the content as it is laid out now.
        const auto end = [&] {
            return view->property("originY").toDouble() + view->property("contentHeight").toDouble()
                + view->property("bottomMargin").toDouble() - view->height();
        };
        QTRY_VERIFY2(
            qAbs(offset() - end()) < 0.5, qPrintable(QStringLiteral("%1 of %2").arg(offset()).arg(end())));
        QVERIFY(focusInSight(view));
        const double bottom = offset();
        m_window.key(Qt::Key_PageUp);
        QTRY_VERIFY(offset() < bottom);
        QVERIFY(focusInSight(view));
        m_window.key(Qt::Key_Home);
        QTRY_COMPARE(offset(), view->property("originY").toDouble() - view->property("topMargin").toDouble());
        QVERIFY(focusInSight(view));
    }

    // Tab leaves a multi-line field, typing no tab, and Shift+Tab comes back to it; Ctrl+Tab types
    // one. Escape closes the sheet and the focus is on its opener again.
    void tabLeavesAMultiLineField()
    {
        // An order whose tools hold the internal note.
        QVERIFY(m_window.goAnew(m_orders + QStringLiteral("/LO-240301-0038")));
        QVERIFY(m_window.ready(m_window.item("orderContent", nullptr, 15000)));
        const QString tool = QStringLiteral("toolChip:ADD_INTERNAL_NOTE");
        QQuickItem *opener = nullptr;
        if (!test::visibleItem(m_window.root(), tool)) {
            // "+N more tools" hands the focus to the first chip it shows.
            QVERIFY(tabTo("toolsToggle"));
            m_window.key(Qt::Key_Return);
            QTRY_VERIFY(test::visibleItem(m_window.root(), tool));
            if (nameOf(m_window.view().activeFocusItem()) == tool)
                opener = m_window.view().activeFocusItem();
        }
        if (!opener)
            opener = tabTo(tool);
        QVERIFY(opener);
        m_window.key(Qt::Key_Return);
        QQuickItem *area = m_window.ready(m_window.item("noteFieldArea"));
        QVERIFY(area);
        QVERIFY(tabTo("noteFieldArea"));
        m_window.key(Qt::Key_End, Qt::ControlModifier);
        m_window.key(Qt::Key_X);
        const QString typed = area->property("text").toString();
        QVERIFY(typed.endsWith(u'x'));
        m_window.key(Qt::Key_Tab);
        QVERIFY(!area->hasActiveFocus());
        QVERIFY(KeyboardFocusFrame::takesTabFocus(m_window.view().activeFocusItem()));
        QCOMPARE(area->property("text").toString(), typed);
        m_window.key(Qt::Key_Backtab);
        QTRY_VERIFY(area->hasActiveFocus());
        QCOMPARE(area->property("text").toString(), typed);
        m_window.key(Qt::Key_Tab, Qt::ControlModifier);
        QTRY_COMPARE(area->property("text").toString(), typed + u'\t');
        QVERIFY(area->hasActiveFocus());
        m_window.key(Qt::Key_Escape);
        QTRY_VERIFY(!test::visibleItem(m_window.root(), "noteFieldArea"));
        QTRY_COMPARE(nameOf(m_window.view().activeFocusItem()), tool);
    }

    // The availability dialog by the keyboard: its status tiles and chips take Space, the time
    // wheels turn with the arrow keys, and each Escape closes the topmost
    // popup, giving the focus back to what opened it.
    void timeWheelsTurnByKeys()
    {
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/") + test::DemoBackend::account().labId));
        QVERIFY(m_window.ready(m_window.item("availabilitySettings", nullptr, 15000)));
        QQuickItem *settings = tabTo("availabilitySettings");
        QVERIFY(settings);
        m_window.key(Qt::Key_Return);
        QVERIFY(m_window.popup("availabilityUpdateDialog"));
        QVERIFY(tabTo("availabilityStatus:TEMPORARILY_UNAVAILABLE"));
        m_window.key(Qt::Key_Space);
        QVERIFY(m_window.ready(m_window.item("durationPreset:CUSTOM")));
        QVERIFY(tabTo("durationPreset:CUSTOM"));
        m_window.key(Qt::Key_Space);
        QVERIFY(m_window.ready(m_window.item("availabilityPickTime")));
        QQuickItem *pickTime = tabTo("availabilityPickTime");
        QVERIFY(pickTime);
        m_window.key(Qt::Key_Return);
        QVERIFY(m_window.popup("timePickerDialog"));
        QQuickItem *hours = tabTo("timePickerHours");
        QVERIFY(hours);
        const auto time = [&] {
            return m_window.text("timePickerText");
        };
        const QString before = time();
        const int hour = hours->property("currentIndex").toInt();
        m_window.key(Qt::Key_Down);
        QTRY_COMPARE(hours->property("currentIndex").toInt(), (hour + 1) % 12);
        QTRY_VERIFY(time() != before);
        m_window.key(Qt::Key_Up);
        QTRY_COMPARE(hours->property("currentIndex").toInt(), hour);
        QTRY_COMPARE(time(), before);
        m_window.key(Qt::Key_Escape);
        QVERIFY(m_window.popupClosed("timePickerDialog"));
        QTRY_COMPARE(nameOf(m_window.view().activeFocusItem()), nameOf(pickTime));
        m_window.key(Qt::Key_Escape);
        QVERIFY(m_window.popupClosed("availabilityUpdateDialog"));
        QTRY_COMPARE(nameOf(m_window.view().activeFocusItem()), nameOf(settings));
    }

    // Only the shown step of the lab form takes the keyboard; Enter on "Next" goes on a step.
    void labFormStepsByKeyboard()
    {
        const QString edit = QStringLiteral("/labs/%1/edit").arg(test::DemoBackend::account().labId);
        QVERIFY(m_window.goAnew(edit));
        QVERIFY(m_window.ready(m_window.item("labFormContent", nullptr, 15000)));
        // The form's state, a child of its view.
        QObject *form = test::popupNamed(m_window.root(), QStringLiteral("labFormState"));
        QVERIFY(form);
        QCOMPARE(form->property("currentStep").toInt(), 0);
        QVERIFY(tabTo("labFormNext"));
        m_window.key(Qt::Key_Return);
        QTRY_COMPARE(form->property("currentStep").toInt(), 1);
        // The walk goes on through the second step alone (a stop out of sight fails it).
        QVERIFY(tabTo("labFormNext"));
        QVERIFY(!QTest::currentTestFailed());
    }

    // A sheet opened by Enter closes on Escape and gives the focus back to its opener.
    void sheetGivesTheFocusBack()
    {
        QQuickItem *opener = tabOnOrders(QStringLiteral("ordersFilterButton"));
        QVERIFY(opener);
        m_window.key(Qt::Key_Return);
        QVERIFY(m_window.ready(m_window.item("departmentTiles:RADIOLOGY")));
        m_window.key(Qt::Key_Escape);
        QTRY_VERIFY(!test::visibleItem(m_window.root(), "LabOrderFilter"));
        QTRY_COMPARE(nameOf(m_window.view().activeFocusItem()), nameOf(opener));
        QCOMPARE(Router::instance()->currentLocation(), m_orders);
    }

    // A confirmation asked by an event chip: Escape cancels it and the chip has the focus again;
    // Enter answers its default button, "Confirm", and the chip gone, the order's card has the
    // focus.
    void confirmationAnswersEnter()
    {
        QQuickItem *chip = tabOnOrders(QStringLiteral("orderEvent:PROVIDER_CONFIRM"));
        QVERIFY(chip);
        RowFocusKeeper *keeper = keeperOf(chip);
        QVERIFY(keeper);
        const QString order = recordOf(keeper, chip);
        const QString confirm = QStringLiteral("orderEvent:PROVIDER_CONFIRM");
        const qsizetype waiting = test::visibleItems(m_window.root(), confirm).size();
        m_window.key(Qt::Key_Return);
        QVERIFY(m_window.popup("confirmDialog"));
        m_window.key(Qt::Key_Escape);
        QVERIFY(m_window.popupClosed("confirmDialog"));
        QTRY_COMPARE(nameOf(m_window.view().activeFocusItem()), nameOf(chip));
        m_window.key(Qt::Key_Return);
        QVERIFY(m_window.popup("confirmDialog"));
        m_window.key(Qt::Key_Return);
        QVERIFY(m_window.popupClosed("confirmDialog"));
        // The order is confirmed: one chip fewer asks for it, and its card keeps the focus.
        QTRY_VERIFY(test::visibleItems(m_window.root(), confirm).size() < waiting);
        QTRY_VERIFY(focusOnRecord(keeper, order));
    }

    // A page opened from a card by Enter takes the focus: the next Tab is on a control of the page.
    // Escape goes back, and the card that opened it has the focus again.
    void openedPageTakesTheFocus()
    {
        QQuickItem *card = tabOnOrders(QStringLiteral("labOrderCard"));
        QVERIFY(card);
        RowFocusKeeper *keeper = keeperOf(card);
        QVERIFY(keeper);
        const QString order = recordOf(keeper, card);
        m_window.key(Qt::Key_Return);
        QQuickItem *page = m_window.item("SingleOrderScreen");
        QVERIFY(page);
        QVERIFY(m_window.ready(m_window.item("orderContent", page, 15000)));
        m_window.key(Qt::Key_Tab);
        QQuickItem *focused = m_window.view().activeFocusItem();
        QVERIFY2(
            holds(page, focused) && KeyboardFocusFrame::takesTabFocus(focused), qPrintable(nameOf(focused)));
        m_window.key(Qt::Key_Escape);
        QTRY_COMPARE(Router::instance()->currentLocation(), m_orders);
        // The list read again as it shows: the order's card, made anew.
        QTRY_VERIFY2_WITH_TIMEOUT(focusOnRecord(keeper, order, QStringLiteral("labOrderCard")),
            qPrintable(nameOf(m_window.view().activeFocusItem())), 10000);
        QTRY_VERIFY(m_frame->shown() && m_frame->target() == m_window.view().activeFocusItem());
    }

    // A rail entry pressed by Enter keeps the focus while the page it opens comes.
    void railEntryKeepsTheFocus()
    {
        const QString tests = QStringLiteral("/labs/%1/tests").arg(test::DemoBackend::account().labId);
        const QString entry = QStringLiteral("railItem:") + tests;
        QVERIFY(tabOnOrders(entry));
        m_window.key(Qt::Key_Return);
        QTRY_COMPARE(Router::instance()->currentLocation(), tests);
        QVERIFY(m_window.item("LabTestsScreen"));
        QTRY_COMPARE(nameOf(m_window.view().activeFocusItem()), entry);
    }

    // An event chip of the order page pressed by the keyboard goes once its event is done (by a
    // confirmation, by a sheet); the focus stays in the order's actions card, on the first of its
    // new chips.
    void doneEventLeavesTheFocusInItsCard_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("confirmed") << "LO-240301-0007"
                                   << "PROVIDER_CONFIRM" << QStringList();
        QTest::newRow("service completed")
            << "LO-240301-0052"
            << "COMPLETE_SERVICE" << QStringList{"scanReferenceId SCN-9", "scanType MRI", "scanRegion Head"};
    }
    void doneEventLeavesTheFocusInItsCard()
    {
        QFETCH(QString, order);
        QFETCH(QString, event);
        QFETCH(QStringList, fields);
        QVERIFY(m_window.goAnew(m_orders + u'/' + order));
        QVERIFY(m_window.ready(m_window.item("orderContent", nullptr, 15000)));
        const QString name = QStringLiteral("eventChip:") + event;
        QQuickItem *chip = tabTo(name);
        QVERIFY(chip);
        QQuickItem *card = m_window.item("OrderActionsCard");
        QVERIFY(holds(card, chip));
        m_window.key(Qt::Key_Return);
        if (fields.isEmpty()) {
            QVERIFY(m_window.popup("confirmDialog"));
            m_window.key(Qt::Key_Return);
        } else {
            QQuickItem *sheet = m_window.item("CompleteServiceBottomSheet");
            QVERIFY(sheet);
            for (const QString &field : fields) {
                const QStringList parts = field.split(u' ');
                QVERIFY(m_window.type(QStringLiteral("field:%1Input").arg(parts.at(0)), parts.at(1), sheet));
            }
            QVERIFY(tabTo("sheetSubmit"));
            m_window.key(Qt::Key_Return);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!test::visibleItem(card, name), 10000);
        QTRY_VERIFY2(holds(card, m_window.view().activeFocusItem()),
            qPrintable(nameOf(m_window.view().activeFocusItem())));
        QVERIFY(nameOf(m_window.view().activeFocusItem()).startsWith(u"eventChip:"));
    }

    // The agents of the "Select Phlebotomist" panel take Tab; Space and Enter choose one.
    void agentChosenByKeyboard()
    {
        QVERIFY(m_window.goAnew(m_orders + QStringLiteral("/LO-240301-0031")));
        QVERIFY(m_window.ready(m_window.item("orderContent", nullptr, 15000)));
        QVERIFY(tabTo("eventChip:ASSIGN_AGENT"));
        m_window.key(Qt::Key_Return);
        QQuickItem *selector = m_window.item("PhlebotomistSelector");
        QVERIFY(selector);
        QVERIFY(m_window.ready(m_window.item("agentOption:1", selector)));
        for (const auto &[option, key] :
            {std::pair{"agentOption:1", Qt::Key_Space}, {"agentOption:0", Qt::Key_Return}}) {
            QQuickItem *row = tabTo(option);
            QVERIFY(row);
            QVERIFY(KeyboardFocusFrame::takesTabFocus(row));
            // The rows are made anew once one is chosen.
            const QString label = row->property("text").toString();
            m_window.key(key);
            QTRY_COMPARE(m_window.text("selectorAssign", selector), QStringLiteral("Assign ") + label);
        }
    }

    // A menu and the dialog chosen from it: Escape closes each and the focus comes back to the
    // menu's button; Enter in the dialog answers its default button.
    void menuAndDialogByKeyboard()
    {
        QQuickItem *opener = tabOnOrders(QStringLiteral("profileMenu"));
        QVERIFY(opener);
        // The menu of the button on this page (the page beneath has its own).
        QObject *menu = opener->findChild<QObject *>(QStringLiteral("profileMenuPopup"));
        QVERIFY(menu);
        m_window.key(Qt::Key_Return);
        QTRY_VERIFY(test::popupOpened(menu));
        m_window.key(Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());
        QTRY_COMPARE(nameOf(m_window.view().activeFocusItem()), nameOf(opener));

        m_window.key(Qt::Key_Return);
        QTRY_VERIFY(test::popupOpened(menu));
        QVERIFY(tabTo("menuEntry:logout"));
        m_window.key(Qt::Key_Return);
        QVERIFY(m_window.popup("signOutDialog"));
        m_window.key(Qt::Key_Escape);
        QVERIFY(m_window.popupClosed("signOutDialog"));
        QTRY_COMPARE(nameOf(m_window.view().activeFocusItem()), nameOf(opener));
        QCOMPARE(Router::instance()->currentLocation(), m_orders);
    }

private:
    // Presses Tab until the focus is in a view that scrolls, at most 40 times; the view.
    QQuickItem *tabIntoScrollingView()
    {
        for (int i = 0; i < 40; ++i) {
            m_window.key(Qt::Key_Tab);
            for (QQuickItem *item = m_window.view().activeFocusItem(); item; item = item->parentItem())
                if (item->inherits("QQuickFlickable") && item->property("interactive").toBool()
                    && item->property("contentHeight").toDouble() > item->height() + 100)
                    return item;
        }
        qWarning() << "Tab never reaches a view that scrolls";
        return nullptr;
    }

    // Whether the focused control lies in `view` wholly in sight, below any bar over the view's top,
    // with the ring drawn around it.
    bool focusInSight(QQuickItem *view)
    {
        QQuickItem *focused = m_window.view().activeFocusItem();
        if (!focused || !holds(view, focused) || !KeyboardFocusFrame::takesTabFocus(focused)) {
            qWarning() << "The focus left the view:" << nameOf(focused);
            return false;
        }
        QRectF sight = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        sight.setTop(sight.top() + KeyboardFocusFrame::coveredTop(view));
        const QRectF control = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
        if (control.top() < sight.top() - 0.5 || control.bottom() > sight.bottom() + 0.5) {
            qWarning() << nameOf(focused) << control << "is not in sight of" << sight;
            return false;
        }
        return QTest::qWaitFor([&] {
            return ringAroundInSight(focused);
        });
    }

    // The keeper of the list that holds `item` (beside the list, in the frame above it).
    static RowFocusKeeper *keeperOf(QQuickItem *item)
    {
        for (QQuickItem *above = item; above; above = above->parentItem())
            for (RowFocusKeeper *keeper : above->findChildren<RowFocusKeeper *>(Qt::FindDirectChildrenOnly))
                if (keeper->view() && holds(keeper->view(), item))
                    return keeper;
        return nullptr;
    }

    // The row of the list's card that holds `item`, -1 when none does.
    static int rowOf(QQuickItem *view, QQuickItem *item)
    {
        const auto *content = view->property("contentItem").value<QQuickItem *>();
        int row = -1;
        for (; item && item->parentItem() != content; item = item->parentItem()) { }
        if (item)
            QMetaObject::invokeMethod(view, "indexAt", Q_RETURN_ARG(int, row),
                Q_ARG(qreal, item->x() + item->width() / 2), Q_ARG(qreal, item->y() + item->height() / 2));
        return row;
    }

    // Whether the focus is on a control in the card of the record `key`, the one named `name`
    // when given.
    bool focusOnRecord(RowFocusKeeper *keeper, const QString &key, const QString &name = QString())
    {
        QQuickItem *focused = m_window.view().activeFocusItem();
        if (!focused || !focused->activeFocusOnTab() || !holds(keeper->view(), focused)
            || (!name.isEmpty() && nameOf(focused) != name))
            return false;
        return recordOf(keeper, focused) == key;
    }

    // The record of the card of `keeper`'s list that holds `item`.
    static QString recordOf(RowFocusKeeper *keeper, QQuickItem *item)
    {
        return keeper->rows()->keyAt(rowOf(keeper->view(), item));
    }

    // The order list shown anew with its cards, then Tab until `name` has the focus (see tabTo).
    QQuickItem *tabOnOrders(const QString &name)
    {
        if (!m_window.goAnew(m_orders) || !m_window.ready(m_window.item("labOrderCard", nullptr, 15000)))
            return nullptr;
        return tabTo(name);
    }

    // Presses Tab until a control named `name` (or held in one) has the focus; null after 80.
    QQuickItem *tabTo(const QString &name) { return m_window.tabTo(name); }

    // Whether the ring is drawn around `focused`, which is seen in the window.
    bool ringAroundInSight(QQuickItem *focused)
    {
        if (!m_frame->shown() || m_frame->target() != focused)
            return false;
        QQuickItem *ring = test::visibleItem(m_window.root(), QStringLiteral("focusRing"));
        const QRectF control = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
        const QRectF drawn
            = ring ? ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height())) : QRectF();
        const QRectF seen = seenPart(focused);
        return ring && drawn.contains(control) && seen.height() >= std::min<qreal>(control.height(), 12)
            && seen.width() >= 4;
    }

    // What the ring check saw, for a failure's message.
    QString ringTold(QQuickItem *focused)
    {
        QQuickItem *ring = test::visibleItem(m_window.root(), QStringLiteral("focusRing"));
        const auto text = [](const QRectF &r) {
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        return QStringLiteral(": ring shown %1 on it %2, ring %3, control %4, seen %5")
            .arg(m_frame->shown())
            .arg(m_frame->target() == focused)
            .arg(ring ? text(ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height())))
                      : QStringLiteral("none"),
                text(focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()))),
                text(seenPart(focused)));
    }

    // Presses Tab until the focus comes back to the first stop, at most `count` times; at each stop
    // the ring surrounds the focused control and is seen in the window. The stops.
    QList<QPointer<QQuickItem>> walkTabs(int count)
    {
        QList<QPointer<QQuickItem>> stops;
        for (int i = 0; i < count; ++i) {
            m_window.key(Qt::Key_Tab);
            QQuickItem *focused = m_window.view().activeFocusItem();
            // A card that comes as the list goes on is laid out first.
            (void)QTest::qWaitFor(
                [&] {
                    return focused != m_window.view().activeFocusItem()
                        || KeyboardFocusFrame::takesTabFocus(focused);
                },
                2000);
            focused = m_window.view().activeFocusItem();
            if (!stops.isEmpty() && focused == stops.constFirst())
                break;
            if (!stops.isEmpty() && focused == stops.constLast()) {
                QTest::qFail(qPrintable(QStringLiteral("Tab does not leave %1").arg(nameOf(focused))),
                    __FILE__, __LINE__);
                return stops;
            }
            const QString name = nameOf(focused);
            if (!focused || !KeyboardFocusFrame::takesTabFocus(focused)) {
                QTest::qFail(
                    qPrintable(QStringLiteral("Tab stop %1 after %2 shows no focus: %3 (%4 %5)")
                                   .arg(i)
                                   .arg(stops.isEmpty() ? QStringLiteral("none") : nameOf(stops.constLast()),
                                       name, focused ? focused->metaObject()->className() : "none",
                                       focused ? QStringLiteral("%1x%2 tab %3 shown %4 enabled %5")
                                                     .arg(focused->width())
                                                     .arg(focused->height())
                                                     .arg(focused->activeFocusOnTab())
                                                     .arg(focused->isVisible())
                                                     .arg(focused->isEnabled())
                                               : QString())),
                    __FILE__, __LINE__);
                return stops;
            }
            // The ring follows its control once a frame (a list that scrolls, rows that come).
            const QPointer<QQuickItem> control(focused);
            const bool ringed = QTest::qWaitFor(
                [&] {
                    return control && ringAroundInSight(control);
                },
                2000);
            if (!ringed) {
                QTest::qFail(
                    qPrintable(
                        QStringLiteral("The ring of Tab stop %1 (%2) is not around it in sight%3")
                            .arg(i)
                            .arg(name, control ? ringTold(control) : QStringLiteral(" (the control went)"))),
                    __FILE__, __LINE__);
                return stops;
            }
            stops << focused;
        }
        return stops;
    }

    // The tracker's map is drawn by the demo backend's maps script.
    test::WindowDriver m_window{
        QSize(1280, 800), test::demoMaps(QStringLiteral("TRACKER_MAP_ID=demo-tracker-map"))};
    KeyboardFocusFrame *m_frame = nullptr;
    const QString m_orders = QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId);
    const test::Look m_wide{QStringLiteral("wide"), QSize(1280, 800)};
};

HALVO_WEB_VIEW_TEST_MAIN(KeyboardWalkTest)
#include "test_keyboardwalk_screenshot.moc"
