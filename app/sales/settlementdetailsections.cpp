/*
 * Derives the display values of a settlement's detail screen on request, reading the same
 * settlement fields each time and storing no results. The public methods can be called in any
 * order, since none changes the object. Most lines go through two small builders that attach the
 * icon and a default colour, while money, dates and status colours come from the shared settlement
 * helpers. Absent values mostly appear as "-", and optional parts are signalled by empty lists,
 * empty texts or flags that a view has to check.
 */
#include "sales/settlementdetailsections.h"

#include "domain/numbertext.h"
#include "sales/settlementkit.h"
#include "shell/icons/iconhelper.h"

namespace halvo::settlements {

namespace {

// Replaces only an absent text; one that is present but empty stays empty. Where empty has to
// count as missing, `hasText` is used instead.
QString orDash(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("-");
}

bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// SUCCESS for an amount of 0 or more (or none), ERROR below 0.
QColor signColor(const ReportTokens &t, std::optional<double> amount)
{
    return amount.value_or(0) < 0 ? t.colors.error : t.colors.success;
}

} // namespace

QString paymentCollectedBy(const std::optional<QString> &text)
{
    // The codes match exactly, including case, so "halvo" would be returned unchanged.
    if (!text)
        return QStringLiteral("-");
    if (*text == QLatin1String("HALVO"))
        return QStringLiteral("Online (Halvo collected)");
    if (*text == QLatin1String("LAB"))
        return QStringLiteral("Lab collected");
    return *text;
}

QString gstRateText(std::optional<double> rate)
{
    // A missing rate is written like a rate of 0, not as "-".
    return shortestNumberText(rate.value_or(0)) + u'%';
}

// Binds to the fields behind the settlement without copying them, while the tokens are moved into
// the object and stay its own.
DetailSections::DetailSections(const SettlementResponse &settlement, ReportTokens tokens)
    : m_s(*settlement)
    , m_t(std::move(tokens))
{
}

// A default-constructed colour is invalid and stands for "no colour given", which selects the
// primary text colour. The divider is off here; a caller that wants one sets it on the returned
// row.
SettlementInfoRow DetailSections::row(const char *label, QString value, const char *icon, QColor color) const
{
    return {QString::fromUtf8(label), std::move(value), lucideIcon(icon),
        color.isValid() ? color : m_t.colors.textPrimary, false};
}

SettlementFigureBox DetailSections::box(
    const char *caption, std::optional<double> amount, const char *icon) const
{
    return {QString::fromUtf8(caption), fmtMoney(amount), lucideIcon(icon), m_t.colors.textSecondary};
}

QString DetailSections::barTitle() const
{
    return m_s.settlementReferenceNo.value_or(QStringLiteral("Settlement"));
}

QString DetailSections::reference() const
{
    return orDash(m_s.settlementReferenceNo);
}

QString DetailSections::labName() const
{
    return orDash(m_s.labName);
}

// Each end gets its own dash, so a missing start reads "Period: - → 5 Mar 2025". `fmtPeriod`
// differs: it gives a single "-" when either end is absent.
QString DetailSections::period() const
{
    return QStringLiteral("Period: ") + fmtDate(m_s.settlementPeriodStart) + QStringLiteral(" \u2192 ")
        + fmtDate(m_s.settlementPeriodEnd);
}

QString DetailSections::statusLabel() const
{
    // The namespace has to be named: inside the class, plain `statusLabel` finds this member,
    // which takes no arguments.
    return settlements::statusLabel(m_s.status, QString::fromLatin1(kUnknownStatus));
}

QColor DetailSections::statusColor() const
{
    return statusColorFor(m_t, m_s.status);
}

QString DetailSections::directionLabel() const
{
    // Shows the direction's own title, not the "owes" wording that `directionRowText` gives list
    // rows.
    return m_s.settlementDirection ? title(*m_s.settlementDirection) : QStringLiteral("No payment");
}

QColor DetailSections::directionColor() const
{
    return directionColorFor(m_t, m_s.settlementDirection);
}

QList<QList<SettlementFigureBox>> DetailSections::desktopBreakdown(double contentWidth) const
{
    const SettlementFigureBox halvo = box("Halvo collected", m_s.totalHalvoCollectedAmount, "wallet");
    const SettlementFigureBox halvoCommission
        = box("Commission", m_s.totalCommissionOnHalvoCollected, "percent");
    const SettlementFigureBox payable = box("Net payable to lab", m_s.netPayableToLab, "banknote");
    const SettlementFigureBox lab = box("Lab collected", m_s.totalLabCollectedAmount, "building-2");
    const SettlementFigureBox labCommission = box("Commission", m_s.totalCommissionOnLabCollected, "percent");
    const SettlementFigureBox net = box("Net settlement", m_s.netSettlementAmount, "indian-rupee");
    // A width of exactly 480 still takes the narrow layout, with rows of two, one and three boxes.
    // Both layouts hold the same six boxes, and the lab's row is the same in both.
    if (contentWidth > 480)
        return {{halvo, halvoCommission, payable}, {lab, labCommission, net}};
    return {{halvo, payable}, {halvoCommission}, {lab, labCommission, net}};
}

QList<SettlementInfoRow> DetailSections::mobileBreakdown() const
{
    // Built ahead of the list so that its divider can be switched on. A negative net is drawn in
    // the error colour; zero and a missing amount, shown as "-", take the success colour.
    SettlementInfoRow net = row("Net settlement amount", fmtMoney(m_s.netSettlementAmount), "indian-rupee",
        signColor(m_t, m_s.netSettlementAmount));
    net.dividerAbove = true;
    return {
        row("Halvo collected", fmtMoney(m_s.totalHalvoCollectedAmount), "wallet"),
        row("Commission (Halvo collected)", fmtMoney(m_s.totalCommissionOnHalvoCollected), "percent"),
        row("Net payable to lab", fmtMoney(m_s.netPayableToLab), "banknote", m_t.colors.success),
        row("Lab collected", fmtMoney(m_s.totalLabCollectedAmount), "building-2"),
        row("Commission (Lab collected)", fmtMoney(m_s.totalCommissionOnLabCollected), "percent"),
        net,
    };
}

// Filled in stages with early returns, so whatever a stage does not reach keeps its default. A
// view should test `shown` first, then `canRecord`, `hasBank` and the emptiness of `link` and
// `upiId`.
PaymentSection DetailSections::payment() const
{
    PaymentSection p;
    // An absent direction or status equals none of these values, so a settlement lacking either
    // cannot be recorded.
    p.canRecord = m_s.settlementDirection == ESettlementDirection::LAB_TO_HALVO
        && (m_s.status == ESettlementStatus::PENDING || m_s.status == ESettlementStatus::FAILED);
    // Transfer details alone are enough to show the section, which is then titled for reading
    // instead of updating.
    p.shown = p.canRecord || m_s.transferDetails.has_value();
    if (!p.shown)
        return p;
    // A missing amount becomes 0 here, so the subtitle shows zero as money where `fmtMoney` would
    // otherwise give "-".
    p.amount = m_s.absoluteSettlementAmount.value_or(0);
    if (p.canRecord) {
        p.title = QStringLiteral("Update Payment");
        p.subtitle = QStringLiteral("Lab owes Halvo ") + fmtMoney(p.amount);
    } else {
        p.title = QStringLiteral("Payment Details");
        p.subtitle = QStringLiteral("How Halvo collects payment from the lab");
    }
    // A recordable payment may have no transfer details: it keeps its title, subtitle and amount
    // but has no link, bank or UPI part. The dereference below relies on this check.
    if (!m_s.transferDetails)
        return p;
    const HalvoTransferDetailsFields &details = **m_s.transferDetails;
    p.link = details.paymentLInk.value_or(QString());
    // Bank details that are present give all five rows, with "-" for each absent field, so the
    // block keeps its shape.
    if (details.bankTransfer) {
        const BankTransferFields &bank = **details.bankTransfer;
        p.hasBank = true;
        p.bankRows = {
            row("Account holder", orDash(bank.name), "user"),
            row("Bank", orDash(bank.bankName), "building"),
            row("Branch", orDash(bank.branch), "map-pin"),
            row("Account no.", orDash(bank.account), "hash"),
            row("IFSC", orDash(bank.ifsc), "tag"),
        };
    }
    // An absent and an empty id are treated alike, so `upiRows` has its one row exactly when
    // `upiId` has text.
    p.upiId = details.upiId.value_or(QString());
    if (!p.upiId.isEmpty())
        p.upiRows = {row("UPI ID", p.upiId, "phone")};
    return p;
}

QString DetailSections::ordersTitle() const
{
    if (m_s.orders.isEmpty())
        return QStringLiteral("Orders");
    return QStringLiteral("Orders (%1)").arg(m_s.orders.size());
}

QString DetailSections::ordersSubtitle() const
{
    if (m_s.orders.isEmpty())
        return {};
    // The counts come from the settlement's own fields, not from counting `orders`, so they need
    // not add up to the number in the title. A missing count shows as 0.
    return QStringLiteral("Halvo: %1 \u00b7 Lab: %2")
        .arg(m_s.halvoCollectedOrderCount.value_or(0))
        .arg(m_s.labCollectedOrderCount.value_or(0));
}

QList<SettlementOrderRow> DetailSections::orderRows() const
{
    QList<SettlementOrderRow> rows;
    rows.reserve(m_s.orders.size());
    for (const SettlementOrderSummary &order : m_s.orders) {
        const SettlementOrderSummaryFields &o = *order;
        // The badge colour is chosen from the raw code, not the label. Any collector other than
        // "HALVO", including an absent one labelled "-", takes the success colour.
        rows.append({orDash(o.orderId), paymentCollectedBy(o.paymentCollectedBy),
            o.paymentCollectedBy == QStringLiteral("HALVO") ? m_t.colors.info : m_t.colors.success,
            fmtMoney(o.providerOrderAmount), fmtMoney(o.halvoCommission), fmtMoney(o.netImpact),
            signColor(m_t, o.netImpact)});
    }
    return rows;
}

QList<SettlementDocTile> DetailSections::documentTiles() const
{
    const auto tile
        = [this](const char *label, const std::optional<QString> &fileId,
              const std::optional<QString> &detail, std::optional<bool> sentFlag, const char *icon) {
              SettlementDocTile t;
              t.label = QString::fromLatin1(label);
              // An absent flag counts as not sent, which gives the tile "Pending" and the warning
              // tint.
              t.sent = sentFlag.value_or(false);
              t.statusText = t.sent ? QStringLiteral("Sent") : QStringLiteral("Pending");
              t.tint = t.sent ? m_t.colors.success : m_t.colors.warning;
              t.icon = lucideIcon(icon);
              t.detail = detail.value_or(QString());
              // Being sent is not enough to open a document: without a file id the tile reads
              // "Sent" but stays closed. `fileId` is filled only when `canOpen` holds, which also
              // guards the dereference below.
              t.canOpen = t.sent && hasText(fileId);
              t.fileId = t.canOpen ? *fileId : QString();
              return t;
          };
    return {
        tile("Invoice", m_s.invoiceFileId, m_s.invoiceNumber, m_s.invoiceSent, "receipt"),
        tile("Report", m_s.settlementReportFileId, m_s.settlementReportFileId, m_s.reportSent, "file-text"),
    };
}

QString DetailSections::documentTitle(const SettlementDocTile &tile) const
{
    return tile.label + QStringLiteral(" - ") + m_s.settlementReferenceNo.value_or(QString());
}

QList<SettlementInfoRow> DetailSections::gstRows() const
{
    // Zero and missing count the same, and all three conditions must hold to hide the section. A
    // rate of 18 alone brings up all five rows, with "-" for the absent values. Halvo's GSTIN or
    // the total with GST alone does not.
    if (m_s.gstOnCommission.value_or(0) == 0 && m_s.gstRate.value_or(0) == 0 && !hasText(m_s.labGstin))
        return {};
    return {
        row("GST rate", gstRateText(m_s.gstRate), "percent"),
        row("GST on commission", fmtMoney(m_s.gstOnCommission), "indian-rupee"),
        row("Lab GSTIN", orDash(m_s.labGstin), "building-2"),
        row("Halvo GSTIN", orDash(m_s.halvoGstin), "shield-check"),
        row("Total with GST", fmtMoney(m_s.totalWithGst), "receipt"),
    };
}

QList<SettlementInfoRow> DetailSections::metadataRows() const
{
    QList<SettlementInfoRow> rows{
        row("Settlement type", orDash(m_s.settlementType), "tag"),
        row("Processed by", orDash(m_s.processedBy), "user-check"),
        row("Processed at", fmtDate(m_s.processedAt), "clock"),
        row("Created at", fmtDate(m_s.createdAt), "calendar"),
    };
    // The first four rows are there for each settlement, while this one and the notes need
    // non-empty text. The reason depends on its text alone, not on the status being FAILED.
    if (hasText(m_s.failureReason))
        rows.append(row("Failure reason", *m_s.failureReason, "alert-triangle", m_t.colors.error));
    if (hasText(m_s.notes))
        rows.append(row("Notes", *m_s.notes, "notebook-pen"));
    return rows;
}

} // namespace halvo::settlements
