// Pictures of the appointment card and of the slot picker against the demo world: the card wide
// and narrow, the picker as a dialog (wide) and as a bottom sheet (narrow), light and dark.

#include "orderpagedriver.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderAppointmentScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void cleanup() { m_window.closePopups(); }

    void pictures_data()
    {
        test::addLookRows({"card", "picker"}, test::lightAndDarkLooks(QSize(1280, 800), QSize(420, 800)));
    }
    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        QVERIFY(m_window.useLook(look));
        if (scene == u"card") {
            // The card with its badges.
            test::openOrder(m_window.view(), "LO-240301-0042");
            QQuickItem *card = m_window.item("OrderAppointmentCard");
            QVERIFY(card);
            m_window.scrollTo(card);
        } else {
            // The picker of an order that may be rescheduled.
            test::openOrder(m_window.view(), "LO-240301-0007");
            QQuickItem *chip = m_window.item("appointmentReschedule");
            QVERIFY(chip);
            m_window.scrollTo(chip);
            QVERIFY(m_window.click(chip));
            QObject *sheet = m_window.popup(look.size.width() > 600 ? "formDialog" : "formSheet");
            QVERIFY(sheet);
            QVERIFY(m_window.item("slotList", test::popupItem(sheet)));
        }
        QVERIFY(m_window.shoot("appointment_" + scene + "_" + look.name + ".png"));
        if (scene == u"picker") {
            QVERIFY(m_window.press("slotPickerClose"));
            QVERIFY(m_window.popupClosed(look.size.width() > 600 ? "formDialog" : "formSheet"));
        }
    }

private:
    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(OrderAppointmentScreenshotTest)
#include "test_orderappointment_screenshot.moc"
