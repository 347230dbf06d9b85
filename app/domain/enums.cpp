/*
 * Holds the rows behind the domain enumerations, plus three decoders that fall back to a default
 * value. Overload resolution picks a table by the argument's type; the value is unused, which lets
 * tableOf pass E{}. Each table is a function-local static, built on the first call with
 * thread-safe initialisation, and callers share a reference to that one object. Rows must stand in
 * the enumerator order of enums.h, because the templates cast between enumerator and row position:
 * a row inserted or moved on one side alone mislabels the values after it.
 */
#include "domain/enums.h"

namespace halvo {

// Rows: name, wire string (nullptr: the name), title, colour token.

const EnumTable &enumTable(ELabDepartment)
{
    // The nullptr is needed to reach the title field while keeping the name as wire string:
    // PATHOLOGY is sent as "PATHOLOGY" and shown as "Pathology".
    static const EnumTable table("ELabDepartment",
        {{"PATHOLOGY", nullptr, "Pathology"}, {"RADIOLOGY", nullptr, "Radiology"},
            {"CARDIOLOGY", nullptr, "Cardiology"}, {"NEUROLOGY", nullptr, "Neurology"},
            {"PULMONOLOGY", nullptr, "Pulmonology"}, {"GASTROENTEROLOGY", nullptr, "Gastroenterology"}});
    return table;
}

const EnumTable &enumTable(ELabServiceType)
{
    static const EnumTable table("ELabServiceType",
        {{"HOME_COLLECTION", nullptr, "Home Collection"}, {"LAB_VISIT", nullptr, "Lab Visit"},
            {"HOME_VISIT_WITH_EQUIPMENT", nullptr, "Home Visit with Equipment"}});
    return table;
}

const EnumTable &enumTable(ELabOrderWorkflowType)
{
    // Name and wire string differ here, so the two lookups accept different text: decodeEnum
    // matches "SAMPLE_BASED", enumFromName matches "sampleBased". With no title given, title()
    // returns the name.
    static const EnumTable table("ELabOrderWorkflowType",
        {{"sampleBased", "SAMPLE_BASED"}, {"imaging", "IMAGING"}, {"deviceBased", "DEVICE_BASED"},
            {"procedure", "PROCEDURE"}, {"consultation", "CONSULTATION"}});
    return table;
}

const EnumTable &enumTable(ETestSubType)
{
    // Position carries the meaning: decoding "PET_CT" stops at row 7, and the cast of 7 gives
    // petCt, the eighth enumerator. The names procedure and consultation also occur in
    // ELabOrderWorkflowType; enumText keeps them apart, as in "ETestSubType.procedure".
    static const EnumTable table("ETestSubType",
        {{"xray", "XRAY"}, {"ct", "CT"}, {"mri", "MRI"}, {"usg", "USG"}, {"mammogram", "MAMMOGRAM"},
            {"dexa", "DEXA"}, {"fluoroscopy", "FLUOROSCOPY"}, {"petCt", "PET_CT"}, {"ecg", "ECG"},
            {"ecgPortable", "ECG_PORTABLE"}, {"echo", "ECHO"}, {"tmt", "TMT"}, {"holter", "HOLTER"},
            {"abpm", "ABPM"}, {"stressEcho", "STRESS_ECHO"}, {"hematology", "HEMATOLOGY"},
            {"biochemistry", "BIOCHEMISTRY"}, {"microbiology", "MICROBIOLOGY"}, {"hormone", "HORMONE"},
            {"genetic", "GENETIC"}, {"immunology", "IMMUNOLOGY"}, {"toxicology", "TOXICOLOGY"},
            {"procedure", "PROCEDURE"}, {"consultation", "CONSULTATION"}});
    return table;
}

const EnumTable &enumTable(EContrastType)
{
    // notApplicable is an ordinary value with its own wire string, distinct from a missing one:
    // decodeEnumOrNull gives no value for JSON null but notApplicable for "NOT_APPLICABLE".
    static const EnumTable table("EContrastType",
        {{"iodineBased", "IODINE_BASED"}, {"gadoliniumBased", "GADOLINIUM_BASED"}, {"barium", "BARIUM"},
            {"microbubble", "MICROBUBBLE"}, {"iodineOral", "IODINE_ORAL"}, {"bariumAir", "BARIUM_AIR"},
            {"notApplicable", "NOT_APPLICABLE"}});
    return table;
}

const EnumTable &enumTable(EPregnancySafety)
{
    static const EnumTable table("EPregnancySafety",
        {{"safe", "SAFE"}, {"safeWithPrecaution", "SAFE_WITH_PRECAUTION"},
            {"notRecommended", "NOT_RECOMMENDED"}, {"contraindicated", "CONTRAINDICATED"},
            {"dependsOnTrimester", "DEPENDS_ON_TRIMESTER"}, {"notApplicable", "NOT_APPLICABLE"}});
    return table;
}

const EnumTable &enumTable(EReportFormat)
{
    // Matching is exact, so "PDF" decodes while "pdf", the name, makes decodeEnum throw.
    static const EnumTable table("EReportFormat",
        {{"pdf", "PDF"}, {"dicom", "DICOM"}, {"cd", "CD"}, {"email", "EMAIL"}, {"whatsapp", "WHATSAPP"},
            {"patientPortal", "PATIENT_PORTAL"}, {"printedCopy", "PRINTED_COPY"}, {"usbDrive", "USB_DRIVE"}});
    return table;
}

const EnumTable &enumTable(EConsentType)
{
    static const EnumTable table("EConsentType",
        {{"general", "GENERAL"}, {"contrastMedia", "CONTRAST_MEDIA"}, {"sedation", "SEDATION"},
            {"invasiveProcedure", "INVASIVE_PROCEDURE"}, {"radiationExposure", "RADIATION_EXPOSURE"},
            {"geneticTesting", "GENETIC_TESTING"}, {"mriSafety", "MRI_SAFETY"},
            {"holterMonitoring", "HOLTER_MONITORING"}});
    return table;
}

const EnumTable &enumTable(EContraindication)
{
    // The wire strings are written out and can't be derived from the names by rule:
    // skinAllergyAdhesive travels as "SKIN_ALLERGY_TO_ADHESIVE". With this many rows, a new
    // condition must go at the same place here and in the enum, or later conditions decode as
    // their neighbours.
    static const EnumTable table("EContraindication",
        {{"pregnancy", "PREGNANCY"}, {"pregnancyFirstTrimester", "PREGNANCY_FIRST_TRIMESTER"},
            {"breastfeeding", "BREASTFEEDING"}, {"pacemaker", "PACEMAKER"}, {"acuteMi", "ACUTE_MI"},
            {"acuteMiComplications", "ACUTE_MI_COMPLICATIONS"}, {"unstableAngina", "UNSTABLE_ANGINA"},
            {"severeAorticStenosis", "SEVERE_AORTIC_STENOSIS"}, {"severeHypertension", "SEVERE_HYPERTENSION"},
            {"hypertrophicCardiomyopathy", "HYPERTROPHIC_CARDIOMYOPATHY"},
            {"leftMainDisease", "LEFT_MAIN_DISEASE"},
            {"criticalCoronaryStenosis", "CRITICAL_CORONARY_STENOSIS"},
            {"decompensatedHeartFailure", "DECOMPENSATED_HEART_FAILURE"},
            {"uncontrolledHeartFailure", "UNCONTROLLED_HEART_FAILURE"},
            {"irregularHeartbeat", "IRREGULAR_HEARTBEAT"}, {"heartBlock", "HEART_BLOCK"},
            {"bradycardia", "BRADYCARDIA"}, {"metalImplants", "METAL_IMPLANTS"},
            {"hipReplacement", "HIP_REPLACEMENT"}, {"recentContrastStudy", "RECENT_CONTRAST_STUDY"},
            {"kidneyDisease", "KIDNEY_DISEASE"}, {"bloodThinners", "BLOOD_THINNERS"},
            {"bleedingDiathesis", "BLEEDING_DIATHESIS"}, {"contrastAllergy", "CONTRAST_ALLERGY"},
            {"skinAllergyAdhesive", "SKIN_ALLERGY_TO_ADHESIVE"},
            {"skinAllergyElectrodes", "SKIN_ALLERGY_TO_ELECTRODES"}, {"severeCopd", "SEVERE_COPD"},
            {"asthma", "ASTHMA"}, {"poorLungFunction", "POOR_LUNG_FUNCTION"},
            {"suspectedPerforation", "SUSPECTED_PERFORATION"}, {"bowelObstruction", "BOWEL_OBSTRUCTION"},
            {"toxicMegacolon", "TOXIC_MEGACOLON"}, {"diverticulitis", "DIVERTICULITIS"},
            {"acuteColitis", "ACUTE_COLITIS"}, {"esophagealVarices", "ESOPHAGEAL_VARICES"},
            {"esophagealStricture", "ESOPHAGEAL_STRICTURE"},
            {"esophagealObstruction", "ESOPHAGEAL_OBSTRUCTION"}, {"recentGiSurgery", "RECENT_GI_SURGERY"},
            {"ascites", "ASCITES"}, {"rightToLeftShunt", "RIGHT_TO_LEFT_SHUNT"},
            {"vascularTumor", "VASCULAR_TUMOR"}, {"activeInfection", "ACTIVE_INFECTION"},
            {"acuteUti", "ACUTE_UTI"}, {"utiActive", "UTI_ACTIVE"}, {"pelvicInfection", "PELVIC_INFECTION"},
            {"jointInfection", "JOINT_INFECTION"}, {"claustrophobia", "CLAUSTROPHOBIA"},
            {"anxietyDisorder", "ANXIETY_DISORDER"}, {"increasedIcp", "INCREASED_ICP"},
            {"diabetesMetformin", "DIABETES_METFORMIN"}, {"uncontrolledDiabetes", "UNCONTROLLED_DIABETES"},
            {"hipFracture", "HIP_FRACTURE"}, {"forearmFracture", "FOREARM_FRACTURE"},
            {"recentBiopsy", "RECENT_BIOPSY"}, {"loculatedEffusion", "LOCULATED_EFFUSION"},
            {"weightRestriction", "WEIGHT_RESTRICTION"}, {"previousReaction", "PREVIOUS_REACTION"},
            {"activeBleeding", "ACTIVE_BLEEDING"}});
    return table;
}

const EnumTable &enumTable(PrescriberType)
{
    // One-field rows leave wire, title and colour null, so the name serves as wire string and
    // label, and colorToken is empty.
    static const EnumTable table("PrescriberType", {{"SELF"}, {"DOCTOR"}});
    return table;
}

const EnumTable &enumTable(EDiscountType)
{
    static const EnumTable table(
        "EDiscountType", {{"PERCENTAGE", nullptr, "Percentage"}, {"FIXED", nullptr, "Fixed Amount"}});
    return table;
}

const EnumTable &enumTable(ESettlementStatus)
{
    // The fourth field feeds colorToken(). DRAFT and CANCELLED share "neutral", so a colour
    // doesn't identify a status. The names double as wire strings, which lets
    // ESettlementStatusExt::fromJson look up by name and still match the text that decodeEnum
    // accepts.
    static const EnumTable table("ESettlementStatus",
        {{"DRAFT", nullptr, "Draft", "neutral"}, {"PENDING", nullptr, "Pending", "warning"},
            {"PROCESSING", nullptr, "Processing", "info"}, {"COMPLETED", nullptr, "Completed", "success"},
            {"FAILED", nullptr, "Failed", "error"}, {"CANCELLED", nullptr, "Cancelled", "neutral"}});
    return table;
}

const EnumTable &enumTable(ESettlementDirection)
{
    // ESettlementDirectionExt::toJson sends the wire string, here the name; the titles are labels
    // and can change without affecting it.
    static const EnumTable table("ESettlementDirection",
        {{"HALVO_TO_LAB", nullptr, "Halvo pays lab"}, {"LAB_TO_HALVO", nullptr, "Lab pays Halvo"},
            {"ZERO", nullptr, "No payment"}});
    return table;
}

const EnumTable &enumTable(EPayoutMethod)
{
    static const EnumTable table(
        "EPayoutMethod", {{"BANK", nullptr, "Bank Account"}, {"UPI", nullptr, "UPI"}});
    return table;
}

const EnumTable &enumTable(EPayoutVerificationStatus)
{
    // PENDING and FAILED are spelled as in ESettlementStatus, but the label for PENDING differs
    // and no colour tokens are given.
    static const EnumTable table("EPayoutVerificationStatus",
        {{"PENDING", nullptr, "Pending Verification"}, {"VERIFIED", nullptr, "Verified"},
            {"FAILED", nullptr, "Failed"}, {"INVALID", nullptr, "Invalid"}});
    return table;
}

const EnumTable &enumTable(EOperationalStatus)
{
    // Without titles, title() yields the raw name, such as "TEMPORARILY_UNAVAILABLE".
    static const EnumTable table("EOperationalStatus",
        {{"ACCEPTING_ORDERS"}, {"TEMPORARILY_UNAVAILABLE"}, {"BUSY"}, {"CLOSED"}, {"HOLIDAY"},
            {"MAINTENANCE"}, {"EMERGENCY"}});
    return table;
}

const EnumTable &enumTable(DurationPreset)
{
    static const EnumTable table("DurationPreset",
        {{"MINUTES_30"}, {"HOUR_1"}, {"HOURS_6"}, {"HOURS_12"}, {"HOURS_24"}, {"DAYS_2"}, {"CUSTOM"}});
    return table;
}

const EnumTable &enumTable(BusinessKind)
{
    static const EnumTable table("BusinessKind", {{"lab"}, {"pharmacy"}, {"clinic"}});
    return table;
}

const EnumTable &enumTable(ReportPeriodType)
{
    // The wire string repeats the text form that EnumTable builds from type name, dot and name, so
    // wireString and enumText both give "ReportPeriodType.today". Renaming a value means changing
    // both columns.
    static const EnumTable table("ReportPeriodType",
        {{"today", "ReportPeriodType.today"}, {"yesterday", "ReportPeriodType.yesterday"},
            {"thisWeek", "ReportPeriodType.thisWeek"}, {"lastWeek", "ReportPeriodType.lastWeek"},
            {"thisMonth", "ReportPeriodType.thisMonth"}, {"lastMonth", "ReportPeriodType.lastMonth"},
            {"thisYear", "ReportPeriodType.thisYear"}, {"lastYear", "ReportPeriodType.lastYear"},
            {"custom", "ReportPeriodType.custom"}});
    return table;
}

std::optional<ESettlementStatus> ESettlementStatusExt::fromJson(const std::optional<QString> &text)
{
    // Absent text stays absent; an empty string is present text and goes on to the fallback below.
    if (!text)
        return std::nullopt;
    // The name lookup is case-sensitive: "COMPLETED" gives COMPLETED, while "Completed" matches no
    // row and becomes PENDING. Unlike decodeEnum, this doesn't throw on an unknown status.
    return enumFromName<ESettlementStatus>(*text).value_or(ESettlementStatus::PENDING);
}

EOperationalStatus EOperationalStatusExt::fromJson(const QString &text)
{
    // Unknown or empty text becomes ACCEPTING_ORDERS, so a caller can't tell it from a lab that
    // really sent that status.
    return enumFromName<EOperationalStatus>(text).value_or(EOperationalStatus::ACCEPTING_ORDERS);
}

BusinessKind BusinessKindExt::fromJson(const QString &text)
{
    // Names are lower case, so "pharmacy" gives pharmacy, but "Pharmacy" misses and falls back to
    // lab.
    return enumFromName<BusinessKind>(text).value_or(BusinessKind::lab);
}

} // namespace halvo
