#include "shell/common/inappnotificationwidgetstate.h"

#include "backend/realtime/notificationnotifier.h"
#include "shell/icons/iconhelper.h"
#include "shell/startup/myappstate.h"

#include <QVariantMap>

namespace halvo {

InAppNotificationWidgetState::InAppNotificationWidgetState(QObject *parent)
    : QObject(parent)
{
    setNotifier(MyAppState::notifications());
}

InAppNotificationWidgetState::Colors InAppNotificationWidgetState::colorsFor(const QString &type)
{
    if (type == QLatin1String("SUCCESS"))
        return {QColor::fromRgba(0xFFDFF6DD), QColor::fromRgba(0xFF388E3C), QColor::fromRgba(0xFF1B5E20)};
    if (type == QLatin1String("INFO"))
        return {QColor::fromRgba(0xFFD7E8FF), QColor::fromRgba(0xFF1976D2), QColor::fromRgba(0xFF0D47A1)};
    if (type == QLatin1String("WARNING"))
        return {QColor::fromRgba(0xFFFFF4D6), QColor::fromRgba(0xFFF57C00), QColor::fromRgba(0xFFE65100)};
    if (type == QLatin1String("ERROR"))
        return {QColor::fromRgba(0xFFFFD7D7), QColor::fromRgba(0xFFD32F2F), QColor::fromRgba(0xFFB71C1C)};
    return {QColor::fromRgba(0xFFEEEEEE), QColor::fromRgba(0xFFBDBDBD), QColor::fromRgba(0xDD000000)};
}

void InAppNotificationWidgetState::setNotifier(NotificationNotifier *notifier)
{
    if (m_notifier == notifier)
        return;
    disconnect(m_connection);
    m_notifier = notifier;
    if (notifier) {
        m_connection = connect(notifier, &NotificationNotifier::notificationsChanged, this,
            &InAppNotificationWidgetState::bannersChanged);
    }
    emit bannersChanged();
}

QVariantList InAppNotificationWidgetState::banners() const
{
    QVariantList banners;
    if (!m_notifier)
        return banners;
    for (const InAppNotification &n : m_notifier->notifications()) {
        const Colors colors = colorsFor(n.type());
        const QString title = n.title().value_or(QString());
        banners.append(QVariantMap{{QStringLiteral("type"), n.type()}, {QStringLiteral("title"), title},
            {QStringLiteral("message"), n.message().value_or(QString())},
            {QStringLiteral("showTitle"), !title.isEmpty()},
            {QStringLiteral("background"), colors.background}, {QStringLiteral("border"), colors.border},
            {QStringLiteral("foreground"), colors.foreground}, {QStringLiteral("shadow"), shadowColor()},
            {QStringLiteral("icon"), QVariant::fromValue(icon())}});
    }
    return banners;
}

bool InAppNotificationWidgetState::empty() const
{
    return !m_notifier || m_notifier->notifications().isEmpty();
}

AppIconData InAppNotificationWidgetState::icon()
{
    return AppIconData(IconHelper::getLucideIcon(QStringLiteral("bell")));
}

} // namespace halvo
