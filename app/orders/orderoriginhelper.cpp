#include "orders/orderoriginhelper.h"

#include "orders/orderlooks.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

std::optional<QString> OrderOriginHelper::channelLabel(const std::optional<QString> &code)
{
    if (!code)
        return std::nullopt;
    return pretty(*code);
}

QString OrderOriginHelper::pretty(const QString &code)
{
    QStringList words;
    for (const QString &part : code.split(u'_', Qt::SkipEmptyParts))
        words << part.left(1).toUpper() + part.mid(1).toLower();
    return words.join(u' ');
}

SLABadgeState::SLABadgeState(QObject *parent)
    : QObject(parent)
{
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
    return OrderLooks::lucide(m_breached ? "alert-triangle" : "check-circle");
}

QColor SLABadgeState::color() const
{
    const SemanticColors &colors = ThemeController::instance()->colors();
    return m_breached ? colors.error : colors.success;
}

} // namespace halvo
