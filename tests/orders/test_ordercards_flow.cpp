// The order page's header, money card, reports card and dispute sheet in the real window against
// the demo world: open a demo order, read its header, collect its balance and see the chips
// follow, generate a receipt, open the commission details from the money card, view a partial
// report and close the viewer, then raise a dispute from another order's tool.

#include "orders/singleorderscreenstate.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "orderpagedriver.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderCardsFlowTest : public QObject {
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
        openOrder("LO-240301-0042");
    }

    void readsTheHeader()
    {
        QQuickItem *header = test::waitForItem(root(), "OrderHeaderWidget");
        QVERIFY(header);
        QCOMPARE(text(header, "orderTitle"), QStringLiteral("Order #LO-240301-0042"));
        QCOMPARE(pill(header, "statusPill"), QStringLiteral("Sample collected"));
        QCOMPARE(pill(header, "headerChip:channel"), QStringLiteral("Consumer"));
        QCOMPARE(pill(header, "headerChip:checkoutSource"), QStringLiteral("Consumer App"));
        QCOMPARE(pill(header, "headerChip:partnerType"), QStringLiteral("Agent"));
        QCOMPARE(text(header, "headerPrescriber"), QStringLiteral("Prescribed by: Dr. Anil Rao"));
    }

    void collectsTheBalance()
    {
        QQuickItem *card = test::waitForItem(root(), "OrderPaymentBreakdownCard");
        QVERIFY(card);
        QCOMPARE(chipAmount(card, "balanceChip"), QStringLiteral("₹991.00"));
        QCOMPARE(text(card, "collectText"), QStringLiteral("Collect  ₹991"));
        clickItem(test::visibleItem(card, "collectPayment"));
        QObject *dialog = nullptr;
        QTRY_VERIFY(test::popupOpened(dialog = test::popupNamed(root(), "confirmDialog")));
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Confirm Payment"));
        QCOMPARE(dialog->property("message").toString(), QStringLiteral("Mark ₹991 as received?"));
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("confirmConfirm"), "clicked"));
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Payment collected"), 10000);
        QCOMPARE(QString::fromStdString(lastPost().json().dump()),
            QStringLiteral(
                R"({"event":"PAYMENT_COLLECTED_AT_COUNTER","labId":"lab_3f9a","orderId":"LO-240301-0042"})"));
        card = test::waitForItem(root(), "OrderPaymentBreakdownCard");
        QTRY_COMPARE(chipAmount(card, "balanceChip"), QStringLiteral("₹0.00"));
        QCOMPARE(chipAmount(card, "paidChip"), QStringLiteral("₹1491.00"));
        QTRY_VERIFY(!test::visibleItem(card, "collectPayment"));
    }

    void generatesAReceipt()
    {
        const int posts = postCount();
        clickItem(test::visibleItem(
            test::waitForItem(root(), "OrderPaymentBreakdownCard"), "paymentShortcut:receipt"));
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Receipt generated"), 10000);
        QCOMPARE(postCount(), posts + 1);
        QVERIFY(lastPost().path.endsWith(QLatin1String("/LAB_ORDER/LO-240301-0042")));
    }

    void opensTheCommissionDetails()
    {
        clickItem(test::visibleItem(
            test::waitForItem(root(), "OrderPaymentBreakdownCard"), "paymentShortcut:commission"));
        QQuickItem *sheet = test::waitForItem(root(), "CommissionDetailsBottomSheet");
        QVERIFY(sheet);
        clickItem(test::visibleItem(sheet, "sheetClose"));
        QTRY_VERIFY(!test::visibleItem(root(), "CommissionDetailsBottomSheet"));
    }

    void viewsAPartialReport()
    {
        const QString name = QStringLiteral("Complete_Blood_Count_CBC_partial_%1.pdf")
                                 .arg(test::reportDay(m_view, QStringLiteral("rep_01")));
        QQuickItem *row
            = test::waitForItem(test::waitForItem(root(), "LabOrderReportsCard"), "reportRow:rep_01");
        QVERIFY(row);
        QVERIFY(test::visibleItem(row, "reportPartial"));
        clickItem(test::visibleItem(row, "reportView"));
        QQuickItem *viewer = test::waitForItem(root(), "FileViewer", 10000);
        QVERIFY(viewer);
        QCOMPARE(text(viewer, "fileViewerTitle"), name);
        clickItem(test::visibleItem(viewer, "fileViewerBack"));
        QTRY_VERIFY(!test::visibleItem(root(), "FileViewer"));
        QVERIFY(test::waitForItem(root(), "LabOrderReportsCard"));
    }

    void raisesADispute()
    {
        openOrder("LO-240301-0038");
        const QString name = QStringLiteral("toolChip:RAISE_DISPUTE");
        if (!test::visibleItem(root(), name))
            clickItem(test::waitForItem(root(), "toolsToggle"));
        clickItem(test::waitForItem(root(), name));
        QQuickItem *sheet = test::waitForItem(root(), "RaiseDisputeBottomSheet");
        QVERIFY(sheet);
        QVERIFY(
            test::typeInto(m_view, test::visibleItem(sheet, "disputeSubjectInput"), QStringLiteral("Kit")));
        QVERIFY(test::typeInto(
            m_view, test::visibleItem(sheet, "disputeDescriptionArea"), QStringLiteral("Not there")));
        const int posts = postCount();
        clickItem(test::visibleItem(sheet, "disputeSubmit"));
        QTRY_COMPARE(
            text(sheet, "disputeSubjectError"), QStringLiteral("Subject must be at least 5 characters"));
        QCOMPARE(text(sheet, "disputeDescriptionError"),
            QStringLiteral("Description must be at least 10 characters"));
        QCOMPARE(postCount(), posts);
        QVERIFY(test::typeInto(
            m_view, test::visibleItem(sheet, "disputeSubjectInput"), QStringLiteral("Kit missing")));
        QVERIFY(test::typeInto(m_view, test::visibleItem(sheet, "disputeDescriptionArea"),
            QStringLiteral("Not there at the door")));
        clickItem(test::visibleItem(sheet, "disputeSubmit"));
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(sheet, "disputeSubmitted"), 10000);
        QCOMPARE(lastPost().json().at("subject"), nlohmann::ordered_json("Kit missing"));
        QVERIFY(!text(sheet, "ticketId").isEmpty());
        clickItem(test::visibleItem(sheet, "disputeClose"));
        QTRY_VERIFY(!test::visibleItem(root(), "RaiseDisputeBottomSheet"));
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }
    static QString text(QQuickItem *in, const char *name)
    {
        QQuickItem *item = in ? test::findItem(in, QString::fromLatin1(name)) : nullptr;
        return item ? item->property("text").toString() : QString();
    }
    static QString pill(QQuickItem *in, const char *name)
    {
        QQuickItem *item = test::findItem(in, QString::fromLatin1(name));
        QQuickItem *label = item ? test::visibleItem(item, QStringLiteral("pillText")) : nullptr;
        return label ? label->property("text").toString() : QString();
    }
    static QString chipAmount(QQuickItem *in, const char *name)
    {
        QQuickItem *chip = in ? test::findItem(in, QString::fromLatin1(name)) : nullptr;
        return chip ? text(chip, "chipAmount") : QString();
    }
    QString toast() { return WidgetPresenterState::forWindow(&m_view)->toast().message; }
    void clickItem(QQuickItem *item)
    {
        QVERIFY(item);
        QTRY_VERIFY(item->isVisible() && item->isEnabled() && item->width() > 0 && item->height() > 0);
        test::clickItem(m_view, item);
    }
    void openOrder(const char *id)
    {
        Router::instance()->go(QStringLiteral("/labs"));
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders/") + QString::fromLatin1(id));
        QTRY_VERIFY_WITH_TIMEOUT(shownId() == QLatin1String(id), 10000);
        QVERIFY(test::waitForItem(root(), "orderContent", 10000));
    }
    QString shownId()
    {
        QQuickItem *page = test::findItem(root(), QStringLiteral("SingleOrderScreen"));
        QString id;
        if (page)
            for (auto *state : page->findChildren<SingleOrderScreenState *>())
                if (!state->order().isEmpty())
                    id = state->order().id();
        return id;
    }
    int postCount()
    {
        int count = 0;
        for (const test::RecordedRequest &request : m_demo.server().requests())
            count += request.method == "POST";
        return count;
    }
    test::RecordedRequest lastPost()
    {
        const QList<test::RecordedRequest> requests = m_demo.server().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == "POST")
                return *it;
        return {};
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

HALVO_VIEW_TEST_MAIN(OrderCardsFlowTest)
#include "test_ordercards_flow.moc"
