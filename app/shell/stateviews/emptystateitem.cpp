/*
 * Backs the empty-list view with its texts, icons, colours and the rule for showing its button.
 * Setters ignore equal values and otherwise emit the one shared changed() signal, which also
 * refreshes the derived properties. Whether a handler exists is learnt from the connections to
 * action(), while colours are read from the theme controller on each call. The static functions
 * hold the rules apart from any instance.
 */
#include "shell/stateviews/emptystateitem.h"

#include "shell/icons/iconhelper.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

#include <QMetaMethod>

namespace halvo {

EmptyStateItem::EmptyStateItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    // No colour is cached here, so passing the signal on is enough to make bindings read the new
    // theme.
    connect(ThemeController::instance(), &ThemeController::changed, this, &EmptyStateItem::themeChanged);
}

void EmptyStateItem::setIcon(const AppIconData &icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    emit changed();
}

void EmptyStateItem::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit changed();
}

void EmptyStateItem::setMessage(const QString &message)
{
    if (m_message == message)
        return;
    m_message = message;
    emit changed();
}

void EmptyStateItem::setActionLabel(const QString &label)
{
    if (m_actionLabel == label)
        return;
    m_actionLabel = label;
    emit changed();
}

void EmptyStateItem::setActionIcon(const AppIconData &icon)
{
    if (m_actionIcon == icon)
        return;
    m_actionIcon = icon;
    emit changed();
}

QColor EmptyStateItem::circleFill() const
{
    const ThemeController *theme = ThemeController::instance();
    return circleFillFor(theme->colors().primary, theme->dark());
}

QColor EmptyStateItem::actionForeground() const
{
    return actionForegroundFor(ThemeController::instance()->dark());
}

bool EmptyStateItem::showsActionFor(const QString &label, bool hasHandler)
{
    return hasHandler && !label.isEmpty();
}

bool EmptyStateItem::isEmptyIcon(const AppIconData &icon)
{
    // A glyph with code point 0 stands for "not given"; an icon that is not a glyph never counts
    // as empty.
    return icon.isGlyph() && icon.codePoint() == 0;
}

AppIconData EmptyStateItem::actionIconFor(const AppIconData &icon)
{
    return isEmptyIcon(icon) ? AppIconData(IconHelper::getLucideIcon(QStringLiteral("plus"))) : icon;
}

QColor EmptyStateItem::circleFillFor(const QColor &primary, bool dark)
{
    return withOpacity(primary, dark ? 0.14 : 0.08);
}

QColor EmptyStateItem::actionForegroundFor(bool dark)
{
    return dark ? QColor(Qt::black) : QColor(Qt::white);
}

void EmptyStateItem::componentComplete()
{
    // The base class completes first; the handler state is then read again, so it is right once
    // the item has been created.
    QQuickItem::componentComplete();
    updateHandler();
}

void EmptyStateItem::connectNotify(const QMetaMethod &signal)
{
    // Called for connections to any signal of this object, so the others, such as changed(), are
    // filtered out.
    if (signal == QMetaMethod::fromSignal(&EmptyStateItem::action))
        updateHandler();
}

void EmptyStateItem::disconnectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&EmptyStateItem::action))
        updateHandler();
}

void EmptyStateItem::updateHandler()
{
    // Asks for the present state instead of counting: a second listener, or losing one of two,
    // changes nothing and emits nothing.
    const bool has = isSignalConnected(QMetaMethod::fromSignal(&EmptyStateItem::action));
    if (has == m_hasHandler)
        return;
    m_hasHandler = has;
    emit changed();
}

} // namespace halvo
