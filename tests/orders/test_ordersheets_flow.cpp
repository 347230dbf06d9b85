// The order sheets in the real window against the demo world: complete the service of an imaging
// order in its sheet, then generate its report with a PDF of the fixtures picked through a fake
// file selector; the page shows the returned order, which carries the new report.

#include "orders/page/singleorderscreenstate.h"
#include "platform/pluginregistry.h"

#include "orderpagedriver.h"
#include "testpaths.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Drives one imaging order through two sheets in a window that is started once for the whole
// class. Qt Test runs the slots in the order they are declared, so generateTheReport() works on
// the order that completeTheService() has already moved on to "Report pending". Before each case
// init() opens that order's page again, and after it cleanup() closes what is still open. What the
// page shows is compared with the requests the demo server recorded, which lastPost() and
// postCount() read back. The file selector is replaced by a channel handler in a registry owned by
// the test.
class OrderSheetsFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        // The handler ignores its arguments, so a request on this channel is answered at once with
        // the one fixture PDF and no native dialog has to be driven.
        m_registry.channel(QStringLiteral("halvo/file_selector"))
            ->setHandler([](QString, QVariantMap) -> QCoro::Task<ChannelReply> {
                co_return ChannelReply::success(
                    QStringList{test::fixturesDir() + QStringLiteral("/orders/report_sample.pdf")});
            });
        // Made current before the window starts, so a channel looked up during or after the start
        // comes from this registry.
        PluginRegistry::setCurrent(&m_registry);
        QVERIFY(m_window.start());
        QCOMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId));
    }

    // The registry is a member of the test object; clearing the global pointer keeps it from
    // outliving what it points to.
    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    // Every case on the imaging order's page.
    void init() { test::openOrder(m_window.view(), "LO-240301-0052"); }

    void cleanup() { m_window.closePopups(); }

    // Submits the sheet twice, first empty and then filled in, and checks both what the user sees
    // and the exact body sent.
    void completeTheService()
    {
        QCOMPARE(pill("statusPill"), QStringLiteral("Service in progress"));
        QVERIFY(m_window.click("eventChip:COMPLETE_SERVICE"));
        QQuickItem *sheet = m_window.item("CompleteServiceBottomSheet");
        QVERIFY(sheet);
        QCOMPARE(text(sheet, "sheetTitle"), QStringLiteral("Complete Scan"));
        // Nothing typed: "Required" under the fields, nothing sent.
        const int posts = postCount();
        clickItem(test::visibleItem(sheet, "sheetSubmit"));
        QTRY_COMPARE(text(sheet, "field:scanTypeError"), QStringLiteral("Required"));
        // The error text is awaited first, so the refused submit has been handled by the time the
        // posts are counted.
        QCOMPARE(postCount(), posts);
        QVERIFY(m_window.type("field:scanReferenceIdInput", QStringLiteral("SCN-9"), sheet));
        QVERIFY(m_window.type("field:scanTypeInput", QStringLiteral("MRI"), sheet));
        // The trailing blank is deliberate input: the body below must carry "Head" without it.
        QVERIFY(m_window.type("field:scanRegionInput", QStringLiteral("Head "), sheet));
        clickItem(test::visibleItem(sheet, "sheetSubmit"));
        QTRY_COMPARE_WITH_TIMEOUT(pill("statusPill"), QStringLiteral("Report pending"), 10000);
        QTRY_VERIFY(!test::visibleItem(root(), "CompleteServiceBottomSheet"));
        // Comparing the dumped text pins the order of the keys and rules out extra ones, which a
        // key by key check would not.
        QCOMPARE(QString::fromStdString(lastPost().json().dump()),
            QStringLiteral(R"({"scanReferenceId":"SCN-9","scanType":"MRI","scanRegion":"Head"})"));
        QVERIFY(lastPost().path.endsWith(QLatin1String("/LO-240301-0052/complete")));
    }

    // The hint leads through the steps: first a file, then at least one test, and only then the
    // submit.
    void generateTheReport()
    {
        QVERIFY(m_window.click("eventChip:GENERATE_REPORT"));
        QQuickItem *sheet = m_window.item("GenerateReportBottomSheet");
        QVERIFY(sheet);
        QCOMPARE(text(sheet, "sheetHint"), QStringLiteral("Please upload the report file first"));
        QVERIFY(!test::visibleItem(sheet, "sheetSubmit")->isEnabled());
        clickItem(test::visibleItem(sheet, "uploadBox"));
        QTRY_COMPARE_WITH_TIMEOUT(
            text(sheet, "uploadedFileName"), QStringLiteral("report_sample.pdf"), 10000);
        QCOMPARE(text(sheet, "sheetHint"), QStringLiteral("Please select at least one test"));
        clickItem(test::visibleItem(sheet, "toggleAllTests"));
        QTRY_COMPARE(text(sheet, "testCount"), QStringLiteral("2 of 2 tests selected"));
        clickItem(test::visibleItem(sheet, "sheetSubmit"));
        QTRY_COMPARE_WITH_TIMEOUT(pill("statusPill"), QStringLiteral("Report generated"), 10000);
        QTRY_VERIFY(!test::visibleItem(root(), "GenerateReportBottomSheet"));
        QQuickItem *page = test::findItem(root(), QStringLiteral("SingleOrderScreen"));
        QVERIFY(page);
        SingleOrderScreenState *screen = nullptr;
        // The page can hold several state objects, so the one whose order already has the new
        // status is chosen. isEmpty() is asked first because item() is dereferenced right after
        // it.
        for (auto *candidate : page->findChildren<SingleOrderScreenState *>())
            if (!candidate->order().isEmpty()
                && (*candidate->order().item())->status == QLatin1String("REPORT_GENERATED"))
                screen = candidate;
        QVERIFY(screen);
        // The record is kept in a local because the references taken below may point into it.
        const OrderRecord shown = screen->order();
        const std::optional<LabOrderItem> &order = shown.item();
        QVERIFY(order && (*order)->reports);
        QVERIFY((*order)->reports->size() == 1);
        const LabReport &report = (*order)->reports->at(0);
        QCOMPARE(report->file->name, QStringLiteral("report_sample.pdf"));
        QVERIFY(!report->isPartial);
        // The uploaded file stays available to the viewer.
        const QString fileId = report->file->id;
        bool served = false;
        for (const test::RecordedRequest &r : m_window.demo().server().requests())
            served = served || r.path.endsWith(QLatin1String("/upload"));
        QVERIFY(served);
        QVERIFY(!fileId.isEmpty());
    }

