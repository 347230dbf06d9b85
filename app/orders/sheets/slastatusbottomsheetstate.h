#pragma once

// The service-level status of an order: one request when the sheet starts (never again for the
// sheet's life, whatever rebuilds it), and the semantic colours of the theme, taken again when the
// theme changes. The view shows "Fetching SLA data…" while `loading`, the failure texts when
// `failed` (an error, success false or no status), else the banner, compliance, running timers,
// breach reason, history and the last check. Times are read on the state's clock and zone.

#include "domain/sla.h"
#include "orders/orderclock.h"
#include "orders/orderrecord.h"
#include "shell/common/viewstate.h"
#include "shell/theme/semanticcolors.h"

#include <QColor>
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
    Q_PROPERTY(QString value MEMBER value CONSTANT FINAL)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT FINAL)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT FINAL)
    Q_PROPERTY(QColor color MEMBER color CONSTANT FINAL)
public:
    QString value;
    QString caption;
    QString tone;
    QColor color;
    bool operator==(const SlaStatusCount &) const = default;
};

// A running SLA timer as its card shows it. `tone` ("error", "warning", "success") colours the
// card; `severityTone` adds "orange" for a medium severity.
struct SlaActiveCard {
    Q_GADGET
    QML_VALUE_TYPE(slaActiveCard)
    Q_PROPERTY(QString name MEMBER name CONSTANT FINAL)
    Q_PROPERTY(QString severity MEMBER severity CONSTANT FINAL)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT FINAL)
    Q_PROPERTY(QColor color MEMBER color CONSTANT FINAL)
    Q_PROPERTY(QString severityTone MEMBER severityTone CONSTANT FINAL)
    Q_PROPERTY(QColor severityColor MEMBER severityColor CONSTANT FINAL)
    Q_PROPERTY(double progress MEMBER progress CONSTANT FINAL)
    Q_PROPERTY(QString progressText MEMBER progressText CONSTANT FINAL)
    Q_PROPERTY(QString remaining MEMBER remaining CONSTANT FINAL)
    Q_PROPERTY(QString deadline MEMBER deadline CONSTANT FINAL)
    Q_PROPERTY(QString stages MEMBER stages CONSTANT FINAL)
public:
    QString name;
    QString severity;
    QString tone;
    QColor color;
    QString severityTone;
    QColor severityColor;
    double progress = 0; // 0..1
    QString progressText;
    QString remaining;
    QString deadline; // empty without an expected completion time
    QString stages;
    bool operator==(const SlaActiveCard &) const = default;
};

// A finished SLA timer as its history row shows it.
struct SlaHistoryRow {
    Q_GADGET
    QML_VALUE_TYPE(slaHistoryRow)
    Q_PROPERTY(QString name MEMBER name CONSTANT FINAL)
    Q_PROPERTY(QString status MEMBER status CONSTANT FINAL)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT FINAL)
    Q_PROPERTY(QColor color MEMBER color CONSTANT FINAL)
    Q_PROPERTY(QString duration MEMBER duration CONSTANT FINAL)
    Q_PROPERTY(QString durationTone MEMBER durationTone CONSTANT FINAL)
    Q_PROPERTY(QColor durationColor MEMBER durationColor CONSTANT FINAL)
    Q_PROPERTY(QString time MEMBER time CONSTANT FINAL)
    Q_PROPERTY(bool last MEMBER last CONSTANT FINAL)
public:
    QString name;
    QString status;
    QString tone;
    QColor color;
    QString duration; // empty without an actual duration
    QString durationTone;
    QColor durationColor;
    QString time; // empty without an actual completion time
    bool last = false;
    bool operator==(const SlaHistoryRow &) const = default;
};

class SlaStatusBottomSheetState : public halvo::ViewState, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString orderId READ orderId NOTIFY orderChanged FINAL)
    Q_PROPERTY(halvo::SemanticColors colors READ colors NOTIFY colorsChanged FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool failed READ failed NOTIFY statusChanged FINAL)
    // "SLA Breached", "Near Breach", "On Track" or "All SLAs Met".
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY statusChanged FINAL)
    // "error", "warning" or "success".
    Q_PROPERTY(QString bannerTone READ bannerTone NOTIFY statusChanged FINAL)
    // "N active", empty with none.
    Q_PROPERTY(QString activeText READ activeText NOTIFY statusChanged FINAL)
    // The compliance rate with one decimal and "%".
    Q_PROPERTY(QString complianceText READ complianceText NOTIFY statusChanged FINAL)
    Q_PROPERTY(double complianceRatio READ complianceRatio NOTIFY statusChanged FINAL)
    // SlaStatusCount values: achieved, active, breached.
    Q_PROPERTY(QVariantList counts READ countList NOTIFY statusChanged FINAL)
    // The breach reason when the order is breached, else empty.
    Q_PROPERTY(QString breachReason READ breachReason NOTIFY statusChanged FINAL)
    // The banner's glyph name and colour.
    Q_PROPERTY(QString bannerIcon READ bannerIcon NOTIFY statusChanged FINAL)
    Q_PROPERTY(QColor bannerColor READ bannerColor NOTIFY statusChanged FINAL)
    // SlaActiveCard values, in the order received.
    Q_PROPERTY(QVariantList activeCards READ activeCardList NOTIFY statusChanged FINAL)
    // SlaHistoryRow values, in the order received.
    Q_PROPERTY(QVariantList historyRows READ historyRowList NOTIFY statusChanged FINAL)
    // "Last checked " and the time since, empty without a check time.
    Q_PROPERTY(QString lastChecked READ lastChecked NOTIFY statusChanged FINAL)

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
    QString bannerIcon() const;
    QColor bannerColor() const;
    QList<SlaActiveCard> activeCards() const;
    QVariantList activeCardList() const;
    QList<SlaHistoryRow> historyRows() const;
    QVariantList historyRowList() const;
    QString lastChecked() const;
    // The colour of a tone: "error", "warning", "orange" (fixed), else success.
    QColor toneColor(const QString &tone) const;

    // The clock and zone of the times shown (now and the system's zone unless set).
    void setClock(OrderClock clock);
    const OrderClock &clock() const { return m_clock; }

    // "N/A", "Overdue", "< 1 min", "45m", "2h", "2h 5m".
    static QString formatMinutes(std::optional<qint64> minutes);
    // The time since a past instant: "just now", "5m ago", "3h ago", "2d ago", else "dd MMM yyyy".
    static QString relativeTime(const DateTime &time, const OrderClock &clock);
    // A deadline by the time remaining: "Overdue", "Today h:mm a", "Tomorrow h:mm a", else
    // "dd MMM, h:mm a".
    static QString formatDateTime(const DateTime &time, const OrderClock &clock);
    // "SAMPLE_RECEIVED" as "Sample Received"; "—" without a code.
    static QString stageLabel(const std::optional<QString> &code);
    // The card's tone by progress and severity; the badge's tone by severity.
    static QString cardTone(qint64 progress, const QString &severity);
    static QString severityTone(const QString &severity);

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
    OrderClock m_clock;

    static QString _formatDateTime(const DateTime &time, const OrderClock &clock);
    static QString _formatMinutes(std::optional<qint64> minutes);
    static QString _relativeTime(const DateTime &time, const OrderClock &clock);
    static QString _stageLabel(const std::optional<QString> &code);
};

} // namespace halvo
