#pragma once

// The Order Notifications panel: one notification event of lab-test orders at a time, its channels
// as tabs and one switch per notification (a role and scope) in each, the switches the user
// changed kept in the order of their first change, and a save that sends only those.

#include "domain/notificationconfig.h"
#include "domain/option.h"
#include "settings/panelkit/settingspanelstate.h"
#include "shell/icons/appicon.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantList>

#include <nlohmann/json_fwd.hpp>

namespace halvo {

// One notification's row in a channel's list (QML: notificationRow).
struct NotificationRow {
    Q_GADGET
    QML_VALUE_TYPE(notificationRow)
    Q_PROPERTY(int channel MEMBER channel FINAL)
    Q_PROPERTY(int row MEMBER row FINAL)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString role MEMBER role FINAL)
    // A locked switch: it cannot be changed and the row says "Disabled".
    Q_PROPERTY(bool disabled MEMBER disabled FINAL)

public:
    int channel = 0;
    int row = 0;
    QString id;
    QString role;
    bool disabled = false;

    bool operator==(const NotificationRow &) const = default;
};

// One channel's tab and its rows (QML: notificationChannelTab).
struct NotificationChannelTab {
    Q_GADGET
    QML_VALUE_TYPE(notificationChannelTab)
    Q_PROPERTY(int index MEMBER index FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    // NotificationRow values.
    Q_PROPERTY(QVariantList rows MEMBER rows FINAL)

public:
    int index = 0;
    QString name;
    AppIconData icon;
    QVariantList rows;

    bool operator==(const NotificationChannelTab &) const = default;
};

class OrderNotificationSettingsState : public halvo::SettingsPanelState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    Q_PROPERTY(halvo::ScreenState::ContentArea contentArea READ contentArea NOTIFY areaChanged FINAL)
    // An event is chosen: an empty content area is "no channel", else "choose an event".
    Q_PROPERTY(bool eventChosen READ eventChosen NOTIFY areaChanged FINAL)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY areaChanged FINAL)
    // The drop-down: the events' labels, the chosen one's place (-1: none) and what it shows.
    Q_PROPERTY(QStringList eventLabels READ eventLabels NOTIFY eventsChanged FINAL)
    Q_PROPERTY(bool canChooseEvent READ canChooseEvent NOTIFY eventsChanged FINAL)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedEventChanged FINAL)
    Q_PROPERTY(QString eventDisplayText READ eventDisplayText NOTIFY selectedEventChanged FINAL)
    Q_PROPERTY(bool hasEventChoice READ hasEventChoice NOTIFY selectedEventChanged FINAL)
    // NotificationChannelTab values, made when channels arrive; the switches' positions, by
    // channel then row, follow every change.
    Q_PROPERTY(QVariantList tabs READ tabList NOTIFY channelsLoaded FINAL)
    Q_PROPERTY(QVariantList positions READ positionList NOTIFY positionsChanged FINAL)
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged FINAL)
    Q_PROPERTY(int changeCount READ changeCount NOTIFY changesChanged FINAL)
    Q_PROPERTY(bool showsSaveBar READ showsSaveBar NOTIFY changesChanged FINAL)
    Q_PROPERTY(QString saveText READ saveText NOTIFY changesChanged FINAL)
    Q_PROPERTY(QString loadingText READ loadingText CONSTANT FINAL)
    Q_PROPERTY(QString noEventText READ noEventText CONSTANT FINAL)
    Q_PROPERTY(QString failedText READ failedText NOTIFY areaChanged FINAL)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT FINAL)
    Q_PROPERTY(QString disabledText READ disabledText CONSTANT FINAL)
    Q_PROPERTY(halvo::AppIconData noEventIcon READ noEventIcon CONSTANT FINAL)

public:
    // Notification id and the new position, in the order of first change.
    using Changes = QList<QPair<QString, bool>>;

    explicit OrderNotificationSettingsState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    // The channels are the content; without a chosen event it is empty.
    ContentArea contentArea() const;
    bool eventChosen() const { return m_selectedEvent.has_value(); }
    bool isLoading() const { return m_eventsLoading || m_channelsLoading; }

    const QList<Option> &events() const { return m_events; }
    QStringList eventLabels() const;
    bool canChooseEvent() const { return !m_events.isEmpty(); }
    const std::optional<QString> &selectedEvent() const { return m_selectedEvent; }
    int selectedIndex() const;
    QString eventDisplayText() const;
    bool hasEventChoice() const { return selectedIndex() >= 0; }

    const QList<NotificationChannelConfig> &channels() const { return m_channels; }
    QList<NotificationChannelTab> tabs() const;
    QVariantList tabList() const;
    QVariantList positionList() const;
    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int index);

    const Changes &changes() const { return m_changes; }
    int changeCount() const { return int(m_changes.size()); }
    bool showsSaveBar() const { return m_selectedEvent && !m_changes.isEmpty(); }
    QString saveText() const { return saveChangesText(changeCount()); }

    static QString loadingText() { return QStringLiteral("Loading notification settings..."); }
    static QString noEventText() { return QStringLiteral("Select an event to configure notifications"); }
    // A refusal says why the role may not see them.
    QString failedText() const
    {
        return m_refusal.isEmpty() ? QStringLiteral("Could not load the notification settings") : m_refusal;
    }
    static QString emptyText() { return QStringLiteral("No notification channels for this event"); }
    static QString disabledText() { return QStringLiteral("Disabled"); }
    static QString hintText() { return QStringLiteral("Choose an event"); }
    static AppIconData noEventIcon();

    // A channel's glyph by its name in any letter case; unknown names get the bell.
    static AppIconData channelIcon(const QString &channel);
    // The body of a save: vertical, lab, event and the changed switches in the order of change.
    static nlohmann::ordered_json saveBody(
        const QString &labId, const QString &event, const Changes &changes);

    // The panel is shown: the events are loaded.
    Q_INVOKABLE void start();
    // The drop-down's choice: its channels are loaded, unsaved changes dropped.
    Q_INVOKABLE void selectEvent(int index);
    // "Try again" after a failed load: the events, or the chosen event's channels.
    Q_INVOKABLE void retry();
    // A switch of the row at `row` of channel `channel`; a locked one does not change.
    Q_INVOKABLE void toggle(int channel, int row, bool active);
    Q_INVOKABLE void saveChanges();

    // Records a switch's new position in the first channel holding the notification.
    void onToggle(const NotificationConfig &notification, bool active);

signals:
    void labIdChanged();
    void areaChanged();
    void eventsChanged();
    void selectedEventChanged();
    void channelsLoaded();
    void positionsChanged();
    void currentTabChanged();
    void changesChanged();

private:
    void fetchNotificationConfigs();
    void updateTabController();
    static QCoro::Task<> fetchNotificationEvents(QPointer<OrderNotificationSettingsState> self);
    static QCoro::Task<> fetchChannels(
        QPointer<OrderNotificationSettingsState> self, QString event, quint64 request);
    static QCoro::Task<> updateConfigs(
        QPointer<OrderNotificationSettingsState> self, nlohmann::ordered_json body);

    QString m_labId;
    bool m_eventsLoading = false;
    bool m_eventsFailed = false;
    QString m_refusal; // the server's words when it refused the events
    bool m_channelsLoading = false;
    bool m_channelsFailed = false;
    std::optional<QString> m_selectedEvent;
    QList<Option> m_events;
    QList<NotificationChannelConfig> m_channels;
    Changes m_changes;
    int m_currentTab = 0;
    quint64 m_request = 0;
};

} // namespace halvo
