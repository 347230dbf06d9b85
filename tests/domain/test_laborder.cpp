// The full lab order: fixtures read and written back, defaults, key order, nested failures and
// the refresh of a list row from an updated order.

#include "domain/laborder.h"
#include "domain/searchresponse.h"
#include "recordcases.h"

#include <QTest>

using namespace halvo;

namespace {

// The exact keys and order the order writer must produce, whether or not the input had them. A
// field added to the writer needs its key here, at the same position.
const std::vector<std::string> orderKeys = {"id", "labName", "labId", "department", "serviceType",
    "workflowType", "channel", "checkoutSource", "partnerType", "patient", "address", "customerLocation",
    "items", "slot", "appointmentDate", "slotBookedByConsumer", "reScheduleCount", "rescheduleReason",
    "cancellationReason", "phlebotomist", "technician", "equipmentDetails", "status", "stage", "statusLabel",
    "paymentOption", "subTotal", "itemDiscount", "promoDiscount", "referralDiscount", "loyaltyPointsRedeemed",
    "slotFee", "distanceFee", "valueBasedFee", "collectionFees", "totalTax", "totalDiscount",
    "subtotalAfterDiscounts", "totalWithFeesAndTax", "total", "paid", "balance", "prescriberType",
    "prescribedDoctor", "specialInstructions", "internalNote", "slaBreached", "lastSlaCheckAt",
    "slaBreachReason", "referralCommissionApplicable", "commissionPercentage", "platformDiscount",
    "providerOrderAmount", "halvoCommission", "reportGeneratedDate", "reports", "archived", "rated",
    "createdAt", "updatedAt", "allowedEvents", "allowedActions", "timeline", "refunds", "totalRefunded"};

// Returned by value, so a test can alter its JSON without touching another test's.
Json full()
{
    return recordcases::fixture(QStringLiteral("orders/order_full.json"));
}
Json minimal()
{
    return recordcases::fixture(QStringLiteral("orders/order_minimal.json"));
}

// Collects the keys in iteration order, which is what makes a comparison with `orderKeys` a check
// of order too.
std::vector<std::string> keysOf(const Json &object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Reverses the key order of every object, all the way down.
Json reversed(const Json &value)
{
    // Lists keep the order of their elements, since that carries meaning; just the objects inside
    // them are turned round. Other values come back unchanged.
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &e : value)
            out.push_back(reversed(e));
        return out;
    }
    if (!value.is_object())
        return value;
    Json out = Json::object();
    for (auto it = value.rbegin(); it != value.rend(); ++it)
        out[it.key()] = reversed(it.value());
    return out;
}

} // namespace

class TestLabOrder : public QObject {
    Q_OBJECT

private slots:
    void fullOrderWritesBackAsRead()
    {
        const Json in = full();
        const LabOrderItem order = LabOrderItem::reader()(in);
        const Json out = order.toJson();
        // Comes before the text comparison, so a missing or misplaced top-level key is reported as
        // such and not as a difference between two long texts.
        QCOMPARE(keysOf(out), orderKeys);
        // Compared as text, which makes nested key order and number form count: 1800 and 1800.0
        // would differ here though they are equal as JSON values.
        QCOMPARE(QString::fromStdString(out.dump()), QString::fromStdString(in.dump()));
        QCOMPARE(order->items.size(), 2);
        QCOMPARE(order->prescriberType, std::optional(PrescriberType::DOCTOR));
        // This field is written under the key "default", and isRated in the text form under
        // "rated". The checks cover the places where names in code and JSON part.
        QCOMPARE(order->patient->isDefault, true);
        QVERIFY(order.toString().contains(QLatin1String("isRated: null")));
        QVERIFY(order.toString().contains(QLatin1String("halvoCommission: 173.88")));
    }

