// The order sheets in the real window against the demo world: complete the service of an imaging
// order in its sheet, then generate its report with a PDF of the fixtures picked through a fake
// file selector; the page shows the returned order, which carries the new report.

#include "orders/singleorderscreenstate.h"
#include "platform/pluginregistry.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "testpaths.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderSheetsFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_registry.channel(QStringLiteral("halvo/file_selector"))
            ->setHandler([](QString, QVariantMap) -> QCoro::Task<ChannelReply> {
                co_return ChannelReply::success(
                    QStringList{test::fixturesDir() + QStringLiteral("/orders/report_sample.pdf")});
            });
        PluginRegistry::setCurrent(&m_registry);
        m_session.useBaseUrl(m_demo.baseUrl());
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/login"));
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        QVERIFY(test::typeInto(m_view, test::waitForItem(root(), "usernameInput"), account.username));
        QVERIFY(test::typeInto(m_view, test::waitForItem(root(), "passwordInput"), account.password));
        test::clickItem(m_view, test::waitForItem(root(), "signIn"));
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(account.labId), 10000);
    }

    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    void completeTheService()
    {
        Router::instance()->push(QStringLiteral("/labs/lab_3f9a/orders/LO-240301-0052"));
        QVERIFY(test::waitForItem(root(), "orderContent", 10000));
        QCOMPARE(pill("statusPill"), QStringLiteral("Service in progress"));
        clickItem(test::waitForItem(root(), "eventChip:COMPLETE_SERVICE"));
        QQuickItem *sheet = test::waitForItem(root(), "CompleteServiceBottomSheet");
        QVERIFY(sheet);
        QCOMPARE(text(sheet, "sheetTitle"), QStringLiteral("Complete Scan"));
        // Nothing typed: "Required" under the fields, nothing sent.
        const int posts = postCount();
        clickItem(test::visibleItem(sheet, "sheetSubmit"));
        QTRY_COMPARE(text(sheet, "field:scanTypeError"), QStringLiteral("Required"));
        QCOMPARE(postCount(), posts);
        QVERIFY(test::typeInto(
            m_view, test::visibleItem(sheet, "field:scanReferenceIdInput"), QStringLiteral("SCN-9")));
        QVERIFY(
            test::typeInto(m_view, test::visibleItem(sheet, "field:scanTypeInput"), QStringLiteral("MRI")));
        QVERIFY(test::typeInto(
            m_view, test::visibleItem(sheet, "field:scanRegionInput"), QStringLiteral("Head ")));
        clickItem(test::visibleItem(sheet, "sheetSubmit"));
        QTRY_COMPARE_WITH_TIMEOUT(pill("statusPill"), QStringLiteral("Report pending"), 10000);
        QTRY_VERIFY(!test::visibleItem(root(), "CompleteServiceBottomSheet"));
        QCOMPARE(QString::fromStdString(lastPost().json().dump()),
            QStringLiteral(R"({"scanReferenceId":"SCN-9","scanType":"MRI","scanRegion":"Head"})"));
        QVERIFY(lastPost().path.endsWith(QLatin1String("/LO-240301-0052/complete")));
    }

    void generateTheReport()
    {
        clickItem(test::waitForItem(root(), "eventChip:GENERATE_REPORT"));
        QQuickItem *sheet = test::waitForItem(root(), "GenerateReportBottomSheet");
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
        for (auto *candidate : page->findChildren<SingleOrderScreenState *>())
            if (!candidate->order().isEmpty()
                && (*candidate->order().item())->status == QLatin1String("REPORT_GENERATED"))
                screen = candidate;
        QVERIFY(screen);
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
        for (const test::RecordedRequest &r : m_demo.server().requests())
            served = served || r.path.endsWith(QLatin1String("/upload"));
        QVERIFY(served);
        QVERIFY(!fileId.isEmpty());
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }
    static QString text(QQuickItem *in, const char *name)
    {
        QQuickItem *item = test::findItem(in, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    QString pill(const char *name)
    {
        QQuickItem *item = test::waitForItem(root(), QString::fromLatin1(name));
        QQuickItem *label = item ? test::visibleItem(item, QStringLiteral("pillText")) : nullptr;
        return label ? label->property("text").toString() : QString();
    }
    void clickItem(QQuickItem *item)
    {
        QVERIFY(item);
        QTRY_VERIFY(item->isVisible() && item->isEnabled() && item->width() > 0 && item->height() > 0);
        test::clickItem(m_view, item);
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
            if (it->method == "POST" && !it->path.endsWith(QLatin1String("/upload")))
                return *it;
        return {};
    }

    PluginRegistry m_registry;
    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
    test::ViewWindow m_view;
};

HALVO_VIEW_TEST_MAIN(OrderSheetsFlowTest)
#include "test_ordersheets_flow.moc"
