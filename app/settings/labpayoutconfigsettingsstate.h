#pragma once

// The Payout Config panel: the lab's one payout account (a bank account or a UPI ID) read-only
// with its verification status, or the form that sets it. A save needs the user's consent to a
// verification transaction; a delete asks first.

#include "domain/labpayout.h"
#include "settings/panelkit/settingspanelstate.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QVariantList>

#include <optional>

namespace halvo {

// One line of the view mode's card: a label and its value, or a divider before a section.
struct PayoutInfoLine {
    Q_GADGET
    QML_VALUE_TYPE(payoutInfoLine)
    Q_PROPERTY(bool divider MEMBER divider FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)

public:
    bool divider = false;
    QString label;
    QString value;

    bool operator==(const PayoutInfoLine &) const = default;
};

// How a verification status is shown: its label, colour and icon.
struct PayoutStatusLook {
    QString label;
    QColor color;
    AppIconData icon;
};

class LabPayoutConfigSettingsState : public halvo::SettingsPanelState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged FINAL)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY refreshingChanged FINAL)
    Q_PROPERTY(bool hasConfig READ hasConfig NOTIFY modeChanged FINAL)
    // The form is shown (no account yet, or editing one); else the view mode.
    Q_PROPERTY(bool showsForm READ showsForm NOTIFY modeChanged FINAL)
    // "BANK" or "UPI".
    Q_PROPERTY(QString selectedMethod READ selectedMethodWire WRITE selectMethod NOTIFY formChanged FINAL)
    Q_PROPERTY(QString accountNumber READ accountNumber WRITE setAccountNumber NOTIFY formChanged FINAL)
    // The stored number the server sent masked, shown as the empty field's hint: saved again
    // as it came while nothing is typed.
    Q_PROPERTY(QString storedAccountNumber READ storedAccountNumber NOTIFY formChanged FINAL)
    Q_PROPERTY(QString ifscCode READ ifscCode WRITE setIfscCode NOTIFY formChanged FINAL)
    Q_PROPERTY(
        QString accountHolderName READ accountHolderName WRITE setAccountHolderName NOTIFY formChanged FINAL)
    Q_PROPERTY(QString accountType READ accountType WRITE setAccountType NOTIFY formChanged FINAL)
    Q_PROPERTY(QString upiId READ upiId WRITE setUpiId NOTIFY formChanged FINAL)
    Q_PROPERTY(bool consentGiven READ consentGiven WRITE setConsentGiven NOTIFY formChanged FINAL)
    // The account's status badge and the view mode's contents.
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY configChanged FINAL)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY configChanged FINAL)
    Q_PROPERTY(halvo::AppIconData statusIcon READ statusIcon NOTIFY configChanged FINAL)
    Q_PROPERTY(QString methodTitle READ methodTitle NOTIFY configChanged FINAL)
    Q_PROPERTY(halvo::AppIconData methodIcon READ methodIcon NOTIFY configChanged FINAL)
    Q_PROPERTY(bool hasMethod READ hasMethod NOTIFY configChanged FINAL)
    // PayoutInfoLine values.
    Q_PROPERTY(QVariantList infoLines READ infoLineList NOTIFY configChanged FINAL)
    Q_PROPERTY(QString verificationMessage READ verificationMessage NOTIFY configChanged FINAL)
    // The account type drop-down's entries: {"label", "value"}.
    Q_PROPERTY(QVariantList accountTypeOptions READ accountTypeOptions CONSTANT FINAL)

