// The option list client against the loopback backend.

#include "backend/api/dataapi.h"

#include "clientcase.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

// The catalog entry has no inner endpoints, yet its call is expected at
// /catalog/v1/data/options/labTest, so the part after the service path can't come from this table.
const Json kTable = Json::parse(R"({"endpoints": {"orderConfig": {"serviceEndpoint": "/order/v1/config",
    "endpoints": {"options": "/options"}}, "catalog": {"serviceEndpoint": "/catalog/v1"}}})");

// Gives name and option count per list, so one list with a single option and one empty list read
// "status:1,department:0". An empty list must still show up, with a count of 0.
QString summary(const QList<OptionCollection> &lists)
{
    QStringList out;
    for (const OptionCollection &l : lists)
        out << l->name + u':' + QString::number(l->options.size());
    return out.join(u',');
}

// Built once on the first call and then shared. The keys must match the call names that
// lists_data() puts in its rows.
const ClientCalls<DataApi> &calls()
{
    static const ClientCalls<DataApi> table = {
        {"order",
            {"GET", "/order/v1/config/options/labOrder", noBody(),
                [](DataApi &api) {
                    return outcome(api.getOrderOptions(), summary);
                }}},
        {"catalog",
            {"GET", "/catalog/v1/data/options/labTest", noBody(),
                [](DataApi &api) {
                    return outcome(api.getCatalogOptions(), summary);
                }}},
    };
    return table;
}

} // namespace

class TestDataApi : public QObject {
    Q_OBJECT

    LoopbackSession m_session{kTable, {.slashAfterBase = true}};

private slots:
    void lists_data()
    {
        addClientColumns();
        const QByteArray lists = R"([{"name": "status", "options": [{"label": "New", "value": "NEW"}]},
                                      {"name": "department", "options": []}])";
        for (const char *call : {"order", "catalog"}) {
            const auto name = [call](const char *what) {
                return QByteArray(call) + what;
            };
            clientRow(call, call, 200, lists, "ok status:1,department:0");
            // The list is expected bare at the top level, so wrapping it in an object fails even
            // with status 200.
            clientRow(name(" object"), call, 200, R"({"data": []})", "threw Exception: Error fetching data");
            // The body is the same as in the good row, so the status alone decides the failure.
            clientRow(name(" 500"), call, 500, lists, "threw Exception: Error fetching data");
            // A number stands where the label text belongs, and one such option fails the whole
            // answer instead of being skipped.
            clientRow(name(" bad option"), call, 200,
                R"([{"name": "s", "options": [{"label": 1, "value": "x"}]}])",
                "threw Exception: Error fetching data");
        }
    }
    void lists() { checkClientRow(m_session, calls()); }
};

QTEST_GUILESS_MAIN(TestDataApi)
#include "test_dataapi.moc"
