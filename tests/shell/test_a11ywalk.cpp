// What assistive technology reads of the console: the accessibility interfaces that Qt's bridge
// hands to a screen reader, walked from the window's root on every routed page with demo data
// (wide, then again at 960x540) and in the main sheets and dialogs. The walk fails on a control
// without a name or an action, a choice without its checked state, a dialog without a name, a
// control that takes taps but is not in the tree, and a text on screen that no name,
// description or value in the tree holds. The program runs with the AT-SPI bridge live from its
// start (tests/support/atspi-session.sh), as under a screen reader.

#include "mapswindow.h"
#include "windowdriver.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QtTest>

#include <memory>

using namespace halvo;

namespace {

// A text as it is read: the icon font's glyphs (private use) taken out, trimmed.
QString spoken(const QString &text)
{
    QString kept;
    for (const char32_t c : text.toUcs4())
        if (!(c >= 0xE000 && c <= 0xF8FF) && c < 0xF0000)
            kept += QString::fromUcs4(&c, 1);
    return kept.simplified();
}

// The name of the item, or of the nearest named item (or popup) above it.
QString nameOf(const QObject *object)
{
    for (auto *item = qobject_cast<const QQuickItem *>(object); item; item = item->parentItem()) {
        if (!item->objectName().isEmpty())
            return item->objectName();
        // A popup's item belongs to the popup, which is no item.
        if (item->parent() && !item->parent()->isQuickItemType() && !item->parent()->objectName().isEmpty())
            return item->parent()->objectName();
    }
    return object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?");
}

bool pressRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// A control the user works: pressed, toggled, chosen, typed in or moved. A delegate that is a
// button (a rail entry, a row of a list) is one too.
bool isControl(QAccessibleInterface *iface)
{
    switch (iface->role()) {
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Dial:
        return true;
    // A page is a page tab too.
    case QAccessible::ListItem:
    case QAccessible::PageTab:
        return iface->object() && iface->object()->inherits("QQuickAbstractButton");
    default:
        return pressRole(iface->role());
    }
}

// What a screen reader announces the interface by: its name, or for a hidden password (which Qt
// leaves nameless) its description.
QString nameOfInterface(QAccessibleInterface *iface)
{
    const QString name = spoken(iface->text(QAccessible::Name));
    if (name.isEmpty() && iface->role() == QAccessible::EditableText && iface->state().passwordEdit)
        return spoken(iface->text(QAccessible::Description));
    return name;
}

QString describe(QAccessibleInterface *iface)
{
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(iface->role())),
            nameOfInterface(iface), nameOf(iface->object()));
}

// What a walk of the tree found.
struct Walk {
    QStringList faults;
    // Every name, description and value in the tree.
    QStringList texts;
    // The objects of the controls, and of the interfaces with a name.
    QSet<const QObject *> controls;
    QSet<const QObject *> named;
    int controlCount = 0;
};

void walk(QAccessibleInterface *iface, Walk &out, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 300)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible)
        return;
    for (const QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
        const QString text = spoken(iface->text(kind));
        if (!text.isEmpty())
            out.texts << text;
    }
    const QAccessible::Role role = iface->role();
    const bool hasName = !nameOfInterface(iface).isEmpty();
    if (hasName)
        out.named.insert(iface->object());
    if (isControl(iface)) {
        ++out.controlCount;
        out.controls.insert(iface->object());
        // The text field of an editable combo box goes by the box's name.
        QAccessibleInterface *box = role == QAccessible::EditableText ? iface->parent() : nullptr;
        const bool namedBox = box && box->role() == QAccessible::ComboBox && !nameOfInterface(box).isEmpty();
        if (!hasName && !namedBox)
            out.faults << QStringLiteral("no name: ") + describe(iface);
        if (role != QAccessible::EditableText && role != QAccessible::ComboBox) {
            QStringList actions
                = iface->actionInterface() ? iface->actionInterface()->actionNames() : QStringList();
            actions.removeAll(QAccessibleActionInterface::setFocusAction());
            if (actions.isEmpty())
                out.faults << QStringLiteral("no action: ") + describe(iface);
        }
        const bool choice = role == QAccessible::CheckBox || role == QAccessible::RadioButton
            || role == QAccessible::PageTab
            || (iface->object() && iface->object()->property("checkable").toBool());
        if (choice && !state.checkable && !state.selectable)
            out.faults << QStringLiteral("no checked state: ") + describe(iface);
    }
    const bool popupList
        = role == QAccessible::List && iface->object() && iface->object()->inherits("QQuickPopupItem");
    if ((role == QAccessible::Dialog || popupList) && !hasName)
        out.faults << QStringLiteral("dialog without a name: ") + describe(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), out, depth + 1);
}

