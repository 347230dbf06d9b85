#pragma once

// The actions card of the order page: the server's allowed events as "Quick Actions" and its
// enabled actions as "Tools", and what a tap on each does (confirmation, remarks, the typed or
// generic transition, a sheet, a navigation, a link, the clipboard, a utility call, a file view).
// The order of a successful event goes to the page's state and out through `updated` (an empty
// record: load it again).

#include "domain/jsonvalues.h"
#include "orders/events/ordereventcardstate.h"
#include "orders/orderrecord.h"
#include "orders/page/singleorderscreenstate.h"
#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

struct ThemeData;
class SlotWidgetCallbacks;

// One chip of the card.
struct OrderActionChip {
    Q_GADGET
    QML_VALUE_TYPE(orderActionChipRow)
    Q_PROPERTY(int index MEMBER index CONSTANT FINAL)
    Q_PROPERTY(QString code MEMBER code CONSTANT FINAL)
    Q_PROPERTY(QString label MEMBER label CONSTANT FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon CONSTANT FINAL)
    Q_PROPERTY(QColor color MEMBER color CONSTANT FINAL)
    // Filled with its colour (white icon and label), else a tinted outline.
    Q_PROPERTY(bool primary MEMBER primary CONSTANT FINAL)
    // The spinner in place of the chip; not tappable.
    Q_PROPERTY(bool running MEMBER running CONSTANT FINAL)
public:
    int index = 0; // in the sorted events or the sorted tools
    QString code;
    QString label;
    AppIconData icon;
    QColor color;
    bool primary = false;
    bool running = false;
};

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
    // The setting that holds the web map service's search address ("?q=lat,lng" is added).
    static constexpr const char *kMapSearchKey = "MAP_SEARCH_URL";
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
    // Links the card opens; invalid when there is nothing to open.
    static QUrl phoneLink(const QString &scheme, const QString &number);
    static QUrl mapSearchLink(double latitude, double longitude);
    static QUrl prescriptionLink(const QString &text);

signals:
    void orderChanged();
    void pageChanged();
    void chipsChanged();
    // An event's answer: the updated order, or an empty record (load the order again).
    void updated(const halvo::OrderRecord &order);

private:
    void eventSucceeded(std::optional<LabOrderItem> order) override;
    void push(const QString &location);
    // Opens the link with the system; when it cannot, says `cannotOpen` in a toast.
    static QCoro::Task<> openLink(QPointer<OrderActionsCardState> self, QUrl url, QString cannotOpen);
    static QCoro::Task<> showInstructions(QPointer<QObject> view, QString text);
    // The slot picker of a scheduling event: the picked slot is sent with the same code.
    static QCoro::Task<> openSlotSheet(QPointer<OrderActionsCardState> self, QString code);

    OrderRecord m_order;
    QPointer<SingleOrderScreenState> m_page;
    bool m_expanded = false;
    SlotWidgetCallbacks *m_slotCallbacks = nullptr;

    QCoro::Task<> _callTransition(LabOrderEvent event);
    QCoro::Task<> _callTransitionWithPayload(QString code, JsonObject payload);
    QCoro::Task<> _callUtilityAction(LabOrderAction action);
    QCoro::Task<> _dispatchAction(LabOrderAction action);
    QCoro::Task<> _dispatchEvent(LabOrderEvent event);
    QCoro::Task<> _openBottomSheet(QString code, std::optional<JsonObject> payload);
    QCoro::Task<> _openFileView(std::optional<JsonObject> payload);
};

} // namespace halvo
