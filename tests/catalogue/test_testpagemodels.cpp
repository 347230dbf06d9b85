// What the single test page shows for a record: the labels of every enumeration value, reporting
// times and badges, the tab list, the header's chips and price pills, the mapping tab's cards and
// fallbacks, the overview tiles and each details row's condition, the analytics figures, and the
// parameter and question rows.

#include "catalogue/testlabels.h"
#include "catalogue/testpagemodels.h"

#include "shell/theme/fixedcolors.h"
#include "shell/theme/themedata.h"

#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// The theme is built on the first call and kept in a function-local static, so the models in all
// rows are made against one ThemeData and the returned reference stays valid for the whole run.
const ThemeData &lightTheme()
{
    static const ThemeData theme = buildLightTheme();
    return theme;
}

// Lays the given fields over a minimal record. The base name "CT Scan Chest" is what the header
// rows expect as title or as the "mapped from" text. update replaces whole top-level keys, so a
// row's "mapping" object is taken exactly as written.
LabTest testOf(Json fields)
{
    Json base
        = {{"id", "t1"}, {"name", "CT Scan Chest"}, {"iconFamily", "Lucide"}, {"iconName", "scan-line"}};
    // update throws for an argument that is not an object, so any other JSON value leaves the base
    // record as it is.
    if (fields.is_object())
        base.update(fields);
    return LabTest::fromJson(base);
}

// Unwraps the models' variant lists. value<T>() yields a default-constructed T when a variant
// holds another type, so a wrong element type shows up later as empty labels in the comparison,
// while the element count stays right.
template <class T> QList<T> listOf(const QVariantList &values)
{
    QList<T> out;
    for (const QVariant &value : values)
        out.append(value.value<T>());
    return out;
}

QStringList labels(const QList<TestTab> &tabs)
{
    QStringList out;
    for (const TestTab &tab : tabs)
        out.append(tab.label);
    return out;
}

// Fails when a label equals the value's wire string or repeats an earlier label. A failing check
// returns only from this helper, so the calls for the other enumerations still run and report
// their own failures.
template <class E> void checkLabels()
{
    // The set is new for each enumeration, so two enumerations may share a label without failing.
    QSet<QString> seen;
    for (const E value : allValues<E>()) {
        const QString label = TestLabels::label(value);
        QVERIFY2(label != wireString(value), qPrintable(wireString(value)));
        // EContraindication alone may repeat a label; for every other enumeration a second value
        // with the same text fails here.
        QVERIFY2(!seen.contains(label) || (std::is_same_v<E, EContraindication>), qPrintable(label));
        seen.insert(label);
    }
}

} // namespace

// Qt Test runs each private slot as a test. A slot with a matching _data slot runs once per row,
// and QFETCH reads that row's columns by name, so column names and QFETCH variables must agree.
class TestPageModelsTest : public QObject {
    Q_OBJECT

private slots:
    // Every value of every enumeration has its own label.
    void everyValueHasALabel()
    {
        checkLabels<ELabOrderWorkflowType>();
        checkLabels<ETestSubType>();
        checkLabels<EContrastType>();
        checkLabels<EPregnancySafety>();
        checkLabels<EReportFormat>();
        checkLabels<EConsentType>();
        checkLabels<EContraindication>();
        // The two sizes pin the number of values. Adding or removing one in either enumeration
        // fails here until the count is updated, which is the cue to look at its label as well.
        QCOMPARE(allValues<ETestSubType>().size(), std::size_t(24));
        QCOMPARE(allValues<EContraindication>().size(), std::size_t(58));
        // These labels carry punctuation or wording that the loop above cannot judge: it sees only
        // that a label is distinct and differs from the wire string, not that it reads correctly.
        QCOMPARE(TestLabels::label(ETestSubType::ecgPortable), QStringLiteral("ECG - Portable/Home"));
        QCOMPARE(TestLabels::label(EContraindication::skinAllergyAdhesive),
            QStringLiteral("Skin Allergy to Adhesive"));
        QCOMPARE(TestLabels::label(EContraindication::weightRestriction),
            QStringLiteral("Weight Restriction (Equipment Limitation)"));
        QCOMPARE(TestLabels::label(EReportFormat::cd), QStringLiteral("CD/DVD"));
        QCOMPARE(
            TestLabels::label(EPregnancySafety::dependsOnTrimester), QStringLiteral("Depends on trimester"));
    }

