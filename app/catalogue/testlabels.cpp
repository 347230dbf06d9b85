/*
 * Turns the clinical enumeration values of a test into the text shown to the user. Each overload
 * of label passes its value and a literal table of wire string and text to find, which returns the
 * text of the matching entry. A value without an entry is shown as its bare wire string, so a gap
 * in a table appears as a raw code and not as a blank. Nothing is kept between calls, and the
 * order of calls doesn't matter.
 */
#include "catalogue/testlabels.h"

#include <utility>

namespace halvo::TestLabels {

namespace {

using Labels = std::initializer_list<std::pair<const char *, const char *>>;

// Scans the table from the front and returns the first match, so with a repeated key the earlier
// entry would win. The table's backing array lives just for the duration of the call; keep no
// pointer into it, and return the text as a QString of its own.
template <class E> QString find(E value, Labels labels)
{
    // Binding to a const reference works whether wireString returns a reference or a temporary, as
    // the binding extends a temporary's life to the end of the function.
    const QString &wire = wireString(value);
    // The whole key has to match, case included: "CT" doesn't match the entry "PET_CT". Keys are
    // read as Latin-1 and texts as UTF-8, so a text may hold accented letters while a key should
    // stay plain ASCII.
    for (const auto &[key, text] : labels)
        if (wire == QLatin1String(key))
            return QString::fromUtf8(text);
    // A new enumerator without a table entry ends up here and still gives readable, if raw,
    // output.
    return wire;
}

} // namespace

// The enumeration type picks the table through overloading, so the same wire string can have an
// entry in more than one table; "PROCEDURE" is here and among the test sub types.
QString label(ELabOrderWorkflowType value)
{
    return find(value,
        {{"SAMPLE_BASED", "Sample Based"}, {"IMAGING", "Imaging"}, {"DEVICE_BASED", "Device Based"},
            {"PROCEDURE", "Procedure"}, {"CONSULTATION", "Consultation"}});
}

QString label(ETestSubType value)
{
    // Several texts are more than a respelling of the key, such as "USG" giving "Ultrasound" and
    // "TMT" giving "Treadmill Test", so a label can't be derived from the wire string by changing
    // its case.
    return find(value,
        {{"XRAY", "X-Ray"}, {"CT", "CT Scan"}, {"MRI", "MRI Scan"}, {"USG", "Ultrasound"},
            {"MAMMOGRAM", "Mammogram"}, {"DEXA", "DEXA Scan"}, {"FLUOROSCOPY", "Fluoroscopy"},
            {"PET_CT", "PET CT"}, {"ECG", "ECG - Resting"}, {"ECG_PORTABLE", "ECG - Portable/Home"},
            {"ECHO", "Echocardiography"}, {"TMT", "Treadmill Test"}, {"HOLTER", "Holter Monitoring"},
            {"ABPM", "Ambulatory BP Monitoring"}, {"STRESS_ECHO", "Stress Echo"},
            {"HEMATOLOGY", "Hematology"}, {"BIOCHEMISTRY", "Biochemistry"}, {"MICROBIOLOGY", "Microbiology"},
            {"HORMONE", "Hormone Testing"}, {"GENETIC", "Genetic Testing"}, {"IMMUNOLOGY", "Immunology"},
            {"TOXICOLOGY", "Toxicology"}, {"PROCEDURE", "Procedure"}, {"CONSULTATION", "Consultation"}});
}

QString label(EContrastType value)
{
    // "NOT_APPLICABLE" has its own text, so a contrast type set to it still yields a label; it
    // isn't treated as missing.
    return find(value,
        {{"IODINE_BASED", "Iodine-Based Contrast"}, {"GADOLINIUM_BASED", "Gadolinium-Based Contrast"},
            {"BARIUM", "Barium Contrast"}, {"MICROBUBBLE", "Microbubble Contrast"},
            {"IODINE_ORAL", "Oral Iodine"}, {"BARIUM_AIR", "Double Contrast Barium"},
            {"NOT_APPLICABLE", "Not Applicable"}});
}

QString label(EPregnancySafety value)
{
    // The texts read as whole phrases because they are shown as the value beside a "Pregnancy
    // Safety" label.
    return find(value,
        {{"SAFE", "Safe during pregnancy"}, {"SAFE_WITH_PRECAUTION", "Safe with precaution"},
            {"NOT_RECOMMENDED", "Not recommended"}, {"CONTRAINDICATED", "Contraindicated"},
            {"DEPENDS_ON_TRIMESTER", "Depends on trimester"}, {"NOT_APPLICABLE", "Not Applicable"}});
}

QString label(EReportFormat value)
{
    // The page joins several of these with ", ", so a text containing a comma would look like two
    // formats.
    return find(value,
        {{"PDF", "PDF Report"}, {"DICOM", "DICOM Images"}, {"CD", "CD/DVD"}, {"EMAIL", "Email"},
            {"WHATSAPP", "WhatsApp"}, {"PATIENT_PORTAL", "Patient Portal"}, {"PRINTED_COPY", "Printed Copy"},
            {"USB_DRIVE", "USB Drive"}});
}

QString label(EConsentType value)
{
    // These are also joined with ", " into one row; keep commas out of the texts.
    return find(value,
        {{"GENERAL", "General Consent"}, {"CONTRAST_MEDIA", "Contrast Media Consent"},
            {"SEDATION", "Sedation Consent"}, {"INVASIVE_PROCEDURE", "Invasive Procedure Consent"},
            {"RADIATION_EXPOSURE", "Radiation Exposure Consent"},
            {"GENETIC_TESTING", "Genetic Testing Consent"}, {"MRI_SAFETY", "MRI Safety Consent"},
            {"HOLTER_MONITORING", "Holter Monitoring Consent"}});
}

QString label(EContraindication value)
{
    // Some keys begin with another key, such as "ACUTE_MI" and "ACUTE_MI_COMPLICATIONS"; the exact
    // comparison in find keeps them apart in any order. "ACUTE_UTI" and "UTI_ACTIVE" are separate
    // values with separate texts.
    return find(value,
        {{"PREGNANCY", "Pregnancy"}, {"PREGNANCY_FIRST_TRIMESTER", "Pregnancy - First Trimester"},
            {"BREASTFEEDING", "Breastfeeding"}, {"PACEMAKER", "Pacemaker/ICD"},
            {"ACUTE_MI", "Acute Myocardial Infarction"},
            {"ACUTE_MI_COMPLICATIONS", "Acute MI with Complications"}, {"UNSTABLE_ANGINA", "Unstable Angina"},
            {"SEVERE_AORTIC_STENOSIS", "Severe Aortic Stenosis"},
            {"SEVERE_HYPERTENSION", "Severe Hypertension"},
            {"HYPERTROPHIC_CARDIOMYOPATHY", "Hypertrophic Cardiomyopathy"},
            {"LEFT_MAIN_DISEASE", "Left Main Coronary Artery Disease"},
            {"CRITICAL_CORONARY_STENOSIS", "Critical Coronary Stenosis"},
            {"DECOMPENSATED_HEART_FAILURE", "Decompensated Heart Failure"},
            {"UNCONTROLLED_HEART_FAILURE", "Uncontrolled Heart Failure"},
            {"IRREGULAR_HEARTBEAT", "Irregular Heartbeat"}, {"HEART_BLOCK", "Heart Block"},
            {"BRADYCARDIA", "Bradycardia"}, {"METAL_IMPLANTS", "Metal Implants"},
            {"HIP_REPLACEMENT", "Hip Replacement"},
            {"RECENT_CONTRAST_STUDY", "Recent Contrast Study (Wait 7 days)"},
            {"KIDNEY_DISEASE", "Kidney Disease"}, {"BLOOD_THINNERS", "Blood Thinners Medication"},
            {"BLEEDING_DIATHESIS", "Bleeding Diathesis"}, {"CONTRAST_ALLERGY", "Allergy to Contrast Media"},
            {"SKIN_ALLERGY_TO_ADHESIVE", "Skin Allergy to Adhesive"},
            {"SKIN_ALLERGY_TO_ELECTRODES", "Skin Allergy to Electrodes"}, {"SEVERE_COPD", "Severe COPD"},
            {"ASTHMA", "Asthma"}, {"POOR_LUNG_FUNCTION", "Poor Lung Function"},
            {"SUSPECTED_PERFORATION", "Suspected Perforation"}, {"BOWEL_OBSTRUCTION", "Bowel Obstruction"},
            {"TOXIC_MEGACOLON", "Toxic Megacolon"}, {"DIVERTICULITIS", "Diverticulitis"},
            {"ACUTE_COLITIS", "Acute Colitis"}, {"ESOPHAGEAL_VARICES", "Esophageal Varices"},
            {"ESOPHAGEAL_STRICTURE", "Esophageal Stricture"},
            {"ESOPHAGEAL_OBSTRUCTION", "Esophageal Obstruction"}, {"RECENT_GI_SURGERY", "Recent GI Surgery"},
            {"ASCITES", "Ascites"}, {"RIGHT_TO_LEFT_SHUNT", "Right-to-Left Shunt"},
            {"VASCULAR_TUMOR", "Vascular Tumor"}, {"ACTIVE_INFECTION", "Active Infection"},
            {"ACUTE_UTI", "Acute UTI"}, {"UTI_ACTIVE", "Active UTI"},
            {"PELVIC_INFECTION", "Pelvic Infection"}, {"JOINT_INFECTION", "Joint Infection"},
            {"CLAUSTROPHOBIA", "Claustrophobia"}, {"ANXIETY_DISORDER", "Anxiety Disorder"},
            {"INCREASED_ICP", "Increased Intracranial Pressure"},
            {"DIABETES_METFORMIN", "Diabetes on Metformin"},
            {"UNCONTROLLED_DIABETES", "Uncontrolled Diabetes"}, {"HIP_FRACTURE", "Hip Fracture"},
            {"FOREARM_FRACTURE", "Forearm Fracture"}, {"RECENT_BIOPSY", "Recent Biopsy"},
            {"LOCULATED_EFFUSION", "Loculated Effusion"},
            {"WEIGHT_RESTRICTION", "Weight Restriction (Equipment Limitation)"},
            {"PREVIOUS_REACTION", "Previous Adverse Reaction"}, {"ACTIVE_BLEEDING", "Active Bleeding"}});
}

} // namespace halvo::TestLabels
