// The sales report client: the report periods and the request against the loopback backend.

#include "backend/api/salesreportapi.h"

#include "clientcase.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

const Json kTable = Json::parse(R"({"endpoints": {"salesReport": {"serviceEndpoint": "/sales/v1/report"}}})");

QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

ClientCall<SalesReportApi> report(ReportPeriodType type)
{
    return {"POST", "/sales/v1/report/lab/lab_3f9a", anyBody(), [type](SalesReportApi &api) {
                return outcome(api.getLabSalesReport("lab_3f9a", type), [](const LabSalesReport &r) {
                    return r->labId.value_or("?") + u' '
                        + QString::number((*r->summary)->totalOrders.value_or(-1));
                });
            }};
}

const ClientCalls<SalesReportApi> &calls()
{
    static const ClientCalls<SalesReportApi> table
        = {{"this month", report(ReportPeriodType::thisMonth)}, {"today", report(ReportPeriodType::today)}};
    return table;
}

} // namespace

class TestSalesReportApi : public QObject {
    Q_OBJECT

    LoopbackSession m_session{kTable, {.slashAfterBase = true}};

private slots:
    // Local times throughout; "now" is the moment given.
    void periods_data()
    {
        QTest::addColumn<ReportPeriodType>("type");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        const auto row = [](const char *name, ReportPeriodType type, const char *now, const char *label,
                             const char *start, const char *end) {
            QTest::newRow(name) << type << now << label << start << (QByteArray(end) == "now" ? now : end);
        };
        using T = ReportPeriodType;
        row("today", T::today, "2025-03-05T14:30:15.250", "Today", "2025-03-05T00:00:00.000",
            "2025-03-05T23:59:59.000");
        row("yesterday on 1 March", T::yesterday, "2025-03-01T10:00:00.000", "Yesterday",
            "2025-02-28T00:00:00.000", "2025-02-28T23:59:59.000");
        row("this week on a Wednesday", T::thisWeek, "2025-03-05T14:30:00.000", "This Week",
            "2025-03-03T14:30:00.000", "now");
        row("this week on a Monday", T::thisWeek, "2025-03-03T09:15:00.000", "This Week",
            "2025-03-03T09:15:00.000", "now");
        row("last week on a Wednesday", T::lastWeek, "2025-03-05T14:30:00.000", "Last Week",
            "2025-02-24T14:30:00.000", "2025-03-02T14:30:00.000");
        row("last week on a Monday", T::lastWeek, "2025-03-03T09:15:00.000", "Last Week",
            "2025-02-24T09:15:00.000", "2025-03-02T09:15:00.000");
        row("last week on a Sunday", T::lastWeek, "2025-02-23T20:00:00.000", "Last Week",
            "2025-02-10T20:00:00.000", "2025-02-16T20:00:00.000");
        row("this month", T::thisMonth, "2025-03-05T14:30:15.250", "This Month", "2025-03-01T00:00:00.000",
            "now");
        row("last month in January", T::lastMonth, "2025-01-15T08:00:00.000", "Last Month",
            "2024-12-01T00:00:00.000", "2024-12-31T00:00:00.000");
        row("last month in March", T::lastMonth, "2024-03-31T08:00:00.000", "Last Month",
            "2024-02-01T00:00:00.000", "2024-02-29T00:00:00.000");
        row("this year", T::thisYear, "2025-07-04T12:00:00.000", "This Year", "2025-01-01T00:00:00.000",
            "now");
        row("last year", T::lastYear, "2025-07-04T12:00:00.000", "Last Year", "2024-01-01T00:00:00.000",
            "2024-12-31T00:00:00.000");
        row("custom on 3 March", T::custom, "2025-03-03T11:00:00.000", "Custom Period",
            "2025-02-24T00:00:00.000", "now");
        row("custom on 3 March of a leap year", T::custom, "2024-03-03T11:00:00.000", "Custom Period",
            "2024-02-25T00:00:00.000", "now");
    }
    void periods()
    {
        QFETCH(ReportPeriodType, type);
        QFETCH(QString, now);
        QFETCH(QString, label);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const ReportPeriod p = SalesReportApi::periodFromType(type, at(now.toLatin1()));
        QCOMPARE(p->label, std::optional(label));
        QCOMPARE(p->startDate->toIso8601(), start);
        QCOMPARE(p->endDate->toIso8601(), end);
        QCOMPARE(p->type, std::optional(QStringLiteral("ReportPeriodType.") + enumName(type)));
    }

    void report_data()
    {
        addClientColumns();
        clientRow("report", "this month", 200, "sales/report.json", "ok lab-9 240");
        clientRow("500", "today", 500, "{}",
            "threw Exception: Error posting data to /sales/v1/report/lab/lab_3f9a: …");
        clientRow("whole number with a fraction", "today", 200, R"({"summary": {"totalOrders": 240.0}})",
            "threw Exception: Error posting data to /sales/v1/report/lab/lab_3f9a: …");
    }
    void report()
    {
        QFETCH(QString, call);
        checkClientRow(m_session, calls());
        if (QTest::currentTestFailed() || call != "this month")
            return;
        const Json sent = m_session.server().lastRequest().json();
        QVERIFY(sent.at("label") == "This Month" && sent.at("type") == "ReportPeriodType.thisMonth");
        QCOMPARE(sent.size(), std::size_t(4));
        const auto start = DateTime::parse(sent.at("startDate").get<std::string>());
        QVERIFY(start && !start->isUtc() && start->day() == 1 && start->hour() == 0);
        QVERIFY(!QString::fromStdString(sent.at("endDate").get<std::string>()).endsWith(u'Z'));
    }

    void withoutItsService()
    {
        m_session.newCase(Json::parse(R"({"endpoints": {}})"));
        SalesReportApi api;
        try {
            await(api.getLabSalesReport("lab_3f9a", ReportPeriodType::today));
            QFAIL("no error");
        } catch (const ApiError &e) {
            QVERIFY2(e.text().startsWith("Exception: Error posting data to null/lab/lab_3f9a: "),
                qPrintable(e.text()));
        }
        QCOMPARE(m_session.server().requests().size(), 1);
        QCOMPARE(m_session.server().lastRequest().path, QString("/null/lab/lab_3f9a"));
    }
};

QTEST_GUILESS_MAIN(TestSalesReportApi)
#include "test_salesreportapi.moc"
