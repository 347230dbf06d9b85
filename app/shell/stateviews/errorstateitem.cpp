/*
 * Turns a failure of any type into the words shown to the user. textOf() reduces the value to
 * text, describe() picks one of three fixed lines from it, and message() adds the failure's own
 * words when reasonOf() finds a refusal. Nothing is cached, so each read works from the current
 * error.
 */
#include "shell/stateviews/errorstateitem.h"

#include <QJSValue>

namespace halvo {

ErrorStateItem::ErrorStateItem(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void ErrorStateItem::setError(const QVariant &error)
{
    // Numeric variants of different types can compare equal, as true and 1 do, although their
    // texts differ; hence the type check as well.
    if (m_error == error && m_error.typeId() == error.typeId())
        return;
    m_error = error;
    emit errorChanged();
}

void ErrorStateItem::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged();
}

QString ErrorStateItem::offlineLine()
{
    return QStringLiteral("You appear to be offline. Check your connection and try again.");
}

QString ErrorStateItem::permissionLine()
{
    return QStringLiteral("You don't have permission to view this content.");
}

QString ErrorStateItem::tryAgainLine()
{
    return QStringLiteral("Please try again in a moment.");
}

QString ErrorStateItem::describe(const QString &text)
{
    if (text.isEmpty())
        return tryAgainLine();
    // Matching ignores case and the offline words win: "Network permission denied" gives the
    // offline line.
    const QString lower = text.toLower();
    for (const char *word : {"socket", "connection", "network", "timeout"}) {
        if (lower.contains(QLatin1String(word)))
            return offlineLine();
    }
    if (lower.contains(QLatin1String("permission")))
        return permissionLine();
    return tryAgainLine();
}

QString ErrorStateItem::describe(const QVariant &error)
{
    return describe(textOf(error));
}

QString ErrorStateItem::reasonOf(const QVariant &error)
{
    QString text = textOf(error);
    // "Exception: No permission for billing" passes this test and comes out as "No permission for
    // billing"; a timeout yields no reason.
    if (describe(text) != permissionLine())
        return {};
    const QLatin1String exception("Exception: ");
    if (text.startsWith(exception))
        text = text.mid(exception.size());
    text = text.trimmed();
    // Without this, an error that is the permission line itself would be shown twice by message().
    return text == permissionLine() ? QString() : text;
}

QString ErrorStateItem::message() const
{
    const QString reason = reasonOf(m_error);
    return reason.isEmpty() ? line() : line() + u'\n' + reason;
}

QString ErrorStateItem::textOf(const QVariant &error)
{
    if (!error.isValid() || error.typeId() == QMetaType::Nullptr)
        return {};
    // Script null and undefined must be caught before toString(), which would turn them into the
    // words "null" and "undefined".
    if (error.metaType() == QMetaType::fromType<QJSValue>()) {
        const QJSValue value = error.value<QJSValue>();
        return value.isNull() || value.isUndefined() ? QString() : value.toString();
    }
    return error.canConvert<QString>() ? error.toString() : QString();
}

} // namespace halvo
