// Access descriptors and their navigation items.

#include "domain/accessdescriptor.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

// Checks that access descriptors read from JSON are written back in one fixed shape, and that
// their text form, equality and hash follow their contents. Qt Test runs readAndWrite once per row
// of its data function; checkRow compares the written text or expects a failed read, and rows that
// do read go on to a comparison of record values. The last test builds its records straight from
// field values, without JSON.
class TestAccessDescriptor : public QObject {
    Q_OBJECT

private slots:
    // `written` is the writer's output, empty when the read fails.
    void readAndWrite_data()
    {
        recordcases::addColumnsForOne();
        QTest::newRow("empty object")
            << QByteArray("{}") << QByteArray(R"({"landingRoute": null, "verticals": [], "navigation": []})");
        QTest::newRow("nulls") << QByteArray(
            R"({"landingRoute": null, "verticals": null, "navigation": null})")
                               << QByteArray(R"({"landingRoute": null, "verticals": [], "navigation": []})");
        // Order 2.9 is cut to 2, a null placement becomes "primary", and absent icon or entity
        // keys come back as null. The input keys are shuffled to show that the writer uses its own
        // order.
        QTest::newRow("item defaults")
            << QByteArray(R"({"landingRoute": "/dashboard", "verticals": ["lab"],
                "navigation": [{"route": "/labs", "label": "Labs", "id": "labs", "order": 2.9, "placement": null}]})")
            << QByteArray(
                   R"({"landingRoute": "/dashboard", "verticals": ["lab"], "navigation": [{"id": "labs",
                "label": "Labs", "route": "/labs", "icon": null, "iconType": null, "placement": "primary",
                "order": 2, "entity": null, "entityId": null, "requiredCapabilities": [], "children": []}]})");
        // Used as both input and expected text, so each key must be present and in writer order,
        // in the child item too.
        const QByteArray nested = R"({"landingRoute": null, "verticals": [], "navigation": [{"id": "lab",
            "label": "Lab", "route": "/labs/9", "icon": "flask", "iconType": "lucide", "placement": "secondary",
            "order": 1, "entity": "LAB", "entityId": "9", "requiredCapabilities": ["LAB:READ"], "children": [
            {"id": "orders", "label": "Orders", "route": "/labs/9/orders", "icon": null, "iconType": null,
            "placement": "primary", "order": 0, "entity": null, "entityId": null, "requiredCapabilities": [],
            "children": []}]}]})";
        QTest::newRow("nested") << nested << nested;
        QTest::newRow("item without route")
            << QByteArray(R"({"navigation": [{"id": "a", "label": "A"}]})") << QByteArray();
        // The parent item is complete, so this shows that a bad child fails the whole read instead
        // of being dropped.
        QTest::newRow("child without route") << QByteArray(
            R"({"navigation": [{"id": "a", "label": "A", "route": "/a", "children": [{"id": "b",
                "label": "B"}]}]})") << QByteArray();
        QTest::newRow("number label")
            << QByteArray(R"({"navigation": [{"id": "a", "label": 1, "route": "/a"}]})") << QByteArray();
        QTest::newRow("navigation entry not an object")
            << QByteArray(R"({"navigation": ["a"]})") << QByteArray();
        QTest::newRow("number vertical") << QByteArray(R"({"verticals": [1]})") << QByteArray();
        QTest::newRow("number capability")
            << QByteArray(R"({"navigation": [{"id": "a", "label": "A", "route": "/a",
                "requiredCapabilities": [3]}]})")
            << QByteArray();
    }
    void readAndWrite()
    {
        recordcases::checkRow(recordcases::roundTrip<AccessDescriptor>());
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        // A failure row has no record to compare, and reading its input again here would throw out
        // of the test.
        if (recordcases::expectsFailure(expected))
            return;
        const Json in = Json::parse(input.toStdString());
        // Reading the written form must give the same record as reading the original, even where
        // the writer filled in defaults.
        QCOMPARE(AccessDescriptor::fromJson(AccessDescriptor::reader()(in).toJson()),
            AccessDescriptor::fromJson(in));
    }

    void textFormAndEquality()
    {
        const NavItem item({.id = "a", .label = "A", .route = "/a", .requiredCapabilities = {"LAB:READ"}});
        QCOMPARE(item.toString(),
            QString(
                "NavItem(id: a, label: A, route: /a, icon: null, iconType: null, placement: primary, "
                "order: 0, entity: null, entityId: null, requiredCapabilities: [LAB:READ], children: [])"));
        const AccessDescriptor one({.landingRoute = "/x", .navigation = {item}});
        // The item is rebuilt from its fields, so equality has to hold by content.
        QCOMPARE(one, AccessDescriptor({.landingRoute = "/x", .navigation = {NavItem(item.fields())}}));
        QCOMPARE(one.hashCode(), AccessDescriptor({.landingRoute = "/x", .navigation = {item}}).hashCode());
        // Repeating the same item makes a different record, so the list's length counts.
        QVERIFY(one != AccessDescriptor({.landingRoute = "/x", .navigation = {item, item}}));
        QVERIFY(one.toString().startsWith(
            "AccessDescriptor(landingRoute: /x, verticals: [], navigation: [NavItem("));
    }
};

QTEST_GUILESS_MAIN(TestAccessDescriptor)
#include "test_accessdescriptor.moc"
