#pragma once

#include "backend/loginresponse.h"
#include "shell/common/viewstate.h"
#include "shell/navigation/accountmenuentry.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// The profile menu of the application bar: the signed-in user's name, initial and e-mail, the
// entries (the current theme's checked), and what choosing an entry does.
class ProfileMenuState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY userChanged FINAL)
    Q_PROPERTY(QString initial READ initial NOTIFY userChanged FINAL)
    Q_PROPERTY(QString email READ email NOTIFY userChanged FINAL)
    Q_PROPERTY(bool showsEmail READ showsEmail NOTIFY userChanged FINAL)
    // The entries below the header (AccountMenuEntry values), in order.
    Q_PROPERTY(QVariantList entries READ entryList NOTIFY entriesChanged FINAL)

public:
    explicit ProfileMenuState(QObject *parent = nullptr);

    // "User" without a signed-in user or without a name.
    static QString nameOf(const std::optional<LoginResponse> &user);
    static QString emailOf(const std::optional<LoginResponse> &user);
    // The name's first character in upper case; "U" for an empty name.
    static QString initialOf(const QString &name);
    static QString comingSoonText() { return QStringLiteral("Profile screen coming soon"); }
    static QString signOutMessage()
    {
        return QStringLiteral("Are you sure you want to log out of your account?");
    }

    QString name() const;
    QString initial() const { return initialOf(name()); }
    QString email() const;
    bool showsEmail() const { return !email().isEmpty(); }
    static QList<AccountMenuEntry> entries();
    static QVariantList entryList();

    // Does what the entry of `value` does: the "coming soon" toast, the password dialog, a
    // theme, the update check, or "Confirm Logout" and the sign-out. False for a value the menu
    // does not offer.
    Q_INVOKABLE bool choose(const QString &value);

signals:
    void userChanged();
    void entriesChanged();

private:
    std::optional<LoginResponse> user() const;
    // The password dialog; after a change the user is signed out.
    static QCoro::Task<> changePassword(QPointer<QObject> context);
};

} // namespace halvo
