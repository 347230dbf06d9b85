#pragma once

#include "backend/capabilities/capabilityauthorizer.h"
#include "backend/providerholders.h"
#include "shell/common/viewstate.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class ProviderContainer;

// What a capability guard shows: its content when the user's authorizer grants the required
// capability, the "Access Denied" page otherwise. Follows the authorizer as it changes.
class CapabilityGuardState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString capability READ capability WRITE setCapability NOTIFY changed FINAL)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY changed FINAL)
    Q_PROPERTY(bool granted READ granted NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString appBarTitle READ appBarTitle CONSTANT FINAL)

public:
    // The application's container unless one is given.
    explicit CapabilityGuardState(QObject *parent = nullptr);
    CapabilityGuardState(ProviderContainer *container, QObject *parent = nullptr);

    const QString &capability() const { return m_capability; }
    void setCapability(const QString &capability);
    const QString &message() const { return m_message; }
    void setMessage(const QString &message);
    // False for a blank capability and while the user holds none that grants it.
    bool granted() const;

    static QString title() { return QStringLiteral("Access Denied"); }
    static QString appBarTitle() { return QStringLiteral("Access Denied"); }

signals:
    void changed();

private:
    QPointer<StateHolder<CapabilityAuthorizer>> m_authorizer;
    QString m_capability;
    QString m_message;
};

} // namespace halvo
