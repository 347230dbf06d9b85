// The reports card's state against the loopback backend, with the root view's presenter for its
// confirmation and toasts: the names, rows and file names of reports, the buttons and chips by
// what the server allows, viewing (the viewer pushed and awaited) and deleting with its failures.

#include "orders/page/laborderreportscardstate.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"

#include "ordertestworld.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QDate>
#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Builds orders as JSON, hands them to the reports card's state through card() and reads back its
// rows, names, file names and permissions. The viewing and deleting tests go on to drive the
// state's asynchronous work: deleteReport raises a confirmation in the window's presenter, the
// test answers it, and the request at the loopback server, the signals and deletingId are then
// compared. Session and view are shared by the whole class, so cleanup closes leftover popups. The
// expected dates rest on the zone that main sets before the application is made.
Json endpoints()
{
    return {{"endpoints",
        {{"labOrder",
            {{"serviceEndpoint", "/order/v1/lab-order"},
                {"endpoints", {{"getOrder", "/get"}, {"deleteReport", "/delete-report"}}}}}}}};
}

// Joins the service endpoint, the deleteReport endpoint and the ids of lab, order and report. The
// last one ties it to the report "rep_a" that the delete tests build.
const QString kDeletePath = QStringLiteral("/order/v1/lab-order/delete-report/lab_3f9a/LO-240301-0042/rep_a");

// `items` and `date` are Json rather than strings so that a test can pass null for a missing list
// or date. The file's id is derived from the report's: "rep_a" gives "file_rep_a", which the
// viewer test expects.
Json report(const std::string &id, const Json &items, const Json &date = "2025-03-04T20:40:00.000Z",
    const std::string &mime = "application/pdf")
{
    return {{"id", id},
        {"file",
            {{"id", "file_" + id}, {"mime", mime}, {"name", id + ".pdf"}, {"path", "r/" + id},
                {"provider", "S3"}, {"url", nullptr}, {"ext", "pdf"}, {"size", 10}, {"formats", nullptr},
                {"width", nullptr}, {"height", nullptr}}},
        {"items", items}, {"partial", false}, {"dateCreated", date}};
}

// Copies the fixture's first item so that the remaining fields stay as the fixture has them.
// `labTestId` is the value a report's `items` refer to.
Json line(const std::string &id, const std::string &name)
{
    Json item = test::orderFixture().at("items").at(0);
    item["labTestId"] = id;
    item["testName"] = name;
    return item;
}

// Only the code and `enabled` vary between tests; the other fields merely complete the object.
Json action(const std::string &code, bool enabled = true)
{
    return {{"action", code}, {"targetScope", "PROVIDER"}, {"label", code}, {"icon", "eye"},
        {"color", "PRIMARY"}, {"actionType", "INTERNAL"}, {"category", "INTERNAL"}, {"payload", nullptr},
        {"enabled", enabled}, {"displayOrder", 1}};
}

// Has no `enabled` field, unlike action(): here the entry's presence in the list is what the tests
// vary.
Json allowedEvent(const std::string &code)
{
    return {{"event", code}, {"targetScope", "PROVIDER"}, {"label", code}, {"icon", "file"},
        {"color", "PRIMARY"}, {"actionType", "BOTTOM_SHEET"}, {"requiresRemarks", false}, {"displayOrder", 1},
        {"requiresConfirmation", false}};
}

// The full order (tests lt_cbc_3f9a "Complete Blood Count (CBC)", lt_lipid_3f9a "Lipid Profile").
Json orderWith(
    const Json &reports, const Json &actions = Json{action("VIEW_REPORT"), action("DELETE_REPORT")})
{
    Json order = test::orderFixture();
    order["reports"] = reports;
    order["allowedActions"] = actions;
    // Drops the fixture's own events, so a generate button can appear only when a test puts its
    // event in.
    order["allowedEvents"] = Json::array();
    return order;
}

// The envelope around the server's replies; failures pass null data and false.
Json answer(const Json &data, bool success = true, const std::string &message = "Report deleted")
{
    return {{"success", success}, {"message", message}, {"data", data}};
}

} // namespace

class LabOrderReportsCardTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{endpoints()};
    // Declared after the session and therefore destroyed before it.
    test::ViewWindow m_view;

    test::FakeBackend &server() { return m_session.server(); }
    WidgetPresenterState *presenter() { return WidgetPresenterState::forWindow(&m_view); }

    // The state needs the root object for its confirmation and toasts, and the order for
    // everything else. The caller owns the result, so the state ends with its test.
    std::unique_ptr<LabOrderReportsCardState> card(const Json &order)
    {
        auto state = std::make_unique<LabOrderReportsCardState>();
        state->setView(m_view.rootObject());
        state->setOrder(OrderRecord(test::orderItem(order)));
        return state;
    }

    // Polls for up to three seconds, because the confirmation may open only after the event loop
    // has run. Returns null on a timeout, which callers must check, and otherwise the newest
    // request.
    PresentationRequest *waitForPopup()
    {
        if (!QTest::qWaitFor(
                [this] {
                    return presenter()->open();
                },
                3000))
            return nullptr;
        return presenter()->requests()->requests().last();
    }

    // Counts by method and not by path, so a delete sent to an unexpected address would show as
    // well.
    int posts()
    {
        int count = 0;
        for (const test::RecordedRequest &r : m_session.server().requests())
            count += r.method == "POST";
        return count;
    }

    // For a shell entry the page on top is the last of its shell pages; any other entry, or a
    // shell without pages, stands for itself.
    static RoutePage topPage()
    {
        const StackEntry &entry = Router::instance()->stack().constLast();
        return entry.shell && !entry.shellPages.isEmpty() ? entry.shellPages.constLast() : entry.page;
    }

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        // loadRoot returns an error text, so an empty string means success.
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
    }

    void cleanup()
    {
        // The loop is bounded: a popup that refuses to close makes the check below fail instead of
        // hanging the run.
        for (int i = 0; i < 5 && presenter()->open(); ++i) {
            presenter()->dismissTop();
            QTest::qWait(100);
        }
        QTRY_VERIFY(!presenter()->open());
    }

    void names_data()
    {
        QTest::addColumn<Json>("items");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("both, in the report's order") << Json{
            "lt_lipid_3f9a", "lt_cbc_3f9a"} << QStringList{"Lipid Profile", "Complete Blood Count (CBC)"};
        // An id without a matching test on the order is left out, and the rest keep their order.
        QTest::newRow("one no longer on the order")
            << Json{"lt_gone", "lt_cbc_3f9a"} << QStringList{"Complete Blood Count (CBC)"};
        QTest::newRow("empty list") << Json::array() << QStringList{};
        QTest::newRow("no list") << Json() << QStringList{};
    }
    void names()
    {
        QFETCH(Json, items);
        QFETCH(QStringList, names);
        // Json::array makes a list of one for certain; plain braces around a single Json value may
        // copy it instead of wrapping it, depending on the compiler.
        auto state = card(orderWith(Json::array({report("rep_a", items)})));
        QCOMPARE(state->resolveItemNames((*state->order().item())->reports->at(0)), names);
        // The row's title is built from the same names, with a fixed text when none could be
        // resolved.
        QCOMPARE(state->rows().first().title,
            names.isEmpty() ? QStringLiteral("Untitled Report") : names.join(QStringLiteral(", ")));
    }

    void rowsAndFileNames_data()
    {
        QTest::addColumn<Json>("lines"); // the order's tests; empty: the fixture's two
        QTest::addColumn<Json>("report");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<QString>("fileName");
        // An undated report is named by the current day in the local zone, so the expected day is
        // a local one too.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // 20:40 UTC on the 4th is 02:10 on the 5th in Kolkata: the row shows the local day, the
        // file name the UTC one.
        QTest::newRow("both tests") << Json() << report("r", Json{"lt_cbc_3f9a", "lt_lipid_3f9a"})
                                    << "Mar 5, 2025 2:10 AM" << false
                                    << "Complete_Blood_Count_CBC_Lipid_Profile_2025-03-04.pdf";
        // The report covers one of the order's two tests, so it is partial and the file name says
        // so between the names and the date.
        QTest::newRow("one of two") << Json() << report("r", Json{"lt_lipid_3f9a"}) << "Mar 5, 2025 2:10 AM"
                                    << true << "Lipid_Profile_partial_2025-03-04.pdf";
        // With no name resolved the file name starts with "report", and neither of the order's
        // tests is covered, so it is partial as well.
        QTest::newRow("no matching test, no date")
            << Json() << report("r", Json{"lt_gone"}, Json()) << "" << true
            << QStringLiteral("report_partial_%1.pdf").arg(today);
        // Parentheses vanish, the hyphen stays and spaces become underscores: "Vitamin D (25-OH)"
        // gives "Vitamin_D_25-OH". 10:00 UTC is 15:30 in Kolkata.
        QTest::newRow("symbols") << Json{line("a", "Vitamin D (25-OH)"), line("b", "HbA1c")}
                                 << report("r", Json{"a", "b"}, "2025-03-04T10:00:00Z")
                                 << "Mar 4, 2025 3:30 PM" << false << "Vitamin_D_25-OH_HbA1c_2025-03-04.pdf";
        // Only the first three names are used, followed by "etc". The report still covers all five
        // tests, so it is not partial.
        QTest::newRow("more than three")
            << Json{line("a", "A1"), line("b", "B 2"), line("c", "C3"), line("d", "D4"), line("e", "E5")}
            << report("r", Json{"a", "b", "c", "d", "e"}, "2025-03-04T10:00:00Z") << "Mar 4, 2025 3:30 PM"
            << false << "A1_B_2_C3_etc_2025-03-04.pdf";
        // Each white space character is replaced by itself and runs are not merged: the two spaces
        // in "Iron  Studies" become two underscores.
        QTest::newRow("tabs and line breaks")
            << Json{line("a", "Vitamin\tD\nTotal"), line("b", "Iron  Studies")}
            << report("r", Json{"a", "b"}, "2025-03-04T10:00:00Z") << "Mar 4, 2025 3:30 PM" << false
            << "Vitamin_D_Total_Iron__Studies_2025-03-04.pdf";
        // U+00A0 and U+3000 count as white space too and become underscores instead of being
        // dropped.
        QTest::newRow("no-break and wide spaces")
            << Json{line("a", "Vitamin\u00a0D"), line("b", "Iron\u3000Studies")}
            << report("r", Json{"a", "b"}, "2025-03-04T10:00:00Z") << "Mar 4, 2025 3:30 PM" << false
            << "Vitamin_D_Iron_Studies_2025-03-04.pdf";
        // The accented letter is dropped, not turned into a plain one: "Café" becomes "Caf".
        QTest::newRow("letters outside ASCII")
            << Json::array({line("a", "Caf\u00e9 Panel")}) << report("r", Json{"a"}, "2025-03-04T10:00:00Z")
            << "Mar 4, 2025 3:30 PM" << false << "Caf_Panel_2025-03-04.pdf";
        // A report without its list of tests is not partial.
        QTest::newRow("no list of tests") << Json() << report("r", Json(), "2025-03-04T10:00:00Z")
                                          << "Mar 4, 2025 3:30 PM" << false << "report_2025-03-04.pdf";
    }

    // The clock decides "today" and the zone the row's date; the name keeps the UTC date.
    void datesFollowTheClock()
    {
        auto state = card(orderWith(Json{report("late", Json{"lt_cbc_3f9a"}, "2025-03-03T20:30:00Z"),
            report("undated", Json{"lt_cbc_3f9a", "lt_lipid_3f9a"}, Json())}));
        // 20:00 UTC is chosen because the zones below then disagree about the day: already July
        // 1st in Kolkata, still 16:00 on June 30th in New York.
        const QDateTime now(QDate(2025, 6, 30), QTime(20, 0), QTimeZone::utc());
        state->setClock(OrderClock{[now] {
                                       return now;
                                   },
            QTimeZone("Asia/Kolkata")});
        const List<LabReport> reports = *(*state->order().item())->reports;
        // 02:00 on the 4th in Kolkata, the 3rd in UTC.
        QCOMPARE(state->rows().at(0).dateText, QStringLiteral("Mar 4, 2025 2:00 AM"));
        QCOMPARE(state->generateFileName(reports.at(0)),
            QStringLiteral("Complete_Blood_Count_CBC_partial_2025-03-03.pdf"));
        // 01:30 on July 1st in Kolkata.
        QCOMPARE(state->generateFileName(reports.at(1)),
            QStringLiteral("Complete_Blood_Count_CBC_Lipid_Profile_2025-07-01.pdf"));
        // The same state gets a second clock, so rows and names must follow the new zone and not
        // keep what the first one gave. 20:30 UTC on March 3rd is 15:30 in New York, which is at
        // UTC-5 on that date.
        state->setClock(OrderClock{[now] {
                                       return now;
                                   },
            QTimeZone("America/New_York")});
        QCOMPARE(state->rows().at(0).dateText, QStringLiteral("Mar 3, 2025 3:30 PM"));
        QCOMPARE(state->generateFileName(reports.at(1)),
            QStringLiteral("Complete_Blood_Count_CBC_Lipid_Profile_2025-06-30.pdf"));
    }
    void rowsAndFileNames()
    {
        QFETCH(Json, lines);
        QFETCH(Json, report);
        QFETCH(QString, date);
        QFETCH(bool, partial);
        QFETCH(QString, fileName);
        Json order = orderWith(Json::array({report}));
        // Null keeps the fixture's two tests. Otherwise the whole list is replaced, and whether
        // the report is partial is judged against the new tests.
        if (!lines.is_null())
            order["items"] = lines;
        auto state = card(order);
        QCOMPARE(state->title(), QStringLiteral("Reports (1)"));
        const OrderReportRow row = state->rows().first();
        QCOMPARE(row.dateText, date);
        QCOMPARE(row.partial, partial);
        QVERIFY(row.isPdf);
        QCOMPARE(state->generateFileName((*state->order().item())->reports->at(0)), fileName);
    }

    void buttons_data()
    {
        QTest::addColumn<Json>("actions");
        QTest::addColumn<Json>("events");
        QTest::addColumn<QString>("shown"); // view, delete, generate, partial, empty hint
        // Null lists must be taken like empty ones: nothing is allowed and nothing fails.
        QTest::newRow("nothing allowed") << Json() << Json() << "- - - - -";
        QTest::newRow("view and delete")
            << Json{action("VIEW_REPORT"), action("DELETE_REPORT")} << Json::array() << "view delete - - -";
        // An action that is listed but disabled hides its button.
        QTest::newRow("delete disabled")
            << Json{action("VIEW_REPORT"), action("DELETE_REPORT", false)} << Json::array() << "view - - - -";
        // The hint for the empty card appears only when the user may generate a report of either
        // kind.
        QTest::newRow("generate") << Json::array() << Json::array({allowedEvent("GENERATE_REPORT")})
                                  << "- - generate - hint";
        QTest::newRow("partial only")
            << Json::array() << Json::array({allowedEvent("GENERATE_PARTIAL_REPORT")})
            << "- - - partial hint";
    }
    void buttons()
    {
        QFETCH(Json, actions);
        QFETCH(Json, events);
        QFETCH(QString, shown);
        // There are no reports, so the count in the title and the empty text can be checked along
        // with the buttons.
        Json order = orderWith(Json::array(), actions);
        order["allowedEvents"] = events;
        auto state = card(order);
        // All five answers go into one string in a fixed order, so a failure shows the whole set
        // of buttons at once.
        const QStringList seen{state->canView() ? "view" : "-", state->canDelete() ? "delete" : "-",
            state->canGenerateReport() ? "generate" : "-",
            state->canGeneratePartialReport() ? "partial" : "-", state->emptyHint().isEmpty() ? "-" : "hint"};
        QCOMPARE(seen.join(u' '), shown);
        QCOMPARE(state->title(), QStringLiteral("Reports (0)"));
        QCOMPARE(state->emptyText(), QStringLiteral("No reports yet"));
    }

    void viewOpensTheViewerUntilItCloses()
    {
        test::OrderWorld world(m_session);
        auto state = card(orderWith(Json::array({report("rep_a", Json{"lt_cbc_3f9a"})})));
        state->viewReport(QStringLiteral("rep_a"));
        // Compared without waiting: viewReport must mark the report before it returns, which is
        // what lets the second tap below be ignored.
        QCOMPARE(state->viewingId(), QStringLiteral("rep_a"));
        const RoutePage page = topPage();
        QCOMPARE(page.name, QStringLiteral("FileViewer"));
        QCOMPARE(page.parameters.value("fileId").toString(), QStringLiteral("file_rep_a"));
        QCOMPARE(page.parameters.value("fileName").toString(),
            QStringLiteral("Complete_Blood_Count_CBC_partial_2025-03-04.pdf"));
        // A second tap while it is open opens nothing more.
        const auto depth = Router::instance()->stack().size();
        state->viewReport(QStringLiteral("rep_a"));
        QCOMPARE(Router::instance()->stack().size(), depth);
        // Popping the viewer ends the wait inside viewReport. The id is cleared only when that
        // wait resumes, hence the retrying comparison.
        QVERIFY(Router::instance()->pop());
        QTRY_COMPARE(state->viewingId(), QString());
    }

    void deleteDeclined_data()
    {
        QTest::addColumn<bool>("dismiss");
        QTest::newRow("declined") << false;
        QTest::newRow("dismissed") << true;
    }
    void deleteDeclined()
    {
        QFETCH(bool, dismiss);
        test::OrderWorld world(m_session);
        auto state = card(orderWith(Json::array({report("rep_a", Json{"lt_cbc_3f9a"})})));
        QSignalSpy updated(state.get(), &LabOrderReportsCardState::updated);
        state->deleteReport(QStringLiteral("rep_a"));
        PresentationRequest *confirm = waitForPopup();
        QVERIFY(confirm);
        QCOMPARE(confirm->kind(), PresentationRequest::Confirm);
        // Closing the dialog without an answer must have the same effect as answering no.
        if (dismiss)
            confirm->dismiss();
        else
            confirm->answer(false);
        QTRY_VERIFY(!presenter()->open());
        // Nothing is expected to happen, so a request or signal that came late gets a moment to
        // show itself before the counts are read.
        QTest::qWait(50);
        QCOMPARE(posts(), 0);
        QCOMPARE(updated.size(), 0);
        QCOMPARE(state->deletingId(), QString());
    }

    void deleteSucceeds()
    {
        test::OrderWorld world(m_session);
        const Json before = orderWith(Json{report("rep_a", Json{"lt_cbc_3f9a"}), report("rep_b", Json())});
        const Json after = orderWith(Json::array({report("rep_b", Json())}));
        // The delay keeps the request in flight long enough for the test to see deletingId set.
        server().on("POST", kDeletePath).delay(300).reply(200, answer(after));
        auto state = card(before);
        QSignalSpy updated(state.get(), &LabOrderReportsCardState::updated);
        QSignalSpy notified(state.get(), &LabOrderReportsCardState::messageShown);
        state->deleteReport(QStringLiteral("rep_a"));
        PresentationRequest *confirm = waitForPopup();
        QVERIFY(confirm);
        confirm->answer(true);
        QTRY_COMPARE(state->deletingId(), QStringLiteral("rep_a"));
        QTRY_COMPARE_WITH_TIMEOUT(updated.size(), 1, 10000);
        QCOMPARE(state->deletingId(), QString());
        // On success the signal carries the order from the server's answer, here the one with only
        // "rep_b" left.
        QCOMPARE(updated.first().at(0).value<OrderRecord>(), OrderRecord(test::orderItem(after)));
        QCOMPARE(notified.size(), 1);
        QCOMPARE(notified.first().at(0).toString(), QStringLiteral("Report deleted"));
        QCOMPARE(notified.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Success);
        const test::RecordedRequest sent = server().requests().last();
        QCOMPARE(sent.path, kDeletePath);
        // The ids travel in the path, so the body is an empty object.
        QCOMPARE(sent.json(), Json::object());
    }

    void deleteFails_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("toast");
        // The server's own "boom" is not shown for an HTTP error; the toast has the general text,
        // as for a dropped connection.
        QTest::newRow("500") << "500"
                             << "Error posting data";
        QTest::newRow("refused") << "drop"
                                 << "Error posting data";
        // A 200 answer that says success false is a failure too, but here the server's message is
        // shown.
        QTest::newRow("success false") << "refusal"
                                       << "Report already deleted";
    }
    void deleteFails()
    {
        QFETCH(QString, how);
        QFETCH(QString, toast);
        test::OrderWorld world(m_session);
        auto &route = server().on("POST", kDeletePath);
        if (how == "500")
            route.reply(500, answer(nullptr, false, "boom"));
        else if (how == "drop")
            route.drop();
        else
            route.reply(200, answer(nullptr, false, "Report already deleted"));
        auto state = card(orderWith(Json::array({report("rep_a", Json{"lt_cbc_3f9a"})})));
        QSignalSpy updated(state.get(), &LabOrderReportsCardState::updated);
        QSignalSpy notified(state.get(), &LabOrderReportsCardState::messageShown);
        state->deleteReport(QStringLiteral("rep_a"));
        PresentationRequest *confirm = waitForPopup();
        QVERIFY(confirm);
        confirm->answer(true);
        // The signal comes once even though the delete failed. The longer timeout leaves room for
        // the dropped connection.
        QTRY_COMPARE_WITH_TIMEOUT(updated.size(), 1, 15000);
        // An empty record: the page loads the order again.
        QVERIFY(updated.first().at(0).value<OrderRecord>().isEmpty());
        QCOMPARE(notified.first().at(0).toString(), toast);
        QCOMPARE(notified.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Error);
        QCOMPARE(state->deletingId(), QString());
    }
};

// Written out instead of QTEST_MAIN because the zone must be set before the application exists and
// before any local time is computed.
int main(int argc, char **argv)
{
    // Rows show local time; file names carry the UTC date.
    qputenv("TZ", "Asia/Kolkata");
    QApplication app(argc, argv);
    // Fixes the logical resolution at 96 dpi, so font sizes don't depend on the machine's screen.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    int result = 0;
    {
        LabOrderReportsCardTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    halvo::test::deletePendingObjects();
    return result;
}

#include "test_laborderreportscard.moc"
