#pragma once

// The service-level status of an order: one request when the sheet starts (never again for the
// sheet's life, whatever rebuilds it), and the semantic colours of the theme, taken again when the
// theme changes. The view shows "Fetching SLA data…" while `loading`, the failure texts when
// `failed` (an error, success false or no status), else the banner, reason and counts.

#include "domain/sla.h"
#include "orders/orderrecord.h"
#include "shell/theme/semanticcolors.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace halvo {

class SlaApi;

// A counter of the status: the number and its caption, coloured by `tone` ("success",
// "warning", "error").
struct SlaStatusCount {
    Q_GADGET
    QML_VALUE_TYPE(slaStatusCount)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
public:
    QString value;
    QString caption;
    QString tone;
    bool operator==(const SlaStatusCount &) const = default;
};

class SlaStatusBottomSheetState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged)
    Q_PROPERTY(QString orderId READ orderId NOTIFY orderChanged)
    Q_PROPERTY(halvo::SemanticColors colors READ colors NOTIFY colorsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY statusChanged)
    // "SLA Breached", "Near Breach", "On Track" or "All SLAs Met".
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY statusChanged)
    // "error", "warning" or "success".
    Q_PROPERTY(QString bannerTone READ bannerTone NOTIFY statusChanged)
    // "N active", empty with none.
    Q_PROPERTY(QString activeText READ activeText NOTIFY statusChanged)
    // The compliance rate with one decimal and "%".
    Q_PROPERTY(QString complianceText READ complianceText NOTIFY statusChanged)
    Q_PROPERTY(double complianceRatio READ complianceRatio NOTIFY statusChanged)
    // SlaStatusCount values: achieved, active, breached.
    Q_PROPERTY(QVariantList counts READ countList NOTIFY statusChanged)
    // The breach reason when the order is breached, else empty.
    Q_PROPERTY(QString breachReason READ breachReason NOTIFY statusChanged)

public:
    explicit SlaStatusBottomSheetState(QObject *parent = nullptr);
    ~SlaStatusBottomSheetState() override;

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);
    QString orderId() const { return m_order.id(); }
    SemanticColors colors() const { return m_colors; }

    // Starts the one status request of the sheet (QML calls it when the sheet is built); later
    // calls do nothing.
    void start();
    int requestsMade() const { return m_requests; }

    bool loading() const { return m_loading; }
    bool failed() const { return !m_loading && !m_status; }
    const std::optional<SLAStatus> &status() const { return m_status; }
    QString bannerText() const;
    QString bannerTone() const;
    QString activeText() const;
    QString complianceText() const;
    double complianceRatio() const;
    QList<SlaStatusCount> counts() const;
    QVariantList countList() const;
    QString breachReason() const;

    void classBegin() override { }
    void componentComplete() override { start(); }

signals:
    void orderChanged();
    void colorsChanged();
    void statusChanged();

private:
    QCoro::Task<> fetch();
    void takeColors();

    OrderRecord m_order;
    std::unique_ptr<SlaApi> m_api;
    SemanticColors m_colors;
    bool m_started = false;
    bool m_loading = true;
    int m_requests = 0;
    std::optional<SLAStatus> m_status;
};

} // namespace halvo
