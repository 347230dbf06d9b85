#pragma once

#include "backend/capabilities/capabilityauth.h"
#include "backend/providercontainer.h"
#include "backend/providerholders.h"

#include <QObject>

namespace halvo {

// The application-wide holder of the user's capabilities: owns one CapabilityAuth and
// publishes its authorizer after each step (restore, load, clear).
class CapabilityService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList capabilities READ capabilities NOTIFY stateChanged FINAL)

public:
    // Without a service, the store makes a fresh ApiService for its first load.
    explicit CapabilityService(std::shared_ptr<ApiService> http = nullptr, QObject *parent = nullptr);

    // The published authorizer; the empty one until the first step ends.
    const CapabilityAuthorizer &state() const { return m_state; }
    QStringList capabilities() const { return m_state.capabilities(); }

    QCoro::Task<> init();
    QCoro::Task<> loadCapabilities(QStringList roles);
    QCoro::Task<> clear();

    // The store's current authorizer, which may be newer than the published state.
    Q_INVOKABLE bool hasCapability(const QString &requirement) const;
    const CapabilityAuth &auth() const { return m_auth; }

signals:
    void stateChanged();

private:
    void publish();

    CapabilityAuth m_auth;
    CapabilityAuthorizer m_state;
};

// The service, and its published authorizer as a holder that follows it.
extern const Provider<CapabilityService> capabilityServiceProvider;
extern const Provider<StateHolder<CapabilityAuthorizer>> capabilityAuthorizerProvider;

} // namespace halvo
