#pragma once

// The lab's field agents to pick one from: PhlebotomistSelectorState lists the phlebotomists,
// TechnicianSelectorState the field technicians. The list loads when the view starts (and again on
// "Retry"); a tapped row is the choice (rows compare by value), and the assign button hands it
// back. The views (PhlebotomistSelector, TechnicianSelector) close their popup with the choice:
//
//   auto picking = AgentSelectorState::pick(m_view, AgentSelectorState::Kind::Phlebotomist, labId);
//   const std::optional<AgentOption> agent = co_await std::move(picking);   // none: closed

#include "domain/option.h"
#include "shell/common/viewstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class UserApi;

// An agent to choose: the name shown and the user id sent.
struct AgentOption {
    Q_GADGET
    QML_VALUE_TYPE(agentOption)
    Q_PROPERTY(QString label MEMBER label CONSTANT FINAL)
    Q_PROPERTY(QString value MEMBER value CONSTANT FINAL)
public:
    QString label;
    QString value;
    bool operator==(const AgentOption &) const = default;
};

// A row of the list.
struct AgentOptionRow {
    Q_GADGET
    QML_VALUE_TYPE(agentOptionRow)
    Q_PROPERTY(int index MEMBER index CONSTANT FINAL)
    Q_PROPERTY(QString label MEMBER label CONSTANT FINAL)
    Q_PROPERTY(bool chosen MEMBER chosen CONSTANT FINAL)
public:
    int index = 0;
    QString label;
    bool chosen = false;
};

class AgentSelectorState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use PhlebotomistSelectorState or TechnicianSelectorState")
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    // The load's failure text, empty unless it failed.
    Q_PROPERTY(QString error READ error NOTIFY changed FINAL)
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY changed FINAL)
    Q_PROPERTY(bool showsList READ showsList NOTIFY changed FINAL)
    // AgentOptionRow values in the order received.
    Q_PROPERTY(QVariantList rows READ rowList NOTIFY changed FINAL)
    Q_PROPERTY(bool hasChoice READ hasChoice NOTIFY changed FINAL)
    Q_PROPERTY(halvo::AgentOption choice READ choiceValue NOTIFY changed FINAL)
    // "Assign " and the chosen agent's name.
    Q_PROPERTY(QString assignText READ assignText NOTIFY changed FINAL)
    Q_PROPERTY(QString retryText READ retryText CONSTANT FINAL)

public:
    enum class Kind { Phlebotomist, Technician };

    QString labId() const { return m_labId; }
    void setLabId(const QString &id);
    virtual QString title() const = 0;
    virtual QString emptyText() const = 0;
    virtual QString failureText() const = 0;
    bool loading() const { return m_loading; }
    QString error() const { return m_error.value_or(QString()); }
    bool showsEmpty() const { return !m_loading && !m_error && m_options.isEmpty(); }
    bool showsList() const { return !m_loading && !m_error && !m_options.isEmpty(); }
    QList<AgentOption> options() const { return m_options; }
    QList<AgentOptionRow> rows() const;
    QVariantList rowList() const;
    bool hasChoice() const { return m_choice.has_value(); }
    std::optional<AgentOption> choice() const { return m_choice; }
    AgentOption choiceValue() const { return m_choice.value_or(AgentOption()); }
    QString assignText() const;
    static QString retryText() { return QStringLiteral("Retry"); }

    // Loads the list (the view's start and "Retry").
    Q_INVOKABLE void startFetch();
    Q_INVOKABLE void choose(int index);

    // The selector view of a kind ("PhlebotomistSelector", "TechnicianSelector").
    static QString viewOf(Kind kind);
    // Opens the selector of `kind` for the lab in the context's sheet or dialog and answers the
    // agent assigned, or none when the popup was closed.
    static QCoro::Task<std::optional<AgentOption>> pick(QObject *context, Kind kind, QString labId);

signals:
    void labIdChanged();
    void changed();

protected:
    explicit AgentSelectorState(QObject *parent = nullptr);
    virtual QCoro::Task<QList<Option>> load(UserApi &api, QString labId) const = 0;

private:
    static QCoro::Task<> fetch(QPointer<AgentSelectorState> self, quint64 generation);

    QString m_labId;
    bool m_loading = true;
    std::optional<QString> m_error;
    QList<AgentOption> m_options;
    std::optional<AgentOption> m_choice;
    quint64 m_generation = 0;

    void _fetch();
};

} // namespace halvo

Q_DECLARE_METATYPE(halvo::AgentOption)
