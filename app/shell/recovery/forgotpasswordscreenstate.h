#pragma once

#include "domain/option.h"
#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"
#include "shell/signin/signinpagelayoutstate.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// One channel row of the password-recovery page: the server's option, its icon and colour.
struct RecoveryChannelRow {
    Q_GADGET
    QML_VALUE_TYPE(recoveryChannelRow)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)

public:
    QString label;
    QString value;
    bool selected = false;
    AppIconData icon;
    QColor color;
};

// The entry field of a channel: what it is called and what it takes.
struct RecoveryEntryField {
    Q_GADGET
    QML_VALUE_TYPE(recoveryEntryField)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString keyboardType MEMBER keyboardType FINAL)
    Q_PROPERTY(QString helperText MEMBER helperText FINAL)
    Q_PROPERTY(QString icon MEMBER icon FINAL)
    Q_PROPERTY(QStringList inputFormatters MEMBER inputFormatters FINAL)

public:
    QString label;
    QString keyboardType;
    QString helperText;
    // A Lucide icon name.
    QString icon;
    QStringList inputFormatters;
};

// "Forgot Password?": the channels the server offers, the e-mail address or mobile number of the
// account, the local check of the entry and the request for a security code, which leads to the
// reset page of the account the server names.
class ForgotPasswordScreenState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList channels READ channelList NOTIFY channelsChanged FINAL)
    // Notified at every pick, also of the same channel: the view builds a new, empty field.
    Q_PROPERTY(QString selectedMode READ selectedModeText NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool hasMode READ hasMode NOTIFY modeChanged FINAL)
    Q_PROPERTY(halvo::RecoveryEntryField entryField READ entryField NOTIFY modeChanged FINAL)
    Q_PROPERTY(QString entry READ entry WRITE setEntry NOTIFY entryChanged FINAL)
    Q_PROPERTY(bool optionsLoading READ optionsLoading NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY statusChanged FINAL)
    Q_PROPERTY(QVariantList tips READ tipList NOTIFY themeChanged FINAL)

public:
    explicit ForgotPasswordScreenState(QObject *parent = nullptr);

    const QList<Option> &options() const { return m_options; }
    QList<RecoveryChannelRow> channels() const;
    QVariantList channelList() const;
    std::optional<QString> selectedMode() const { return m_mode; }
    QString selectedModeText() const { return m_mode.value_or(QString()); }
    bool hasMode() const { return m_mode.has_value(); }
    RecoveryEntryField entryField() const { return entryFieldFor(m_mode.value_or(QString())); }
    static RecoveryEntryField entryFieldFor(const QString &mode);
    QString entry() const { return m_entry; }
    // Typed text, after the field's input filters (digits only for "MOBILE").
    void setEntry(const QString &text);
    bool optionsLoading() const { return m_optionsLoading; }
    QString errorText() const { return m_errorText; }
    bool canSubmit() const { return m_mode.has_value() && !busy(); }
    static QList<SigninFeature> tips();
    static QVariantList tipList() { return SigninFeature::toList(tips()); }

    static bool isValidEmail(const QString &text);
    static bool isValidMobile(const QString &text);

    // Loads the channels (not awaited); a failure leaves none, and a toast says so.
    Q_INVOKABLE void fetchVerificationOptions();
    // Picks a channel: empties the entry and clears the error.
    Q_INVOKABLE void selectMode(const QString &value);
    // Checks the trimmed entry for the channel, then asks the server for a code (not awaited);
    // false when nothing was sent.
    Q_INVOKABLE bool submit();
    Q_INVOKABLE void backToLogin();

signals:
    void channelsChanged();
    void modeChanged();
    void entryChanged();
    void statusChanged();
    void themeChanged();

private:
    static QCoro::Task<> fetch(QPointer<ForgotPasswordScreenState> self);
    static QCoro::Task<> validatePrinciple(
        QPointer<ForgotPasswordScreenState> self, QString principle, QString mode);
    void notify(const QString &message, const QString &type);
    void setError(const QString &text);

    QList<Option> m_options;
    std::optional<QString> m_mode;
    QString m_entry;
    bool m_optionsLoading = true;
    QString m_errorText;
};

} // namespace halvo