// Whether the item is drawn: shown, not see-through, with a size.
bool drawn(const QQuickItem *item)
{
    if (!item->isVisible() || item->width() < 1 || item->height() < 1)
        return false;
    for (const QQuickItem *above = item; above; above = above->parentItem())
        if (qFuzzyIsNull(above->opacity()))
            return false;
    return true;
}

bool takesTaps(const QQuickItem *item)
{
    if (item->inherits("QQuickAbstractButton"))
        return item->isEnabled();
    if (item->inherits("QQuickMouseArea"))
        return item->isEnabled() && item->acceptedMouseButtons() != Qt::NoButton;
    const QObjectList children = item->children();
    return std::any_of(children.cbegin(), children.cend(), [](const QObject *child) {
        return child->inherits("QQuickTapHandler") && child->property("enabled").toBool()
            && (child->property("acceptedButtons").toInt() & Qt::LeftButton);
    });
}

// The faults of what is drawn below `root` against the walk of its tree: a text that the tree
// does not hold, a control that takes taps outside every control (or named item) of the tree.
QStringList drawnFaults(QQuickItem *root, const Walk &walked)
{
    QStringList faults;
    for (QQuickItem *item : test::itemTree(root)) {
        if (!drawn(item))
            continue;
        if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit")) {
            const QString text = spoken(item->property("text").toString());
            const bool held = text.isEmpty()
                || std::any_of(walked.texts.cbegin(), walked.texts.cend(), [&](const QString &in) {
                       return in.contains(text);
                   });
            if (!held)
                faults << QStringLiteral("text not in the tree: \"%1\" (%2)").arg(text, nameOf(item));
        } else if (takesTaps(item)) {
            bool inControl = false;
            for (const QQuickItem *above = item; above && !inControl; above = above->parentItem())
                inControl = walked.controls.contains(above) || walked.named.contains(above);
            if (!inControl)
                faults << QStringLiteral("takes taps, not in the tree: %1 (%2)")
                              .arg(QString::fromLatin1(item->metaObject()->className()), nameOf(item));
        }
    }
    return faults;
}

// The faults of the tree from `iface` and of what is drawn below `root`.
QStringList faultsOf(QAccessibleInterface *iface, QQuickItem *root, int *controls = nullptr)
{
    Walk walked;
    walk(iface, walked);
    if (controls)
        *controls = walked.controlCount;
    QStringList faults = walked.faults + drawnFaults(root, walked);
    faults.removeDuplicates();
    return faults;
}

} // namespace

class AccessibilityWalkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::loadWebEngineModule();
        // Qt's bridge to the AT-SPI bus of the session: live from the start, as under a screen
        // reader, so that every control is made with its accessible properties. It turns on once
        // the bus has answered.
        QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(),
            "no accessibility bridge: run under tests/support/atspi-session.sh", 10000);
        QVERIFY(m_window.startSignedOut());
    }

    void cleanup()
    {
        if (m_popup)
            QMetaObject::invokeMethod(m_popup, "close");
        QTRY_VERIFY(!m_popup || !m_popup->property("visible").toBool());
        m_window.closePopups();
    }

    // The check itself: each fault of a small view is found and named.
    void walkFindsTheFault_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("fault");
        QTest::newRow("nameless button") << "Button { objectName: \"b\"; icon.name: \"x\" }"
                                         << "no name: Button \"\" (b)";
        QTest::newRow("delegate without action") << "ItemDelegate { objectName: \"d\"; text: \"Orders\" }"
                                                 << "no action: ListItem \"Orders\" (d)";
        QTest::newRow("tab without state")
            << "TabButton { objectName: \"t\"; text: \"Hours\"; checkable: false;"
               " Accessible.onPressAction: {} }"
            << "no checked state: PageTab \"Hours\" (t)";
        QTest::newRow("silent tap area") << "MouseArea { objectName: \"m\"; width: 20; height: 20 }"
                                         << "takes taps, not in the tree: QQuickMouseArea (m)";
        QTest::newRow("plain text") << "Text { objectName: \"t\"; text: \"LO-1\" }"
                                    << "text not in the tree: \"LO-1\" (t)";
        QTest::newRow("nameless popup") << "Popup { objectName: \"p\"; visible: true; width: 20; height: 20 }"
                                        << "dialog without a name: Dialog \"\" (p)";
    }
    void walkFindsTheFault()
    {
        QFETCH(QString, items);
        QFETCH(QString, fault);
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(("import QtQuick\nimport QtQuick.Controls\nWindow { width: 200; height: 200;"
                           " visible: true\nColumn { anchors.fill: parent\n"
                              + items + "\nLabel { text: \"read\" } } }")
                              .toUtf8(),
            QUrl());
        std::unique_ptr<QObject> made(component.create());
        auto *window = qobject_cast<QQuickWindow *>(made.get());
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QStringList faults
            = faultsOf(QAccessible::queryAccessibleInterface(window), window->contentItem());
        QVERIFY2(faults.contains(fault), qPrintable(faults.join(u'\n')));
        QCOMPARE(faults.size(), 1);
    }

    void signedOutPage_data() { test::addPageRows({"/login LoginScreen usernameInput"}, {m_wide, m_small}); }
    void signedOutPage() { walkPage(); }

    void signIn() { QVERIFY(m_window.signInThroughLoginPage()); }

    void shellPage_data() { test::addPageRows(test::shellPageRows(), {m_wide, m_small}); }
    void shellPage() { walkPage(); }

    // The main sheets and dialogs, opened as a user opens them: the location, the items clicked in
    // turn, and the popup or an item in it.
    void popup_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("popup");
        const QString lab = QStringLiteral("/labs/") + test::DemoBackend::account().labId;
        const auto row
            = [](const char *name, const QString &location, const QStringList &clicks, const char *popup) {
                  QTest::newRow(name) << location << clicks << QString::fromLatin1(popup);
              };
        row("order filter", lab + "/orders", {"ordersFilterButton"}, "filterSidePanel");
        row("order filter, second tab", lab + "/orders", {"ordersFilterButton", "orderFilterTab1"},
            "filterSidePanel");
        row("lab filter", "/labs", {"labFilterButton"}, "filterSidePanel");
        row("test filter", lab + "/tests", {"labTestFilterButton"}, "filterSidePanel");
        row("user filter", lab + "/users", {"userFilterButton"}, "filterSidePanel");
        row("profile menu", lab + "/orders", {"profileMenu"}, "profileMenuPopup");
        row("sign out", lab + "/orders", {"profileMenu", "menuEntry:logout"}, "signOutDialog");
        row("change password", lab + "/orders", {"profileMenu", "menuEntry:changePassword"},
            "changePasswordDialog");
        row("order remarks", lab + "/orders/LO-240301-0042", {"eventChip:REJECT_SAMPLE"},
            "orderRemarksDialog");
        row("lab test form", lab + "/tests", {"labTestAdd"}, "labTestForm");
        row("user form", lab + "/users", {"addUser"}, "userFormDialog");
        row("settings dialog", lab + "/settings", {"settingsCard:Holidays"}, "settingsDialog");
        row("availability", lab, {"availabilitySettings"}, "availabilityUpdateDialog");
        row("settlement payment", lab + "/settlements/stl_027", {"enterPaymentDetails"}, "paymentDialog");
        const QString order = lab + "/orders/LO-240301-0038";
        const QStringList tools{"toolsToggle"};
        row("collect payment", lab + "/orders/LO-240301-0042", {"eventChip:COLLECT_PAYMENT"},
            "CollectPaymentBottomSheet");
        row("internal note", order, tools + QStringList{"toolChip:ADD_INTERNAL_NOTE"},
            "InternalNoteBottomSheet");
        row("raise dispute", order, tools + QStringList{"toolChip:RAISE_DISPUTE"}, "RaiseDisputeBottomSheet");
        row("financial summary", order, tools + QStringList{"toolChip:VIEW_FINANCIAL_SUMMARY"},
            "FinancialSummaryBottomSheet");
        row("commission details", order, tools + QStringList{"toolChip:VIEW_COMMISSION_DETAILS"},
            "CommissionDetailsBottomSheet");
        row("instructions", order, tools + QStringList{"toolChip:VIEW_SPECIAL_INSTRUCTIONS"},
            "InstructionsBottomSheet");
        row("service level", order, tools + QStringList{"toolChip:VIEW_SLA_STATUS"}, "SlaStatusBottomSheet");
        row("notification events", lab + "/settings",
            {"settingsCard:Order Notifications", "notificationEvent"}, "notificationEventList");
        for (const char *panel : {"Appointment Slots", "Distance Fees", "Cart Value Fees", "Departments",
                 "Payout Config", "Order Configuration", "Panel Doctors"})
            row(panel, lab + "/settings", {QStringLiteral("settingsCard:") + panel}, "settingsDialog");
    }
    void popup()
    {
        QFETCH(QString, location);
        QFETCH(QStringList, clicks);
        QFETCH(QString, popup);
        QVERIFY(m_window.useLook(m_wide));
        QVERIFY(m_window.goAnew(location));
        for (const QString &name : clicks)
            QVERIFY(m_window.click(m_window.ready(m_window.item(name, nullptr, 15000))));
        QQuickItem *item = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            item = openPopup(popup);
            return item != nullptr;
        }));
        QVERIFY(m_window.ready(item));
        check(QAccessible::queryAccessibleInterface(item), item);
    }

