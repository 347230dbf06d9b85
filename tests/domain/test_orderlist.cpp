// Order list rows and the line items of a full order.

#include "domain/orderlist.h"
#include "recordcases.h"

#include <QTest>

using namespace halvo;
using recordcases::roundTrip;

namespace {

// The first row of the list page fixture, changed by `edit`.
QByteArray row(const std::function<void(Json &)> &edit = {})
{
    // The element is copied out of the parsed page, so an edit stays within this call and later
    // calls start from the unchanged row.
    Json r = recordcases::fixture(QStringLiteral("orders/order_list_page.json"))["rows"][0];
    // The default argument is an empty function, and calling one throws, so it has to be tested
    // first.
    if (edit)
        edit(r);
    return QByteArray::fromStdString(r.dump());
}

const char *lineOut = R"({"labTestId":"lt","testId":"t","testName":"CBC","basePrice":500.0,"offerPrice":null,
    "effectivePrice":450.5,"taxRate":null,"taxAmount":null,"taxExempted":null,"fastingRequired":null,"sampleType":null,
    "reportingTimeInHours":24})";

} // namespace

// Most list-row cases start from one fixture row and describe just their change. Where a change
// should survive, the same edit is applied to the expected side, so the cases do not repeat the
// full row.
class TestOrderList : public QObject {
    Q_OBJECT

private slots:
    void roundTrips_data()
    {
        recordcases::addColumns();
        const auto add = [](const char *name, const char *type, QByteArray in, QByteArray out) {
            QTest::newRow(name) << QString::fromLatin1(type) << in << out;
        };
        // The fixture row is already in written form, so it serves as input and as expected
        // output.
        add("row as given", "LabOrderListItem", row(), row());
        // Inserts the keys from last to first. The expected side is the untouched row, so the
        // order of the input must not influence the output.
        add("row reordered", "LabOrderListItem", row([](Json &r) {
            Json reversed = Json::object();
            for (auto it = r.rbegin(); it != r.rend(); ++it)
                reversed[it.key()] = it.value();
            r = reversed;
        }),
            row());
        add("row without archived", "LabOrderListItem", row([](Json &r) {
            r.erase("archived");
        }),
            "!\"archived\": a value is required");
        // An empty list of items is kept as it is, whereas a missing list is an error in the next
        // case.
        add("row empty items", "LabOrderListItem", row([](Json &r) {
            r["items"] = Json::array();
        }),
            row([](Json &r) {
                r["items"] = Json::array();
            }));
        add("row without items", "LabOrderListItem", row([](Json &r) {
            r.erase("items");
        }),
            "!\"items\": a value is required");
        // The position in the error counts from zero, so the 3 after "CBC" is reported at index 1.
        add("row item not text", "LabOrderListItem", row([](Json &r) {
            r["items"] = {"CBC", 3};
        }),
            "!\"items\"[1]: expected a string");
        // The count is carried as sent; it is not worked out again from the items.
        add("row counts as given", "LabOrderListItem", row([](Json &r) {
            r["itemCount"] = 3;
        }),
            row([](Json &r) {
                r["itemCount"] = 3;
            }));
        add("row rated", "LabOrderListItem", row([](Json &r) {
            r["rated"] = true;
        }),
            row([](Json &r) {
                r["rated"] = true;
            }));
        // Prescriber types are matched with case, and the error lists the accepted spellings.
        add("row prescriber lower case", "LabOrderListItem", row([](Json &r) {
            r["prescriberType"] = "doctor";
        }),
            "!`doctor` is not one of the supported values: SELF, DOCTOR");
        // An error in a nested event fails the whole row and keeps the event's own message.
        add("row bad event", "LabOrderListItem", row([](Json &r) {
            r["allowedEvents"][0].erase("label");
        }),
            "!\"label\": a value is required");
        add("line", "LabOrderLineItem",
            R"({"labTestId":"lt","testId":"t","testName":"CBC","basePrice":500,"effectivePrice":450.5,
                "reportingTimeInHours":24.0})",
            lineOut);
        // The base price does not stand in for a missing effective price.
        add("line without effective price", "LabOrderLineItem",
            R"({"labTestId":"lt","testId":"t","testName":"CBC","basePrice":500})",
            "!\"effectivePrice\": a value is required");
    }
    void roundTrips()
    {
        recordcases::checkRow({{"LabOrderListItem", roundTrip<LabOrderListItem>()},
            {"LabOrderLineItem", roundTrip<LabOrderLineItem>()}});
    }

    void rowCopy()
    {
        const auto r = LabOrderListItem::fromJson(Json::parse(row().toStdString()));
        // A copy with an empty edit must equal its source; the next copy then shows what an edit
        // changes.
        QCOMPARE(r.copyWith([](auto &) {}), r);
        const auto cleared = r.copyWith([](auto &f) {
            f.total = 10.0;
            f.allowedEvents = halvo::null;
            f.slaBreached = halvo::null;
        });
        QVERIFY(!cleared->allowedEvents.has_value());
        QVERIFY(!cleared->slaBreached.has_value());
        QCOMPARE(cleared->total, 10.0);
        QCOMPARE(cleared->items, r->items);
        // A list that the edit leaves alone is shared between the two records, so copying a row
        // does not copy its items.
        QVERIFY(cleared->items.sharesWith(r->items));
        // Checked while compiling: the patient name must not become a field that can be cleared
        // with null.
        static_assert(!recordcases::nullable(&LabOrderListItemFields::patientName));
        QVERIFY(r.toString().startsWith(QLatin1String("LabOrderListItem(id: LO-240301-0042, ")));
        QVERIFY(r.toString().contains(QLatin1String("prescriberType: PrescriberType.DOCTOR")));
        // The field prints as `isRated` although its JSON key is `rated`, and a row without a
        // rating flag shows null, not false.
        QVERIFY(r.toString().contains(QLatin1String("isRated: null")));
    }
};

QTEST_GUILESS_MAIN(TestOrderList)
#include "test_orderlist.moc"
