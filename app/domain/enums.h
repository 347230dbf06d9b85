#pragma once

// The closed value sets of the domain. Each is an enum class in table order plus its table
// (wire string, name, title, colour token); see enumkit.h for wireString, title, colorToken,
// enumText, allValues, decodeEnum and decodeEnumOrNull.

#include "domain/enumkit.h"

namespace halvo {

// The department of a lab or a test.
enum class ELabDepartment { PATHOLOGY, RADIOLOGY, CARDIOLOGY, NEUROLOGY, PULMONOLOGY, GASTROENTEROLOGY };
const EnumTable &enumTable(ELabDepartment);

// How a test is delivered; also the key of a test mapping's prices.
enum class ELabServiceType { HOME_COLLECTION, LAB_VISIT, HOME_VISIT_WITH_EQUIPMENT };
const EnumTable &enumTable(ELabServiceType);

// The workflow that an order of the test follows.
enum class ELabOrderWorkflowType { sampleBased, imaging, deviceBased, procedure, consultation };
const EnumTable &enumTable(ELabOrderWorkflowType);

// The sub-type of a test.
enum class ETestSubType {
    xray,
    ct,
    mri,
    usg,
    mammogram,
    dexa,
    fluoroscopy,
    petCt,
    ecg,
    ecgPortable,
    echo,
    tmt,
    holter,
    abpm,
    stressEcho,
    hematology,
    biochemistry,
    microbiology,
    hormone,
    genetic,
    immunology,
    toxicology,
    procedure,
    consultation
};
const EnumTable &enumTable(ETestSubType);

// Contrast medium of an imaging test.
enum class EContrastType {
    iodineBased,
    gadoliniumBased,
    barium,
    microbubble,
    iodineOral,
    bariumAir,
    notApplicable
};
const EnumTable &enumTable(EContrastType);

// Whether a test may be done during pregnancy.
enum class EPregnancySafety {
    safe,
    safeWithPrecaution,
    notRecommended,
    contraindicated,
    dependsOnTrimester,
    notApplicable
};
const EnumTable &enumTable(EPregnancySafety);

// How a report is delivered.
enum class EReportFormat { pdf, dicom, cd, email, whatsapp, patientPortal, printedCopy, usbDrive };
const EnumTable &enumTable(EReportFormat);

// A consent that a test requires.
enum class EConsentType {
    general,
    contrastMedia,
    sedation,
    invasiveProcedure,
    radiationExposure,
    geneticTesting,
    mriSafety,
    holterMonitoring
};
const EnumTable &enumTable(EConsentType);

// A condition that rules a test out.
enum class EContraindication {
    pregnancy,
    pregnancyFirstTrimester,
    breastfeeding,
    pacemaker,
    acuteMi,
    acuteMiComplications,
    unstableAngina,
    severeAorticStenosis,
    severeHypertension,
    hypertrophicCardiomyopathy,
    leftMainDisease,
    criticalCoronaryStenosis,
    decompensatedHeartFailure,
    uncontrolledHeartFailure,
    irregularHeartbeat,
    heartBlock,
    bradycardia,
    metalImplants,
    hipReplacement,
    recentContrastStudy,
    kidneyDisease,
    bloodThinners,
    bleedingDiathesis,
    contrastAllergy,
    skinAllergyAdhesive,
    skinAllergyElectrodes,
    severeCopd,
    asthma,
    poorLungFunction,
    suspectedPerforation,
    bowelObstruction,
    toxicMegacolon,
    diverticulitis,
    acuteColitis,
    esophagealVarices,
    esophagealStricture,
    esophagealObstruction,
    recentGiSurgery,
    ascites,
    rightToLeftShunt,
    vascularTumor,
    activeInfection,
    acuteUti,
    utiActive,
    pelvicInfection,
    jointInfection,
    claustrophobia,
    anxietyDisorder,
    increasedIcp,
    diabetesMetformin,
    uncontrolledDiabetes,
    hipFracture,
    forearmFracture,
    recentBiopsy,
    loculatedEffusion,
    weightRestriction,
    previousReaction,
    activeBleeding
};
const EnumTable &enumTable(EContraindication);

// Who prescribed an order.
enum class PrescriberType { SELF, DOCTOR };
const EnumTable &enumTable(PrescriberType);

// How a bulk discount is expressed.
enum class EDiscountType { PERCENTAGE, FIXED };
const EnumTable &enumTable(EDiscountType);

// The state of a settlement.
enum class ESettlementStatus { DRAFT, PENDING, PROCESSING, COMPLETED, FAILED, CANCELLED };
const EnumTable &enumTable(ESettlementStatus);

// Who pays whom in a settlement.
enum class ESettlementDirection { HALVO_TO_LAB, LAB_TO_HALVO, ZERO };
const EnumTable &enumTable(ESettlementDirection);

// How a lab is paid out.
enum class EPayoutMethod { BANK, UPI };
const EnumTable &enumTable(EPayoutMethod);

// Verification state of a payout account.
enum class EPayoutVerificationStatus { PENDING, VERIFIED, FAILED, INVALID };
const EnumTable &enumTable(EPayoutVerificationStatus);

// Whether a lab takes orders now.
enum class EOperationalStatus {
    ACCEPTING_ORDERS,
    TEMPORARILY_UNAVAILABLE,
    BUSY,
    CLOSED,
    HOLIDAY,
    MAINTENANCE,
    EMERGENCY
};
const EnumTable &enumTable(EOperationalStatus);

// The length of a temporary unavailability chosen in the availability dialog.
enum class DurationPreset { MINUTES_30, HOUR_1, HOURS_6, HOURS_12, HOURS_24, DAYS_2, CUSTOM };
const EnumTable &enumTable(DurationPreset);

// The kind of one business of a provider; travels as its lower-case name.
enum class BusinessKind { lab, pharmacy, clinic };
const EnumTable &enumTable(BusinessKind);

// The period of a sales report; never read from JSON, sent as its text form.
enum class ReportPeriodType {
    today,
    yesterday,
    thisWeek,
    lastWeek,
    thisMonth,
    lastMonth,
    thisYear,
    lastYear,
    custom
};
const EnumTable &enumTable(ReportPeriodType);

// Own decoders that never fail.
struct ESettlementStatusExt {
    // No value for no text; else the value of that exact name; else PENDING.
    static std::optional<ESettlementStatus> fromJson(const std::optional<QString> &text);
};
struct EOperationalStatusExt {
    // The value of that exact name; else ACCEPTING_ORDERS.
    static EOperationalStatus fromJson(const QString &text);
};
struct BusinessKindExt {
    // The value of that exact name; else lab.
    static BusinessKind fromJson(const QString &text);
};
struct ESettlementDirectionExt {
    // The wire string.
    static QString toJson(ESettlementDirection value) { return wireString(value); }
};

} // namespace halvo
