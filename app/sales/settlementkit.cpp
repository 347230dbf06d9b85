/*
 * Maps a settlement's optional status, direction, amounts and dates to the texts, colours and
 * icons that its screens show, so that the same value looks the same on each of them. Absent
 * values are accepted throughout and lead to a neutral result such as a muted colour or "-". On
 * the way to a list, raw JSON rows are first read into settlement items, and each item is then
 * turned into a row value by combining the small mappers.
 */
#include "sales/settlementkit.h"

#include "backend/helpers/datehelper.h"
#include "shell/common/figures/figureformat.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/colortheme.h"
#include "shell/theme/themecontroller.h"

#include <nlohmann/json.hpp>

namespace halvo::settlements {

QColor statusColorFor(const ReportTokens &tokens, std::optional<ESettlementStatus> status)
{
    if (!status)
        return tokens.colors.textMuted;
    // There is no default case, so a compiler that checks enum switches can point out a status
    // added later. Draft and cancelled share the muted colour that follows the switch.
    switch (*status) {
    case ESettlementStatus::PENDING:
        return tokens.colors.warning;
    case ESettlementStatus::PROCESSING:
        return tokens.colors.info;
    case ESettlementStatus::COMPLETED:
        return tokens.colors.success;
    case ESettlementStatus::FAILED:
        return tokens.colors.error;
    case ESettlementStatus::DRAFT:
    case ESettlementStatus::CANCELLED:
        break;
    }
    return tokens.colors.textMuted;
}

QColor directionColorFor(const ReportTokens &tokens, std::optional<ESettlementDirection> direction)
{
    // An empty optional equals neither direction, so a settlement without one falls through to the
    // muted colour without a separate check.
    if (direction == ESettlementDirection::HALVO_TO_LAB)
        return tokens.colors.success;
    if (direction == ESettlementDirection::LAB_TO_HALVO)
        return tokens.colors.warning;
    return tokens.colors.textMuted;
}

QString statusLabel(std::optional<ESettlementStatus> status, const QString &none)
{
    return status ? title(*status) : none;
}

QString directionRowText(std::optional<ESettlementDirection> direction)
{
    if (direction == ESettlementDirection::HALVO_TO_LAB)
        return QStringLiteral("Halvo owes lab");
    if (direction == ESettlementDirection::LAB_TO_HALVO)
        return QStringLiteral("Lab owes Halvo");
    return QStringLiteral("No payment");
}

AppIconData directionIcon(std::optional<ESettlementDirection> direction)
{
    // Money coming to the lab points down, money leaving it up.
    const char *name = direction == ESettlementDirection::HALVO_TO_LAB ? "arrow-down"
        : direction == ESettlementDirection::LAB_TO_HALVO              ? "arrow-up"
                                                                       : "minus";
    return AppIconData(IconHelper::getLucideIcon(QString::fromLatin1(name)));
}

QString fmtMoney(std::optional<double> amount)
{
    // Only an absent amount becomes "-"; an amount of 0 is still formatted as money.
    return amount ? figures::formatMoney(*amount) : QStringLiteral("-");
}

QString fmtDate(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return QStringLiteral("-");
    return DateHelper::toReadableDate(*text);
}

QString fmtPeriod(const std::optional<QString> &start, const std::optional<QString> &end)
{
    // Only absence is tested here. An end that is present but empty gets past this and is dashed
    // by `fmtDate`, as in "- → 5 Mar 2025".
    if (!start || !end)
        return QStringLiteral("-");
    return fmtDate(start) + QStringLiteral(" \u2192 ") + fmtDate(end);
}

// The result can be shorter than the page: of three rows whose second is a plain string, the first
// and third come back. Its size is therefore no measure of how many rows the page held.
QList<SettlementListItem> readRows(const std::optional<List<JsonValue>> &rows)
{
    QList<SettlementListItem> read;
    if (!rows)
        return read;
    // Built on the first call that has rows and reused by later ones.
    static const Reader<SettlementListItem> reader = SettlementListItem::reader();
    for (const JsonValue &row : *rows) {
        if (!row.json().is_object())
            continue;
        // The try block sits inside the loop so that a failing row costs only itself; around the
        // loop, it would lose the rows after it too.
        try {
            read.append(reader(row.json()));
        } catch (const std::exception &) {
            // A row that does not read is left out; the others show.
        }
    }
    return read;
}

QColor brandAccent()
{
    // Reads the theme at the moment of the call, so a colour kept by the caller does not follow a
    // later theme change.
    return ColorHelper::getColor(ColorTheme::BRAND_ACCENT, ThemeController::instance()->current());
}

} // namespace halvo::settlements

namespace halvo {

SettlementRowView SettlementRowView::of(
    const SettlementListItem &item, const ReportTokens &tokens, const QString &noStatus)
{
    SettlementRowView row;
    // Left empty when absent, unlike the reference below, which is display text and gets a dash.
    row.id = item->id.value_or(QString());
    row.reference = item->settlementReferenceNo.value_or(QStringLiteral("-"));
    row.period = settlements::fmtPeriod(item->settlementPeriodStart, item->settlementPeriodEnd);
    row.statusLabel = settlements::statusLabel(item->status, noStatus);
    row.statusColor = settlements::statusColorFor(tokens, item->status);
    row.directionText = settlements::directionRowText(item->settlementDirection);
    row.directionColor = settlements::directionColorFor(tokens, item->settlementDirection);
    row.directionIcon = settlements::directionIcon(item->settlementDirection);
    // The text held in `updated` is the creation date.
    row.updated = settlements::fmtDate(item->createdAt);
    return row;
}

} // namespace halvo
