#pragma once

// The actions card of the order page: the server's allowed events as "Quick Actions" and its
// enabled actions as "Tools", and what a tap on each does (confirmation, remarks, the typed or
// generic transition, a sheet, a navigation, a link, the clipboard, a utility call, a file view).
// The order of a successful event goes to the page's state and out through `updated` (an empty
// record: load it again). OrderActionSheets opens the sheets by code; OrderActionTools runs a
// tool's tap.

#include "domain/jsonvalues.h"
#include "orders/events/orderactionchip.h"
#include "orders/events/ordereventcardstate.h"
#include "orders/orderrecord.h"
#include "orders/page/singleorderscreenstate.h"
#include "shell/common/viewstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

struct ThemeData;
class SlotWidgetCallbacks;

class OrderActionsCardState : public halvo::OrderEventCardState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged FINAL)
    // The page's state, which takes the order of a successful event; none outside a page.
    Q_PROPERTY(halvo::SingleOrderScreenState *page READ page WRITE setPage NOTIFY pageChanged FINAL)
    // The card takes space only with events or enabled tools.
    Q_PROPERTY(bool shown READ shown NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool hasEvents READ hasEvents NOTIFY orderChanged FINAL)
    Q_PROPERTY(int eventCount READ eventCount NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool hasTools READ hasTools NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool showsDivider READ showsDivider NOTIFY orderChanged FINAL)
    // OrderActionChip values.
    Q_PROPERTY(QVariantList eventChips READ eventChipList NOTIFY chipsChanged FINAL)
    Q_PROPERTY(QVariantList toolChips READ toolChipList NOTIFY chipsChanged FINAL)
    Q_PROPERTY(bool expanded READ expanded NOTIFY chipsChanged FINAL)
    Q_PROPERTY(bool showsToggle READ showsToggle NOTIFY chipsChanged FINAL)
    Q_PROPERTY(QString toggleText READ toggleText NOTIFY chipsChanged FINAL)
    Q_PROPERTY(QString eventsTitle READ eventsTitle CONSTANT FINAL)
    Q_PROPERTY(QString toolsTitle READ toolsTitle CONSTANT FINAL)

public:
    static constexpr int collapsedTools = 4;
    static constexpr const char *kUrlLauncherChannel = "halvo/url_launcher";

    explicit OrderActionsCardState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);
    SingleOrderScreenState *page() const { return m_page; }
    void setPage(SingleOrderScreenState *page);
    // `updated`, and the order to the page's state.
    void handOrder(const OrderRecord &order);

    // All allowed events by display order, and the enabled actions by display order; ties keep
    // the server's order.
    QList<LabOrderEvent> events() const;
    QList<LabOrderAction> tools() const;
    bool shown() const { return hasEvents() || hasTools(); }
    bool hasEvents() const { return !events().isEmpty(); }
    int eventCount() const { return int(events().size()); }
    bool hasTools() const { return !tools().isEmpty(); }
    bool showsDivider() const { return hasEvents() && hasTools(); }
    QList<OrderActionChip> eventChips(const ThemeData &theme) const;
    // The tools taken (all when expanded or at most four, else the first four) without the
    // INTERNAL ones.
    QList<OrderActionChip> toolChips(const ThemeData &theme) const;
    QVariantList eventChipList() const;
    QVariantList toolChipList() const;
    bool expanded() const { return m_expanded; }
    bool showsToggle() const { return tools().size() > collapsedTools; }
    // "+N more tool(s)" collapsed, "Show less" expanded.
    QString toggleText() const;
    static QString eventsTitle() { return QStringLiteral("Quick Actions"); }
    static QString toolsTitle() { return QStringLiteral("Tools"); }

    Q_INVOKABLE void toggleExpanded();
    // A tap on an event chip, by its event's code; ignored while that event runs.
    Q_INVOKABLE void tapEvent(const QString &code);
    // A tap on a tool chip, by its index.
    Q_INVOKABLE void tapTool(int index);

    QCoro::Task<> callTransitionWithPayload(QString code, JsonObject payload);
    QCoro::Task<> openFileView(std::optional<JsonObject> payload);

    // The event the card runs for a code that has no sheet.
    static LabOrderEvent substituteEvent(const QString &code);

signals:
    void orderChanged();
    void pageChanged();
    void chipsChanged();
    // An event's answer: the updated order, or an empty record (load the order again).
    void updated(const halvo::OrderRecord &order);

private:
    // The sheets by code and what a tap on a tool does run on the card's order, messages and
    // running codes.
    friend class OrderActionSheets;
    friend class OrderActionTools;

    void eventSucceeded(std::optional<LabOrderItem> order) override;
    void push(const QString &location);

    OrderRecord m_order;
    QPointer<SingleOrderScreenState> m_page;
    bool m_expanded = false;
    // The slot picker's, made with its first sheet.
    SlotWidgetCallbacks *m_slotCallbacks = nullptr;

    QCoro::Task<> _callTransition(LabOrderEvent event);
    QCoro::Task<> _callTransitionWithPayload(QString code, JsonObject payload);
    QCoro::Task<> _dispatchEvent(LabOrderEvent event);
    // The sheet of the code (OrderActionSheets), else its transition on a substitute event.
    QCoro::Task<> _openBottomSheet(QString code, std::optional<JsonObject> payload);
};

} // namespace halvo
