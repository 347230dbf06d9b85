#pragma once

// A window test's window, signed in to the demo world, and the steps a test takes in it. Each
// step waits for what it acts on (there, shown, enabled, settled) instead of sleeping, and says
// in the log why it gave up; a step that returns false or null has failed.
//
//     test::WindowDriver m_window;                                  // a member of the test
//     QVERIFY(m_window.start(QStringLiteral("/labs/lab_3f9a/settings")));  // in initTestCase
//     QVERIFY(m_window.click("settingsCard:Holidays"));
//     QVERIFY(m_window.shoot(QStringLiteral("holidays_card.png")));
//
// Screenshot tests declare their looks once and get a row for each scene in each look:
//
//     test::addLookRows({"card", "dialog"}, test::standardLooks());   // in pictures_data
//     QFETCH(test::Look, look); m_window.useLook(look);

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "routedpages.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"
#include "viewtest.h"

#include <QDebug>
#include <QMetaType>
#include <QQuickItem>
#include <QSize>
#include <QStringList>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace halvo::test {

// One look of a screenshot: the window's size, its theme and the name its pictures carry.
struct Look {
    QString name;
    QSize size;
    bool dark = false;
};

// Wide and narrow in the light theme, wide in the dark one.
inline QList<Look> standardLooks(QSize wide = QSize(1280, 800), QSize narrow = QSize(480, 800))
{
    return {{QStringLiteral("wide_light"), wide, false}, {QStringLiteral("narrow_light"), narrow, false},
        {QStringLiteral("wide_dark"), wide, true}};
}

// A sheet's looks: a dialog on a wide window and a bottom sheet on a narrow one, light and dark.
inline QList<Look> sheetLooks(QSize wide = QSize(1280, 800), QSize narrow = QSize(420, 800))
{
    return {{QStringLiteral("dialog_light"), wide, false}, {QStringLiteral("sheet_light"), narrow, false},
        {QStringLiteral("dialog_dark"), wide, true}, {QStringLiteral("sheet_dark"), narrow, true}};
}

// The columns "scene" (QString) and "look" (Look), and a row "<scene> <look>" for each scene in
// each look.
inline void addLookRows(const QStringList &scenes, const QList<Look> &looks)
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<Look>("look");
    for (const QString &scene : scenes)
        for (const Look &look : looks)
            QTest::newRow(qPrintable(scene + u' ' + look.name)) << scene << look;
}

// The warnings `capture` took but the real-time client's: the demo world has no real-time
// endpoint, so its reconnection warnings are expected.
inline QStringList unexpectedWarnings(const MessageCapture &capture)
{
    QStringList warnings = capture.warnings();
    warnings.removeIf([](const QString &line) {
        return line.contains(QStringLiteral("STOMP"));
    });
    return warnings;
}

// Wide and narrow, each in the light and then in the dark theme.
inline QList<Look> lightAndDarkLooks(QSize wide = QSize(1280, 800), QSize narrow = QSize(480, 800))
{
    return {{QStringLiteral("wide_light"), wide, false}, {QStringLiteral("narrow_light"), narrow, false},
        {QStringLiteral("wide_dark"), wide, true}, {QStringLiteral("narrow_dark"), narrow, true}};
}

// The routed pages of the shell with demo data (routedpages.h), for the demo account's lab.
inline QStringList shellPageRows()
{
    return routedPageRows(DemoBackend::account().labId);
}

class WindowDriver {
public:
    enum class SignIn {
        // Through the sign-in page of this window, as a user does.
        LoginPage,
        // With the demo user's stored sign-in, as the shell finds it on a later start.
        StoredSession,
    };

    explicit WindowDriver(QSize size = QSize(1280, 800), LoopbackOptions options = quietRealTime())
        : m_session(options)
        , m_view(size)
    {
    }

