// Each staff account of the demo world in the real window: it signs in, opens its own page and the
// lists its figures lead to, and takes one of its orders through its own part of the workflow;
// what its role may not do is refused in the server's words, on a page or over a form.

#include "orders/page/singleorderscreenstate.h"
#include "platform/pluginregistry.h"
#include "shell/routing/router.h"

#include "orderpagedriver.h"
#include "testpaths.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

namespace {

const QString kLab = QStringLiteral("/labs/lab_3f9a");

} // namespace

class StaffRolesFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        // The report the pathologist generates.
        m_registry.channel(QStringLiteral("halvo/file_selector"))
            ->setHandler([](QString, QVariantMap) -> QCoro::Task<ChannelReply> {
                co_return ChannelReply::success(
                    QStringList{test::fixturesDir() + QStringLiteral("/orders/report_sample.pdf")});
            });
        PluginRegistry::setCurrent(&m_registry);
        QVERIFY(m_window.startSignedOut());
    }

    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    void cleanup() { m_window.closePopups(); }

    // The lab assistant works the lab's orders from the lab's dashboard: confirms an order and
    // schedules its visit. The lab's money and staff are not on its page, and a report's deletion,
    // which the order page offers, is refused.
    void labAssistantConfirmsAndSchedules()
    {
        QVERIFY(signInAs("demo.assistant"));
        QCOMPARE(railEntries(), (QStringList{kLab, kLab + "/orders", kLab + "/tests"}));
        QVERIFY(m_window.clickRail(kLab));
        QQuickItem *dashboard = m_window.item(QStringLiteral("LabAssistantDashboardRevamped"));
        QVERIFY(dashboard);
        QCOMPARE(test::textOf(m_window.item("ordersHeader", dashboard), "sectionTitle"),
            QStringLiteral("Orders Overview"));
        QVERIFY(!test::visibleItem(dashboard, "salesAndTeamSection"));
        QVERIFY(test::findItem(dashboard, "quickActionChip:qa_orders"));
        QVERIFY(!test::findItem(dashboard, "quickActionChip:qa_settings"));
        QVERIFY(opensWhatItCounts(m_window.item("orderGrid", dashboard)));

        test::openOrder(m_window.view(), "LO-240301-0007");
        QCOMPARE(status(), QStringLiteral("PENDING_PROVIDER_CONFIRMATION"));
        takeEvent("PROVIDER_CONFIRM");
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("PROVIDER_CONFIRMED"), 10000);
        QVERIFY(m_window.click("eventChip:SCHEDULED"));
        QPointer<QObject> sheet = m_window.popup("formDialog");
        QVERIFY(sheet);
        QQuickItem *picker = test::popupItem(sheet);
        QVERIFY(picker);
        const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
        QVERIFY(m_window.click(QStringLiteral("slotDate:") + tomorrow, picker));
        QVERIFY(m_window.click("slotCell:slot_3f9a_0700", picker));
        QTRY_COMPARE_WITH_TIMEOUT(appointmentDate(), tomorrow, 10000);

        test::openOrder(m_window.view(), "LO-240301-0042");
        refusedReportDeletion("delete this order's reports (LAB_ORDR:GENERATE_REPORT)");
    }

    // A field agent's list and day hold his own visits; he takes tomorrow's from on the way
    // through its completion, and no further step is his. The phlebotomist's home collection ends
    // with the sample collected, the technician's equipment visit with the device's reading.
    void fieldAgentCompletesHisVisit_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("dashboard");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("assigned");
        QTest::addColumn<QStringList>("fields"); // of the completion sheet: name, value, ...
        QTest::addColumn<QString>("completed");
        QTest::newRow("technician") << "demo.technician"
                                    << "Tasks"
                                    << "4 total orders"
                                    << "FieldTechnicianDashboard"
                                    << "LO-240301-0038"
                                    << "TECHNICIAN_ASSIGNED" << QStringList{"deviceId", "ECG-7"}
                                    << "REPORT_PENDING";
        QTest::newRow("phlebotomist")
            << "demo.phlebotomist"
            << "Collections"
            << "3 total orders"
            << "PhlebotomistDashboardRevamped"
            << "LO-250324-0124"
            << "PHLEBOTOMIST_ASSIGNED" << QStringList{"sampleId", "SMP-124", "sampleType", "Blood"}
            << "SERVICE_COMPLETED";
    }
    void fieldAgentCompletesHisVisit()
    {
        QFETCH(QString, account);
        QFETCH(QString, title);
        QFETCH(QString, total);
        QFETCH(QString, dashboard);
        QFETCH(QString, order);
        QFETCH(QString, assigned);
        QFETCH(QStringList, fields);
        QFETCH(QString, completed);
        QVERIFY(signInAs(qPrintable(account)));
        QCOMPARE(m_window.text(QStringLiteral("appBarTitle")), title);
        QTRY_COMPARE(m_window.text(QStringLiteral("ordersTotal")), total);
        QCOMPARE(railEntries(), (QStringList{kLab, kLab + "/orders"}));
        QVERIFY(m_window.clickRail(kLab));
        QQuickItem *day = m_window.item(dashboard);
        QVERIFY(day);
        QVERIFY(opensWhatItCounts(m_window.item("overviewGrid", day)));

        QVERIFY(m_window.goAnew(kLab));
        const QString card = QStringLiteral("taskCard:") + order;
        QVERIFY(m_window.item(card));
        QVERIFY(m_window.click(card, m_window.item("upcomingSection")));
        QTRY_VERIFY_WITH_TIMEOUT(status() == assigned, 10000);
        QCOMPARE(events(), QStringList{"AGENT_EN_ROUTE"});
        takeEvent("AGENT_EN_ROUTE");
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("OUT_FOR_SERVICE"), 10000);
        QCOMPARE(events(), QStringList{"COMPLETE_SERVICE"});
        QVERIFY(m_window.click("eventChip:COMPLETE_SERVICE"));
        QQuickItem *sheet = m_window.item("CompleteServiceBottomSheet");
        QVERIFY(sheet);
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
            QVERIFY(m_window.type("field:" + fields.at(i) + "Input", fields.at(i + 1), sheet));
        QVERIFY(m_window.click("sheetSubmit", sheet));
        QTRY_COMPARE_WITH_TIMEOUT(status(), completed, 10000);
        QCOMPARE(events(), QStringList());

        // His own order offers the deletion of its reports, which is not his to do.
        if (account == QLatin1String("demo.phlebotomist")) {
            test::openOrder(m_window.view(), "LO-240301-0042");
            refusedReportDeletion("delete this order's reports (LAB_ORDR:GENERATE_REPORT)");
        }
    }

    // A page that loads what the phlebotomist's role may not see shows its error view with the
    // server's words, never the content nor an empty "nothing here"; a settings panel as well.
    void refusedPagesSayWhy_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("card"); // of the settings page; empty: none
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("words");
        const auto row = [](const char *name, const QString &location, const char *card, const char *error,
                             const char *content, const char *words) {
            QTest::newRow(name) << location << QString::fromLatin1(card) << QString::fromLatin1(error)
                                << QString::fromLatin1(content) << QString::fromUtf8(words);
        };
        row("provider dashboard", "/dashboard", "", "dashboardError", "dashboardContent",
            "view the provider's dashboard (PROVIDER_DASHBOARD:VIEW)");
        row("tests", kLab + "/tests", "", "labTestsError", "labTestCard",
            "view the lab's tests (FACILITY:VIEW)");
        row("users", kLab + "/users", "", "usersError", "userCard", "view the lab's users (USER_MGMT:VIEW)");
        row("sales", kLab + "/reports/sales", "", "salesError", "salesContent",
            "view the lab's sales (SALES:VIEW)");
        row("settlements", kLab + "/settlements", "", "settlementError", "settlementContent",
            "view the lab's settlements (SETTLEMENT:VIEW)");
        row("settlement list", kLab + "/settlements/list", "", "settlementError", "settlementRow:stl_028",
            "view the lab's settlements (SETTLEMENT:VIEW)");
        row("settlement", kLab + "/settlements/stl_027", "", "settlementError", "settlementDetailContent",
            "view the lab's settlements (SETTLEMENT:VIEW)");
        row("discount log", kLab + "/bulk-discount/logs/dlog_004", "", "logDetailError", "logSummary",
            "view the discount logs (CATALOGUE:VIEW)");
        row("another agent's order", kLab + "/orders/LO-250306-0106", "", "orderError", "orderContent",
            "view this order: it is not assigned to you");
        row("notification settings", kLab + "/settings", "Order Notifications", "notificationFailed", "",
            "view the lab's settings (LAB_SETTINGS:VIEW)");
        row("order configuration", kLab + "/settings", "Order Configuration", "orderConfigFailed", "",
            "view the lab's settings (LAB_SETTINGS:VIEW)");
        row("holidays", kLab + "/settings", "Holidays", "holidaysFailed", "holidayCards",
            "view the lab's settings (LAB_SETTINGS:VIEW)");
    }
    void refusedPagesSayWhy()
    {
        QFETCH(QString, location);
        QFETCH(QString, card);
        QFETCH(QString, error);
        QFETCH(QString, content);
        QFETCH(QString, words);
        QVERIFY(signInAs("demo.phlebotomist"));
        QVERIFY(m_window.goAnew(location));
        if (!card.isEmpty())
            QVERIFY(m_window.click(QStringLiteral("settingsCard:") + card));
        QQuickItem *shown = m_window.item(error, nullptr, 15000);
        QVERIFY(shown);
        const QString said = QStringLiteral("You don't have permission to ") + words;
        QTRY_VERIFY2(shownText(shown).contains(said), qPrintable(shownText(shown)));
        if (!content.isEmpty())
            QVERIFY(!test::visibleItem(m_window.root(), content));
    }

    // The lab's payout account is money the lab assistant may not touch: the panel says so over
    // its form, and a save is refused in the server's words while the form keeps what was typed.
    void refusedSaveKeepsTheForm()
    {
        QVERIFY(signInAs("demo.assistant"));
        QVERIFY(m_window.goAnew(kLab + "/settings"));
        QVERIFY(m_window.click(QStringLiteral("settingsCard:Payout Config")));
        QTRY_COMPARE_WITH_TIMEOUT(m_window.toastText(),
            QStringLiteral("You don't have permission to view the lab's payout account (PAYOUT:VIEW)."),
            10000);
        QVERIFY(m_window.click("payoutMethodUpi"));
        QVERIFY(m_window.type("payoutUpiIdInput", QStringLiteral("sunrise.labs@okhdfcbank")));
        QVERIFY(m_window.click("payoutConsent"));
        QVERIFY(m_window.click("payoutSave"));
        QTRY_COMPARE_WITH_TIMEOUT(m_window.toastText(),
            QStringLiteral("You don't have permission to change the lab's payout account (PAYOUT:UPDATE)."),
            10000);
        QVERIFY(m_window.item("payoutForm"));
        QCOMPARE(m_window.text("payoutUpiIdInput"), QStringLiteral("sunrise.labs@okhdfcbank"));
    }

    // The pathologist's work lists the samples and reports waiting for him; he processes a
    // received sample, reports on it and delivers the report. Where his page's "View all" leads
    // there is no page, and its way back is his own page.
    void pathologistProcessesAndReports()
    {
        QVERIFY(signInAs("demo.pathologist"));
        QCOMPARE(railEntries(), (QStringList{kLab, kLab + "/orders"}));
        QVERIFY(m_window.clickRail(kLab));
        QQuickItem *dashboard = m_window.item(QStringLiteral("ClinicianDashboard"));
        QVERIFY(dashboard);
        QVERIFY(m_window.click("clinicalItem:LO-250311-0111", dashboard));
        QTRY_VERIFY_WITH_TIMEOUT(status() == QLatin1String("SAMPLE_RECEIVED_AT_LAB"), 10000);
        QCOMPARE(events(), QStringList{"START_PROCESSING"});
        takeEvent("START_PROCESSING");
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("PROCESSING_IN_PROGRESS"), 10000);
        takeEvent("COMPLETE_PROCESSING");
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("REPORT_PENDING"), 10000);
        QVERIFY(m_window.click("eventChip:GENERATE_REPORT"));
        QQuickItem *sheet = m_window.item("GenerateReportBottomSheet");
        QVERIFY(sheet);
        QVERIFY(m_window.click("uploadBox", sheet));
        QTRY_COMPARE_WITH_TIMEOUT(
            test::textOf(sheet, "uploadedFileName"), QStringLiteral("report_sample.pdf"), 10000);
        QVERIFY(m_window.click("toggleAllTests", sheet));
        QVERIFY(m_window.click("sheetSubmit", sheet));
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("REPORT_GENERATED"), 10000);
        takeEvent("DELIVER_REPORT");
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("COMPLETED"), 10000);
        QCOMPARE(events(), QStringList());

        QVERIFY(m_window.goAnew(kLab));
        QVERIFY(m_window.item("ClinicianDashboard"));
        QVERIFY(m_window.click("sectionAction", m_window.item("investigationsList")));
        QVERIFY(m_window.item("NotFoundPage"));
        QVERIFY(m_window.click("goToDashboard"));
        QTRY_COMPARE(Router::instance()->currentLocation(), kLab);
        QVERIFY(m_window.item("ClinicianDashboard"));
    }

