// One settlement end to end in the real window, offscreen, against the demo world: sign in, open
// the settlements, open the pending settlement the lab owes, record its payment and see the
// success message with the payment button gone; then open the invoice of a completed settlement
// in the file viewer.
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class SettlementDetailFlowTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session;
    test::DemoBackend m_demo;
    test::ViewWindow m_view{QSize(1280, 800)};

    QQuickItem *root() { return m_view.contentItem(); }
    QString toast() { return WidgetPresenterState::forWindow(&m_view)->toast().message; }

    void tap(QQuickItem *in, const QString &name)
    {
        QQuickItem *item = test::waitForItem(in, name, 10000);
        QVERIFY2(item, qPrintable(name + " is not shown"));
        QTRY_VERIFY(item->isVisible() && item->isEnabled());
        test::clickItem(m_view, item);
    }
    static QString text(QQuickItem *in, const char *name)
    {
        QQuickItem *item = test::findItem(in, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    int posts(const char *part)
    {
        int n = 0;
        for (const test::RecordedRequest &r : m_demo.server().requests())
            n += r.method == "POST" && r.path.contains(QLatin1String(part));
        return n;
    }

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/settlements"));
        QVERIFY(test::waitForItem(root(), "settlementContent", 10000));
    }

    void recordsThePaymentOfAPendingSettlement()
    {
        tap(root(), "recentRow:stl_027");
        QTRY_COMPARE(
            Router::instance()->currentLocation(), QStringLiteral("/labs/lab_3f9a/settlements/stl_027"));
        QQuickItem *page = test::waitForItem(root(), "LabSettlementDetailScreen", 10000);
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(page, "settlementDetailContent"), 10000);
        QCOMPARE(text(page, "detailTitle"), QStringLiteral("SET-2025-0127"));
        QVERIFY(test::visibleItem(page, "payViaLink"));

        tap(page, "enterPaymentDetails");
        QQuickItem *dialog = test::waitForItem(m_view.contentItem(), "paymentDialog");
        QTRY_VERIFY((dialog = test::visibleItem(root(), "transactionInput")));
        // Too short: the field says so and nothing is sent.
        QVERIFY(test::typeInto(m_view, dialog, QStringLiteral("ab")));
        tap(root(), "paymentSubmit");
        QTRY_COMPARE(
            text(root(), "transactionError"), QStringLiteral("Transaction ID must be at least 3 characters"));
        QCOMPARE(posts("/process-payment"), 0);
        QVERIFY(test::typeInto(m_view, dialog, QStringLiteral("c-UTR4471")));
        tap(root(), "paymentSubmit");
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Payment updated successfully"), 10000);
        QCOMPARE(posts("/process-payment"), 1);
        QTRY_VERIFY(!test::visibleItem(root(), "transactionInput"));
        QTRY_VERIFY(!test::visibleItem(page, "enterPaymentDetails"));
        QCOMPARE(text(page, "statusLabel"), QStringLiteral("Processing"));
    }

    void opensTheInvoiceOfACompletedSettlement()
    {
        QVERIFY(Router::instance()->pop());
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/lab_3f9a/settlements"));
        tap(root(), "viewAll");
        QVERIFY(test::waitForItem(root(), "LabSettlementListScreen", 10000));
        tap(root(), "statusChip:Completed");
        tap(root(), "settlementRow:stl_012");
        QTRY_COMPARE(
            Router::instance()->currentLocation(), QStringLiteral("/labs/lab_3f9a/settlements/stl_012"));
        QQuickItem *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = test::visibleItem(root(), "LabSettlementDetailScreen")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(page, "settlementDetailContent"), 10000);
        // The platform pays: nothing to record.
        QVERIFY(!test::visibleItem(page, "paymentSection"));
        tap(page, "openDocument:Invoice");
        QQuickItem *viewer = test::waitForItem(root(), "FileViewer", 10000);
        QVERIFY(viewer);
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(viewer, "fileViewerPage:0"), 10000);
        QCOMPARE(text(viewer, "fileViewerTitle"), QStringLiteral("Invoice - SET-2025-0112"));
        tap(viewer, "fileViewerBack");
        QTRY_VERIFY(!test::visibleItem(root(), "FileViewer"));
        QTRY_VERIFY(test::visibleItem(root(), "LabSettlementDetailScreen"));
    }
};

QTEST_MAIN(SettlementDetailFlowTest)
#include "test_settlementdetail_flow.moc"
