#pragma once

#include "backend/capabilities/capabilityauthorizer.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace halvo {

class ApiService;

// The store of the user's capabilities and roles: fetched from the backend, persisted in the
// preferences as {"capabilities": [...], "roles": [...]} and restored at start-up. The
// authorizer is rebuilt after every change. Operations may outlive the store's owner.
class CapabilityAuth {
public:
    static QString defaultPath() { return QStringLiteral("/user/v1/capabilities"); }
    static QString defaultStorageKey() { return QStringLiteral("halvo_capabilities"); }

    // A null service is made when first needed.
    explicit CapabilityAuth(std::shared_ptr<ApiService> http, QString capabilitiesPath = defaultPath(),
        QString storageKey = defaultStorageKey());

    // Restores the persisted lists (a damaged copy reads as empty and stays); no network.
    QCoro::Task<> init();
    // Fetches the capabilities (a failed request gives none), keeps the roles, persists.
    QCoro::Task<> loadCapabilities(QStringList roles);
    // Empties both lists and removes the persisted copy.
    QCoro::Task<> clear();

    bool hasCapability(const QString &requirement) const;
    const CapabilityAuthorizer &authorizer() const;
    const QStringList &capabilities() const;
    const QStringList &roles() const;

    // The persisted form of the lists, and its reader (two empty lists for a damaged text).
    static QString persistedText(const QStringList &capabilities, const QStringList &roles);
    static std::pair<QStringList, QStringList> readPersisted(const QString &text);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace halvo
