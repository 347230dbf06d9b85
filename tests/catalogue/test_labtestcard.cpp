// The test card's decisions from the row alone: the title, the tags, the price range and options
// count, the service-type prices, the reporting time and the controls by the user's flags.

#include "catalogue/labtestcard.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"

#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Keys in extra overwrite base keys of the same name and otherwise come after them, so
// row({{"department", "RADIOLOGY"}}) is still test "t1", "Lipid Profile". With no extra there is
// no mapping, status or department, which gives an unmapped card without tags. The ordered JSON
// type keeps keys in the order written.
Json row(Json extra = Json::object())
{
    Json r = {{"id", "t1"}, {"name", "Lipid Profile"}, {"iconFamily", "Lucide"}, {"iconName", "heart"}};
    for (auto &[k, v] : extra.items())
        r[k] = v;
    return r;
}

// A QVariant holding some other type yields a default-constructed tag here instead of an error, so
// a wrong type surfaces as a label mismatch in the caller's comparison.
QStringList tagLabels(const LabTestCardModel &card)
{
    QStringList out;
    for (const QVariant &tag : card.tags)
        out << tag.value<LabTestTag>().label;
    return out;
}

// The null resolver makes the card fall back to built-in colours, which the tags() table relies
// on; resolverColours() builds its card directly because it needs a real resolver.
LabTestCardModel cardOf(const Json &json, LabTestCardFlags flags = {})
{
    return LabTestCardModel::of(
        LabTestList::fromJson(json), flags, nullptr, ThemeController::instance()->current());
}

} // namespace

// Qt Test runs the private slots as test functions and pairs a slot with the one of the same name
// plus _data, running it once per row. The column names and types there must match the QFETCH
// lines.
class LabTestCardTest : public QObject {
    Q_OBJECT

private slots:
    // Below 24 hours the text counts hours, and from 24 on it counts rounded days. The numbers are
    // wrapped in qint64 because a plain int would not match the column's type.
    void reportingTime_data()
    {
        QTest::addColumn<qint64>("hours");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0 hours";
        QTest::newRow("1") << qint64(1) << "1 hour";
        QTest::newRow("23") << qint64(23) << "23 hours";
        QTest::newRow("24") << qint64(24) << "1 day";
        // 30 / 24 = 1.25, which rounds down to one day and also takes the singular form.
        QTest::newRow("30") << qint64(30) << "1 day";
        QTest::newRow("36, a half day rounds up") << qint64(36) << "2 days";
        QTest::newRow("48") << qint64(48) << "2 days";
        // 60 / 24 = 2.5 must give 3. Rounding halves to the even number would give 2, a difference
        // the 36-hour row (1.5) can't show.
        QTest::newRow("60") << qint64(60) << "3 days";
    }
    void reportingTime()
    {
        QFETCH(qint64, hours);
        QFETCH(QString, text);
        QCOMPARE(LabTestCardRules::formatReportingTime(hours), text);
    }

    // The price range, the options line and the service-type prices.
    void prices_data()
    {
        QTest::addColumn<QByteArray>("pricing");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("tagPrices");
        // The dearer entry is written first, so the range has to be sorted by price and not by
        // position, while the service tags are expected in the order Home Collection, Lab Visit.
        QTest::newRow("two prices") << QByteArray(
            R"({"HOME_COLLECTION":{"effectivePrice":500},"LAB_VISIT":{"effectivePrice":350}})")
                                    << "₹350 - ₹500"
                                    << "2 options"
                                    << "Home Collection ₹500|Lab Visit ₹350";
        // When lowest and highest are the same the range collapses to one price, but the options
        // line still counts both entries.
        QTest::newRow("equal prices")
            << QByteArray(R"({"HOME_COLLECTION":{"effectivePrice":350},"LAB_VISIT":{"effectivePrice":350}})")
            << "₹350"
            << "2 options"
            << "Home Collection ₹350|Lab Visit ₹350";
        // A single entry gets no options line, and 299.5 is shown as 300 in both the range and the
        // tag.
        QTest::newRow("one entry") << QByteArray(R"({"LAB_VISIT":{"effectivePrice":299.5}})") << "₹300"
                                   << ""
                                   << "Lab Visit ₹300";
        // 0.5 must become 1; rounding halves to the even number would show ₹0.
        QTest::newRow("halves away from zero")
            << QByteArray(R"({"LAB_VISIT":{"effectivePrice":0.5}})") << "₹1"
            << ""
            << "Lab Visit ₹1";
        // basePrice is not used as a substitute: a tag without an effective price reads ₹0, and
        // with no priced entry at all both the range and the options line stay empty, even though
        // there are two entries.
        QTest::newRow("no effective prices")
            << QByteArray(R"({"HOME_COLLECTION":{"basePrice":100},"HOME_VISIT_WITH_EQUIPMENT":{}})") << ""
            << ""
            << "Home Collection ₹0|Home Visit with Equipment ₹0";
        // The unpriced entry is left out of the range, otherwise it would read "₹0 - ₹2500", yet
        // it still counts towards "2 options".
        QTest::newRow("one of two priced")
            << QByteArray(R"({"HOME_COLLECTION":{"basePrice":100},"LAB_VISIT":{"effectivePrice":2499.5}})")
            << "₹2500"
            << "2 options"
            << "Home Collection ₹0|Lab Visit ₹2500";
        QTest::newRow("empty pricing") << QByteArray("{}") << ""
                                       << ""
                                       << "";
    }
    void prices()
    {
        QFETCH(QByteArray, pricing);
        QFETCH(QString, range);
        QFETCH(QString, options);
        QFETCH(QString, tagPrices);
        // The pricing column holds raw JSON text, parsed here and nested under an active mapping,
        // since the service prices belong to the mapping and not to the test itself.
        const LabTestCardModel card
            = cardOf(row({{"mapping", {{"active", true}, {"pricing", Json::parse(pricing)}}}}));
        QCOMPARE(card.priceRange, range);
        QCOMPARE(card.optionsText, options);
        QStringList tags;
        for (const QVariant &v : card.serviceTags) {
            const auto tag = v.value<LabTestServiceTag>();
            tags << tag.label + ' ' + tag.price;
        }
        QCOMPARE(tags.join('|'), tagPrices);
    }

