#pragma once

#include "backend/loginresponse.h"
#include "shell/navigation/accountmenuentry.h"
#include "shell/theme/semanticcolors.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// The profile menu of the application bar: the signed-in user's name, initial and e-mail, the
// entries (the current theme's checked), and what choosing an entry does.
class ProfileMenuState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY userChanged)
    Q_PROPERTY(QString initial READ initial NOTIFY userChanged)
    Q_PROPERTY(QString email READ email NOTIFY userChanged)
    Q_PROPERTY(bool showsEmail READ showsEmail NOTIFY userChanged)
    // The entries below the header (AccountMenuEntry values), in order.
    Q_PROPERTY(QVariantList entries READ entryList NOTIFY entriesChanged)
    // The avatar's diagonal gradient: the theme's primary to its secondary colour.
    Q_PROPERTY(halvo::LinearGradient gradient READ gradient NOTIFY entriesChanged)

public:
    explicit ProfileMenuState(QObject *parent = nullptr);

    // "User" without a signed-in user or without a name.
    static QString nameOf(const std::optional<LoginResponse> &user);
    static QString emailOf(const std::optional<LoginResponse> &user);
    // The name's first character in upper case; "U" for an empty name.
    static QString initialOf(const QString &name);

    QString name() const;
    QString initial() const { return initialOf(name()); }
    QString email() const;
    bool showsEmail() const { return !email().isEmpty(); }
    static QList<AccountMenuEntry> entries();
    static QVariantList entryList();
    static LinearGradient gradient();

    // Does what the entry of `value` does; false for an unknown value.
    Q_INVOKABLE bool choose(const QString &value);

signals:
    void userChanged();
    void entriesChanged();

private:
    std::optional<LoginResponse> user() const;
};

} // namespace halvo