    void reportingTime_data()
    {
        QTest::addColumn<int>("hours");
        QTest::addColumn<QString>("text");
        // The column is a plain int, so -1 stands for a record without a reporting time; the test
        // turns it into nullopt.
        QTest::newRow("absent") << -1 << "N/A";
        QTest::newRow("0") << 0 << "0 hours";
        QTest::newRow("1") << 1 << "1 hour";
        QTest::newRow("23") << 23 << "23 hours";
        // From 24 hours on the unit changes to days, while 23 is still given in hours. Both units
        // have a singular form for one.
        QTest::newRow("24") << 24 << "1 day";
        QTest::newRow("35") << 35 << "1 day";
        // Days are rounded to the nearest whole number with halves going up: 35 / 24 is about 1.46
        // and gives 1, 36 / 24 = 1.5 gives 2.
        QTest::newRow("36") << 36 << "2 days";
        // 60 / 24 = 2.5 gives 3, which rules out rounding halves to the even number, since that
        // would give 2.
        QTest::newRow("60") << 60 << "3 days";
    }
    void reportingTime()
    {
        QFETCH(int, hours);
        QFETCH(QString, text);
        QCOMPARE(TestPageRules::formatReportingTime(hours < 0 ? std::nullopt : std::optional<qint64>(hours)),
            text);
    }