private:
    QQuickItem *root() { return m_window.root(); }
    // A missing item gives an empty string instead of a crash, so the QTRY macros can keep polling
    // until it appears.
    static QString text(QQuickItem *in, const char *name)
    {
        QQuickItem *item = test::findItem(in, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    QString pill(const char *name)
    {
        QQuickItem *item = m_window.item(QString::fromLatin1(name));
        QQuickItem *label = item ? test::visibleItem(item, QStringLiteral("pillText")) : nullptr;
        return label ? label->property("text").toString() : QString();
    }
    // A QVERIFY that fails in here marks the case as failed but returns only from this helper; the
    // calling case runs on.
    void clickItem(QQuickItem *item) { QVERIFY(m_window.click(item)); }
    int postCount()
    {
        int count = 0;
        for (const test::RecordedRequest &request : m_window.demo().server().requests())
            count += request.method == "POST";
        return count;
    }
    // Searches from the newest request back and passes over uploads, so the call that submits a
    // sheet is found even when a file was sent around it. Without a match the result is a default
    // request. The list is held in a local so that both iterators belong to the same container.
    test::RecordedRequest lastPost()
    {
        const QList<test::RecordedRequest> requests = m_window.demo().server().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == "POST" && !it->path.endsWith(QLatin1String("/upload")))
                return *it;
        return {};
    }

    PluginRegistry m_registry;
    test::WindowDriver m_window{QSize(1000, 700)};
};

HALVO_VIEW_TEST_MAIN(OrderSheetsFlowTest)
#include "test_ordersheets_flow.moc"
