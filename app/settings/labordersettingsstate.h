#pragma once

// The Order Configuration panel: the lab's entries of the group "ORDER" as the server sends them,
// one field per entry by its value type, change detection against the values as loaded (or as
// last saved), and a save that sends every value of the group back as text.

#include "domain/providerconfig.h"
#include "settings/orderconfigvalue.h"
#include "settings/panelkit/settingspanelstate.h"
#include "shell/common/inputfilters.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QVariantList>

#include <nlohmann/json_fwd.hpp>

namespace halvo {

// One entry's card (QML: orderConfigCard).
struct OrderConfigCard {
    Q_GADGET
    QML_VALUE_TYPE(orderConfigCard)
    Q_PROPERTY(int index MEMBER index FINAL)
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString description MEMBER description FINAL)
    Q_PROPERTY(bool hasDescription MEMBER hasDescription FINAL)
    Q_PROPERTY(bool isSwitch MEMBER isSwitch FINAL)
    Q_PROPERTY(bool isNumber MEMBER isNumber FINAL)
    // The switch's position, or the field's first text.
    Q_PROPERTY(bool checked MEMBER checked FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)

public:
    int index = 0;
    QString key;
    QString label;
    QString description;
    bool hasDescription = false;
    bool isSwitch = false;
    bool isNumber = false;
    bool checked = false;
    QString text;

    // A number of any kind ("NUMERIC", "AMOUNT", "FLOAT") takes digits only.
    InputFilter filter() const { return isNumber ? InputFilter::Digits : InputFilter::None; }

    bool operator==(const OrderConfigCard &) const = default;
};

class LabOrderSettingsState : public halvo::SettingsPanelState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    Q_PROPERTY(halvo::ScreenState::ContentArea contentArea READ contentArea NOTIFY loadChanged FINAL)
    // OrderConfigCard values, made when the entries are loaded.
    Q_PROPERTY(QVariantList cards READ cardList NOTIFY loadChanged FINAL)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY valuesChanged FINAL)
    Q_PROPERTY(QString saveText READ saveText CONSTANT FINAL)
    Q_PROPERTY(QString loadingText READ loadingText CONSTANT FINAL)
    Q_PROPERTY(QString failedText READ failedText NOTIFY loadChanged FINAL)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT FINAL)
    // The cards in two columns on a media wider than 600.
    Q_PROPERTY(bool twoColumns READ twoColumns NOTIFY mediaChanged FINAL)

public:
    using Values = QList<QPair<QString, OrderConfigValue>>;

    explicit LabOrderSettingsState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    // The cards are the content.
    ContentArea contentArea() const;
    bool twoColumns() const { return mediaWidth() > 600; }
    const QList<ProviderConfig> &configs() const { return m_configs; }
    QList<OrderConfigCard> cards() const;
    QVariantList cardList() const;
    // In insertion order; a repeated key keeps its first place.
    const Values &values() const { return m_values; }
    const Values &savedValues() const { return m_savedValues; }
    std::optional<OrderConfigValue> value(const QString &key) const;
    bool hasChanges() const;

    static QString saveText() { return saveChangesText(); }
    static QString loadingText() { return QStringLiteral("Loading configurations..."); }
    // A refusal says why the role may not see it.
    QString failedText() const
    {
        return m_refusal.isEmpty() ? QStringLiteral("Could not load the order configuration") : m_refusal;
    }
    static QString emptyText() { return QStringLiteral("No order configuration for this lab"); }

    // The body of a save: scope, entity, group and every value as text, in the values' order.
    static nlohmann::ordered_json saveBody(
        const QString &labId, const QList<ProviderConfig> &configs, const Values &values);

    // The panel is shown, or "Try again": the entries are loaded.
    Q_INVOKABLE void load();
    // An edit of the card at `index`: the field's text, or the switch's position.
    Q_INVOKABLE void setText(int index, const QString &text);
    Q_INVOKABLE void setChecked(int index, bool checked);
    Q_INVOKABLE void saveSettings();

signals:
    void labIdChanged();
    void loadChanged();
    void valuesChanged();

private:
    void store(const QString &key, const OrderConfigValue &value);
    static QCoro::Task<> fetchConfigs(QPointer<LabOrderSettingsState> self, quint64 request);
    static QCoro::Task<> updateConfigs(QPointer<LabOrderSettingsState> self, nlohmann::ordered_json body);

    QString m_labId;
    QList<ProviderConfig> m_configs;
    Values m_values;
    Values m_savedValues;
    bool m_loading = false;
    bool m_failed = false;
    QString m_refusal; // the server's words when it refused the configuration
    quint64 m_request = 0;
};

} // namespace halvo
