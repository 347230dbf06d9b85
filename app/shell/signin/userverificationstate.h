#pragma once

#include "domain/user.h"
#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"

#include <QAbstractListModel>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

class QTimer;

namespace halvo {

class VerificationCardModel;

// UserVerification's state: the pending verifications of one account for one purpose, each with
// its six digit boxes, its code check, its resends and their 30 s countdown. Everything about a
// card is kept by its verification id. Outcomes are toasts; `verified` fires when the server
// reports nothing pending.
class UserVerificationState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    // The account; empty: the stored sign-in record's.
    Q_PROPERTY(QString userId READ userIdText WRITE setUserId NOTIFY userChanged FINAL)
    // "SIGNUP" or "PASSWORD_RESET".
    Q_PROPERTY(
        QString verificationType READ verificationType WRITE setVerificationType NOTIFY userChanged FINAL)
    // When set, `verified` fires only once a code accepted here leaves nothing pending; a first
    // list that is already empty shows "nothing pending" in place of the cards.
    Q_PROPERTY(bool requireAcceptedCode READ requireAcceptedCode WRITE setRequireAcceptedCode NOTIFY
            userChanged FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged FINAL)
    // Set when no account can be named, or nothing is pending where a code must be accepted: shown
    // in place of the cards, and nothing is sent.
    Q_PROPERTY(QString errorText READ errorText NOTIFY statusChanged FINAL)
    Q_PROPERTY(QAbstractListModel *cards READ cards CONSTANT FINAL)
    // The colour scheme of the theme in force.
    Q_PROPERTY(QColor primary READ primary NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor error READ error NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor surface READ surface NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY themeChanged FINAL)

public:
    static constexpr int kDigits = 6;
    static constexpr int kResendSeconds = 30;
    static constexpr QRgb kOrange = 0xFFFF9800;

    explicit UserVerificationState(QObject *parent = nullptr);
    ~UserVerificationState() override;

    QString userIdText() const { return m_userId.value_or(QString()); }
    std::optional<QString> userId() const { return m_userId; }
    void setUserId(const QString &id);
    QString verificationType() const { return m_verificationType; }
    void setVerificationType(const QString &type);
    bool requireAcceptedCode() const { return m_requireAcceptedCode; }
    void setRequireAcceptedCode(bool required);
    bool codeAccepted() const { return m_codeAccepted; }
    static QString nothingPendingText();
    bool loading() const { return m_loading; }
    QString errorText() const { return m_errorText; }
    QAbstractListModel *cards() const;
    static QColor primary();
    static QColor secondary();
    static QColor error();
    static QColor surface();
    static QColor onSurface();

    // Names the account (the stored record's when none was given), then loads the list.
    Q_INVOKABLE void start();
    // Loads the pending list again; an empty one fires `verified`.
    Q_INVOKABLE void fetchVerifications();
    Q_INVOKABLE void submitVerification(qint64 id);
    Q_INVOKABLE void resendCode(qint64 id);

    // The six boxes joined in order; one box's text (its first digit only) as written.
    Q_INVOKABLE QString getOtp(qint64 id) const;
    Q_INVOKABLE QString setDigit(qint64 id, int index, const QString &text);
    Q_INVOKABLE void clearOtpFields(qint64 id);
    // Where the focus goes after a box's text changed to `text`, or on Enter: a box index, or -1.
    Q_INVOKABLE static int focusAfterEdit(int index, const QString &text);
    Q_INVOKABLE static int focusAfterEnter(int index);

    // The countdown of a card: starts it at 30 s; one tick of its 1 s timer.
    void startResendTimer(qint64 id);
    void countdownTick(qint64 id);
    bool timerRunning(qint64 id) const;

    // What a card shows.
    const QList<Verification> &verifications() const { return m_verifications; }
    std::optional<Verification> verification(qint64 id) const;
    bool verifying(qint64 id) const { return m_verifying.value(id); }
    bool resending(qint64 id) const { return m_resending.value(id); }
    int countdown(qint64 id) const { return m_countdown.value(id); }
    QStringList digits(qint64 id) const;
    bool resendEnabled(qint64 id) const;
    QString resendText(qint64 id) const;
    QColor resendColor(qint64 id) const;

    static bool isEmail(const Verification &v);
    static QString title(const Verification &v);
    static QString subtitle(const Verification &v);
    static AppIconData icon(const Verification &v);
    static QString attemptsText(qint64 remaining);
    static bool attemptsWarning(qint64 remaining) { return remaining <= 2; }
    static AppIconData attemptsIcon(qint64 remaining);
    static QColor attemptsColor(qint64 remaining);
    static QColor attemptsBackground(qint64 remaining);
    static bool showsResend(const Verification &v) { return v->remainingResendAttempt > 0; }

signals:
    void userChanged();
    void statusChanged();
    void themeChanged();
    void verified();

private:
    void notify(const QString &message, const QString &type);
    static QCoro::Task<> getUser(QPointer<UserVerificationState> self);
    static QCoro::Task<> fetch(QPointer<UserVerificationState> self, quint64 generation);
    static QCoro::Task<> verify(QPointer<UserVerificationState> self, Verification v, QString code);
    static QCoro::Task<> resend(QPointer<UserVerificationState> self, Verification v);

    void replaceList(const QList<Verification> &list);
    // The card's record with its counts moved by the given steps (when the card is still there).
    void adjustCounts(qint64 id, qint64 attempts, qint64 resends);
    void setFlag(QHash<qint64, bool> &flags, qint64 id, bool on);
    void stopTimer(qint64 id);

    std::optional<QString> m_userId;
    QString m_verificationType;
    bool m_requireAcceptedCode = false;
    bool m_codeAccepted = false;
    bool m_loading = true;
    QString m_errorText;
    QList<Verification> m_verifications;
    QHash<qint64, std::array<QString, kDigits>> m_digits;
    QHash<qint64, bool> m_verifying;
    QHash<qint64, bool> m_resending;
    QHash<qint64, int> m_countdown;
    QHash<qint64, QTimer *> m_timers;
    VerificationCardModel *m_cards = nullptr;
    // Counts the requests for the list; a list arriving under an older count is dropped.
    quint64 m_fetchGeneration = 0;
    // Counts the lists shown; a card's answer that arrives under an older list changes no count.
    quint64 m_listGeneration = 0;
};

} // namespace halvo
