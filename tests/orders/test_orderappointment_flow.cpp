// The appointment card in the real window against the demo world: open a demo order, Reschedule,
// pick a date and a slot in the picker, confirm with a reason and see the pending notice of the
// order the server returns; then send the patient a reminder.

#include "orders/sheets/slotwidgetstate.h"

#include "orderpagedriver.h"
#include "windowdriver.h"

#include <QDate>
#include <QPointer>
#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Drives one demo order through a reschedule and a reminder, checking both what the window shows
// and what the demo server recorded. Each case starts by opening the order again in the same
// window. The reschedule passes through three popups in a fixed order, slot picker, confirmation
// and remarks, and the helpers at the end read the latest matching request or the current toast,
// so they can be polled while the window catches up.
class OrderAppointmentFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    // Every case on the page of a demo order without an appointment.
    void init() { test::openOrder(m_window.view(), "LO-240301-0007"); }

    void cleanup() { m_window.closePopups(); }

    void openAnOrderWithoutAppointment()
    {
        // Stands before the first step so that the whole case is covered; the order was already
        // opened in init, outside this capture.
        test::MessageCapture capture;
        QVERIFY(m_window.item("OrderAppointmentCard"));
        QCOMPARE(rowValue("appointmentDate"), QStringLiteral("Not scheduled"));
        QVERIFY(!test::visibleItem(m_window.root(), "appointmentTime"));
        QVERIFY(!test::visibleItem(m_window.root(), "appointmentPending"));
        QVERIFY(test::visibleItem(m_window.root(), "appointmentRemind"));
        const QStringList warnings = test::unexpectedWarnings(capture);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void requestAReschedule()
    {
        test::MessageCapture capture;
        QVERIFY(m_window.click("appointmentReschedule"));
        // The sheet may be destroyed while the test still holds it. QPointer then turns null,
        // which the later wait for its closing relies on.
        QPointer<QObject> sheet = m_window.popup("formDialog");
        QVERIFY(sheet);
        QQuickItem *picker = test::popupItem(sheet);
        QVERIFY(picker);
        // Computed once and reused for the date clicked, the slots query and the posted metadata,
        // so all three are compared with the same text.
        const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
        QVERIFY(m_window.click(QStringLiteral("slotDate:") + tomorrow, picker));
        QTRY_VERIFY(lastSlotDate() == tomorrow);
        // The picker's state belongs to the popup or to its content.
        SlotWidgetState *pickerState = sheet->findChild<SlotWidgetState *>();
        if (!pickerState)
            pickerState = picker->findChild<SlotWidgetState *>();
        QVERIFY(pickerState);
        // A slots request having been sent does not mean its answer is on show, so the slot cell
        // is clicked only after the state reports the chosen date and the list area.
        QTRY_VERIFY(pickerState->selectedDateText() == tomorrow
            && pickerState->slotArea() == SlotWidgetState::SlotArea::List);
        QVERIFY(m_window.click("slotCell:slot_3f9a_0700", picker));

        QObject *confirm = m_window.popup("confirmDialog");
        QVERIFY(confirm);
        QCOMPARE(confirm->property("title").toString(), QStringLiteral("Confirm Reschedule"));
        // Emits clicked by name instead of moving a mouse. invokeMethod returns false if the
        // object has no such method, which fails the case.
        QVERIFY(QMetaObject::invokeMethod(confirm->findChild<QObject *>("confirmConfirm"), "clicked"));

        QObject *remarks = m_window.popup("orderRemarksDialog");
        QVERIFY(remarks);
        // Either outcome counts as closed: the sheet is gone, or it still exists but is no longer
        // open. The null test comes first so that a destroyed sheet is not passed on.
        QTRY_VERIFY(!sheet || !test::popupOpened(sheet));
        QQuickItem *field = test::findItem(test::popupItem(remarks), QStringLiteral("orderRemarksField"));
        QVERIFY(field);
        QCOMPARE(
            field->property("placeholderText").toString(), QStringLiteral("Reason for reschedule\u2026"));
        QTRY_VERIFY(field->hasActiveFocus());
        // The spaces at both ends are deliberate: the posted remarks are expected without them.
        QVERIFY(m_window.type(field, QStringLiteral(" Phlebotomist on leave ")));
        QVERIFY(QMetaObject::invokeMethod(remarks->findChild<QObject *>("orderRemarksConfirm"), "clicked"));

        QVERIFY(m_window.item("appointmentPending"));
        // Read after the pending notice is found, since that notice comes from the order the
        // server returns and the POST is recorded by then.
        const test::RecordedRequest post = lastPost();
        QVERIFY(post.path.endsWith("/transition"));
        QCOMPARE(post.json().value("remarks", std::string()), "Phlebotomist on leave");
        QCOMPARE(post.json().at("metadata").value("requestedDate", std::string()), tomorrow.toStdString());
        QCOMPARE(post.json().at("metadata").value("requestedSlotId", std::string()), "slot_3f9a_0700");
        QVERIFY(test::visibleItem(m_window.root(), "appointmentReasonBadge"));
        QTRY_COMPARE_WITH_TIMEOUT(
            toast(), QStringLiteral("Reschedule requested; the patient will confirm the new slot"), 10000);
        const QStringList warnings = test::unexpectedWarnings(capture);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void remindThePatient()
    {
        QVERIFY(m_window.click("appointmentRemind"));
        // Polls until the reminder's text is the current message, so another toast still showing
        // at first does no harm.
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Reminder sent to patient"), 15000);
    }

private:
    QString rowValue(const char *name)
    {
        QQuickItem *row = m_window.item(QString::fromLatin1(name));
        // A missing row gives an empty string, so the caller's comparison fails without a null
        // pointer being used.
        return row ? row->property("value").toString() : QString();
    }
    QString lastSlotDate()
    {
        const QList<test::RecordedRequest> requests = m_window.demo().server().requests();
        // Walks from the newest request back, because earlier slot queries may carry other dates.
        // With no match the result is empty and the caller's QTRY_VERIFY keeps waiting.
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == "GET" && it->path.contains("/lab-order/slots/"))
                return it->query.queryItemValue(QStringLiteral("date"));
        return {};
    }
    test::RecordedRequest lastPost()
    {
        const QList<test::RecordedRequest> requests = m_window.demo().server().requests();
        // Takes the newest POST whatever its path, so the caller checks the path before it reads
        // the body.
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == "POST")
                return *it;
        return {};
    }
    QString toast() { return WidgetPresenterState::forWindow(&m_window.view())->toast().message; }

    test::WindowDriver m_window{QSize(1000, 700)};
};

HALVO_VIEW_TEST_MAIN(OrderAppointmentFlowTest)
#include "test_orderappointment_flow.moc"
