#pragma once

#include "backend/realtime/notificationnotifier.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The banners of the in-app notification list, oldest first, with their colours.
class InAppNotificationWidgetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // One map per banner: "type", "title", "message", "showTitle", "background", "border",
    // "foreground", "shadow", "icon".
    Q_PROPERTY(QVariantList banners READ banners NOTIFY bannersChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY bannersChanged)
    Q_PROPERTY(halvo::AppIconData icon READ icon CONSTANT)
    Q_PROPERTY(double widthFactor READ widthFactor CONSTANT)
    Q_PROPERTY(QColor shadowColor READ shadowColor CONSTANT)

public:
    struct Colors {
        QColor background;
        QColor border;
        QColor foreground;
    };

    // Follows the application's notification list until another is set.
    explicit InAppNotificationWidgetState(QObject *parent = nullptr);

    // The colours of a type, compared exactly; the same in every theme.
    static Colors colorsFor(const QString &type);

    NotificationNotifier *notifier() const { return m_notifier; }
    void setNotifier(NotificationNotifier *notifier);

    QVariantList banners() const;
    bool empty() const;
    static AppIconData icon();
    static double widthFactor() { return 0.95; }
    static QColor shadowColor() { return QColor::fromRgba(0x1F000000); }

signals:
    void bannersChanged();

private:
    QPointer<NotificationNotifier> m_notifier;
    QMetaObject::Connection m_connection;
};

} // namespace halvo
