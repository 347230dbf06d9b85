#pragma once

// The reports card of the order page: the order's report files with the tests each covers, the
// chips that open the report sheet when the server allows a report, and for each report the view
// button (the file viewer, awaited until it closes) and the delete button (confirmation, then the
// deletion). The order of a sheet or a deletion goes out through `updated` (an empty record: load
// the order again).

#include "domain/laborder.h"
#include "orders/orderclock.h"
#include "orders/orderrecord.h"
#include "orders/page/orderpagecardstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// One report row of the card.
struct OrderReportRow {
    Q_GADGET
    QML_VALUE_TYPE(orderReportRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT FINAL)
    Q_PROPERTY(QString title MEMBER title CONSTANT FINAL)
    // Empty without a creation date.
    Q_PROPERTY(QString dateText MEMBER dateText CONSTANT FINAL)
    Q_PROPERTY(bool partial MEMBER partial CONSTANT FINAL)
    Q_PROPERTY(bool isPdf MEMBER isPdf CONSTANT FINAL)
public:
    QString id;
    QString title;
    QString dateText;
    bool partial = false;
    bool isPdf = false;
};

class LabOrderReportsCardState : public halvo::OrderPageCardState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY orderChanged FINAL)
    Q_PROPERTY(QVariantList rows READ rowList NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool canGenerateReport READ canGenerateReport NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool canGeneratePartialReport READ canGeneratePartialReport NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool canView READ canView NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY orderChanged FINAL)
    // Empty: no hint under "No reports yet".
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString viewingId READ viewingId NOTIFY markersChanged FINAL)
    Q_PROPERTY(QString deletingId READ deletingId NOTIFY markersChanged FINAL)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT FINAL)
    Q_PROPERTY(QString generateLabel READ generateLabel CONSTANT FINAL)
    Q_PROPERTY(QString partialLabel READ partialLabel CONSTANT FINAL)

public:
    explicit LabOrderReportsCardState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);

    // "Reports (N)".
    QString title() const;
    QList<OrderReportRow> rows() const;
    QVariantList rowList() const;
    bool canGenerateReport() const;
    bool canGeneratePartialReport() const;
    bool canView() const { return _action(QStringLiteral("VIEW_REPORT")).has_value(); }
    bool canDelete() const { return _action(QStringLiteral("DELETE_REPORT")).has_value(); }
    QString emptyHint() const;
    QString viewingId() const { return m_viewingId.value_or(QString()); }
    QString deletingId() const { return m_deletingId.value_or(QString()); }
    static QString emptyText() { return QStringLiteral("No reports yet"); }
    static QString generateLabel() { return QStringLiteral("Generate Report"); }
    static QString partialLabel() { return QStringLiteral("Partial Report"); }

    // The names of the order's tests the report covers, in the report's order.
    QStringList resolveItemNames(const LabReport &report) const;
    // Covers fewer tests than the order has (a report without its list is not partial).
    bool isPartial(const LabReport &report) const;
    // "Vitamin_D_25-OH_HbA1c_2025-03-04.pdf", "report_partial_2025-03-04.pdf".
    // Every white-space character of the names becomes "_".
    QString generateFileName(const LabReport &report) const;
    void setClock(OrderClock clock);

    Q_INVOKABLE void openSheet();
    Q_INVOKABLE void viewReport(const QString &reportId);
    Q_INVOKABLE void deleteReport(const QString &reportId);

signals:
    void orderChanged();
    void markersChanged();

private:
    std::optional<LabReport> report(const QString &id) const;

    OrderRecord m_order;
    std::optional<QString> m_viewingId;
    std::optional<QString> m_deletingId;
    OrderClock m_clock;

    // The first enabled allowed action with this code.
    std::optional<LabOrderAction> _action(const QString &code) const;
    bool _canGeneratePartialReport() const;
    bool _canGenerateReport() const;
    QCoro::Task<> _deleteReport(QString reportId);
    // The UTC date "yyyy-MM-dd"; the clock's local date today without an instant.
    static QString _formatDateForFilename(
        const std::optional<DateTime> &instant, const OrderClock &clock = {});
    // "Jan 5, 2025 3:04 PM" in the clock's zone.
    static QString _formatDateToLocal(const std::optional<DateTime> &instant, const OrderClock &clock = {});
    QString _generateFileName(const LabReport &report) const;
    QCoro::Task<> _navigateToReportUpload();
    QStringList _resolveItemNames(const LabReport &report) const;
    QCoro::Task<> _viewReport(QString reportId);
};

} // namespace halvo