    void tabs_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QStringList>("tabs");
        // These three tabs come first and in this order for every record, even one with no
        // optional fields.
        const QStringList fixed = {"Mapping", "Overview", "Analytics"};
        QTest::newRow("bare") << QByteArray("{}") << fixed;
        // An overview that is present but empty adds no "Details" tab. The "Overview" tab is one
        // of the fixed three and does not depend on that field.
        QTest::newRow("empty overview, useful for")
            << QByteArray(R"({"overview":"","usefulFor":"Screening"})")
            << (fixed + QStringList{"Useful For"});
        // With every optional field filled, five tabs follow the fixed three. The one-letter texts
        // let the test tell which field ended up in which tab.
        QTest::newRow("all") << QByteArray(
            R"({"overview":"O","usefulFor":"U","specimen":"S",)"
            R"("faq":[{"question":"Q","answer":"A"}],"parameters":[{"name":"P"}]})")
                             << (fixed
                                    + QStringList{"Details", "Useful For", "Specimen", "FAQs", "Parameters"});
        // Empty lists and an empty string count the same as missing fields, so only the fixed tabs
        // remain.
        QTest::newRow("empty lists") << QByteArray(R"({"faq":[],"parameters":[],"specimen":""})") << fixed;
    }
    void tabs()
    {
        QFETCH(QByteArray, fields);
        QFETCH(QStringList, tabs);
        const QList<TestTab> made = TestPageRules::tabs(testOf(Json::parse(fields.toStdString())));
        QCOMPARE(labels(made), tabs);
        // Only the "all" row expects eight tabs, and the comparison above has already proved that
        // many exist, so the indexes 3 to 7 are in range. The text tabs are told apart by their
        // text, the last two by their kind.
        if (tabs.size() == 8) {
            QCOMPARE(made.at(3).text, QStringLiteral("O"));
            QCOMPARE(made.at(4).text, QStringLiteral("U"));
            QCOMPARE(made.at(5).text, QStringLiteral("S"));
            QCOMPARE(made.at(6).kind, TestTab::Kind::Faq);
            QCOMPARE(made.at(7).kind, TestTab::Kind::Parameters);
        }
        // Without a test there are no tabs at all, not even the fixed ones.
        QVERIFY(TestPageRules::tabs(std::nullopt).isEmpty());
    }

    // The header: title and "mapped from: ", the chips in order, the edit action and one pill per
    // pricing entry (also for a type the test does not offer), halves away from zero.
    void header_data()
    {
        QTest::addColumn<QByteArray>("fields");
        // "canEdit" is the input, the user's right to edit; "edit" further down is the expected
        // result, which also depends on the mapping.
        QTest::addColumn<bool>("canEdit");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("mappedFrom");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QStringList>("pills");
        // Without a mapping the edit action stays hidden although canEdit is true, there is no
        // "mapped from" text, no Active or Inactive chip and no price pill.
        QTest::newRow("unmapped") << QByteArray(
            R"({"department":"RADIOLOGY","testSubType":"CT","prescriptionRequired":true})")
                                  << true << "CT Scan Chest"
                                  << "" << QStringList{"Radiology", "CT Scan", "Prescription Required"}
                                  << false << QStringList{};
        // The mapping's own name becomes the title and the catalogue name moves to the "mapped
        // from" line. The status chip comes second, right after the department. 1499.5 is shown as
        // ₹1500, and the empty LAB_VISIT entry still gets a pill, with a price of ₹0.
        QTest::newRow("mapped, every chip")
            << QByteArray(R"({"department":"PATHOLOGY","fastingRequired":true,"specimenRequired":true,)"
                          R"("isPackage":true,"testSubType":"ECG_PORTABLE","serviceTypes":["LAB_VISIT"],)"
                          R"("mapping":{"labTestName":"Chest CT at Sunrise","active":true,"pricing":{)"
                          R"("HOME_COLLECTION":{"effectivePrice":1499.5},"LAB_VISIT":{}}}})")
            << true << "Chest CT at Sunrise"
            << "mapped from: CT Scan Chest"
            << QStringList{"Pathology", "Active", "Fasting Required", "Specimen Required", "Package",
                   "ECG - Portable/Home"}
            << true << QStringList{"Home Collection ₹1500", "Lab Visit ₹0"};
        // An empty mapping name falls back to the test's name and leaves "mapped from" empty. A
        // mapping without "active" counts as inactive, and 2.5 becomes ₹3, not the even ₹2. Here
        // the mapping exists, so it is canEdit being false that hides the edit action.
        QTest::newRow("active absent, empty name, no update right")
            << QByteArray(R"({"mapping":{"labTestName":"","pricing":{"LAB_VISIT":{"effectivePrice":2.5}}}})")
            << false << "CT Scan Chest"
            << "" << QStringList{"Inactive"} << false << QStringList{"Lab Visit ₹3"};
    }
    void header()
    {
        QFETCH(QByteArray, fields);
        QFETCH(bool, canEdit);
        QFETCH(QString, title);
        QFETCH(QString, mappedFrom);
        QFETCH(QStringList, chips);
        QFETCH(bool, edit);
        QFETCH(QStringList, pills);
        const TestHeaderModel model = TestPageRules::header(
            testOf(Json::parse(fields.toStdString())), nullptr, lightTheme(), true, canEdit);
        QCOMPARE(model.title, title);
        QCOMPARE(model.mappedFrom, mappedFrom);
        QStringList chipLabels;
        for (const LabTestTag &chip : listOf<LabTestTag>(model.chips))
            chipLabels.append(chip.label);
        QCOMPARE(chipLabels, chips);
        QCOMPARE(model.showsEdit, edit);
        QStringList pillTexts;
        // Label and price are joined into one string, so a mismatch in either is reported together
        // with its pill.
        for (const LabTestServiceTag &pill : listOf<LabTestServiceTag>(model.pills))
            pillTexts.append(pill.label + ' ' + pill.price);
        QCOMPARE(pillTexts, pills);
        QCOMPARE(model.tileSize, 64);
        // Only the last row expects this chip, and it has no department, so the status chip is
        // first there and index 0 is the one to check.
        if (chips.contains(QStringLiteral("Inactive")))
            QCOMPARE(listOf<LabTestTag>(model.chips).at(0).color, FixedColors::grey);
    }

    // The mapping tab: cards only for the test's own types, the fallback lines, the chips of a
    // card, badges and status.
    void mappingTab_data()
    {
        QTest::addColumn<QByteArray>("fields");
        // A card is written as label|priority|chips, with the chips separated by commas, so one
        // string covers the whole card and keeps the chip order.
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("status");
        // The parameter badge comes first and the instruction badge second, separated by a bar.
        QTest::addColumn<QString>("badges");
        // HOME_COLLECTION has a price but is not among the test's service types, so it gets no
        // card, unlike the header, which shows a pill for it. 36 hours read "2 days" as in the
        // header-independent formatting test, and one instruction gives the singular "1 item".
        QTest::newRow("own type only")
            << QByteArray(
                   R"({"serviceTypes":["LAB_VISIT"],"mapping":{"active":true,"reportingTimeInHours":36,)"
                   R"("pricing":{"HOME_COLLECTION":{"basePrice":500},"LAB_VISIT":{"basePrice":400,)"
                   R"("offerPrice":350,"effectivePrice":350,"serviceTypePriority":2}},)"
                   R"("parameters":[{"name":"Hb","calculated":true},{"name":"MCV"}],)"
                   R"("instructions":["Fast"]}})")
            << QStringList{"Lab Visit|Priority: 2|Base ₹400,Offer ₹350,Effective ₹350"} << ""
            << "Active 2 days"
            << "2 items|1 item";
        // An offer price of 0 counts as no offer and drops the chip, while a missing effective
        // price is still shown, as ₹0. Without a priority the middle part is empty, hence the two
        // bars in a row. The base price 99.5 is rounded to ₹100.
        QTest::newRow("no offer") << QByteArray(
            R"({"serviceTypes":["HOME_COLLECTION"],"mapping":{"pricing":{)"
            R"("HOME_COLLECTION":{"basePrice":99.5,"offerPrice":0}}}})")
                                  << QStringList{"Home Collection||Base ₹100,Effective ₹0"} << ""
                                  << "Inactive N/A"
                                  << "0 items|0 items";
        // The missing service types decide the message even though a price exists: with no type to
        // match, that price cannot produce a card.
        QTest::newRow("no service types")
            << QByteArray(R"({"mapping":{"active":false,"pricing":{"LAB_VISIT":{"basePrice":1}}}})")
            << QStringList{} << "No service types defined for this test"
            << "Inactive N/A"
            << "0 items|0 items";
        // Here the type is known but has no price, which gives the other fallback line. The two
        // messages tell apart which half of the setup is empty.
        QTest::newRow("types without prices")
            << QByteArray(
                   R"({"serviceTypes":["LAB_VISIT"],"mapping":{"reportingTimeInHours":1,"pricing":{}}})")
            << QStringList{} << "No pricing configured for the available service types"
            << "Inactive 1 hour"
            << "0 items|0 items";
    }
    void mappingTab()
    {
        QFETCH(QByteArray, fields);
        QFETCH(QStringList, cards);
        QFETCH(QString, empty);
        QFETCH(QString, status);
        QFETCH(QString, badges);
        const MappingTabModel model
            = TestPageRules::mapping(testOf(Json::parse(fields.toStdString())), nullptr, lightTheme(), true);
        // Every row carries a mapping, if only a small one, so this must hold before the rest of
        // the model is worth comparing.
        QVERIFY(model.mapped);
        QStringList made;
        for (const TestPricingCard &card : listOf<TestPricingCard>(model.pricingCards)) {
            QStringList chips;
            for (const TestFact &chip : listOf<TestFact>(card.chips))
                chips.append(chip.label + ' ' + chip.value);
            made.append(card.label + '|' + card.priorityText + '|' + chips.join(','));
        }
        QCOMPARE(made, cards);
        QCOMPARE(model.pricingEmptyText, empty);
        QCOMPARE(model.statusText + ' ' + model.reportingTime, status);
        // The expected colour is taken from the model's own flag; that the flag itself is right
        // follows from the status text compared just above.
        QCOMPARE(model.statusColor, model.active ? FixedColors::green : FixedColors::red);
        QCOMPARE(model.parametersBadge + '|' + model.instructionsBadge, badges);
        // The opposite case, a record without a mapping, needs no columns of its own, so it is
        // simply repeated with each row.
        QVERIFY(!TestPageRules::mapping(testOf(Json::object()), nullptr, lightTheme(), true).mapped);
    }

    // Each details row appears under its own condition, in order.
    void detailRows_data()
    {
        QTest::addColumn<QByteArray>("fields");
        // "card" is the expected answer of hasTestDetails and "rows" that of detailRows. The two
        // follow separate conditions, and several rows below exist to show where they differ.
        QTest::addColumn<bool>("card");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("nothing") << QByteArray("{}") << false << QStringList{};
        // A contrast type is enough to open the card but gives no row by itself; its row appears
        // in the "imaging" case, where requiresContrast is true.
        QTest::newRow("contrast type alone")
            << QByteArray(R"({"contrastType":"BARIUM"})") << true << QStringList{};
        // The reverse case: detailRows makes a row, yet the validity alone does not open the card.
        QTest::newRow("validity alone") << QByteArray(R"({"prescriptionValidityDays":30})") << false
                                        << QStringList{"Prescription Validity=30 days"};
        // With consentRequired false, the consent types and instructions that are present give no
        // rows either, though the card is still shown.
        QTest::newRow("consent false")
            << QByteArray(R"({"consentRequired":false,"requiredConsentTypes":["GENERAL"],)"
                          R"("consentInstructions":"Sign"})")
            << true << QStringList{};
        // Fills every field except the fasting details. Enumeration values appear as their labels,
        // lists are joined with ", ", and only the contraindications come as tags, which the test
        // joins with "+".
        QTest::newRow("imaging") << QByteArray(
            R"({"workflowType":"IMAGING","testSubType":"MRI","estimatedDurationMinutes":45,)"
            R"("requiredEquipment":"1.5T","requiresContrast":true,"contrastType":"GADOLINIUM_BASED",)"
            R"("pregnancySafety":"SAFE","specialPreparations":["A","B"],"mayRequireSedation":true,)"
            R"("homeServiceInstructions":["H"],"producesDigitalAssets":true,)"
            R"("reportFormats":["PDF","DICOM"],"ageRestrictions":["18+"],)"
            R"("clinicalIndications":"CI","interpretationGuidelines":"IG","prescriptionRequired":true,)"
            R"("consentRequired":true,"requiredConsentTypes":["MRI_SAFETY","SEDATION"],)"
            R"("consentInstructions":"Sign","prescriptionValidityDays":7,)"
            R"("teleconsultationAvailable":true,"recommendedSpecialist":"Neuro",)"
            R"("contraindications":["PACEMAKER","CLAUSTROPHOBIA"]})")
                                 << true
                                 << QStringList{"Workflow=Imaging", "Test Sub Type=MRI Scan",
                                        "Est. Duration=45 minutes", "Equipment=1.5T", "Contrast Required=Yes",
                                        "Contrast Type=Gadolinium-Based Contrast",
                                        "Pregnancy Safety=Safe during pregnancy", "Special Preparations=A, B",
                                        "May Require Sedation=Yes", "Home Service Instructions=H",
                                        "Produces Digital Assets=Yes",
                                        "Report Formats=PDF Report, DICOM Images", "Age Restrictions=18+",
                                        "Clinical Indications=CI", "Interpretation=IG",
                                        "Prescription Required=Yes", "Consent Required=Yes",
                                        "Required Consents=MRI Safety Consent, Sedation Consent",
                                        "Consent Instructions=Sign", "Prescription Validity=7 days",
                                        "Teleconsultation Available=Yes", "Recommended Specialist=Neuro",
                                        "Contraindications=Pacemaker/ICD+Claustrophobia"};
        // The hours are added in brackets to the "Yes" of the first row; the instructions and the
        // water flag get rows of their own.
        QTest::newRow("fasting with hours") << QByteArray(
            R"({"fastingDetails":{"required":true,"durationHours":10,"instructions":"Water only",)"
            R"("allowsWater":true}})") << true
                                            << QStringList{"Fasting Required=Yes (10 hours)",
                                                   "Fasting Instructions=Water only", "Allows Water=Yes"};
        QTest::newRow("fasting without hours") << QByteArray(R"({"fastingDetails":{"required":true}})")
                                               << true << QStringList{"Fasting Required=Yes"};
        // The presence of the object matters, not its content: an empty one still opens the card
        // and gives a "No" row, whereas a false consentRequired gives none.
        QTest::newRow("fasting not required")
            << QByteArray(R"({"fastingDetails":{}})") << true << QStringList{"Fasting Required=No"};
    }
    void detailRows()
    {
        QFETCH(QByteArray, fields);
        QFETCH(bool, card);
        QFETCH(QStringList, rows);
        const LabTest test = testOf(Json::parse(fields.toStdString()));
        QCOMPARE(TestPageRules::hasTestDetails(test), card);
        QStringList made;
        for (const TestDetailRow &row : TestPageRules::detailRows(test))
            made.append(row.label + '=' + (row.tags.isEmpty() ? row.value : row.tags.join('+')));
        QCOMPARE(made, rows);
        // The overview follows hasTestDetails and not the row list, so the "validity alone" row
        // expects false although a row exists.
        QCOMPARE(TestPageRules::overview(test, lightTheme(), false, false).showsDetails, card);
    }

    void quickTiles_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<QStringList>("tiles");
        // Only the exact upper-case "ACTIVE" is green; "active" is red, and the value is shown as
        // written. Missing values read "N/A", and without a mapping there are only three tiles.
        QTest::newRow("unmapped, lower-case status")
            << QByteArray(R"({"status":"active","category":"Imaging"})")
            << QStringList{"Status=active red", "Category=Imaging", "Sample Type=N/A"};
        // A mapping adds the last two tiles. 48 hours read "2 days" through the same wording as
        // elsewhere.
        QTest::newRow("mapped, one instruction")
            << QByteArray(R"({"status":"ACTIVE","sampleType":"Serum","mapping":{"reportingTimeInHours":48,)"
                          R"("instructions":["Fast"]}})")
            << QStringList{"Status=ACTIVE green", "Category=N/A", "Sample Type=Serum",
                   "Reporting Time=2 days", "Instructions=1 items"};
    }
    void quickTiles()
    {
        QFETCH(QByteArray, fields);
        QFETCH(QStringList, tiles);
        QStringList made;
        for (const TestFact &tile :
            TestPageRules::quickTiles(testOf(Json::parse(fields.toStdString())), lightTheme())) {
            QString text = tile.label + '=' + tile.value;
            // Only the Status tile has its colour checked. Any colour other than the two expected
            // is written as " ?", so it fails the comparison with a readable text.
            if (tile.label == u"Status")
                text += tile.color == FixedColors::green ? " green"
                    : tile.color == FixedColors::red     ? " red"
                                                         : " ?";
            made.append(text);
        }
        QCOMPARE(made, tiles);
    }

    void overviewColumns()
    {
        const LabTest test = testOf(Json::object());
        // The first flag gives three columns, the second two, and neither gives one.
        QCOMPARE(TestPageRules::overview(test, lightTheme(), true, false).columns, 3);
        QCOMPARE(TestPageRules::overview(test, lightTheme(), false, true).columns, 2);
        QCOMPARE(TestPageRules::overview(test, lightTheme(), false, false).columns, 1);
    }

    // The sample figures: 1245, ₹2458K, 876, ₹1975; the pills; the performance cards.
    void analytics()
    {
        // Without figures the model is marked unavailable instead of failing.
        const AnalyticsTabModel none = TestPageRules::analytics(std::nullopt, lightTheme(), true);
        QVERIFY(!none.available);
        const AnalyticsTabModel model
            = TestPageRules::analytics(TestAnalyticsMock::getMockAnalytics(), lightTheme(), true);
        QVERIFY(model.available);
        QStringList metrics;
        for (const TestFact &fact : listOf<TestFact>(model.metrics))
            metrics.append(fact.label + '=' + fact.value);
        QCOMPARE(metrics,
            (QStringList{"Total Orders=1245", "Revenue=₹2458K", "Patients=876", "Avg. Value=₹1975"}));
        QStringList pills;
        for (const TestFact &fact : listOf<TestFact>(model.statusPills))
            pills.append(fact.label + '=' + fact.value);
        QCOMPARE(pills, (QStringList{"Completed=1187", "Pending=23", "Cancelled=35"}));
        QStringList cards;
        for (const TestFact &fact : listOf<TestFact>(model.performance))
            cards.append(
                fact.label + '=' + fact.value + ' ' + fact.detail + (fact.positive ? " up" : " down"));
        // "up" and "down" come from the card's positive flag, which in all four cards agrees with
        // the sign of the change text: 2.3% is up, -0.5% is down.
        QCOMPARE(cards,
            (QStringList{"Growth Rate=12.5% 2.3% up", "Avg. Turnaround=4.2hrs -0.5% down",
                "Patient Repeat=34.8% 5.2% up", "Cancellation Rate=2.8% -0.3% down"}));
        QCOMPARE(model.metricColumns, 4);
        // The column count depends on the last flag alone, so it is set even when there are no
        // figures.
        QCOMPARE(TestPageRules::analytics(std::nullopt, lightTheme(), false).metricColumns, 2);
    }

    void rounding_data()
    {
        // One number drives two formats: the chip rounds to whole rupees, the change text to one
        // decimal.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("change");
        QTest::newRow("1499.5") << 1499.5 << "₹1500"
                                << "1499.5%";
        QTest::newRow("0") << 0.0 << "₹0"
                           << "0.0%";
        // 2.25 is exact in binary, so it is a true half at the first decimal: 2.3 shows rounding
        // away from zero, where rounding to even would give 2.2.
        QTest::newRow("2.25") << 2.25 << "₹2"
                              << "2.3%";
        // The negative half also moves away from zero, from -0.25 to -0.3%. The chip text of this
        // row is not compared, because the test checks chips only for values of 0 and above.
        QTest::newRow("-0.25") << -0.25 << "-₹0"
                               << "-0.3%";
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(QString, chip);
        QFETCH(QString, change);
        if (value >= 0)
            QCOMPARE(TestPageRules::priceChip(QStringLiteral("Base"), value, FixedColors::grey).value, chip);
        QCOMPARE(TestPageRules::changeText(value), change);
        // Does not use the row's value: 12.25 is another exact half, checking that metric values
        // round like the change texts.
        QCOMPARE(TestPageRules::metricValue(12.25, QStringLiteral("%")), QStringLiteral("12.3%"));
    }

    // Parameters: the CPT tag for any code, also an empty one; questions in order.
    void parametersAndQuestions()
    {
        const LabTest test = testOf(
            Json::parse(R"({"parameters":[{"name":"A","cptCode":""},)"
                        R"({"name":"B","cptCode":"85018","calculated":true},{"name":"C"}],)"
                        R"("faq":[{"question":"Q1","answer":"A1"},{"question":"Q2","answer":"A2"}]})"));
        const QList<TestParameterRow> rows = TestPageRules::parameterRows(test->parameters);
        QCOMPARE(rows.size(), 3);
        QVERIFY(rows.at(0).showsCpt);
        QCOMPARE(rows.at(0).cptText, QStringLiteral("CPT: "));
        QCOMPARE(rows.at(1).cptText, QStringLiteral("CPT: 85018"));
        QVERIFY(rows.at(1).calculated);
        // The last parameter has no cptCode key at all, which is what hides the tag; its missing
        // "calculated" reads as false.
        QVERIFY(!rows.at(2).showsCpt);
        QVERIFY(!rows.at(2).calculated);
        const QList<TestFact> faq = TestPageRules::faqRows(test->faq);
        QCOMPARE(faq.size(), 2);
        QCOMPARE(faq.at(1).label, QStringLiteral("Q2"));
        QCOMPARE(faq.at(1).value, QStringLiteral("A2"));
        // A test without a parameter list gives no rows, the same as an empty list would.
        QVERIFY(TestPageRules::parameterRows(std::nullopt).isEmpty());
    }
};

// The Q_OBJECT class is defined in this .cpp, so the generated moc file has to be included after
// it; without that include its meta-object code would be missing at link time.
QTEST_MAIN(TestPageModelsTest)
#include "test_testpagemodels.moc"
