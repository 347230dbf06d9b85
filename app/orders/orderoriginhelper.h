#pragma once

// Labels of an order's origin codes (channel, checkout source, partner type), and the looks of
// the service-level badge: the order list's cards and the order page's header share both.

#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class OrderOriginHelper {
public:
    // None for none, else pretty(code).
    static std::optional<QString> channelLabel(const std::optional<QString> &code);
    // "CONSUMER_APP" as "Consumer App": the words between underscores, empty ones dropped, each
    // capitalised, joined by single spaces.
    static QString pretty(const QString &code);

    // The icons of the origin codes; an unlisted code gets its field's fallback. The consumer
    // channel's icon also marks a prescriber who is not a doctor.
    static AppIconData channelIcon(const QString &code);
    static AppIconData checkoutIcon(const QString &code);
    static AppIconData partnerIcon(const QString &code);
};

// The service-level badge: "SLA Breached" with a warning triangle in the danger colour, or
// "SLA Met" with a check in the success colour.
class SLABadgeState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool breached READ breached WRITE setBreached NOTIFY changed FINAL)
    Q_PROPERTY(QString text READ text NOTIFY changed FINAL)
    Q_PROPERTY(halvo::AppIconData icon READ icon NOTIFY changed FINAL)
    Q_PROPERTY(QColor color READ color NOTIFY changed FINAL)

public:
    explicit SLABadgeState(QObject *parent = nullptr);

    bool breached() const { return m_breached; }
    void setBreached(bool breached);
    QString text() const;
    AppIconData icon() const;
    QColor color() const;

signals:
    void changed();

private:
    bool m_breached = false;
};

} // namespace halvo
