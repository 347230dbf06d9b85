#pragma once

// What the settlement screens share: the colours and labels of a settlement's status and
// direction, the money, date and period texts, reading a page's rows, and the row value their
// views draw.
//
//   const ReportTokens t = ReportTokens::current();
//   settlements::statusColorFor(t, item->status);           // WARNING for PENDING, muted for none
//   settlements::fmtPeriod(item->settlementPeriodStart, item->settlementPeriodEnd);
//   SettlementRowView::of(item, t, settlements::kUnknownStatus);

#include "domain/jsonvalues.h"
#include "domain/recordkit.h"
#include "domain/settlement.h"
#include "shell/common/figures/reporttokens.h"
#include "shell/common/variantlist.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

namespace settlements {

// The label of a row without a status: the overview's rows and the list's.
inline constexpr const char *kNoStatus = "-";
inline constexpr const char *kUnknownStatus = "Unknown";
inline constexpr const char *kLoadFailed = "Failed to load settlements";

QColor statusColorFor(const ReportTokens &tokens, std::optional<ESettlementStatus> status);
QColor directionColorFor(const ReportTokens &tokens, std::optional<ESettlementDirection> direction);
// The status's title, or `none` without a status.
QString statusLabel(std::optional<ESettlementStatus> status, const QString &none);
// Who owes whom: "Halvo owes lab", "Lab owes Halvo", else "No payment".
QString directionRowText(std::optional<ESettlementDirection> direction);
AppIconData directionIcon(std::optional<ESettlementDirection> direction);

// "-" without an amount, else the currency text (₹1,235).
QString fmtMoney(std::optional<double> amount);
// "-" without text or for empty text, else the leading date as "5 Mar 2025"; text that does not
// read as a date is shown as it is.
QString fmtDate(const std::optional<QString> &text);
// "-" when either end is missing, else both dates joined by " → ".
QString fmtPeriod(const std::optional<QString> &start, const std::optional<QString> &end);

// The rows of a page that read as settlements, in order; a row that is not an object or does not
// read is skipped.
QList<SettlementListItem> readRows(const std::optional<List<JsonValue>> &rows);

// The brand accent of the theme in force (the header and chip gradients end in it).
QColor brandAccent();

using halvo::variantList;

} // namespace settlements

// A settlement row as the views draw it: the reference and period, the status badge, and the
// direction's text, colour and icon, and the date it was made.
struct SettlementRowView {
    Q_GADGET
    QML_VALUE_TYPE(settlementRowView)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString reference MEMBER reference FINAL)
    Q_PROPERTY(QString period MEMBER period FINAL)
    Q_PROPERTY(QString statusLabel MEMBER statusLabel FINAL)
    Q_PROPERTY(QColor statusColor MEMBER statusColor FINAL)
    Q_PROPERTY(QString directionText MEMBER directionText FINAL)
    Q_PROPERTY(QColor directionColor MEMBER directionColor FINAL)
    Q_PROPERTY(halvo::AppIconData directionIcon MEMBER directionIcon FINAL)
    Q_PROPERTY(QString updated MEMBER updated FINAL)

public:
    QString id;
    QString reference;
    QString period;
    QString statusLabel;
    QColor statusColor;
    QString directionText;
    QColor directionColor;
    AppIconData directionIcon;
    QString updated;

    // `noStatus` labels a row without a status.
    static SettlementRowView of(
        const SettlementListItem &item, const ReportTokens &tokens, const QString &noStatus);
    bool operator==(const SettlementRowView &) const = default;
};

} // namespace halvo
