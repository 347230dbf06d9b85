#pragma once

// An order's timeline as the server sent it: the compact card shows the current step (the first
// ACTIVE one, else the last COMPLETED one, else the first), the full timeline every step in the
// order received with its marker, time text and connector. Nothing is sorted or decided about
// the workflow; every value is derived from the steps at each read.
//
//   OrderTimelineWidgetState { order: section.order; activeColor: Theme.colors.accent; view: card }

#include "domain/customicon.h"
#include "domain/orderevents.h"
#include "orders/orderclock.h"
#include "orders/orderrecord.h"
#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

struct ThemeData;

// One step as it is drawn. `marker` is "active" (filled, white dot), "completed" (tinted, check
// mark) or "other" (ring, the step's own icon at half strength when it names one).
struct OrderTimelineRow {
    Q_GADGET
    QML_VALUE_TYPE(orderTimelineRow)
    Q_PROPERTY(QString title MEMBER title CONSTANT FINAL)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT FINAL)
    Q_PROPERTY(QString status MEMBER status CONSTANT FINAL)
    Q_PROPERTY(QString marker MEMBER marker CONSTANT FINAL)
    Q_PROPERTY(QColor color MEMBER color CONSTANT FINAL)
    Q_PROPERTY(bool hasIcon MEMBER hasIcon CONSTANT FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon CONSTANT FINAL)
    Q_PROPERTY(bool emphasised MEMBER emphasised CONSTANT FINAL)
    Q_PROPERTY(QString time MEMBER time CONSTANT FINAL)
    Q_PROPERTY(bool timeMuted MEMBER timeMuted CONSTANT FINAL)
    Q_PROPERTY(bool upcoming MEMBER upcoming CONSTANT FINAL)
    Q_PROPERTY(QString date MEMBER date CONSTANT FINAL)
    Q_PROPERTY(bool connector MEMBER connector CONSTANT FINAL)
    Q_PROPERTY(QColor connectorEnd MEMBER connectorEnd CONSTANT FINAL)
    Q_PROPERTY(bool last MEMBER last CONSTANT FINAL)
public:
    QString title;
    QString subtitle;
    QString status;
    QString marker;
    QColor color;
    bool hasIcon = false;
    AppIconData icon;
    bool emphasised = false; // ACTIVE and COMPLETED titles: bold, primary text
    QString time; // empty on the compact card
    bool timeMuted = false; // upcoming, or no time to show
    bool upcoming = false;
    QString date; // the metadata's "date", as received
    bool connector = false;
    QColor connectorEnd;
    bool last = false;
};

class OrderTimelineWidgetState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY stepsChanged FINAL)
    // The colour of an active step that names none of its own.
    Q_PROPERTY(QColor activeColor READ activeColor WRITE setActiveColor NOTIFY stepsChanged FINAL)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY stepsChanged FINAL)
    // The step of the compact card, drawn collapsed.
    Q_PROPERTY(halvo::OrderTimelineRow current READ current NOTIFY stepsChanged FINAL)
    // OrderTimelineRow values of the full timeline.
    Q_PROPERTY(QVariantList steps READ stepList NOTIFY stepsChanged FINAL)

public:
    explicit OrderTimelineWidgetState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);
    const QList<OrderTimelineEntry> &entries() const { return m_entries; }
    QColor activeColor() const;
    void setActiveColor(const QColor &color);
    void setClock(OrderClock clock);

    bool isEmpty() const { return m_entries.isEmpty(); }
    OrderTimelineRow current() const;
    QList<OrderTimelineRow> steps() const;
    QVariantList stepList() const;

    // Opens the full timeline of the steps as they are now; nothing without steps.
    Q_INVOKABLE void showFullTimeline();

    static QColor stepColor(const OrderTimelineEntry &step, const QColor &active, const ThemeData &theme);
    static std::optional<CustomIcon> createCustomIcon(
        const std::optional<QString> &name, const std::optional<QString> &family);
    // The time beside a step's title: its own, "Upcoming", an earlier step's, or "Completed".
    static QString timestampDisplay(const OrderTimelineEntry &step, int index,
        const QList<OrderTimelineEntry> &steps, const OrderClock &clock);
    // "Today h:mm a", "Yesterday h:mm a", else "dd MMM, h:mm a", by calendar date on the zone.
    static QString formatTime(const DateTime &time, const OrderClock &clock);

    static constexpr double markerSize = 28;
    static constexpr double connectorWidth = 2;

signals:
    void stepsChanged();

private:
    OrderTimelineRow row(int index, bool collapsed, const ThemeData &theme) const;

    OrderRecord m_order;
    QList<OrderTimelineEntry> m_entries;
    std::optional<QColor> m_activeColor;
    OrderClock m_clock;

    static std::optional<CustomIcon> _createCustomIcon(
        const std::optional<QString> &name, const std::optional<QString> &family);
    // The index of the current step, -1 without steps.
    static int _currentStep(const QList<OrderTimelineEntry> &steps);
    static QString _formatTime(const DateTime &time, const OrderClock &clock);
    static QColor _getStepColor(const OrderTimelineEntry &step, const QColor &active, const ThemeData &theme);
    static QString _getTimestampDisplay(const OrderTimelineEntry &step, int index,
        const QList<OrderTimelineEntry> &steps, const OrderClock &clock);
    static bool _isUpcoming(const OrderTimelineEntry &step);
    QCoro::Task<> _showFullTimelineModal();
};

} // namespace halvo
