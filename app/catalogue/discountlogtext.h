#pragma once

// The texts of logged bulk discount runs, shared by the logs tab and a run's detail page: the
// run's card (type chip, date, counts, applied-discount chips) and one changed mapping's row.

#include "domain/bulkdiscount.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// One run as its card shows it.
struct DiscountLogCardModel {
    Q_GADGET
    QML_VALUE_TYPE(discountLogCard)
    Q_PROPERTY(QString logId MEMBER logId FINAL)
    Q_PROPERTY(QString typeLabel MEMBER typeLabel FINAL)
    Q_PROPERTY(QString dateText MEMBER dateText FINAL)
    Q_PROPERTY(QString total MEMBER total FINAL)
    Q_PROPERTY(QString updated MEMBER updated FINAL)
    Q_PROPERTY(QString skipped MEMBER skipped FINAL)
    Q_PROPERTY(QStringList chips MEMBER chips FINAL)

public:
    QString logId;
    QString typeLabel;
    // Empty when the run has no date.
    QString dateText;
    QString total;
    QString updated;
    QString skipped;
    QStringList chips;

    static DiscountLogCardModel of(const DiscountLogSummary &run);
    bool operator==(const DiscountLogCardModel &) const = default;
};

// One mapping's price change as its row shows it; empty texts are lines not shown.
struct DiscountLogItemRow {
    Q_GADGET
    QML_VALUE_TYPE(discountLogItemRow)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QStringList pills MEMBER pills FINAL)
    Q_PROPERTY(QString percentOff MEMBER percentOff FINAL)
    Q_PROPERTY(QString offer MEMBER offer FINAL)
    Q_PROPERTY(QString offerWas MEMBER offerWas FINAL)
    Q_PROPERTY(QString effective MEMBER effective FINAL)
    Q_PROPERTY(QString effectiveWas MEMBER effectiveWas FINAL)

public:
    QString name;
    QStringList pills;
    QString percentOff;
    QString offer;
    QString offerWas;
    QString effective;
    QString effectiveWas;

    static DiscountLogItemRow of(const DiscountLogItem &item);
    bool operator==(const DiscountLogItemRow &) const = default;
};

namespace DiscountLogText {

// dd/MM/yyyy HH:mm in local time.
QString formatDate(const DateTime &instant);
// The service type whose wire name is exactly the text.
std::optional<ELabServiceType> serviceTypeFromName(const QString &name);
QString serviceTypeLabel(ELabServiceType type);
// "Percentage", "Fixed Amount" or "N/A".
QString typeLabel(std::optional<EDiscountType> type);
// "Lab Visit: 15.0%": the label (or the key itself), the amount, "%" under PERCENTAGE.
QString chipText(const QString &key, double amount, std::optional<EDiscountType> type);
// "₹" with two decimals, "—" for none.
QString money(std::optional<double> amount);
// "10% off", "12.5% off": no decimal for a whole number, one otherwise.
QString percentOff(double percent);

} // namespace DiscountLogText

} // namespace halvo
