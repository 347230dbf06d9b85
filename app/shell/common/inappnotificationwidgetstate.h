#pragma once

#include "backend/realtime/notificationnotifier.h"
#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// One banner as the view draws it.
struct InAppBanner {
    Q_GADGET
    QML_VALUE_TYPE(inAppBanner)
    Q_PROPERTY(QString type MEMBER type FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString message MEMBER message FINAL)
    Q_PROPERTY(bool showTitle MEMBER showTitle FINAL)
    Q_PROPERTY(QColor background MEMBER background FINAL)
    Q_PROPERTY(QColor border MEMBER border FINAL)
    Q_PROPERTY(QColor foreground MEMBER foreground FINAL)
    Q_PROPERTY(QColor shadow MEMBER shadow FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    // What assistive technology reads of it: the title, then the message.
    Q_PROPERTY(QString spoken MEMBER spoken FINAL)
    // Whether it came with the last change of the list (it is announced); the banners listed
    // before it were announced as they came.
    Q_PROPERTY(bool fresh MEMBER fresh FINAL)

public:
    QString type;
    QString title;
    QString message;
    bool showTitle = false;
    QColor background;
    QColor border;
    QColor foreground;
    QColor shadow;
    AppIconData icon;
    QString spoken;
    bool fresh = false;
};

// The banners of the in-app notification list, oldest first, with their colours.
class InAppNotificationWidgetState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    // The banners (InAppBanner values).
    Q_PROPERTY(QVariantList banners READ bannerList NOTIFY bannersChanged FINAL)
    Q_PROPERTY(bool empty READ empty NOTIFY bannersChanged FINAL)
    Q_PROPERTY(halvo::AppIconData icon READ icon CONSTANT FINAL)
    Q_PROPERTY(double widthFactor READ widthFactor CONSTANT FINAL)
    Q_PROPERTY(QColor shadowColor READ shadowColor CONSTANT FINAL)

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

    QList<InAppBanner> banners() const;
    QVariantList bannerList() const;
    bool empty() const;
    static AppIconData icon();
    static double widthFactor() { return 0.95; }
    static QColor shadowColor() { return QColor::fromRgba(0x1F000000); }

signals:
    void bannersChanged();

private:
    // The list changed: the notifications not listed before are fresh.
    void takeNotifications();

    QPointer<NotificationNotifier> m_notifier;
    QMetaObject::Connection m_connection;
    QList<InAppNotification> m_listed;
    QList<InAppNotification> m_fresh;
};

} // namespace halvo
