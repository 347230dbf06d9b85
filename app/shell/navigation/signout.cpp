/*
 * Runs the sign-out shared by its callers: `confirm()` shows a dialog, awaits the answer and on a
 * yes passes control to `run()`, which awaits the backend logout. The file-wide `s_running` flag
 * spans that await, so a second `run()` started meanwhile returns false at once.
 */
#include "shell/navigation/signout.h"

#include "backend/auth/authservice.h"
#include "backend/providercontainer.h"
#include "backend/realtime/websocketservice.h"
#include "shell/feedback/widgethelper.h"
#include "shell/navigation/accountlook.h"
#include "shell/routing/router.h"

#include <QDebug>

namespace halvo {

namespace {

bool s_running = false;

} // namespace

AppIconData SignOut::icon()
{
    return AccountLook::signOut();
}

bool SignOut::running()
{
    return s_running;
}

QCoro::Task<bool> SignOut::confirm(QPointer<QObject> context, QString message)
{
    PresentationRequest *request = PresentationRequest::ownView(QStringLiteral("SignOutDialog"),
        {{QStringLiteral("title"), title()}, {QStringLiteral("message"), message},
            {QStringLiteral("cancelText"), cancelText()}, {QStringLiteral("confirmText"), confirmText()},
            {QStringLiteral("icon"), QVariant::fromValue(icon())}});
    // The answer handle is taken before the request is handed to `present()`; nothing below
    // touches the request pointer again.
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, context);
    auto waiting = answer.wait();
    const std::optional<QVariant> value = co_await waiting;
    // A missing answer, a non-boolean one and a plain false all count as staying signed in.
    if (!value || value->typeId() != QMetaType::Bool || !value->toBool())
        co_return false;
    auto signingOut = run();
    co_return co_await std::move(signingOut);
}

QCoro::Task<bool> SignOut::run()
{
    if (s_running)
        co_return false;
    s_running = true;
    AuthService auth(WebSocketService::instance());
    auto logout = auth.logout(QPointer<ProviderContainer>(ProviderContainer::instance()), Router::instance());
    try {
        co_await std::move(logout);
    } catch (const std::exception &e) {
        // A failed logout is only logged: the flag is still released and the caller still gets
        // true.
        qInfo().noquote() << "Sign-out failed:" << e.what();
    }
    s_running = false;
    co_return true;
}

} // namespace halvo
