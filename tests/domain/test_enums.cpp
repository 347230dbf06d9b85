// The domain enumerations: wire strings, names, titles, colour tokens, text forms, decoding texts and
// the decoders that never fail.

#include "domain/enums.h"

#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// Checks nineteen enumerations with one data-driven test by flattening each of them into plain
// string lists, since the enum types themselves cannot share a data table. A row names its type as
// text; the map of functions turns that name into the template instance that walks the values, and
// the test compares the result with expectations partly derived from the enum names. Further cases
// pin down the strict decoder, which reports bad input through an exception with an exact text,
// and the lenient decoders, which turn unknown text into a default value.
struct Actual {
    QStringList names, wires, titles, colours;
    // Starts true and is only ever combined with &&, so a single failing value leaves it false for
    // the whole type.
    bool roundTrips = true;
    QString supported;
};

// Walks the values in the order of `allValues`, appending once per value to each list, so the same
// index in `names`, `wires`, `titles` and `colours` belongs to the same value. The expected lists
// have to follow that order too.
template <EnumType E> Actual actual()
{
    Actual a;
    for (E v : allValues<E>()) {
        a.names << enumName(v);
        a.wires << wireString(v);
        a.titles << title(v);
        a.colours << colorToken(v);
        // Two properties per value: its wire string decodes back to the same value, and its text
        // form is the type name, a dot and the enum name, such as `PrescriberType.SELF`. The &&
        // stops decoding after the first mismatch. A decoder that throws does not clear the flag;
        // the exception leaves this function.
        a.roundTrips = a.roundTrips && decodeEnum<E>(Json(wireString(v).toStdString())) == v
            && enumText(v) == tableOf<E>().typeName() + '.' + enumName(v);
    }
    a.supported = tableOf<E>().supportedValues();
    return a;
}

// The keys must equal the `type` text of the rows in `tables_data`, because `tables` looks them up
// with `at`, which throws for an unknown key. A new enumeration therefore needs an entry here as
// well as a row there.
const std::map<QString, std::function<Actual()>> &kinds()
{
    // Built once, on the first call. It stores the functions, not their results, so an enumeration
    // is walked only when its row runs.
    static const std::map<QString, std::function<Actual()>> all{
        {"ELabDepartment", actual<ELabDepartment>},
        {"ELabServiceType", actual<ELabServiceType>},
        {"ELabOrderWorkflowType", actual<ELabOrderWorkflowType>},
        {"ETestSubType", actual<ETestSubType>},
        {"EContrastType", actual<EContrastType>},
        {"EPregnancySafety", actual<EPregnancySafety>},
        {"EReportFormat", actual<EReportFormat>},
        {"EConsentType", actual<EConsentType>},
        {"EContraindication", actual<EContraindication>},
        {"PrescriberType", actual<PrescriberType>},
        {"EDiscountType", actual<EDiscountType>},
        {"ESettlementStatus", actual<ESettlementStatus>},
        {"ESettlementDirection", actual<ESettlementDirection>},
        {"EPayoutMethod", actual<EPayoutMethod>},
        {"EPayoutVerificationStatus", actual<EPayoutVerificationStatus>},
        {"EOperationalStatus", actual<EOperationalStatus>},
        {"DurationPreset", actual<DurationPreset>},
        {"BusinessKind", actual<BusinessKind>},
        {"ReportPeriodType", actual<ReportPeriodType>},
    };
    return all;
}

// Derives a wire string from a camel-case name by putting an underscore before every capital and
// then upper-casing the whole: `petCt` becomes `pet_Ct`, then `PET_CT`. A name that began with a
// capital would get a leading underscore.
QString upperSnake(const QString &name)
{
    // `replace` changes the string it is called on, hence the copy of the const argument.
    return QString(name).replace(QRegularExpression("([A-Z])"), "_\\1").toUpper();
}

// Turns the outcome of a decode into text that can be compared: the message of a `JsonReadError`,
// or an empty string when nothing was thrown. Other exception types pass through to the caller.
QString decodeError(const std::function<void()> &decode)
{
    try {
        decode();
    } catch (const JsonReadError &e) {
        return e.message();
    }
    return {};
}

} // namespace