    // A session whose environment names the demo backend's own addresses.
    WindowDriver(QSize size, const std::function<LoopbackOptions(const DemoBackend &)> &options)
        : m_session(options(m_demo))
        , m_view(size)
    {
    }

    // The demo world has no real-time endpoint: a closed port keeps the client from trying one
    // that answers.
    static LoopbackOptions quietRealTime()
    {
        return LoopbackOptions{.environment = QStringLiteral("WEBSOCKET_URL=ws://127.0.0.1:9/ws")};
    }

    DemoBackend &demo() { return m_demo; }
    LoopbackSession &session() { return m_session; }
    ViewWindow &view() { return m_view; }
    QQuickItem *root() { return m_view.contentItem(); }

    // Loads the shell in the window, shows it, signs the demo user in and goes to `location`
    // (none: where the sign-in lands). Call once, from initTestCase.
    bool start(const QString &location = {}, SignIn how = SignIn::LoginPage)
    {
        if (how == SignIn::StoredSession)
            useDemoSession(m_session, m_demo);
        else
            m_session.useBaseUrl(m_demo.baseUrl());
        if (!loadAndShow())
            return false;
        if (how == SignIn::LoginPage && !signIn())
            return false;
        // The stored sign-in lands where a sign-in does once the splash has decided; a location
        // gone to before that would be replaced.
        if (how == SignIn::StoredSession && !item(QStringLiteral("ordersList"), nullptr, 15000))
            return fail(QStringLiteral("the stored sign-in does not land on the orders"));
        return location.isEmpty() || go(location);
    }

    // Goes to `location` and waits until the router is there.
    bool go(const QString &location, int timeoutMs = 10000)
    {
        Router::instance()->go(location);
        if (QTest::qWaitFor(
                [&] {
                    return Router::instance()->currentLocation() == location;
                },
                timeoutMs))
            return true;
        return fail(QStringLiteral("the router is at %1, not %2")
                        .arg(Router::instance()->currentLocation(), location));
    }

    // The first visible item named `name` below `in` (the window's content by default), once
    // there is one.
    QQuickItem *item(const QString &name, QQuickItem *in = nullptr, int timeoutMs = 10000)
    {
        QQuickItem *found = waitForItem(in ? in : root(), name, timeoutMs);
        if (!found)
            fail(QStringLiteral("no visible item %1").arg(name));
        return found;
    }

    // `item` once it is shown, enabled and has a size, and (when `settled`) stays put; null when
    // it does not.
    QQuickItem *ready(QQuickItem *item, bool settled = true, int timeoutMs = 10000)
    {
        if (!item)
            return nullptr;
        const QPointer<QQuickItem> guard(item);
        const bool usable = QTest::qWaitFor(
            [&] {
                return !guard
                    || (guard->isVisible() && guard->isEnabled() && guard->width() > 0
                        && guard->height() > 0);
            },
            timeoutMs);
        if (!guard || !usable) {
            fail(QStringLiteral("%1 is not shown and enabled")
                     .arg(guard ? guard->objectName() : QStringLiteral("an item")));
            return nullptr;
        }
        if (settled && !waitForSettled(guard, timeoutMs)) {
            fail(QStringLiteral("%1 does not settle").arg(guard->objectName()));
            return nullptr;
        }
        return guard;
    }
    QQuickItem *ready(const QString &name, QQuickItem *in = nullptr) { return ready(item(name, in)); }

    // Clicks the middle of the item once it is ready.
    bool click(QQuickItem *item)
    {
        // clickItem waits for the item to settle.
        if (!ready(item, false))
            return false;
        clickItem(m_view, item);
        return true;
    }
    bool click(const QString &name, QQuickItem *in = nullptr) { return click(item(name, in)); }

    // Types `text` over what the input holds, once it is ready; true when it then holds `text`.
    bool type(QQuickItem *input, const QString &text)
    {
        if (!ready(input, false))
            return false;
        if (typeInto(m_view, input, text))
            return true;
        return fail(QStringLiteral("%1 holds \"%2\" after typing")
                        .arg(input->objectName(), input->property("text").toString()));
    }
    bool type(const QString &name, const QString &text, QQuickItem *in = nullptr)
    {
        return type(item(name, in), text);
    }

