/*
 * Brings a LoopbackSession and the application's provider container to a known state for one test
 * case. Building an OrderWorld resets the session, installs a new container, writes the
 * capabilities to the settings, waits for the capability service to start and, if asked, stores
 * the sign-in record. The installed instance is global, so only one world may exist at a time and
 * it must outlive whatever reads providers.
 */
#pragma once

// The loopback world of the order page's tests: the endpoint table of the lab order service, a
// fresh provider container with the given capabilities and a stored sign-in record.

#include "backend/capabilities/capabilityauth.h"
#include "backend/capabilities/capabilityservice.h"
#include "backend/localstorage.h"
#include "backend/providercontainer.h"
#include "domain/laborder.h"

#include "awaittask.h"
#include "fakebackend.h"
#include "loopbacksession.h"

#include <QSettings>

#include <memory>

namespace halvo::test {

inline nlohmann::ordered_json orderEndpoints()
{
    return {{"endpoints",
        {{"labOrder", {{"serviceEndpoint", "/order/v1/lab-order"}, {"endpoints", {{"getOrder", "/get"}}}}}}}};
}

// Service endpoint, "/get", lab id and order number in turn; kOrderBase is the same without
// "/get".
inline const char *const kOrderPath = "/order/v1/lab-order/get/lab_3f9a/LO-240301-0042";
inline const char *const kOrderBase = "/order/v1/lab-order/lab_3f9a/LO-240301-0042";

inline nlohmann::ordered_json orderFixture(const QString &name = QStringLiteral("orders/order_full.json"))
{
    const QByteArray bytes = readFixture(name);
    return nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd());
}

inline LabOrderItem orderItem(const nlohmann::ordered_json &json = orderFixture())
{
    return LabOrderItem::reader()(json);
}

// A container installed as the application's for one test case.
class OrderWorld {
public:
    explicit OrderWorld(LoopbackSession &session,
        QStringList capabilities = {QStringLiteral("LAB_ORDR:VIEW")}, bool signedIn = true)
    {
        session.newCase();
        session.clearStore();
        session.signIn();
        // The member initialiser has already built the container when this body runs, so the
        // pointer is valid here.
        ProviderContainer::setInstance(m_container.get());
        // Has to come before init() below, so that the capabilities are in place when the service
        // starts.
        QSettings().setValue(
            CapabilityAuth::defaultStorageKey(), CapabilityAuth::persistedText(capabilities, {}));
        await(m_container->read(capabilityServiceProvider)->init());
        if (signedIn) {
            LoginResponseFields record;
            record.id = QStringLiteral("usr_admin_1");
            record.name = QStringLiteral("Demo Admin");
            record.status = QStringLiteral("ACTIVE");
            session.storeRecord(LoginResponse(record));
        }
    }
    // Runs before the members are destroyed, so the global pointer is cleared while the container
    // still exists.
    ~OrderWorld() { ProviderContainer::setInstance(nullptr); }

    ProviderContainer *container() const { return m_container.get(); }

private:
    std::unique_ptr<ProviderContainer> m_container = std::make_unique<ProviderContainer>();
};

} // namespace halvo::test