    void minimalOrderWritesDefaults()
    {
        const Json out = LabOrderItem::fromJson(minimal()).toJson();
        // A sparse order still writes the full set of keys, with null, false or an empty list
        // where nothing was given.
        QCOMPARE(keysOf(out), orderKeys);
        QVERIFY(out["items"] == Json::array());
        QVERIFY(out["archived"] == Json(false));
        // rated has no false default as archived does: unset, it stays null.
        QVERIFY(out["rated"].is_null() && out["reports"].is_null() && out["slot"].is_null());
        QVERIFY(out["total"].is_number_float());
        QVERIFY(out["patient"]["primary"] == Json(false));
        QVERIFY(out["patient"]["default"] == Json(false));
        // An explicit null for the list and the flag must lead to the same output as the untouched
        // fixture.
        Json nullItems = minimal();
        nullItems["items"] = nullptr;
        nullItems["archived"] = nullptr;
        QVERIFY(LabOrderItem::fromJson(nullItems).toJson() == out);
    }

    void reorderedInputIsEqual()
    {
        const LabOrderItem a = LabOrderItem::fromJson(full());
        // Key order in the input must not affect the record, so the reversed fixture has to give
        // an equal record with an equal hash.
        const LabOrderItem b = LabOrderItem::fromJson(reversed(full()));
        QCOMPARE(a, b);
        QCOMPARE(a.hashCode(), b.hashCode());
        QCOMPARE(keysOf(b.toJson()), orderKeys); // object fields (payloads) stay as given
        const LabOrderItem c = LabOrderItem::fromJson(minimal());
        // Guards against an equality that would accept everything.
        QVERIFY(!(a == c));
    }

