#pragma once

// What a staff card of the lab users screen shows, decided from the user alone: the name, the
// avatar's initials, one contact line, the role chips, the status chip and its colour, and the
// buttons the screen allows.

#include "domain/user.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

struct SemanticColors;

struct UserCard {
    // The name when it is not empty; else first and last name joined by a space, trimmed.
    static QString fullName(const User &user);
    // The first two words of the name (spaces skipped), else the first letters of first and last
    // name, else the e-mail's first character, upper-cased; "?" when none is there.
    static QString initials(const User &user);
    // By the lower-cased status: active, pending verification, suspended, archived; blue-grey for
    // anything else.
    static QColor getStatusColor(const std::optional<QString> &status, const SemanticColors &colors);
    // The e-mail when there is one, else the phone, else "No contact".
    static QString contactText(const User &user);
    static bool contactIsEmail(const User &user);
    // The roles as received; without any, the role label or "Unknown".
    static QStringList roleChips(const User &user);
    // Upper-cased, "UNKNOWN" without a status.
    static QString statusText(const User &user);
    static QString deleteMessage(const User &user);
    // The card's confirmation runs the delete only on a yes.
    static bool confirmsDelete(const std::optional<QVariant> &answer);

private:
    static QString _getFullName(const User &user);
    static QString _getInitials(const User &user);
};

// One card (QML: userCard), made for the theme in force and the screen's capabilities.
struct UserCardModel {
    Q_GADGET
    QML_VALUE_TYPE(userCard)
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString fullName MEMBER fullName FINAL)
    Q_PROPERTY(QString initials MEMBER initials FINAL)
    Q_PROPERTY(QString contact MEMBER contact FINAL)
    Q_PROPERTY(QString contactIcon MEMBER contactIcon FINAL)
    Q_PROPERTY(QStringList roles MEMBER roles FINAL)
    Q_PROPERTY(QString status MEMBER status FINAL)
    Q_PROPERTY(QColor statusColor MEMBER statusColor FINAL)
    Q_PROPERTY(bool canEdit MEMBER canEdit FINAL)
    Q_PROPERTY(bool canDelete MEMBER canDelete FINAL)
    Q_PROPERTY(bool showsActions MEMBER showsActions FINAL)

public:
    QString id;
    QString fullName;
    QString initials;
    QString contact;
    QString contactIcon;
    QStringList roles;
    QString status;
    QColor statusColor;
    bool canEdit = false;
    bool canDelete = false;
    bool showsActions = false;

    static UserCardModel of(const User &user, bool canEdit, bool canDelete, const SemanticColors &colors);
    // The card for the theme in force.
    static UserCardModel of(const User &user, bool canEdit, bool canDelete);

    bool operator==(const UserCardModel &) const = default;
};

} // namespace halvo
