#pragma once

// The agent card of the order page: the phlebotomist (else the technician) of the order, and
// what the server allows on that agent: "Call", "Reassign" (pick an agent of the lab, confirm,
// send "ASSIGN_AGENT"), "Profile" and, for the agent who is the signed-in user, "Track" or
// "Live". A reassignment's order goes out through `updated` (an empty record: load it again).

#include "orders/events/orderactionchip.h"
#include "orders/orderrecord.h"
#include "orders/page/ordercardparts.h"
#include "orders/page/orderpagecardstate.h"
#include "orders/sheets/agentselectorstate.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class OrderAgentCardState : public halvo::OrderPageCardState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool isTrackerRunning READ isTrackerRunning WRITE setTrackerRunning NOTIFY orderChanged FINAL)
    // The signed-in user's id; empty when unknown.
    Q_PROPERTY(QString currentUserId READ currentUserId WRITE setCurrentUserId NOTIFY orderChanged FINAL)

    Q_PROPERTY(bool shown READ shown NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString title READ agentTitle NOTIFY orderChanged FINAL)
    Q_PROPERTY(halvo::AppIconData icon READ agentIcon NOTIFY orderChanged FINAL)
    // The success dot on the icon, the success border and accent.
    Q_PROPERTY(bool isLive READ isLive NOTIFY orderChanged FINAL)
    Q_PROPERTY(QColor accent READ accent NOTIFY chipsChanged FINAL)
    // OrderCardRow values: Name, then Phone when there is one.
    Q_PROPERTY(QVariantList rows READ rowList NOTIFY orderChanged FINAL)
    // OrderActionChip values ("call", "reassign", "profile", "track"), each when its rule holds.
    Q_PROPERTY(QVariantList chips READ chipList NOTIFY chipsChanged FINAL)
    // "Equipment: ..." for a technician's order with equipment details; else empty.
    Q_PROPERTY(QString equipment READ equipment NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool callBusy READ callBusy NOTIFY chipsChanged FINAL)
    Q_PROPERTY(bool reassignBusy READ reassignBusy NOTIFY chipsChanged FINAL)

public:
    explicit OrderAgentCardState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);
    bool isTrackerRunning() const { return m_trackerRunning; }
    void setTrackerRunning(bool running);
    QString currentUserId() const { return m_userId; }
    void setCurrentUserId(const QString &id);

    // The card takes room only with a phlebotomist or a technician.
    bool shown() const;
    // "Agent" without an agent.
    QString agentName() const;
    // "Phlebotomist" or "Field Technician".
    QString agentTitle() const;
    AppIconData agentIcon() const;
    bool isLive() const { return _isAssignedToMe() && m_trackerRunning; }
    QColor accent() const;
    QList<OrderCardRow> rows() const;
    QVariantList rowList() const;
    QList<OrderActionChip> chips() const;
    QVariantList chipList() const;
    QString equipment() const;
    bool callBusy() const { return m_callBusy; }
    bool reassignBusy() const { return m_reassignBusy; }

    // The texts of a reassignment to `agent`: the confirmation's title and message, and the toast.
    QString confirmationTitle() const;
    QString confirmationMessage(const AgentOption &agent) const;
    QString reassignedText(const AgentOption &agent) const;
    // {"agentId", "agentName", "agentType": "PHLEBOTOMIST" or "TECHNICIAN"}.
    JsonObject reassignMetadata(const AgentOption &agent) const;

    Q_INVOKABLE void tap(const QString &code);
    QCoro::Task<> handleCall();
    QCoro::Task<> reassignAgent(AgentOption agent);

signals:
    void orderChanged();
    void chipsChanged();

private:
    void setCallBusy(bool busy);
    void setReassignBusy(bool busy);

    OrderRecord m_order;
    bool m_trackerRunning = false;
    QString m_userId;
    bool m_callBusy = false;
    bool m_reassignBusy = false;

    AppIconData _agentIcon() const;
    QString _agentId() const;
    QString _agentName() const;
    QString _agentPhone() const;
    QString _agentTitle() const;
    QCoro::Task<> _handleCall();
    void _handleTrack();
    bool _isAssignedToMe() const;
    bool _isPhlebotomist() const;
    QCoro::Task<> _reassignAgent(AgentOption agent);
    QCoro::Task<> _showAgentSelector();
    void _viewProfile();
};

} // namespace halvo