private:
    // The item of the open popup named `name`, or of the one that holds the item named so; null
    // while there is none.
    QQuickItem *openPopup(const QString &name)
    {
        QObject *popup = test::popupNamed(m_window.root(), name);
        if (popup && popup->isQuickItemType())
            popup = nullptr;
        if (!popup)
            if (QQuickItem *inside = test::visibleItem(m_window.root(), name))
                for (QQuickItem *above = inside; above && !popup; above = above->parentItem())
                    if (above->inherits("QQuickPopupItem"))
                        popup = above->parent();
        m_popup = popup;
        return test::popupOpened(popup) ? test::popupItem(popup) : nullptr;
    }

    void walkPage()
    {
        QVERIFY(m_window.goAnewToPageOfRow());
        check(QAccessible::queryAccessibleInterface(&m_window.view()), m_window.root());
    }

    void check(QAccessibleInterface *iface, QQuickItem *root)
    {
        QVERIFY(iface);
        int controls = 0;
        QStringList faults = faultsOf(iface, root, &controls);
        for (const QString &fault : faults)
            qInfo().noquote() << fault;
        QVERIFY2(faults.isEmpty(),
            qPrintable(QStringLiteral("%1 faults of %2 controls").arg(faults.size()).arg(controls)));
    }

    QPointer<QObject> m_popup;
    const test::Look m_wide{QStringLiteral("wide"), QSize(1280, 800)};
    const test::Look m_small{QStringLiteral("960x540"), QSize(960, 540)};
    test::WindowDriver m_window{
        QSize(1280, 800), test::demoMaps(QStringLiteral("TRACKER_MAP_ID=demo-tracker-map"))};
};

HALVO_WEB_VIEW_TEST_MAIN(AccessibilityWalkTest)
#include "test_a11ywalk.moc"
