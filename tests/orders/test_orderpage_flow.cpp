// The order page in the real window against the demo world: sign in, open a demo order, run an
// event whose answer holds no order (the page loads it again), run one with remarks and see the
// header and actions follow the order it returns, and copy the patient's address.

#include "orderpagedriver.h"
#include "windowdriver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderPageFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
        QCOMPARE(Router::instance()->currentLocation(), m_orders);
        QVERIFY(m_window.item("facilitySection"));
    }

    // Every case on the demo order's page.
    void init()
    {
        test::openOrder(m_window.view(), "LO-240301-0042");
        QVERIFY(m_window.item("SingleOrderScreen"));
    }

    void cleanup() { m_window.closePopups(); }

    void openAnOrder()
    {
        test::MessageCapture capture;
        // The window's page is not wide: the bare id.
        QCOMPARE(text("orderTitle"), QStringLiteral("LO-240301-0042"));
        QCOMPARE(pill("statusPill"), QStringLiteral("Sample collected"));
        QVERIFY(test::visibleItem(m_window.root(), "eventChip:RECEIVE_SAMPLE"));
        QVERIFY(test::visibleItem(m_window.root(), "OrderTestsCard"));
        QVERIFY(test::visibleItem(m_window.root(), "OrderTimelineSection"));
        QCOMPARE(text("toggleText"), QStringLiteral("+20 more tools"));
        const QStringList warnings = test::unexpectedWarnings(capture);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    // The answer holds no order: the page loads it again. Then the sample is rejected with
    // remarks, and the header and actions follow the order the answer holds.
    void runEvents()
    {
        const int loads = gets();
        QVERIFY(m_window.click("eventChip:RECEIVE_SAMPLE"));
        QObject *dialog = m_window.popup("confirmDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Receive sample?"));
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("confirmConfirm"), "clicked"));
        QTRY_COMPARE(pill("statusPill"), QStringLiteral("Sample received"));
        QVERIFY(gets() > loads);
        QCOMPARE(toast(), QStringLiteral("Sample received"));
        QVERIFY(m_window.item("eventChip:START_PROCESSING"));

        QVERIFY(m_window.click("eventChip:REJECT_SAMPLE"));
        dialog = m_window.popup("orderRemarksDialog");
        QVERIFY(dialog);
        QQuickItem *field = test::findItem(test::popupItem(dialog), QStringLiteral("orderRemarksField"));
        QVERIFY(field);
        QCOMPARE(
            field->property("placeholderText").toString(), QStringLiteral("Why is the sample rejected?"));
        QTRY_VERIFY(field->hasActiveFocus());
        QVERIFY(m_window.type(field, QStringLiteral("  haemolysed ")));
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("orderRemarksConfirm"), "clicked"));
        QTRY_COMPARE(pill("statusPill"), QStringLiteral("Sample rejected"));
        QCOMPARE(lastPost().json().value("remarks", std::string()), "haemolysed");
        QVERIFY(m_window.item("eventChip:CANCEL"));
        QVERIFY(!test::visibleItem(m_window.root(), "eventChip:REJECT_SAMPLE"));
        // Toasts take their turns.
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Sample rejected"), 15000);
    }

    void copyTheAddress()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QVERIFY(m_window.click("toolChip:COPY_PATIENT_ADDRESS"));
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Address copied"), 15000);
        QVERIFY(QGuiApplication::clipboard()->text() != QStringLiteral("before"));
        QVERIFY(!QGuiApplication::clipboard()->text().isEmpty());
    }

private:
    QString text(const char *name)
    {
        QQuickItem *item = m_window.item(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    QString pill(const char *name)
    {
        QQuickItem *item = m_window.item(QString::fromLatin1(name));
        QQuickItem *label = item ? test::visibleItem(item, QStringLiteral("pillText")) : nullptr;
        return label ? label->property("text").toString() : QString();
    }
    int gets()
    {
        int count = 0;
        for (const test::RecordedRequest &request : m_window.demo().server().requests())
            count += request.method == "GET" && request.path.contains("/lab-order/get");
        return count;
    }
    QString toast() { return WidgetPresenterState::forWindow(&m_window.view())->toast().message; }
    test::RecordedRequest lastPost()
    {
        const QList<test::RecordedRequest> requests = m_window.demo().server().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == "POST")
                return *it;
        return {};
    }

    const QString m_orders = QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId);
    test::WindowDriver m_window{QSize(1000, 700)};
};

HALVO_VIEW_TEST_MAIN(OrderPageFlowTest)
#include "test_orderpage_flow.moc"
