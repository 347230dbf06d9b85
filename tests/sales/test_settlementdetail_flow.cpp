// One settlement end to end in the real window, offscreen, against the demo world: sign in, open
// the settlements, open the pending settlement the lab owes, record its payment and see the
// success message with the payment button gone; then open the invoice of a completed settlement
// in the file viewer.
#include "sales/labsettlementdashboardscreenstate.h"

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class SettlementDetailFlowTest : public QObject {
    Q_OBJECT

    test::WindowDriver m_window;
    const QString m_settlements = QStringLiteral("/labs/lab_3f9a/settlements");

    QQuickItem *root() { return m_window.root(); }
    int posts(const char *part)
    {
        int n = 0;
        for (const test::RecordedRequest &r : m_window.demo().server().requests())
            n += r.method == "POST" && r.path.contains(QLatin1String(part));
        return n;
    }

    // The overview's state, and the value of its tile named `label` once it is not refreshing.
    LabSettlementDashboardScreenState *overview()
    {
        QQuickItem *screen = m_window.item("LabSettlementDashboardScreen");
        return screen ? screen->findChild<LabSettlementDashboardScreenState *>() : nullptr;
    }
    int settledTile(LabSettlementDashboardScreenState &state, const QString &label)
    {
        if (state.refreshing())
            return -1;
        for (const SettlementStatTile &tile : state.statTiles())
            if (tile.label == label)
                return tile.value.toInt();
        return -1;
    }

    static QString number(const char *settlement)
    {
        return QString::fromStdString(test::DemoBackend::runSettlement(QString::fromLatin1(settlement))
                                          .at("settlementReferenceNo")
                                          .get<std::string>());
    }

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void init()
    {
        QVERIFY(m_window.go(m_settlements));
        QVERIFY(m_window.item("settlementContent"));
    }

    void cleanup() { m_window.closePopups(); }

    void recordsThePaymentOfAPendingSettlement()
    {
        QPointer<LabSettlementDashboardScreenState> state = overview();
        QVERIFY(state);
        const int processing = settledTile(*state, QStringLiteral("Processing"));
        QVERIFY(processing >= 0);
        QVERIFY(m_window.click("recentRow:stl_027"));
        QTRY_COMPARE(Router::instance()->currentLocation(), m_settlements + QStringLiteral("/stl_027"));
        QQuickItem *page = m_window.item("LabSettlementDetailScreen");
        QVERIFY(page);
        QVERIFY(m_window.item("settlementDetailContent", page));
        // Numbered in the year the run dates it.
        QCOMPARE(m_window.text("detailTitle", page), number("stl_027"));
        QVERIFY(test::visibleItem(page, "payViaLink"));

        QVERIFY(m_window.click("enterPaymentDetails", page));
        QVERIFY(m_window.popup("paymentDialog"));
        QQuickItem *input = m_window.item("transactionInput");
        QVERIFY(input);
        // Too short: the field says so and nothing is sent.
        QVERIFY(m_window.type(input, QStringLiteral("ab")));
        QVERIFY(m_window.click("paymentSubmit"));
        QTRY_COMPARE(m_window.text("transactionError"),
            QStringLiteral("Transaction ID must be at least 3 characters"));
        QCOMPARE(posts("/process-payment"), 0);
        QVERIFY(m_window.type(input, QStringLiteral("c-UTR4471")));
        QVERIFY(m_window.click("paymentSubmit"));
        QTRY_COMPARE_WITH_TIMEOUT(
            m_window.toastText(), QStringLiteral("Payment updated successfully"), 10000);
        QCOMPARE(posts("/process-payment"), 1);
        QTRY_VERIFY(!test::visibleItem(root(), "transactionInput"));
        QTRY_VERIFY(!test::visibleItem(page, "enterPaymentDetails"));
        QCOMPARE(m_window.text("statusLabel", page), QStringLiteral("Processing"));

        // The detail lies on the overview, which counts the payment once it has refreshed.
        QVERIFY(Router::instance()->pop());
        QTRY_COMPARE(Router::instance()->currentLocation(), m_settlements);
        QVERIFY(state);
        QTRY_COMPARE_WITH_TIMEOUT(settledTile(*state, QStringLiteral("Processing")), processing + 1, 10000);
    }

    void opensTheInvoiceOfACompletedSettlement()
    {
        QVERIFY(m_window.click("viewAll"));
        QVERIFY(m_window.item("LabSettlementListScreen"));
        QVERIFY(m_window.click("statusChip:Completed"));
        QVERIFY(m_window.click("settlementRow:stl_012"));
        QTRY_COMPARE(Router::instance()->currentLocation(), m_settlements + QStringLiteral("/stl_012"));
        QQuickItem *page = m_window.item("LabSettlementDetailScreen");
        QVERIFY(page);
        QVERIFY(m_window.item("settlementDetailContent", page));
        // The platform pays: nothing to record.
        QVERIFY(!test::visibleItem(page, "paymentSection"));
        QVERIFY(m_window.click("openDocument:Invoice", page));
        QQuickItem *viewer = m_window.item("FileViewer");
        QVERIFY(viewer);
        QVERIFY(m_window.item("fileViewerPage:0", viewer));
        QCOMPARE(m_window.text("fileViewerTitle", viewer), QStringLiteral("Invoice - ") + number("stl_012"));
        QVERIFY(m_window.click("fileViewerBack", viewer));
        QTRY_VERIFY(!test::visibleItem(root(), "FileViewer"));
        QTRY_VERIFY(test::visibleItem(root(), "LabSettlementDetailScreen"));
    }
};

HALVO_VIEW_TEST_MAIN(SettlementDetailFlowTest)
#include "test_settlementdetail_flow.moc"
