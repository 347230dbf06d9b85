#pragma once

#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The service-level badge of the order list's cards and the order page's header: "SLA Breached"
// with a warning triangle in the danger colour, or "SLA Met" with a check in the success colour.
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