    // The header's tags in order; a mapped test whose master is inactive shows "Inactive" twice.
    void tags_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("tags");
        QTest::addColumn<QString>("colors");
        // Without a mapping there is neither an "Active" nor an "Inactive" tag; the state tag
        // needs a mapping object to exist.
        QTest::newRow("unmapped, nothing else") << QByteArray("{}") << ""
                                                << "";
        QTest::newRow("department only") << QByteArray(R"({"department":"RADIOLOGY"})") << "Radiology"
                                         << "purple";
        QTest::newRow("active mapping, fasting, specimen")
            << QByteArray(R"({"mapping":{"active":true},"fastingRequired":true,"specimenRequired":true})")
            << "Active|Fasting|Specimen"
            << "green|orange|pink";
        // An empty mapping object still counts as mapped, and a missing "active" is read as
        // inactive.
        QTest::newRow("mapping without active")
            << QByteArray(R"({"department":"PATHOLOGY","mapping":{}})") << "Pathology|Inactive"
            << "purple|grey";
        // The labels are identical, so the colours tell the two apart: grey is the mapping's state
        // and comes first, red is the master's.
        QTest::newRow("inactive master, inactive mapping")
            << QByteArray(R"({"status":"INACTIVE","mapping":{"active":false}})") << "Inactive|Inactive"
            << "grey|red";
        QTest::newRow("inactive master, unmapped") << QByteArray(R"({"status":"INACTIVE"})") << "Inactive"
                                                   << "red";
    }
    void tags()
    {
        QFETCH(QByteArray, extra);
        QFETCH(QString, tags);
        QFETCH(QString, colors);
        const LabTestCardModel card = cardOf(row(Json::parse(extra)));
        QCOMPARE(tagLabels(card).join('|'), tags);
        // Looked up backwards, from colour to name. The colours must differ from one another, or
        // key() would return the first matching name; one outside the table becomes "?" and fails
        // the comparison.
        const QMap<QString, QColor> named = {{"purple", QColor(0x9C, 0x27, 0xB0)},
            {"green", FixedColors::green}, {"orange", FixedColors::orange},
            {"pink", QColor(0xEC, 0x48, 0x99)}, {"grey", FixedColors::grey}, {"red", FixedColors::red}};
        QStringList got;
        for (const QVariant &tag : card.tags)
            got << named.key(tag.value<LabTestTag>().color, QStringLiteral("?"));
        QCOMPARE(got.join('|'), colors);
    }

    // With the display configuration, the department's and service types' colours are its own.
    void resolverColours()
    {
        const UIConfigResolver resolver(LabOrderUIConfig::fromJson(
            test::DemoBackend::demoFixture(QStringLiteral("laborderuiconfig.json"))));
        // The mapping has no "active", so an "Inactive" tag is expected too; the department tag
        // comes before it, which is why index 0 is read below.
        const LabTestCardModel card = LabTestCardModel::of(
            LabTestList::fromJson(row({{"department", "RADIOLOGY"},
                {"mapping", {{"pricing", {{"LAB_VISIT", {{"effectivePrice", 10.0}}}}}}}})),
            {}, &resolver, ThemeController::instance()->current());
        // Without a resolver this same department is purple (9C27B0), so this value shows that the
        // configuration was consulted.
        QCOMPARE(card.tags.at(0).value<LabTestTag>().color, QColor("#0EA5E9"));
        const ThemeData &theme = ThemeController::instance()->current();
        QCOMPARE(card.serviceTags.at(0).value<LabTestServiceTag>().color,
            resolver.getServiceTypeColor(QStringLiteral("LAB_VISIT"), theme));
        // The comparison above takes its expected value from the resolver itself, so this one
        // additionally rules out the fixed blue.
        QVERIFY(card.serviceTags.at(0).value<LabTestServiceTag>().color != FixedColors::blue);
    }

    void titleAndBottomRow_data()
    {
        QTest::addColumn<QByteArray>("mapping");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("mappedFrom");
        QTest::addColumn<bool>("unmapped");
        QTest::addColumn<QString>("reporting");
        // The text "null" is a marker for the test body, which then leaves the mapping key out
        // altogether.
        QTest::newRow("unmapped") << QByteArray("null") << "Lipid Profile"
                                  << "" << true << "";
        // A lab name of its own replaces the title and moves the master's name to the "mapped
        // from" line; 30 hours reads "1 day", as in reportingTime().
        QTest::newRow("lab's own name")
            << QByteArray(R"({"labTestName":"Lipid Panel","reportingTimeInHours":30})") << "Lipid Panel"
            << "mapped from: Lipid Profile" << false << "1 day";
        // An empty lab name counts as none, so the master's name stays and the "mapped from" line
        // is empty. A missing time gives empty text, not "0 hours".
        QTest::newRow("empty lab name, no time") << QByteArray(R"({"labTestName":""})") << "Lipid Profile"
                                                 << "" << false << "";
    }
    void titleAndBottomRow()
    {
        QFETCH(QByteArray, mapping);
        QFETCH(QString, title);
        QFETCH(QString, mappedFrom);
        QFETCH(bool, unmapped);
        QFETCH(QString, reporting);
        Json extra = Json::object();
        if (mapping != "null")
            extra["mapping"] = Json::parse(mapping);
        const LabTestCardModel card = cardOf(row(extra));
        QCOMPARE(card.title, title);
        QCOMPARE(card.mappedFrom, mappedFrom);
        QCOMPARE(card.unmapped, unmapped);
        QCOMPARE(card.reportingTime, reporting);
    }

    // The controls by the flags: "view, add, edit, remove, wide" and mapped or not.
    void controls_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<bool>("mapped");
        QTest::addColumn<QString>("shown");
        // Switch, edit and remove need a mapping and add needs its absence, so full rights still
        // show just "add" here. The trailing number is the side margin: 12 with the wide flag, 8
        // without.
        QTest::newRow("all, unmapped") << "vaerw" << false << "add open 12";
        QTest::newRow("all, mapped") << "vaerw" << true << "switch edit remove open 12";
        QTest::newRow("none, mapped") << "" << true << "8";
        QTest::newRow("none, unmapped") << "" << false << "8";
        QTest::newRow("view only") << "v" << true << "open 8";
        // The edit right brings both the switch and the edit button, while the add right has no
        // effect on a mapped test.
        QTest::newRow("edit without remove") << "ae" << true << "switch edit 8";
        QTest::newRow("remove only") << "r" << true << "remove 8";
        QTest::newRow("add, unmapped") << "a" << false << "add 8";
    }
    void controls()
    {
        QFETCH(QString, flags);
        QFETCH(bool, mapped);
        QFETCH(QString, shown);
        LabTestCardFlags f;
        f.view = flags.contains('v');
        f.add = flags.contains('a');
        f.edit = flags.contains('e');
        f.remove = flags.contains('r');
        f.wide = flags.contains('w');
        const LabTestCardModel card = cardOf(mapped ? row({{"mapping", {{"active", true}}}}) : row(), f);
        QStringList got;
        if (card.showsSwitch)
            got << "switch";
        if (card.showsAdd)
            got << "add";
        if (card.showsEdit)
            got << "edit";
        if (card.showsRemove)
            got << "remove";
        if (card.opens)
            got << "open";
        got << QString::number(card.sideMargin);
        QCOMPARE(got.join(' '), shown);
        // The switch state follows the mapping and not the rights: in "none, mapped" it is on
        // although the switch isn't shown.
        QCOMPARE(card.switchOn, mapped);
    }
};

QTEST_MAIN(LabTestCardTest)
#include "test_labtestcard.moc"
