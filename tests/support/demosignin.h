#pragma once

// Signs the demo account in through the sign-in page of a window of its own, so that the shell
// loads what a sign-in loads (the capabilities that controls follow); the session stays for the
// windows a test opens next. Call from a test slot: it fails the test on the way.

#include "awaittask.h"
#include "backend/capabilities/capabilityauth.h"
#include "backend/capabilities/capabilityservice.h"
#include "backend/loginresponse.h"
#include "backend/providercontainer.h"
#include "demobackend.h"
#include "loopbacksession.h"
#include "secretscan.h"
#include "shell/routing/router.h"
#include "viewtest.h"

#include <QMetaObject>
#include <QQuickItem>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace halvo::test {

// Points the session at the demo backend and stores the demo user's sign-in, as the shell finds
// it after a sign-in; its tokens are kept out of the logs the test reads.
inline void useDemoSession(LoopbackSession &session, const DemoBackend &demo)
{
    session.useBaseUrl(demo.baseUrl());
    session.useEndpoints(DemoBackend::demoFixture(QStringLiteral("appconfig.json")));
    const LoginResponse record = LoginResponse::fromJson(demo.signInRecord());
    registerSecret(record->refreshToken);
    session.storeRecord(record);
    session.signIn(record->token);
}

// Grants the demo user's capabilities in `container`, as a sign-in does, for the states a test
// makes without a window.
inline void grantDemoCapabilities(ProviderContainer &container, const DemoBackend &demo)
{
    const LoginResponse record = LoginResponse::fromJson(demo.signInRecord());
    QStringList capabilities;
    for (const QString &capability : record->capabilities)
        capabilities << capability;
    QSettings().setValue(
        CapabilityAuth::defaultStorageKey(), CapabilityAuth::persistedText(capabilities, {}));
    await(container.read(capabilityServiceProvider)->init());
}

// The demo backend and a container installed as the application's, the session pointed at the
// backend with the demo user signed in and granted the demo capabilities: the world of states a
// test makes without a window. Uninstalls the container as it goes.
class DemoStateWorld {
public:
    explicit DemoStateWorld(LoopbackSession &session)
    {
        useDemoSession(session, *m_demo);
        ProviderContainer::setInstance(m_container.get());
        grantDemoCapabilities(*m_container, *m_demo);
    }
    ~DemoStateWorld() { ProviderContainer::setInstance(nullptr); }
    DemoStateWorld(const DemoStateWorld &) = delete;
    DemoStateWorld &operator=(const DemoStateWorld &) = delete;

    DemoBackend &demo() const { return *m_demo; }
    ProviderContainer *container() const { return m_container.get(); }

private:
    std::unique_ptr<DemoBackend> m_demo = std::make_unique<DemoBackend>();
    std::unique_ptr<ProviderContainer> m_container = std::make_unique<ProviderContainer>();
};

inline void signInThroughLoginPage()
{
    ViewWindow view;
    QCOMPARE(view.loadRoot(), QString());
    QVERIFY(view.showExposed());
    QVERIFY(view.activate());
    Router::instance()->go(QStringLiteral("/login"));
    const DemoAccount account = DemoBackend::account();
    QVERIFY(waitForItem(view.rootObject(), "LoginScreen"));
    QVERIFY(typeInto(view, visibleItem(view.rootObject(), "usernameInput"), account.username));
    QVERIFY(typeInto(view, visibleItem(view.rootObject(), "passwordInput"), account.password));
    QQuickItem *signIn = visibleItem(view.rootObject(), "signIn");
    QVERIFY(signIn);
    QVERIFY(QMetaObject::invokeMethod(signIn, "clicked"));
    QVERIFY(waitForItem(view.rootObject(), "ordersList", 15000));
}

} // namespace halvo::test