    // Presses and releases a key in the window.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&m_view, key, modifiers);
    }

    // Presses Tab until a control named `name` (or held in one) has the focus; that control, or
    // null after `most` presses.
    QQuickItem *tabTo(const QString &name, int most = 80)
    {
        for (int i = 0; i < most; ++i) {
            key(Qt::Key_Tab);
            for (QQuickItem *item = m_view.activeFocusItem(); item; item = item->parentItem())
                if (item->objectName() == name)
                    return m_view.activeFocusItem();
        }
        fail(QStringLiteral("Tab never reaches %1").arg(name));
        return nullptr;
    }

    // The text of the first visible item named `name`; empty when there is none.
    QString text(const QString &name, QQuickItem *in = nullptr)
    {
        QQuickItem *found = visibleItem(in ? in : root(), name);
        return found ? found->property("text").toString() : QString();
    }

    // The text of the newest toast shown; empty when none shows.
    QString toastText()
    {
        const QList<QQuickItem *> toasts = visibleItems(root(), QStringLiteral("toastMessage"));
        return toasts.isEmpty() ? QString() : toasts.constLast()->property("text").toString();
    }

    // The popup (Popup, Dialog, Drawer) named `name`, once it is open with its enter transition
    // done; null when it does not open.
    QObject *popup(const QString &name, int timeoutMs = 10000)
    {
        QObject *found = nullptr;
        if (QTest::qWaitFor(
                [&] {
                    return popupOpened(found = popupNamed(root(), name));
                },
                timeoutMs))
            return found;
        fail(QStringLiteral("popup %1 does not open").arg(name));
        return nullptr;
    }

    // Whether the popup named `name` closes (or is gone).
    bool popupClosed(const QString &name, int timeoutMs = 10000)
    {
        if (QTest::qWaitFor(
                [&] {
                    return !popupOpened(popupNamed(root(), name));
                },
                timeoutMs))
            return true;
        return fail(QStringLiteral("popup %1 stays open").arg(name));
    }

    // Dismisses the shell's popups, the newest first, each once it has gone.
    void closePopups()
    {
        WidgetPresenterState *presenter = WidgetPresenterState::forWindow(&m_view);
        if (!presenter)
            return;
        for (int i = 0; i < 8 && presenter->open(); ++i) {
            const int before = presenter->requests()->rowCount();
            if (!presenter->dismissTop())
                break;
            if (!QTest::qWaitFor(
                    [&] {
                        return presenter->requests()->rowCount() < before;
                    },
                    2000))
                break;
        }
    }

    // Takes the look's theme and size; true once the shell has taken the size.
    bool useLook(const Look &look)
    {
        ThemeController::instance()->setChoice(look.dark ? 1 : 0);
        m_view.resize(look.size);
        if (QTest::qWaitFor([&] {
                return root() && root()->size() == QSizeF(look.size);
            }))
            return true;
        return fail(QStringLiteral("the window does not take the size of %1").arg(look.name));
    }

    // Saves a picture of the window once nothing in it moves (saveScreenshotAtRest).
    bool shoot(const QString &file, int quietMs = 200)
    {
        if (!saveScreenshotAtRest(m_view, file, quietMs).isNull())
            return true;
        return fail(QStringLiteral("no picture %1").arg(file));
    }

    // Goes to `location` on pages made anew: by way of the not-found page, which stands outside
    // the shell, so that no page keeps what an earlier case left in it.
    bool goAnew(const QString &location)
    {
        return go(QStringLiteral("/nowhere")) && item(QStringLiteral("NotFoundPage")) && go(location);
    }
    // The same, taking `look` while no page of the shell stands, so that the pages are made in it.
    bool goAnew(const QString &location, const Look &look)
    {
        return go(QStringLiteral("/nowhere")) && item(QStringLiteral("NotFoundPage")) && useLook(look)
            && go(location);
    }

    // Loads the shell in the window and shows it signed out, the session on the demo backend;
    // signInThroughLoginPage signs in later. In place of start.
    bool startSignedOut()
    {
        m_session.useBaseUrl(m_demo.baseUrl());
        return loadAndShow();
    }
    bool signInThroughLoginPage() { return signIn(); }

    // Clicks the rail's entry for `location` once it stands still; true once the router is there.
    bool clickRail(const QString &location)
    {
        if (!click(QStringLiteral("railItem:") + location))
            return false;
        if (QTest::qWaitFor([&] {
                return Router::instance()->currentLocation() == location;
            }))
            return true;
        return fail(QStringLiteral("the rail does not lead to %1").arg(location));
    }

    // Emits the clicked signal of the first visible item named `name`, for a control that may lie
    // out of sight.
    bool press(const QString &name, QQuickItem *in = nullptr)
    {
        QQuickItem *found = item(name, in);
        if (!found)
            return false;
        if (QMetaObject::invokeMethod(found, "clicked"))
            return true;
        return fail(QStringLiteral("%1 has no clicked signal").arg(name));
    }

    // Moves the mouse to the window's bottom right corner, so that nothing shows hovered.
    void hoverNothing() { QTest::mouseMove(&m_view, QPoint(m_view.width() - 2, m_view.height() - 2)); }

    // Scrolls the view that holds `item` so that the item shows `above` below the view's top, or
    // as near to it as the view scrolls; false when no view holds it.
    bool scrollTo(QQuickItem *item, qreal above = 16)
    {
        QQuickItem *flickable = item ? item->parentItem() : nullptr;
        while (flickable && !flickable->inherits("QQuickFlickable"))
            flickable = flickable->parentItem();
        auto *content = flickable ? flickable->property("contentItem").value<QQuickItem *>() : nullptr;
        if (!content)
            return false;
        const qreal top = item->mapToItem(content, QPointF(0, 0)).y() - above;
        const qreal most
            = qMax<qreal>(0, flickable->property("contentHeight").toReal() - flickable->height());
        flickable->setProperty("contentY", qBound<qreal>(0, top, most));
        return true;
    }

    // Whether one of the toasts shown says `message`.
    bool toastShown(const QString &message)
    {
        const QList<QQuickItem *> toasts = visibleItems(root(), QStringLiteral("toastMessage"));
        return std::any_of(toasts.cbegin(), toasts.cend(), [&](const QQuickItem *toast) {
            return toast->property("text").toString() == message;
        });
    }

private:
    bool signIn()
    {
        const DemoAccount account = DemoBackend::account();
        Router::instance()->go(QStringLiteral("/login"));
        if (!item(QStringLiteral("LoginScreen")) || !type(QStringLiteral("usernameInput"), account.username)
            || !type(QStringLiteral("passwordInput"), account.password))
            return false;
        QQuickItem *signIn = ready(QStringLiteral("signIn"));
        if (!signIn || !QMetaObject::invokeMethod(signIn, "clicked"))
            return false;
        return item(QStringLiteral("ordersList"), nullptr, 15000) != nullptr;
    }

    bool loadAndShow()
    {
        const QString errors = m_view.loadRoot();
        if (!errors.isEmpty())
            return fail(QStringLiteral("the shell does not load: ") + errors);
        if (!m_view.showExposed() || !m_view.activate())
            return fail(QStringLiteral("the window is not shown and active"));
        return true;
    }

    static bool fail(const QString &why)
    {
        qWarning().noquote() << "window driver:" << why;
        return false;
    }

    DemoBackend m_demo;
    LoopbackSession m_session;
    ViewWindow m_view;
};

} // namespace halvo::test

Q_DECLARE_METATYPE(halvo::test::Look)
