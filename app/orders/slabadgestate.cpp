/*
 * Turns one breached flag into a badge's text, icon and colour, each worked out on read, so a
 * single changed signal refreshes them together.
 */
#include "orders/slabadgestate.h"

#include "shell/icons/iconhelper.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

SLABadgeState::SLABadgeState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    // The colour comes from the theme, so without this a theme change would leave bindings on the
    // old one.
    connect(ThemeController::instance(), &ThemeController::changed, this, &SLABadgeState::changed);
}

void SLABadgeState::setBreached(bool breached)
{
    if (breached == m_breached)
        return;
    m_breached = breached;
    emit changed();
}

QString SLABadgeState::text() const
{
    return m_breached ? QStringLiteral("SLA Breached") : QStringLiteral("SLA Met");
}

AppIconData SLABadgeState::icon() const
{
    return lucideIcon(m_breached ? "alert-triangle" : "check-circle");
}

QColor SLABadgeState::color() const
{
    const SemanticColors &colors = ThemeController::instance()->colors();
    return m_breached ? colors.error : colors.success;
}

} // namespace halvo
