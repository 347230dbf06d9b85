// The appointment card in the real window against the demo world: open a demo order, Reschedule,
// pick a date and a slot in the picker, confirm with a reason and see the pending notice of the
// order the server returns; then send the patient a reminder.

#include "orders/slotwidgetstate.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QDate>
#include <QPointer>
#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderAppointmentFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
    }

    void openAnOrderWithoutAppointment()
    {
        test::MessageCapture capture;
        Router::instance()->go(
            QStringLiteral("/labs/%1/orders/LO-240301-0007").arg(test::DemoBackend::account().labId));
        QVERIFY(test::waitForItem(root(), "orderContent", 10000));
        QVERIFY(test::waitForItem(root(), "OrderAppointmentCard"));
        QCOMPARE(rowValue("appointmentDate"), QStringLiteral("Not scheduled"));
        QVERIFY(!test::visibleItem(root(), "appointmentTime"));
        QVERIFY(!test::visibleItem(root(), "appointmentPending"));
        QVERIFY(test::visibleItem(root(), "appointmentRemind"));
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void requestAReschedule()
    {
        test::MessageCapture capture;
        clickItem(test::waitForItem(root(), "appointmentReschedule"));
        QPointer<QObject> sheet;
        QTRY_VERIFY(test::popupOpened(sheet = test::popupNamed(root(), "formDialog")));
        QQuickItem *picker = test::popupItem(sheet);
        QVERIFY(picker);
        const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
        QQuickItem *chip = nullptr;
        QTRY_VERIFY(chip = test::findItem(picker, QStringLiteral("slotDate:") + tomorrow));
        clickItem(chip);
        QTRY_VERIFY(lastSlotDate() == tomorrow);
        // The picker's state belongs to the popup or to its content.
        SlotWidgetState *pickerState = sheet->findChild<SlotWidgetState *>();
        if (!pickerState)
            pickerState = picker->findChild<SlotWidgetState *>();
        QVERIFY(pickerState);
        QTRY_VERIFY(pickerState->selectedDateText() == tomorrow
            && pickerState->slotArea() == SlotWidgetState::SlotArea::List);
        QQuickItem *cell = nullptr;
        QTRY_VERIFY(
            (cell = test::findItem(picker, QStringLiteral("slotCell:slot_3f9a_0700"))) && cell->isVisible());
        clickItem(cell);

        QObject *confirm = nullptr;
        QTRY_VERIFY(test::popupOpened(confirm = test::popupNamed(root(), "confirmDialog")));
        QCOMPARE(confirm->property("title").toString(), QStringLiteral("Confirm Reschedule"));
        QVERIFY(QMetaObject::invokeMethod(confirm->findChild<QObject *>("confirmConfirm"), "clicked"));

        QObject *remarks = nullptr;
        QTRY_VERIFY(test::popupOpened(remarks = test::popupNamed(root(), "orderRemarksDialog")));
        QTRY_VERIFY(!sheet || !test::popupOpened(sheet));
        QQuickItem *field = test::findItem(test::popupItem(remarks), QStringLiteral("orderRemarksField"));
        QVERIFY(field);
        QCOMPARE(
            field->property("placeholderText").toString(), QStringLiteral("Reason for reschedule\u2026"));
        QTRY_VERIFY(field->hasActiveFocus());
        QVERIFY(test::typeInto(m_view, field, QStringLiteral(" Phlebotomist on leave ")));
        QVERIFY(QMetaObject::invokeMethod(remarks->findChild<QObject *>("orderRemarksConfirm"), "clicked"));

        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(root(), "appointmentPending"), 10000);
        const test::RecordedRequest post = lastPost();
        QVERIFY(post.path.endsWith("/transition"));
        QCOMPARE(post.json().value("remarks", std::string()), "Phlebotomist on leave");
        QCOMPARE(post.json().at("metadata").value("requestedDate", std::string()), tomorrow.toStdString());
        QCOMPARE(post.json().at("metadata").value("requestedSlotId", std::string()), "slot_3f9a_0700");
        QVERIFY(test::visibleItem(root(), "appointmentReasonBadge"));
        QTRY_COMPARE_WITH_TIMEOUT(
            toast(), QStringLiteral("Reschedule requested; the patient will confirm the new slot"), 10000);
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void remindThePatient()
    {
        clickItem(test::waitForItem(root(), "appointmentRemind"));
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Reminder sent to patient"), 15000);
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }
    QString rowValue(const char *name)
    {
        QQuickItem *row = test::waitForItem(root(), QString::fromLatin1(name));
        return row ? row->property("value").toString() : QString();
    }
    void clickItem(QQuickItem *item)
    {
        QVERIFY(item);
        QTRY_VERIFY(item->isVisible() && item->isEnabled() && item->width() > 0 && item->height() > 0);
        test::clickItem(m_view, item);
    }
    QString lastSlotDate()
    {
        const QList<test::RecordedRequest> requests = m_demo.server().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == "GET" && it->path.contains("/lab-order/slots/"))
                return it->query.queryItemValue(QStringLiteral("date"));
        return {};
    }
    test::RecordedRequest lastPost()
    {
        const QList<test::RecordedRequest> requests = m_demo.server().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == "POST")
                return *it;
        return {};
    }
    QString toast() { return WidgetPresenterState::forWindow(&m_view)->toast().message; }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
    test::ViewWindow m_view;
};

HALVO_VIEW_TEST_MAIN(OrderAppointmentFlowTest)
#include "test_orderappointment_flow.moc"
