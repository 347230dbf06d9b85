// Cart-value and distance fee slabs, their copies and the distance update body.

#include "domain/labfee.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

using recordcases::Readable;
// Compile-time check that a distance slab is Readable and the update request is not; the request
// is a body to send.
static_assert(Readable<LabDistanceSlab> && !Readable<LabDistanceFeeUpdateRequest>);

} // namespace

class TestLabFee : public QObject {
    Q_OBJECT

private slots:
    // `written` is the writer's output, or empty when the read fails.
    void readAndWrite_data()
    {
        // The rows give a record kind, the input text and the expected output. The kind must match
        // a name listed in `readAndWrite`.
        recordcases::addColumns();
        // Input keys may come in a different order, and the unknown "x" is dropped. Amounts turn
        // into floating-point numbers (999 becomes 999.0), a missing active reads as true, and the
        // other missing fields are written as null.
        QTest::newRow("cart, defaults")
            << "cart"
            << QByteArray(R"({"fee": 50, "toAmount": 999, "fromAmount": 0, "slabName": "Small", "x": 1})")
            << QByteArray(R"({"id":null,"labId":null,"slabName":"Small","fromAmount":0.0,"toAmount":999.0,)"
                          R"("fee":50.0,"priority":null,"active":true,"serviceType":null})");
        // The reverse of the defaults: a priority of 2.0 is accepted as the integer 2, and an
        // explicit false and a zero fee are kept, not replaced.
        QTest::newRow("cart, all")
            << "cart"
            << QByteArray(
                   R"({"id": "c1", "labId": "L1", "slabName": "Big", "fromAmount": 1000.5, "toAmount": 5000,
                             "fee": 0, "priority": 2.0, "active": false, "serviceType": "HOME_COLLECTION"})")
            << QByteArray(R"({"id":"c1","labId":"L1","slabName":"Big","fromAmount":1000.5,"toAmount":5000.0,)"
                          R"("fee":0.0,"priority":2,"active":false,"serviceType":"HOME_COLLECTION"})");
        // A null active counts as not given and becomes true.
        QTest::newRow("cart, active null")
            << "cart"
            << QByteArray(R"({"slabName": "S", "fromAmount": 0, "toAmount": 1, "fee": 1, "active": null})")
            << QByteArray(R"({"id":null,"labId":null,"slabName":"S","fromAmount":0.0,"toAmount":1.0,)"
                          R"("fee":1.0,"priority":null,"active":true,"serviceType":null})");
        // The empty output marks an expected failure. The fee has no default, and neither do the
        // name or, as the next row shows, can a bound be given as text.
        QTest::newRow("cart, no fee")
            << "cart" << QByteArray(R"({"slabName": "S", "fromAmount": 0, "toAmount": 1})") << QByteArray();
        QTest::newRow("cart, text bound")
            << "cart" << QByteArray(R"({"slabName": "S", "fromAmount": "0", "toAmount": 1, "fee": 1})")
            << QByteArray();
        QTest::newRow("cart, no name")
            << "cart" << QByteArray(R"({"fromAmount": 0, "toAmount": 1, "fee": 1})") << QByteArray();
        // A serviceType in the input is left out of the output: unlike a cart fee, a distance slab
        // does not write that key.
        QTest::newRow("distance")
            << "distance"
            << QByteArray(R"({"id": "d1", "slabName": "Near", "fromDistance": 0, "toDistance": 5.5, "fee": 20,
                             "priority": 1, "serviceType": "HOME_COLLECTION"})")
            << QByteArray(R"({"id":"d1","labId":null,"slabName":"Near","fromDistance":0.0,"toDistance":5.5,)"
                          R"("fee":20.0,"priority":1,"active":true})");
        // The two slab kinds do not accept each other's bound names, so a cart-style body fails
        // for lack of distances.
        QTest::newRow("distance, amounts are not distances")
            << "distance" << QByteArray(R"({"slabName": "N", "fromAmount": 0, "toAmount": 5, "fee": 20})")
            << QByteArray();
        // A null upper bound is rejected; it is not read as "no limit".
        QTest::newRow("distance, null upper bound")
            << "distance"
            << QByteArray(R"({"slabName": "N", "fromDistance": 0, "toDistance": null, "fee": 20})")
            << QByteArray();
    }
    void readAndWrite()
    {
        recordcases::checkRow({{"cart", recordcases::roundTrip<LabCartValueFee>()},
            {"distance", recordcases::roundTrip<LabDistanceSlab>()}});
    }

    void copiesKeepWhatIsNotGiven()
    {
        // Each field is given a value, so a field lost by a later copy shows up as an inequality.
        const LabCartValueFee cart({.id = "c1",
            .labId = "L1",
            .slabName = "S",
            .fromAmount = 0,
            .toAmount = 999,
            .fee = 50,
            .priority = 2,
            .active = false,
            .serviceType = "HOME_COLLECTION"});
        const LabCartValueFee dearer = cart.copyWith([](auto &f) {
            f.fee = 80.0;
        });
        QCOMPARE(dearer->fee, 80.0);
        // Restoring the one changed fee must give back the original, which proves that the first
        // copy left the other fields alone.
        const LabCartValueFee back = dearer.copyWith([](auto &f) {
            f.fee = 50.0;
        });
        QCOMPARE(back, cart);
        QCOMPARE(cart.copyWith([](auto &) {}), cart);
        // Checked at compile time: the name and the active flag are plain fields that a copy
        // cannot clear with null, unlike the priority below.
        static_assert(!recordcases::nullable(&LabCartValueFeeFields::slabName));
        static_assert(!recordcases::nullable(&LabCartValueFeeFields::active));
        // Setting null clears the priority, while leaving the field untouched in the callback
        // keeps it.
        const LabCartValueFee unranked = cart.copyWith([](auto &f) {
            f.priority = halvo::null;
        });
        QCOMPARE(unranked->priority, std::nullopt);
        const LabCartValueFee active = cart.copyWith([](auto &f) {
            f.active = true;
        });
        QVERIFY(active->active);

        // Fields that are not named take their defaults; active, for one, comes out true in the
        // copy checked below.
        const LabDistanceSlab slab({.slabName = "Near", .toDistance = 5, .priority = 3});
        const LabDistanceSlab renumbered = slab.copyWith([](auto &f) {
            f.priority = qint64(1);
        });
        QCOMPARE(renumbered->priority, 1);
        QCOMPARE(renumbered->slabName, QString("Near"));
        QCOMPARE(renumbered->toDistance, 5.0);
        QVERIFY(renumbered->active);
        QVERIFY(renumbered != slab);
    }

    void distanceUpdateWritesItsSlabs()
    {
        // A request without slabs still writes the key, with an empty list.
        QCOMPARE(LabDistanceFeeUpdateRequest().toJson().dump(), std::string(R"({"slabs":[]})"));
        const LabDistanceSlab a({.slabName = "A", .toDistance = 2}), b({.slabName = "B", .fromDistance = 2});
        // The slabs are given as b, a on purpose: the output must keep that order, not sort them
        // by distance, and equality must tell the two orders apart.
        const LabDistanceFeeUpdateRequest request({.slabs = {b, a}});
        const Json out = request.toJson();
        QCOMPARE(out.size(), 1u);
        QVERIFY(out.at("slabs") == Json::array({b.toJson(), a.toJson()}));
        QVERIFY(request != LabDistanceFeeUpdateRequest({.slabs = {a, b}}));
        QVERIFY(
            request.toString().startsWith("LabDistanceFeeUpdateRequest(slabs: [LabDistanceSlab(id: null"));
    }
};

QTEST_GUILESS_MAIN(TestLabFee)
#include "test_labfee.moc"
