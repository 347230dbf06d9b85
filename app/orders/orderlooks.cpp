/*
 * Maps order codes to fixed colours and icons through three separate tables: statuses, departments
 * and service types. Each public function picks its table and passes it to colorIn() or iconIn(),
 * which share the lookup in find(). A code is looked up in that one table alone, and an unknown
 * code gives no value instead of a default. Adding a code therefore means adding one row, with no
 * change to the functions.
 */
#include "orders/orderlooks.h"

#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themefonts.h"

#include <variant>

namespace halvo::OrderLooks {

namespace {

// Material palette, shade 500, beside the ones FixedColors names.
const QColor blueGrey(0x60, 0x7D, 0x8B);
const QColor amber(0xFF, 0xC1, 0x07);
const QColor lightBlue(0x03, 0xA9, 0xF4);
const QColor purple(0x9C, 0x27, 0xB0);
const QColor teal(0x00, 0x96, 0x88);
const QColor cyan(0x00, 0xBC, 0xD4);
const QColor lightGreen(0x8B, 0xC3, 0x4A);
const QColor indigo(0x3F, 0x51, 0xB5);

// An icon by its name in the icon table, or by code point where the table has no name.
using IconRef = std::variant<const char *, char32_t>;

// One table row. The colour is held by address and copied only in colorIn(), so a row must point
// to a colour that lives as long as the static tables, never to a temporary.
struct Look {
    const char *code;
    const QColor *color;
    IconRef icon;
};

// Built on the first call and kept until the program ends, which keeps the row pointers from
// find() valid. The order of rows matters only if a code is repeated, as the first match wins. The
// char32_t casts select the code point alternative of IconRef; a string literal selects the name.
const std::vector<Look> &statusLooks()
{
    static const std::vector<Look> looks = {
        {"INITIATED", &blueGrey, "file-text"},
        {"PENDING_PAYMENT", &amber, "credit-card"},
        {"PAYMENT_FAILED", &FixedColors::red, "circle-x"},
        {"PENDING_SLOT_SELECTION", &FixedColors::orange, "calendar"},
        {"SLOT_SELECTED", &lightBlue, "check-circle"},
        {"PENDING_PROVIDER_CONFIRMATION", &FixedColors::orange, "hourglass"},
        {"PROVIDER_CONFIRMED", &FixedColors::green, "circle-check-big"},
        {"PENDING_PHLEBOTOMIST_ASSIGNMENT", &FixedColors::orange, "user-plus"},
        {"PHLEBOTOMIST_ASSIGNED", &FixedColors::green, "user-check"},
        {"PENDING_TECHNICIAN_ASSIGNMENT", &FixedColors::orange, "user-plus"},
        {"TECHNICIAN_ASSIGNED", &FixedColors::green, "user-check"},
        {"OUT_FOR_SERVICE", &FixedColors::green, "truck"},
        {"SERVICE_IN_PROGRESS", &purple, "activity"},
        {"SERVICE_COMPLETED", &teal, "check-circle"},
        {"SAMPLE_RECEIVED_AT_LAB", &teal, char32_t(0xE058)},
        {"SAMPLE_REJECTED", &FixedColors::red, "package-x"},
        {"PROCESSING_IN_PROGRESS", &purple, "loader"},
        {"QUALITY_CHECK", &purple, char32_t(0xE16A)},
        {"REPORT_PENDING", &amber, "file-text"},
        {"REPORT_PARTIALLY_GENERATED", &purple, "file-text"},
        {"REPORT_GENERATED", &cyan, "file-check"},
        {"REPORT_REVIEWED", &lightGreen, "eye"},
        {"REPORT_DELIVERED", &lightGreen, "mail"},
        {"COMPLETED", &cyan, "circle-check-big"},
        {"CANCELLED", &FixedColors::red, "circle-x"},
        {"ARCHIVED", &FixedColors::grey, "archive"},
    };
    return looks;
}

const std::vector<Look> &departmentLooks()
{
    static const std::vector<Look> looks = {
        {"PATHOLOGY", &purple, char32_t(0xE058)},
        {"RADIOLOGY", &FixedColors::blue, "scan-line"},
        {"CARDIOLOGY", &FixedColors::red, "heart"},
        {"NEUROLOGY", &indigo, "brain"},
        {"PULMONOLOGY", &teal, char32_t(0xE1B0)},
        {"GASTROENTEROLOGY", &FixedColors::orange, "stethoscope"},
    };
    return looks;
}

const std::vector<Look> &serviceTypeLooks()
{
    static const std::vector<Look> looks = {
        {"HOME_COLLECTION", &FixedColors::green, "home"},
        {"LAB_VISIT", &FixedColors::blue, "building"},
        {"HOME_VISIT_WITH_EQUIPMENT", &FixedColors::orange, "truck"},
    };
    return looks;
}

// Compares the whole code and its case, so "completed" does not match COMPLETED. The scan is
// linear over a short list. The result points into the table passed in, and is null when no row
// matches.
const Look *find(const std::vector<Look> &looks, const QString &code)
{
    for (const Look &look : looks)
        if (code == QLatin1String(look.code))
            return &look;
    return nullptr;
}

std::optional<QColor> colorIn(const std::vector<Look> &looks, const QString &code)
{
    const Look *look = find(looks, code);
    // The explicit optional type gives both branches of the conditional a common type, which a
    // bare QColor and std::nullopt lack.
    return look ? std::optional<QColor>(*look->color) : std::nullopt;
}

// Resolves either form of icon. CANCELLED holds the name "circle-x" and goes through lucideIcon(),
// while SAMPLE_RECEIVED_AT_LAB holds no name, so get_if returns null and its code point 0xE058
// goes to lucideGlyph(). With only two alternatives in IconRef, the last std::get cannot throw; a
// third one would need its own branch here.
std::optional<AppIconData> iconIn(const std::vector<Look> &looks, const QString &code)
{
    const Look *look = find(looks, code);
    if (!look)
        return std::nullopt;
    if (const char *const *name = std::get_if<const char *>(&look->icon))
        return lucideIcon(*name);
    return lucideGlyph(std::get<char32_t>(look->icon));
}

} // namespace

std::optional<QColor> statusColor(const QString &code)
{
    return colorIn(statusLooks(), code);
}

std::optional<AppIconData> statusIcon(const QString &code)
{
    return iconIn(statusLooks(), code);
}

std::optional<QColor> departmentColor(const QString &code)
{
    return colorIn(departmentLooks(), code);
}

std::optional<AppIconData> departmentIcon(const QString &code)
{
    return iconIn(departmentLooks(), code);
}

std::optional<QColor> serviceTypeColor(const QString &code)
{
    return colorIn(serviceTypeLooks(), code);
}

std::optional<AppIconData> serviceTypeIcon(const QString &code)
{
    return iconIn(serviceTypeLooks(), code);
}

// Pairs the code point with the Lucide font family, since the number alone does not say which font
// to draw it from. It does not check that the font has such a glyph.
AppIconData lucideGlyph(char32_t codePoint)
{
    return AppIconData(IconGlyph{codePoint, ThemeFonts::lucideFamily()});
}

} // namespace halvo::OrderLooks
