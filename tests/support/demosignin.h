#pragma once

// Signs the demo account in through the sign-in page of a window of its own, so that the shell
// loads what a sign-in loads (the capabilities that controls follow); the session stays for the
// windows a test opens next. Call from a test slot: it fails the test on the way.

#include "demobackend.h"
#include "shell/routing/router.h"
#include "viewtest.h"

#include <QMetaObject>
#include <QQuickItem>
#include <QtTest>

namespace halvo::test {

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
