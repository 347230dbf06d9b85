// The shell's dialogs and sheets by the keyboard, in the real window against the demo world:
// opened by Enter on a control or by a click on it (an entry of the menu of a button), a popup
// gives the focus to its first field, where what is typed next goes; Escape or its close button
// closes it and the control that opened it (the menu's button) has the focus again. Enter on
// "Confirm Logout" signs out.

#include "shell/routing/router.h"

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

namespace {

using test::nameOf;

bool isField(const QQuickItem *item)
{
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

} // namespace

class PopupKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void cleanup() { m_window.closePopups(); }

    void openAndCloseByKeys_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("ready");
        QTest::addColumn<QStringList>("openers");
        // Whether the openers are clicked (the keyboard takes over in the popup).
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<QString>("popup");
        QTest::addColumn<bool>("hasField");
        // The button of the popup that closes it, pressed by Enter; none: Escape.
        QTest::addColumn<QString>("closer");
        const QString orders = labPath(QStringLiteral("orders"));
        const QString order = orders + QStringLiteral("/LO-240301-0007");
        const QStringList menu{"profileMenu", "menuEntry:checkForUpdates"};
        const auto add
            = [](const char *name, const QString &location, const char *ready, const QStringList &openers,
                  const char *popup, bool hasField, const QString &closer) {
                  for (const bool clicked : {false, true})
                      QTest::addRow("%s, %s%s%s", name, clicked ? "clicked" : "by keys",
                          closer.isEmpty() ? "" : ", ", qPrintable(closer))
                          << location << QString::fromLatin1(ready) << openers << clicked
                          << QString::fromLatin1(popup) << hasField << closer;
              };
        add("change password", orders, "labOrderCard", {"profileMenu", "menuEntry:changePassword"},
            "changePasswordDialog", true, {});
        add("update checker", orders, "labOrderCard", menu, "formSheet", false, {});
        add("update checker", orders, "labOrderCard", menu, "formSheet", false, "updateClose");
        add("edit mapping", labPath(QStringLiteral("tests")), "labTestEdit", {"labTestEdit"}, "labTestForm",
            true, {});
        add("slot sheet", order, "appointmentReschedule", {"appointmentReschedule"}, "formDialog", false, {});
        add("slot sheet", order, "appointmentReschedule", {"appointmentReschedule"}, "formDialog", false,
            "slotPickerClose");
        add("filter panel", orders, "labOrderCard", {"ordersFilterButton"}, "filterSidePanel", false, {});
    }

    void openAndCloseByKeys()
    {
        QFETCH(QString, location);
        QFETCH(QString, ready);
        QFETCH(QStringList, openers);
        QFETCH(bool, clicked);
        QFETCH(QString, popup);
        QFETCH(bool, hasField);
        QFETCH(QString, closer);
        QVERIFY(m_window.goAnew(location));
        QVERIFY(m_window.ready(m_window.item(ready, nullptr, 15000)));
        QQuickItem *opener = nullptr;
        for (const QString &name : openers) {
            QQuickItem *control = clicked ? m_window.item(name) : m_window.tabTo(name);
            QVERIFY(control);
            if (!opener)
                opener = control;
            if (clicked)
                QVERIFY(m_window.click(control));
            else
                m_window.key(Qt::Key_Return);
        }
        const QString openerName = nameOf(opener);
        QObject *opened = m_window.popup(popup);
        QVERIFY(opened);
        QQuickItem *item = test::popupItem(opened);
        if (hasField) {
            QTRY_VERIFY2(isField(m_window.view().activeFocusItem())
                    && item->isAncestorOf(m_window.view().activeFocusItem()),
                qPrintable(nameOf(m_window.view().activeFocusItem())));
            QQuickItem *field = m_window.view().activeFocusItem();
            const QString before = field->property("text").toString();
            m_window.key(Qt::Key_X);
            QCOMPARE(field->property("text").toString(), before + u'x');
        }
        if (!closer.isEmpty())
            QVERIFY(m_window.tabTo(closer));
        m_window.key(closer.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
        QVERIFY(m_window.popupClosed(popup));
        QTRY_COMPARE(nameOf(m_window.view().activeFocusItem()), openerName);
    }

    // Enter on the confirmation presses its default button: the user is signed out. Last: it
    // ends the session.
    void enterSignsOut()
    {
        QVERIFY(m_window.goAnew(labPath(QStringLiteral("orders"))));
        QVERIFY(m_window.ready(m_window.item(QStringLiteral("labOrderCard"), nullptr, 15000)));
        QVERIFY(m_window.tabTo(QStringLiteral("profileMenu")));
        m_window.key(Qt::Key_Return);
        QVERIFY(m_window.tabTo(QStringLiteral("menuEntry:logout")));
        m_window.key(Qt::Key_Return);
        QVERIFY(m_window.popup(QStringLiteral("signOutDialog")));
        m_window.key(Qt::Key_Return);
        QVERIFY(m_window.popupClosed(QStringLiteral("signOutDialog")));
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(), QStringLiteral("/login"), 10000);
    }

private:
    static QString labPath(const QString &page)
    {
        return QStringLiteral("/labs/%1/%2").arg(test::DemoBackend::account().labId, page);
    }

    test::WindowDriver m_window;
};

QTEST_MAIN(PopupKeysTest)
#include "test_popupkeys_flow.moc"
