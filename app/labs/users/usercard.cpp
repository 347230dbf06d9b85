/*
 * Turns a user record into the ready-made texts and colours of a card. The static UserCard helpers
 * keep no state: each works out one value from the user and falls back step by step when a field
 * is absent. UserCardModel::of calls them in turn and copies the results into a plain value; its
 * shorter overload first takes the colours from the theme controller.
 */
#include "labs/users/usercard.h"

#include "shell/theme/fixedcolors.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

#include <algorithm>

namespace halvo {

namespace {

// True only when the text is present and not empty, so callers may dereference the optional right
// after it.
bool filled(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

} // namespace

QString UserCard::_getFullName(const User &user)
{
    if (filled(user->name))
        return *user->name;
    // An absent part becomes an empty string, and trimming removes the joining space it leaves:
    // with only the last name "Lee" the sum is " Lee" and the result "Lee".
    return (user->firstName.value_or(QString()) + u' ' + user->lastName.value_or(QString())).trimmed();
}

QString UserCard::fullName(const User &user)
{
    return _getFullName(user);
}

QString UserCard::_getInitials(const User &user)
{
    const auto notSpace = [](QChar c) {
        return c != u' ';
    };
    // One character other than a space guarantees that the split yields a word, so words.at(0) is
    // valid. A name of spaces only moves on to the first name. "ana maria lopez" gives "AM": the
    // third word is not used.
    if (user->name && std::any_of(user->name->begin(), user->name->end(), notSpace)) {
        const QStringList words = user->name->split(u' ', Qt::SkipEmptyParts);
        QString initials = words.at(0).left(1);
        if (words.size() > 1)
            initials += words.at(1).left(1);
        return initials.toUpper();
    }
    if (filled(user->firstName)) {
        QString initials = user->firstName->left(1);
        if (filled(user->lastName))
            initials += user->lastName->left(1);
        return initials.toUpper();
    }
    if (filled(user->email))
        return user->email->left(1).toUpper();
    return QStringLiteral("?");
}

QString UserCard::initials(const User &user)
{
    return _getInitials(user);
}

QColor UserCard::getStatusColor(const std::optional<QString> &status, const SemanticColors &colors)
{
    // A missing status becomes an empty key, which matches no case and so ends at the blue-grey.
    const QString key = status.value_or(QString()).toLower();
    if (key == u"active")
        return colors.success;
    if (key == u"pending verification")
        return colors.warning;
    if (key == u"suspended")
        return colors.error;
    if (key == u"archived")
        return colors.textMuted;
    return FixedColors::blueGrey;
}

bool UserCard::contactIsEmail(const User &user)
{
    return filled(user->email);
}

QString UserCard::contactText(const User &user)
{
    if (contactIsEmail(user))
        return *user->email;
    // An empty phone counts as none: the card never shows an empty contact line.
    return filled(user->phone) ? *user->phone : QStringLiteral("No contact");
}

QStringList UserCard::roleChips(const User &user)
{
    if (!user->roles.isEmpty())
        return QStringList(user->roles.begin(), user->roles.end());
    return {filled(user->roleLabel) ? *user->roleLabel : QStringLiteral("Unknown")};
}

QString UserCard::statusText(const User &user)
{
    return user->status ? user->status->toUpper() : QStringLiteral("UNKNOWN");
}

QString UserCard::deleteMessage(const User &user)
{
    return QStringLiteral("Are you sure you want to delete ") + _getFullName(user) + u'?';
}

bool UserCard::confirmsDelete(const std::optional<QVariant> &answer)
{
    // The type is tested before toBool because QVariant also converts other types: the number 1 or
    // the text "yes" would otherwise count as a yes.
    return answer && answer->typeId() == QMetaType::Bool && answer->toBool();
}

UserCardModel UserCardModel::of(const User &user, bool canEdit, bool canDelete, const SemanticColors &colors)
{
    UserCardModel card;
    card.id = user->id;
    card.fullName = UserCard::fullName(user);
    card.initials = UserCard::initials(user);
    card.contact = UserCard::contactText(user);
    // Uses the same test as contactText, so icon and text agree. "No contact" comes with the phone
    // icon.
    card.contactIcon = UserCard::contactIsEmail(user) ? QStringLiteral("mail") : QStringLiteral("phone");
    card.roles = UserCard::roleChips(user);
    card.status = UserCard::statusText(user);
    card.statusColor = UserCard::getStatusColor(user->status, colors);
    card.canEdit = canEdit;
    card.canDelete = canDelete;
    card.showsActions = canEdit || canDelete;
    return card;
}

UserCardModel UserCardModel::of(const User &user, bool canEdit, bool canDelete)
{
    // The card holds a copy of the colour, so a card made before a theme change keeps the old one
    // until it is built again.
    return of(user, canEdit, canDelete, ThemeController::instance()->colors());
}

} // namespace halvo