class TestEnums : public QObject {
    Q_OBJECT

private slots:
    // The `rule` column says how the expected wire strings follow from the names. With `name` they
    // are identical, with `snake` they go through `upperSnake`, and with `text` they are the type,
    // a dot and the name, as in `ReportPeriodType.today`.
    void tables_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("rule"); // name, snake, text
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("titles"); // empty: the names
        QTest::addColumn<QStringList>("colours"); // empty: none
        // The names are split at every single space. Lists that run over several string literals
        // therefore need exactly one space at each join: a missing one would fuse two names and a
        // doubled one would add an empty name.
        const auto row = [](const char *type, const char *rule, const char *names, QStringList titles = {},
                             QStringList colours = {}) {
            QTest::newRow(type) << type << rule << QString(names).split(' ') << titles << colours;
        };
        row("ELabDepartment", "name", "PATHOLOGY RADIOLOGY CARDIOLOGY NEUROLOGY PULMONOLOGY GASTROENTEROLOGY",
            {"Pathology", "Radiology", "Cardiology", "Neurology", "Pulmonology", "Gastroenterology"});
        row("ELabServiceType", "name", "HOME_COLLECTION LAB_VISIT HOME_VISIT_WITH_EQUIPMENT",
            {"Home Collection", "Lab Visit", "Home Visit with Equipment"});
        row("ELabOrderWorkflowType", "snake", "sampleBased imaging deviceBased procedure consultation");
        row("ETestSubType", "snake",
            "xray ct mri usg mammogram dexa fluoroscopy petCt ecg ecgPortable echo tmt holter abpm "
            "stressEcho "
            "hematology biochemistry microbiology hormone genetic immunology toxicology procedure "
            "consultation");
        row("EContrastType", "snake",
            "iodineBased gadoliniumBased barium microbubble iodineOral bariumAir notApplicable");
        row("EPregnancySafety", "snake",
            "safe safeWithPrecaution notRecommended contraindicated dependsOnTrimester notApplicable");
        row("EReportFormat", "snake", "pdf dicom cd email whatsapp patientPortal printedCopy usbDrive");
        row("EConsentType", "snake",
            "general contrastMedia sedation invasiveProcedure radiationExposure geneticTesting mriSafety "
            "holterMonitoring");
        row("EContraindication", "snake",
            "pregnancy pregnancyFirstTrimester breastfeeding pacemaker acuteMi acuteMiComplications "
            "unstableAngina "
            "severeAorticStenosis severeHypertension hypertrophicCardiomyopathy leftMainDisease "
            "criticalCoronaryStenosis decompensatedHeartFailure uncontrolledHeartFailure irregularHeartbeat "
            "heartBlock bradycardia metalImplants hipReplacement recentContrastStudy kidneyDisease "
            "bloodThinners "
            "bleedingDiathesis contrastAllergy skinAllergyAdhesive skinAllergyElectrodes severeCopd asthma "
            "poorLungFunction suspectedPerforation bowelObstruction toxicMegacolon diverticulitis "
            "acuteColitis "
            "esophagealVarices esophagealStricture esophagealObstruction recentGiSurgery ascites "
            "rightToLeftShunt "
            "vascularTumor activeInfection acuteUti utiActive pelvicInfection jointInfection claustrophobia "
            "anxietyDisorder increasedIcp diabetesMetformin uncontrolledDiabetes hipFracture forearmFracture "
            "recentBiopsy loculatedEffusion weightRestriction previousReaction activeBleeding");
        row("PrescriberType", "name", "SELF DOCTOR");
        row("EDiscountType", "name", "PERCENTAGE FIXED", {"Percentage", "Fixed Amount"});
        // The one row with colours. `DRAFT` and `CANCELLED` share `neutral`, so a colour does not
        // identify a status.
        row("ESettlementStatus", "name", "DRAFT PENDING PROCESSING COMPLETED FAILED CANCELLED",
            {"Draft", "Pending", "Processing", "Completed", "Failed", "Cancelled"},
            {"neutral", "warning", "info", "success", "error", "neutral"});
        row("ESettlementDirection", "name", "HALVO_TO_LAB LAB_TO_HALVO ZERO",
            {"Halvo pays lab", "Lab pays Halvo", "No payment"});
        row("EPayoutMethod", "name", "BANK UPI", {"Bank Account", "UPI"});
        row("EPayoutVerificationStatus", "name", "PENDING VERIFIED FAILED INVALID",
            {"Pending Verification", "Verified", "Failed", "Invalid"});
        row("EOperationalStatus", "name",
            "ACCEPTING_ORDERS TEMPORARILY_UNAVAILABLE BUSY CLOSED HOLIDAY MAINTENANCE EMERGENCY");
        row("DurationPreset", "name", "MINUTES_30 HOUR_1 HOURS_6 HOURS_12 HOURS_24 DAYS_2 CUSTOM");
        row("BusinessKind", "name", "lab pharmacy clinic");
        row("ReportPeriodType", "text",
            "today yesterday thisWeek lastWeek thisMonth lastMonth thisYear lastYear custom");
    }
    void tables()
    {
        QFETCH(QString, type);
        QFETCH(QString, rule);
        QFETCH(QStringList, names);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, colours);
        // Runs the walk for this row's type; everything below compares that one snapshot.
        const Actual a = kinds().at(type)();
        QCOMPARE(a.names, names);
        QStringList wires;
        // A rule other than `snake` or `text` falls through to the unchanged name, so a misspelt
        // rule would act like `name`.
        for (const QString &n : names)
            wires << (rule == "snake" ? upperSnake(n) : rule == "text" ? type + '.' + n : n);
        // These two wire strings contain a `TO` that the enum names lack. The snake rule would
        // give `SKIN_ALLERGY_ADHESIVE`, so the derived entries are overwritten. `wires` was filled
        // in the order of `names`, which is why an index found in one fits the other.
        if (type == "EContraindication") {
            wires[names.indexOf("skinAllergyAdhesive")] = "SKIN_ALLERGY_TO_ADHESIVE";
            wires[names.indexOf("skinAllergyElectrodes")] = "SKIN_ALLERGY_TO_ELECTRODES";
        }
        QCOMPARE(a.wires, wires);
        QCOMPARE(a.titles, titles.isEmpty() ? names : titles);
        // Without expected colours, the comparison list holds one empty string per value, so the
        // number of colours is checked as well.
        QCOMPARE(a.colours, colours.isEmpty() ? QStringList(names.size(), QString()) : colours);
        QVERIFY(a.roundTrips);
        // Has to come after the two overrides, because the supported-values text lists the real
        // wire strings in value order.
        QCOMPARE(a.supported, wires.join(", "));
    }

    // The list of supported values is spelled out here instead of being read from the enum table,
    // so the full error text is checked against something independent of that table.
    void decodingTexts_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<QString>("error");
        const QString list
            = "XRAY, CT, MRI, USG, MAMMOGRAM, DEXA, FLUOROSCOPY, PET_CT, ECG, ECG_PORTABLE, ECHO, TMT, "
              "HOLTER, ABPM, STRESS_ECHO, HEMATOLOGY, BIOCHEMISTRY, MICROBIOLOGY, HORMONE, GENETIC, "
              "IMMUNOLOGY, TOXICOLOGY, PROCEDURE, CONSULTATION";
        QTest::newRow("PET_CT") << Json("PET_CT") << QString();
        // Only the wire string decodes; the enum name itself is refused. The rows below show that
        // underscores count and that surrounding spaces are not trimmed.
        QTest::newRow("bare name") << Json("petCt") << "`petCt` is not one of the supported values: " + list;
        QTest::newRow("no underscore")
            << Json("PETCT") << "`PETCT` is not one of the supported values: " + list;
        QTest::newRow("padded") << Json(" CT") << "` CT` is not one of the supported values: " + list;
        QTest::newRow("number") << Json(7) << "`7` is not one of the supported values: " + list;
        // A JSON null gets a wording of its own, unlike the number above, which is quoted in the
        // message like any bad text.
        QTest::newRow("null") << Json() << "A value must be provided. Supported values: " + list;
    }
    void decodingTexts()
    {
        QFETCH(Json, value);
        QFETCH(QString, error);
        QCOMPARE(decodeError([&] {
            decodeEnum<ETestSubType>(value);
        }),
            error);
        // Decoding again is only possible for rows without an expected error, as the others would
        // throw out of the test. The expected value is fixed, so a further successful row would
        // also have to decode to `petCt`.
        if (error.isEmpty())
            QCOMPARE(decodeEnum<ETestSubType>(value), ETestSubType::petCt);
    }

    void edgeTexts()
    {
        QCOMPARE(decodeError([] {
            decodeEnum<EDiscountType>(Json("X"));
        }),
            QString("`X` is not one of the supported values: PERCENTAGE, FIXED"));
        QCOMPARE(decodeEnum<EContraindication>(Json("SKIN_ALLERGY_TO_ADHESIVE")),
            EContraindication::skinAllergyAdhesive);
        // This is the string the snake rule would derive from the enum name, and it must not be
        // accepted as an alias.
        QVERIFY(!decodeError([] {
            decodeEnum<EContraindication>(Json("SKIN_ALLERGY_ADHESIVE"));
        }).isEmpty());
        // Here a JSON null yields no value, where `decodeEnum` would raise an error.
        QVERIFY(!decodeEnumOrNull<PrescriberType>(Json()));
        QCOMPARE(decodeEnumOrNull<PrescriberType>(Json("DOCTOR")), PrescriberType::DOCTOR);
        QCOMPARE(enumText(ReportPeriodType::lastYear), QString("ReportPeriodType.lastYear"));
        QCOMPARE(enumText(BusinessKind::pharmacy), QString("BusinessKind.pharmacy"));
        QCOMPARE(
            ESettlementDirectionExt::toJson(ESettlementDirection::LAB_TO_HALVO), QString("LAB_TO_HALVO"));
    }

    // Unknown text gives a default that depends on the decoder: `PENDING`, `ACCEPTING_ORDERS` or
    // `lab`. Matching is exact, so a different case or a leading space counts as unknown.
    void fallbackDecoders_data()
    {
        QTest::addColumn<QString>("decoder");
        QTest::addColumn<QString>("text"); // "<null>" for no text
        QTest::addColumn<QString>("result"); // "<none>" for no value
        QTest::newRow("status exact") << "settlement"
                                      << "COMPLETED"
                                      << "ESettlementStatus.COMPLETED";
        QTest::newRow("status lower case") << "settlement"
                                           << "completed"
                                           << "ESettlementStatus.PENDING";
        QTest::newRow("status unknown") << "settlement"
                                        << "DONE"
                                        << "ESettlementStatus.PENDING";
        // Missing text differs from unknown text: it yields no value instead of `PENDING`.
        QTest::newRow("status null") << "settlement"
                                     << "<null>"
                                     << "<none>";
        QTest::newRow("operational exact") << "operational"
                                           << "CLOSED"
                                           << "EOperationalStatus.CLOSED";
        QTest::newRow("operational unknown") << "operational"
                                             << "OPEN"
                                             << "EOperationalStatus.ACCEPTING_ORDERS";
        QTest::newRow("operational blank") << "operational"
                                           << " BUSY"
                                           << "EOperationalStatus.ACCEPTING_ORDERS";
        QTest::newRow("kind exact") << "kind"
                                    << "pharmacy"
                                    << "BusinessKind.pharmacy";
        QTest::newRow("kind capital") << "kind"
                                      << "Pharmacy"
                                      << "BusinessKind.lab";
        QTest::newRow("kind upper case") << "kind"
                                         << "LAB"
                                         << "BusinessKind.lab";
        // Shows that a known kind other than the default is kept.
        QTest::newRow("kind clinic") << "kind"
                                     << "clinic"
                                     << "BusinessKind.clinic";
    }
    void fallbackDecoders()
    {
        QFETCH(QString, decoder);
        QFETCH(QString, text);
        QFETCH(QString, result);
        QString got;
        if (decoder == "settlement") {
            // The marker becomes a real `nullopt` only in this branch; the other two decoders are
            // called with the text as it stands.
            const auto v
                = ESettlementStatusExt::fromJson(text == "<null>" ? std::nullopt : std::optional(text));
            got = v ? enumText(*v) : "<none>";
        } else if (decoder == "operational") {
            got = enumText(EOperationalStatusExt::fromJson(text));
        } else {
            got = enumText(BusinessKindExt::fromJson(text));
        }
        QCOMPARE(got, result);
    }
};

// Runs with a core application and no GUI. The generated moc code is included after the class
// because `Q_OBJECT` is used in a source file.
QTEST_GUILESS_MAIN(TestEnums)
#include "test_enums.moc"
