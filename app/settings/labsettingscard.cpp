/*
 * Builds the table that the lab settings page draws its cards from, along with the set of panel
 * names the page may open. Nothing is stored per lab: the list is made anew on each call, and the
 * lab id goes only into the route of the bulk discount card. A card's panel name is matched as
 * text against the set, so both places must spell it alike.
 */
#include "settings/labsettingscard.h"

#include "shell/theme/fixedcolors.h"
#include "shell/theme/themefonts.h"

namespace halvo::LabSettingsCards {

namespace {

LabSettingsCard card(const char *title, const char *description, char32_t codePoint, const QColor &accent,
    const char *panel, QString route = {})
{
    LabSettingsCard c;
    c.title = QString::fromUtf8(title);
    c.description = QString::fromUtf8(description);
    c.codePoint = codePoint;
    c.icon = AppIconData(IconGlyph{codePoint, ThemeFonts::lucideFamily()});
    c.accent = accent;
    // The tint is the accent with its alpha lowered to 0.1, so a new accent brings its own tint.
    c.accentTint = accent;
    c.accentTint.setAlphaF(0.1F);
    c.panel = QString::fromUtf8(panel);
    c.route = std::move(route);
    return c;
}

} // namespace

// The id is put into the route as given: "L1" gives "/labs/L1/bulk-discount". That card passes an
// empty panel, the others leave the route empty.
QList<LabSettingsCard> of(const QString &labId)
{
    using namespace FixedColors;
    return {
        card("Order Notifications", "Configure notification channels", 0xE059, blue,
            "OrderNotificationSettings"),
        card("Appointment Slots", "Manage time slots and availability", 0xE087, green,
            "LabAppointmentSlotSettings"),
        card("Distance Fees", "Configure distance-based fees", 0xE111, teal, "LabDistanceFeeSettings"),
        card("Cart Value Fees", "Configure fees based on order value for home collection", 0xE15C, pink,
            "LabCartValueFeeSettings"),
        card("Departments", "Enable/disable lab departments", 0xE290, purple, "LabDepartmentSettings"),
        card("Payout Config", "Setup bank/UPI for settlements", 0xE052, amber, "LabPayoutConfigSettings"),
        card("Holidays", "Set weekly and scheduled holidays", 0xE063, orange, "LabHolidaySettings"),
        card("Order Configuration", "Configure order parameters", 0xE154, purple, "LabOrderSettings"),
        card("Panel Doctors", "Manage doctors in your lab panel", 0xE1A4, indigo, "LabPanelDoctorSettings"),
        card("Bulk Discount", "Apply discounts across lab test mappings", 0xE35C, red, "",
            QStringLiteral("/labs/") + labId + QStringLiteral("/bulk-discount")),
    };
}

const QSet<QString> &builtPanels()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QSet<QString> built{
        QStringLiteral("LabDepartmentSettings"),
        QStringLiteral("LabOrderSettings"),
        QStringLiteral("LabDistanceFeeSettings"),
        QStringLiteral("LabCartValueFeeSettings"),
        QStringLiteral("OrderNotificationSettings"),
        QStringLiteral("LabAppointmentSlotSettings"),
        QStringLiteral("LabPayoutConfigSettings"),
        QStringLiteral("LabPanelDoctorSettings"),
        QStringLiteral("LabHolidaySettings"),
    };
    return built;
}

} // namespace halvo::LabSettingsCards