    void readFailures_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<Json>("value"); // discarded: the key is removed
        QTest::addColumn<QString>("error");
        const Json gone(Json::value_t::discarded);
        // The pointer counts from zero, so this changes the second item. Several rows reach into
        // nested records to show that their errors surface when the whole order is read.
        QTest::newRow("line item") << "/items/1/basePrice" << Json("500")
                                   << "\"basePrice\": expected a number";
        // An unknown prescriber is an error, not a fallback, and case matters: "doctor" is refused
        // while DOCTOR is supported.
        QTest::newRow("prescriber") << "/prescriberType" << Json("doctor")
                                    << "`doctor` is not one of the supported values: SELF, DOCTOR";
        QTest::newRow("balance") << "/balance" << gone << "\"balance\": a value is required";
        QTest::newRow("timeline string") << "/timeline/0" << Json("step") << "expected a JSON object";
        QTest::newRow("report partial") << "/reports/0/partial" << gone << "\"partial\": a value is required";
        QTest::newRow("patient whatsapp") << "/patient/whatsappOptedIn" << gone << "\"whatsappOptedIn\"";
        QTest::newRow("patient text") << "/patient" << Json("Meera") << "expected a JSON object";
        QTest::newRow("refund amount") << "/refunds/0/amount" << gone << "\"amount\": a value is required";
        // The number 1 is not taken as true.
        QTest::newRow("action enabled") << "/allowedActions/0/enabled" << Json(1) << "expected a boolean";
        QTest::newRow("agent location") << "/phlebotomist/location/latitude" << gone << "\"latitude\"";
    }
    void readFailures()
    {
        QFETCH(QString, pointer);
        QFETCH(Json, value);
        QFETCH(QString, error);
        Json in = full();
        const Json::json_pointer at(pointer.toStdString());
        // Removing a key must go through its container. For "/refunds/0/amount" the parent is
        // "/refunds/0" and the last part "amount"; for "/balance" the parent is the whole
        // document.
        if (value.is_discarded())
            in[at.parent_pointer()].erase(at.back());
        else
            in[at] = value;
        const QString got = recordcases::readError<LabOrderItem>(in);
        QVERIFY2(got.contains(error), qPrintable(got));
    }

    void edgeValues()
    {
        Json in = minimal();
        // A whole number written as 2.0 is accepted for an integer field and read as 2.
        in["reScheduleCount"] = 2.0;
        in["address"] = nullptr;
        in["phlebotomist"] = nullptr;
        in["prescriberType"] = nullptr;
        const LabOrderItem order = LabOrderItem::fromJson(in);
        QCOMPARE(order->reScheduleCount, std::optional<qint64>(2));
        QCOMPARE(order->total, 1800.0);
        // Null nested objects and a null prescriber leave empty optionals; they are not read as
        // empty records.
        QVERIFY(!order->address && !order->phlebotomist && !order->prescriberType);
    }

    void rowRefresh()
    {
        const Json page = recordcases::fixture(QStringLiteral("orders/order_list_page.json"));
        const SearchResponse response = SearchResponse::fromJson(page);
        std::vector<LabOrderListItem> read;
        // The page keeps its rows as raw JSON, so they are read into list items one by one before
        // the list is built.
        for (const JsonValue &row : *response->rows)
            read.push_back(LabOrderListItem::reader()(row.json()));
        const List<LabOrderListItem> rows(read);

        // The full order belongs to the first row. Eight of the changes should reach that row; the
        // patient's name and the channel are altered as well, to prove that they do not.
        Json changed = full();
        changed["status"] = "RECEIVED";
        changed["stage"] = "PROCESSING";
        changed["statusLabel"] = "Sample received";
        changed["total"] = 1500.0;
        changed["paid"] = 1500.0;
        changed["balance"] = 0.0;
        changed["allowedEvents"] = nullptr;
        changed["slaBreached"] = nullptr;
        changed["patient"]["name"] = "Someone Else";
        changed["channel"] = "PARTNER";
        const LabOrderItem order = LabOrderItem::fromJson(changed);

        // Returns a new list in which the row with the order's id is replaced; its length and the
        // other rows stay the same.
        const List<LabOrderListItem> after = withRefreshedRow(rows, order);
        QCOMPARE(after.size(), rows.size());
        QCOMPARE(after[1], rows[1]);
        QCOMPARE(after[2], rows[2]);
        const LabOrderListItem &was = rows[0];
        const LabOrderListItem &now = after[0];
        QVERIFY(!(now == was));
        // Exactly the eight fields come from the order, nulls included.
        LabOrderListItemFields expected = was.fields();
        expected.status = "RECEIVED";
        expected.stage = "PROCESSING";
        expected.statusLabel = "Sample received";
        expected.total = 1500.0;
        expected.paid = 1500.0;
        expected.balance = 0.0;
        expected.allowedEvents = std::nullopt;
        expected.slaBreached = std::nullopt;
        QCOMPARE(now, LabOrderListItem(expected));
        // The row keeps its own name and channel although the order now says "Someone Else" and
        // PARTNER.
        QCOMPARE(now->patientName, QStringLiteral("Meera Iyer"));
        QCOMPARE(now->channel, std::optional<QString>(QStringLiteral("CONSUMER")));
        // The refreshed row holds the same items storage as before, so a refresh does not copy the
        // list.
        QVERIFY(now->items.sharesWith(was->items));

        // The order's events are handed to the row as they are.
        const LabOrderItem withEvents = LabOrderItem::fromJson(full());
        QVERIFY(refreshedRow(was, withEvents)->allowedEvents->sharesWith(*withEvents->allowedEvents));

        // A different total alone makes the row unequal; an order of no row changes nothing.
        Json onlyTotal = full();
        onlyTotal["total"] = 9.0;
        QVERIFY(!(refreshedRow(was, LabOrderItem::fromJson(onlyTotal)) == was));
        Json other = full();
        other["id"] = "LO-NOT-LISTED";
        // When no row has the order's id, the result shares its storage with the list passed in
        // instead of being an equal copy.
        QVERIFY(withRefreshedRow(rows, LabOrderItem::fromJson(other)).sharesWith(rows));
    }
};

QTEST_GUILESS_MAIN(TestLabOrder)
#include "test_laborder.moc"
