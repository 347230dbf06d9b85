/*
 * Turns the list of a notifier into banner values for the view. setNotifier() follows one notifier
 * and takes its present list as already known. Each later change runs takeNotifications(), which
 * works out the fresh entries against the list seen before and emits bannersChanged(). banners()
 * then builds every banner anew from the notifier's current list, using the fresh entries only to
 * mark them.
 */
#include "shell/common/inappnotificationwidgetstate.h"

#include "backend/realtime/notificationnotifier.h"
#include "shell/icons/iconhelper.h"
#include "shell/startup/myappstate.h"
#include "shell/theme/contrast.h"

namespace halvo {

InAppNotificationWidgetState::InAppNotificationWidgetState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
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
    // Any other type, also "success" in lower case, gets grey. The values are ARGB, so 0xDD000000
    // is black at 221/255, about 87 percent opacity.
    return {QColor::fromRgba(0xFFEEEEEE), QColor::fromRgba(0xFFBDBDBD), QColor::fromRgba(0xDD000000)};
}

void InAppNotificationWidgetState::setNotifier(NotificationNotifier *notifier)
{
    if (m_notifier == notifier)
        return;
    // Without this the previous notifier would go on triggering takeNotifications(). On the first
    // call the connection is empty and this does nothing.
    disconnect(m_connection);
    m_notifier = notifier;
    if (notifier) {
        m_connection = connect(notifier, &NotificationNotifier::notificationsChanged, this,
            &InAppNotificationWidgetState::takeNotifications);
    }
    // Those already listed were told of by the list that showed them first.
    m_listed = notifier ? notifier->notifications() : QList<InAppNotification>();
    m_fresh.clear();
    emit bannersChanged();
}

void InAppNotificationWidgetState::takeNotifications()
{
    const QList<InAppNotification> now
        = m_notifier ? m_notifier->notifications() : QList<InAppNotification>();
    // Fresh lasts for one change only. From A to A, B, B is fresh; from there to A, B, C, only C
    // is. A removal alone leaves none fresh. m_listed must be replaced after the comparison, or
    // nothing would ever be new.
    m_fresh.clear();
    for (const InAppNotification &n : now)
        if (!m_listed.contains(n))
            m_fresh.append(n);
    m_listed = now;
    emit bannersChanged();
}

QList<InAppBanner> InAppNotificationWidgetState::banners() const
{
    QList<InAppBanner> banners;
    // The QPointer turns null when the notifier is destroyed, which then reads as an empty list.
    if (!m_notifier)
        return banners;
    for (const InAppNotification &n : m_notifier->notifications()) {
        const Colors colors = colorsFor(n->type);
        InAppBanner banner;
        banner.type = n->type;
        banner.title = n->title.value_or(QString());
        banner.message = n->message.value_or(QString());
        banner.showTitle = !banner.title.isEmpty();
        banner.background = colors.background;
        banner.border = colors.border;
        // The type's text colour in the shade that reads on its background.
        banner.foreground = Contrast::readable(colors.foreground, colors.background);
        banner.shadow = shadowColor();
        banner.icon = icon();
        QStringList spoken{banner.title, banner.message};
        // Empty parts go before the join, so a banner without a title is read as "Message" and not
        // as ". Message".
        spoken.removeAll(QString());
        banner.spoken = spoken.join(QStringLiteral(". "));
        banner.fresh = m_fresh.contains(n);
        banners.append(banner);
    }
    return banners;
}

QVariantList InAppNotificationWidgetState::bannerList() const
{
    QVariantList list;
    for (const InAppBanner &banner : banners())
        list.append(QVariant::fromValue(banner));
    return list;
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
