#pragma once

// What the sections of one settlement show, worked out from the settlement and the theme's
// tokens: the rows, boxes, tiles and texts that the detail screen's views draw.
//
//   const settlements::DetailSections s(settlement, ReportTokens::current());
//   s.payment().canRecord;                   // LAB_TO_HALVO and PENDING or FAILED
//   s.desktopBreakdown(contentWidth);        // two rows of three above 480, else three rows

#include "domain/settlement.h"
#include "shell/common/figures/reporttokens.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// One line of a section: icon, label and value (in its colour), with a divider above it when
// `dividerAbove`.
struct SettlementInfoRow {
    Q_GADGET
    QML_VALUE_TYPE(settlementInfoRow)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QColor valueColor MEMBER valueColor FINAL)
    Q_PROPERTY(bool dividerAbove MEMBER dividerAbove FINAL)

public:
    QString label;
    QString value;
    AppIconData icon;
    QColor valueColor;
    bool dividerAbove = false;
    bool operator==(const SettlementInfoRow &) const = default;
};

// One box of the wide breakdown: icon and caption above the amount.
struct SettlementFigureBox {
    Q_GADGET
    QML_VALUE_TYPE(settlementFigureBox)
    Q_PROPERTY(QString caption MEMBER caption FINAL)
    Q_PROPERTY(QString amount MEMBER amount FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QColor amountColor MEMBER amountColor FINAL)

public:
    QString caption;
    QString amount;
    AppIconData icon;
    QColor amountColor;
    bool operator==(const SettlementFigureBox &) const = default;
};

// One order of the settlement: its id and collector badge, then amount, commission and net impact.
struct SettlementOrderRow {
    Q_GADGET
    QML_VALUE_TYPE(settlementOrderRow)
    Q_PROPERTY(QString orderId MEMBER orderId FINAL)
    Q_PROPERTY(QString collector MEMBER collector FINAL)
    Q_PROPERTY(QColor collectorColor MEMBER collectorColor FINAL)
    Q_PROPERTY(QString amount MEMBER amount FINAL)
    Q_PROPERTY(QString commission MEMBER commission FINAL)
    Q_PROPERTY(QString netImpact MEMBER netImpact FINAL)
    Q_PROPERTY(QColor netImpactColor MEMBER netImpactColor FINAL)

public:
    QString orderId;
    QString collector;
    QColor collectorColor;
    QString amount;
    QString commission;
    QString netImpact;
    QColor netImpactColor;
    bool operator==(const SettlementOrderRow &) const = default;
};

// The tile of the invoice or the report: sent or pending, the detail line, and whether it opens.
struct SettlementDocTile {
    Q_GADGET
    QML_VALUE_TYPE(settlementDocTile)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString statusText MEMBER statusText FINAL)
    Q_PROPERTY(bool sent MEMBER sent FINAL)
    Q_PROPERTY(QColor tint MEMBER tint FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QString detail MEMBER detail FINAL)
    Q_PROPERTY(bool canOpen MEMBER canOpen FINAL)

public:
    QString label;
    QString statusText;
    bool sent = false;
    QColor tint;
    AppIconData icon;
    QString detail; // empty: no detail line
    bool canOpen = false;
    QString fileId;
    bool operator==(const SettlementDocTile &) const = default;
};

namespace settlements {

// "-" for none, "Online (Halvo collected)" for "HALVO", "Lab collected" for "LAB", else the text.
QString paymentCollectedBy(const std::optional<QString> &text);
// The GST rate's text: the shortest form that reads back as the rate, ".0" after a whole number,
// then "%" (18 -> "18.0%").
QString gstRateText(std::optional<double> rate);

struct PaymentSection {
    bool shown = false;
    bool canRecord = false;
    double amount = 0;
    QString title;
    QString subtitle;
    QString link; // empty: no payment link button
    bool hasBank = false;
    QList<SettlementInfoRow> bankRows;
    QString upiId; // empty: no UPI part
    QList<SettlementInfoRow> upiRows; // the UPI id's row, when there is one
};

// Reads the settlement it is given, which must outlive it.
class DetailSections {
public:
    DetailSections(const SettlementResponse &settlement, ReportTokens tokens);

    // The app bar's title: the reference number, or "Settlement".
    QString barTitle() const;
    QString reference() const;
    QString labName() const;
    QString period() const;
    QString statusLabel() const;
    QColor statusColor() const;
    QString directionLabel() const;
    QColor directionColor() const;

    // The boxes of the wide breakdown for the width its card offers its content.
    QList<QList<SettlementFigureBox>> desktopBreakdown(double contentWidth) const;
    QList<SettlementInfoRow> mobileBreakdown() const;

    PaymentSection payment() const;

    QString ordersTitle() const;
    QString ordersSubtitle() const; // empty without orders
    QList<SettlementOrderRow> orderRows() const;

    QList<SettlementDocTile> documentTiles() const;
    // The viewer's title of a document: its label, " - " and the reference number.
    QString documentTitle(const SettlementDocTile &tile) const;

    // Empty when there is nothing to say about GST.
    QList<SettlementInfoRow> gstRows() const;
    QList<SettlementInfoRow> metadataRows() const;

private:
    SettlementInfoRow row(const char *label, QString value, const char *icon, QColor color = {}) const;
    SettlementFigureBox box(const char *caption, std::optional<double> amount, const char *icon) const;

    const SettlementResponseFields &m_s;
    ReportTokens m_t;
};

} // namespace settlements
} // namespace halvo
