#pragma once

// One card of a lab's order list: what it shows of its row (identity, state, chips, times, tests,
// the order's next events) and the running of an event in place (the order event card's run).
// Each event code is running while its call runs; a successful call hands the returned order to
// the list.

#include "domain/laborder.h"
#include "orders/events/ordereventcardstate.h"
#include "orders/list/laborderrow.h"
#include "orders/list/labordersscreenstate.h"
#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace halvo {

class UIConfigResolver;
struct SemanticColors;
struct ThemeData;

// An information chip or an event chip of a card.
struct OrderCardChip {
    Q_GADGET
    QML_VALUE_TYPE(orderCardChip)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(bool filled MEMBER filled FINAL)
    Q_PROPERTY(bool busy MEMBER busy FINAL)

public:
    QString label;
    QString value;
    QColor color;
    AppIconData icon;
    bool filled = false;
    bool busy = false;
    bool operator==(const OrderCardChip &) const = default;
};

class LabOrderCardState : public halvo::OrderEventCardState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::LabOrderRow row READ row WRITE setRow NOTIFY changed FINAL)
    // The list that patches the row with the order an event returned.
    Q_PROPERTY(halvo::LabOrdersScreenState *list READ list WRITE setList NOTIFY listChanged FINAL)
    Q_PROPERTY(QString idText READ idText NOTIFY changed FINAL)
    Q_PROPERTY(bool slaBreached READ slaBreached NOTIFY changed FINAL)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed FINAL)
    // What assistive technology reads for the card: its number, patient and status.
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed FINAL)
    Q_PROPERTY(QColor stageColor READ stageColor NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList infoChips READ infoChipList NOTIFY changed FINAL)
    Q_PROPERTY(QString orderedText READ orderedText NOTIFY changed FINAL)
    Q_PROPERTY(QString appointmentText READ appointmentText NOTIFY changed FINAL)
    Q_PROPERTY(QString testsCountText READ testsCountText NOTIFY changed FINAL)
    Q_PROPERTY(QStringList testNames READ testNames NOTIFY changed FINAL)
    Q_PROPERTY(QString moreTestsText READ moreTestsText NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList eventChips READ eventChipList NOTIFY changed FINAL)
    Q_PROPERTY(QColor cardColor READ cardColor NOTIFY changed FINAL)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY changed FINAL)

public:
    // The application's container unless one is given.
    explicit LabOrderCardState(QObject *parent = nullptr);

    LabOrderRow row() const { return m_row; }
    void setRow(const LabOrderRow &row);
    LabOrdersScreenState *list() const { return m_list; }
    void setList(LabOrdersScreenState *list);
    // What receives a returned order (the list's row update unless set).
    void setOnUpdated(std::function<void(const LabOrderItem &)> callback)
    {
        m_onUpdated = std::move(callback);
    }
    // The clock of the order times (now unless set).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    QString idText() const;
    bool slaBreached() const;
    QString statusLabel() const;
    QString accessibleName() const;
    QColor stageColor() const;
    QList<OrderCardChip> infoChips() const;
    QVariantList infoChipList() const;
    QString orderedText() const;
    // Empty unless both the appointment date and slot are there.
    QString appointmentText() const;
    QString testsCountText() const;
    QStringList testNames() const;
    QString moreTestsText() const;
    QList<OrderCardChip> eventChips() const;
    QVariantList eventChipList() const;
    QColor cardColor() const;
    QColor borderColor() const;

    // The chips of a row with or without the server's display configuration.
    static QList<OrderCardChip> infoChipsOf(const LabOrderListItem &row, const UIConfigResolver *resolver,
        const ThemeData &theme, const SemanticColors &colors);
    // "Today, 09:05", "Yesterday, 18:40", "3 days ago", "5/3/2025, 09:05" by whole 24-hour days
    // from the local creation time to `now`; unreadable text as it is.
    static QString formatOrderTime(const QString &createdAt, const QDateTime &now);
    static QString formatTime(const QDateTime &time);

    // A tap on the card, and on its service-level badge.
    Q_INVOKABLE void open();
    Q_INVOKABLE void openSla();
    // A tap on an event chip; ignored while that event runs.
    Q_INVOKABLE void dispatchEvent(const QString &code);

signals:
    void changed();
    void listChanged();

private:
    QCoro::Task<> _dispatchEvent(LabOrderListItem row, LabOrderEvent event);
    void eventSucceeded(std::optional<LabOrderItem> order) override;

    LabOrderRow m_row;
    QPointer<LabOrdersScreenState> m_list;
    std::function<void(const LabOrderItem &)> m_onUpdated;
    std::function<QDateTime()> m_clock;

    static QString _formatOrderTime(const QString &createdAt, const QDateTime &now);
    static QString _formatTime(const QDateTime &time);
};

} // namespace halvo