private:
    // Signs in as the staff account, unless it is signed in already.
    bool signInAs(const char *username)
    {
        const QString name = QString::fromLatin1(username);
        if (m_account == name)
            return true;
        m_account.clear();
        if (!m_window.signInAs(name))
            return false;
        m_account = name;
        return true;
    }

    // The texts an item and the items in it show.
    static QString shownText(QQuickItem *item)
    {
        QStringList texts;
        for (QQuickItem *part : test::itemTree(item))
            if (part->isVisible())
                for (const char *property : {"text", "message", "title"})
                    if (const QString text = part->property(property).toString(); !text.isEmpty())
                        texts << text;
        return texts.join(u'\n');
    }

    // The rail's entries, in order, by the locations they lead to.
    QStringList railEntries()
    {
        QStringList entries;
        (void)QTest::qWaitFor([&] {
            entries.clear();
            for (QQuickItem *item : test::itemTree(m_window.root()))
                if (item->isVisible() && item->objectName().startsWith(QLatin1String("railItem:")))
                    entries << item->objectName().mid(9);
            return !entries.isEmpty();
        });
        return entries;
    }

    // The order on the page.
    QString status()
    {
        const std::optional<LabOrderItem> order = test::shownOrder(m_window.view());
        return order ? (*order)->status : QString();
    }
    // The events the page offers on it.
    QStringList events()
    {
        QStringList codes;
        if (const std::optional<LabOrderItem> order = test::shownOrder(m_window.view());
            order && (*order)->allowedEvents)
            for (const LabOrderEvent &event : *(*order)->allowedEvents)
                codes << event->event;
        return codes;
    }
    QString appointmentDate()
    {
        const std::optional<LabOrderItem> order = test::shownOrder(m_window.view());
        return order && (*order)->appointmentDate ? (*order)->appointmentDate->left(10) : QString();
    }

    // Takes the event of the chip, confirming it when it asks.
    void takeEvent(const char *code)
    {
        const QString name = QString::fromLatin1(code);
        bool asks = false;
        if (const std::optional<LabOrderItem> order = test::shownOrder(m_window.view());
            order && (*order)->allowedEvents)
            for (const LabOrderEvent &event : *(*order)->allowedEvents)
                asks = asks || (event->event == name && event->requiresConfirmation);
        QVERIFY(m_window.click(QStringLiteral("eventChip:") + name));
        if (!asks)
            return;
        QObject *dialog = m_window.popup("confirmDialog");
        QVERIFY(dialog);
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("confirmConfirm"), "clicked"));
        QVERIFY(m_window.popupClosed("confirmDialog"));
    }

    // Each figure of the grid that takes a tap opens the order list with as many orders as it
    // counts.
    bool opensWhatItCounts(QQuickItem *grid)
    {
        if (!grid)
            return false;
        const QString page = Router::instance()->currentLocation();
        QStringList names;
        for (QQuickItem *item : test::itemTree(grid))
            if (item->objectName().startsWith(QLatin1String("statCard:"))
                && test::visibleItem(item, QStringLiteral("statCardTap")))
                names << item->objectName();
        for (const QString &name : names) {
            QQuickItem *card = m_window.item(name);
            const QString count = test::textOf(card, "statCount");
            if (!card || !m_window.click(card))
                return false;
            const bool listed = QTest::qWaitFor(
                [&] {
                    return Router::instance()->currentLocation().startsWith(kLab + "/orders")
                        && m_window.text(QStringLiteral("ordersTotal"))
                        == count + QStringLiteral(" total orders");
                },
                10000);
            if (!listed) {
                qWarning().noquote() << name << "counts" << count << "but opens"
                                     << Router::instance()->currentLocation() << "with"
                                     << m_window.text(QStringLiteral("ordersTotal"));
                return false;
            }
            Router::instance()->pop();
            if (!QTest::qWaitFor([&] {
                    return Router::instance()->currentLocation() == page;
                }))
                return false;
        }
        return !names.isEmpty();
    }

    // The report row's delete, confirmed, is refused in the server's words; the report stays.
    void refusedReportDeletion(const char *what)
    {
        QQuickItem *card = m_window.item("LabOrderReportsCard");
        QVERIFY(card);
        QVERIFY(m_window.click("reportDelete", m_window.item("reportRow:rep_01", card)));
        QObject *dialog = m_window.popup("confirmDialog");
        QVERIFY(dialog);
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("confirmConfirm"), "clicked"));
        QTRY_COMPARE_WITH_TIMEOUT(m_window.toastText(),
            QStringLiteral("You don't have permission to %1.").arg(QString::fromLatin1(what)), 10000);
        QVERIFY(test::findItem(m_window.item("LabOrderReportsCard"), QStringLiteral("reportRow:rep_01")));
    }

    PluginRegistry m_registry;
    test::WindowDriver m_window;
    QString m_account; // the staff account signed in
};

HALVO_VIEW_TEST_MAIN(StaffRolesFlowTest)
#include "test_staffroles_flow.moc"