public:
    explicit LabPayoutConfigSettingsState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    bool isLoading() const { return m_loading; }
    bool isEditing() const { return m_editing; }
    bool isRefreshing() const { return m_refreshing; }
    bool hasConfig() const { return m_config.has_value(); }
    bool showsForm() const { return !m_config || m_editing; }
    const std::optional<LabPayoutConfig> &config() const { return m_config; }

    EPayoutMethod selectedMethod() const { return m_method; }
    QString selectedMethodWire() const;
    void selectMethod(const QString &wire);
    void selectMethod(EPayoutMethod method);
    QString accountNumber() const { return m_accountNumber; }
    void setAccountNumber(const QString &text);
    QString storedAccountNumber() const { return m_storedAccount; }
    QString ifscCode() const { return m_ifsc; }
    void setIfscCode(const QString &text);
    QString accountHolderName() const { return m_holder; }
    void setAccountHolderName(const QString &text);
    QString accountType() const { return m_accountType; }
    void setAccountType(const QString &type);
    QString upiId() const { return m_upiId; }
    void setUpiId(const QString &text);
    bool consentGiven() const { return m_consent; }
    void setConsentGiven(bool given);

    QString statusLabel() const { return statusLook().label; }
    QColor statusColor() const { return statusLook().color; }
    AppIconData statusIcon() const { return statusLook().icon; }
    QString methodTitle() const;
    AppIconData methodIcon() const;
    bool hasMethod() const { return m_config && (*m_config)->payoutMethod.has_value(); }
    QList<PayoutInfoLine> buildViewMode() const;
    QVariantList infoLineList() const;
    QString verificationMessage() const;
    static QVariantList accountTypeOptions();

    // The look of a status; none is "Unknown".
    static PayoutStatusLook statusLookOf(std::optional<EPayoutVerificationStatus> status);
    static QString methodTitleOf(EPayoutMethod method);
    static AppIconData methodIconOf(EPayoutMethod method);
    // "XXXXXX" and the last four characters, unless already masked or four characters or fewer.
    static QString formatAccountNumber(const std::optional<QString> &number);
    // d/M/yyyy H:m in the zone the text gives; a text that does not read is kept.
    static QString formatDate(const std::optional<QString> &text);
    // The first failed check's message, or empty when the form may be sent.
    QString validationMessage() const;
    // The body a save sends, from the form as it stands.
    LabPayoutUpdateRequest request() const;

    Q_INVOKABLE void start() { _fetchConfig(); }
    Q_INVOKABLE void refreshStatus();
    Q_INVOKABLE void startEditing();
    Q_INVOKABLE void cancelEditing();
    Q_INVOKABLE void saveConfig();
    Q_INVOKABLE void deleteConfig();

signals:
    void labIdChanged();
    void loadingChanged();
    void modeChanged();
    void refreshingChanged();
    void formChanged();
    void configChanged();

private:
    PayoutStatusLook statusLook() const;
    void setConfig(std::optional<LabPayoutConfig> config);
    void setEditing(bool editing);
    // The form's inputs from the account, as the first load fills them.
    void fillFrom(const LabPayoutConfig &config);
    void fillBankFrom(const LabPayoutConfig &config);

    static QCoro::Task<> fetch(QPointer<LabPayoutConfigSettingsState> self);
    static QCoro::Task<> refresh(QPointer<LabPayoutConfigSettingsState> self);
    static QCoro::Task<> save(QPointer<LabPayoutConfigSettingsState> self, LabPayoutUpdateRequest request);
    static QCoro::Task<> remove(QPointer<LabPayoutConfigSettingsState> self, qint64 id);

    // The typed number, else the stored masked one.
    QString sentAccountNumber() const;

    QString m_labId;
    std::optional<LabPayoutConfig> m_config;
    bool m_loading = false;
    bool m_editing = false;
    bool m_refreshing = false;
    EPayoutMethod m_method = EPayoutMethod::BANK;
    QString m_accountNumber;
    // A masked stored number, kept out of the field.
    QString m_storedAccount;
    QString m_ifsc;
    QString m_holder;
    QString m_accountType = QStringLiteral("CURRENT");
    QString m_upiId;
    bool m_consent = false;

    QList<PayoutInfoLine> _buildViewMode() const;
    void _cancelEditing();
    void _deleteConfig();
    void _fetchConfig();
    static QString _formatAccountNumber(const std::optional<QString> &number);
    static QString _formatDate(const std::optional<QString> &text);
    void _refreshStatus();
    void _saveConfig();
    void _startEditing();
};

} // namespace halvo
