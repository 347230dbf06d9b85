// The option list client against the loopback backend.

#include "backend/api/dataapi.h"

#include "clientharness.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

class TestDataApi : public QObject {
    Q_OBJECT

    ClientHarness h;

private slots:
    void initTestCase() { h.start(); }
    void init()
    {
        h.reset(Json::parse(R"({"endpoints": {"orderConfig": {"serviceEndpoint": "/order/v1/config",
            "endpoints": {"options": "/options"}}, "catalog": {"serviceEndpoint": "/catalog/v1"}}})"));
    }

    void lists_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result");
        const QByteArray lists = R"([{"name": "status", "options": [{"label": "New", "value": "NEW"}]},
                                      {"name": "department", "options": []}])";
        for (const char *call : {"order", "catalog"}) {
            QTest::addRow("%s", call) << call << 200 << lists << "ok status:1,department:0";
            QTest::addRow("%s object", call)
                << call << 200 << QByteArray(R"({"data": []})") << "threw Exception: Error fetching data";
            QTest::addRow("%s 500", call) << call << 500 << lists << "threw Exception: Error fetching data";
            QTest::addRow("%s bad option", call)
                << call << 200 << QByteArray(R"([{"name": "s", "options": [{"label": 1, "value": "x"}]}])")
                << "threw Exception: Error fetching data";
        }
    }
    void lists()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        const QString path = call == "order" ? QStringLiteral("/order/v1/config/options/labOrder")
                                             : QStringLiteral("/catalog/v1/data/options/labTest");
        h.server->on("GET", path).replyRaw(status, answer, "application/json");
        DataApi api;
        const auto summary = [](const QList<OptionCollection> &lists) {
            QStringList out;
            for (const OptionCollection &l : lists)
                out << l->name + u':' + QString::number(l->options.size());
            return out.join(u',');
        };
        QCOMPARE(outcome(call == "order" ? api.getOrderOptions() : api.getCatalogOptions(), summary), result);
        QCOMPARE(h.server->requests().size(), 1);
        QCOMPARE(h.server->lastRequest().path, path);
    }
};

QTEST_GUILESS_MAIN(TestDataApi)
#include "test_dataapi.moc"
