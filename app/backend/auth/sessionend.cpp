#include "backend/auth/sessionend.h"

#include "backend/auth/authservice.h"
#include "backend/localstorage.h"
#include "backend/navigator.h"
#include "backend/providercontainer.h"
#include "backend/realtime/websocketservice.h"

#include <QCoro/QCoroTask>
#include <QDebug>
#include <QPointer>

#include <utility>

namespace halvo {

namespace {

Navigator *s_navigator = nullptr;
bool s_ending = false;
int s_signing = 0;
std::optional<QString> s_notice;
// Answers to requests sent before the end come in after it.
QString s_endedToken;

// Ends the session of `token` while it is still the stored one: a refusal that comes after a
// sign-out, or after a new sign-in, ends nothing.
QCoro::Task<> endSession(Navigator *navigator, QString token)
{
    try {
        auto reading = LocalStorage::getToken();
        const std::optional<QString> stored = co_await std::move(reading);
        if (stored == token) {
            s_endedToken = token;
            s_notice = SessionEnd::noticeText();
            qInfo().noquote() << "The server refused the session; it ends here";
            auto ending = AuthService::endLocally(&WebSocketService::instance(),
                QPointer<ProviderContainer>(ProviderContainer::instance()), navigator);
            co_await std::move(ending);
        }
    } catch (const std::exception &error) {
        qInfo().noquote() << "Ending the session failed:" << error.what();
    }
    s_ending = false;
}

} // namespace

SessionEvents *SessionEvents::instance()
{
    static SessionEvents *events = new SessionEvents;
    return events;
}

void SessionEnd::setNavigator(Navigator *navigator)
{
    s_navigator = navigator;
}

void SessionEnd::refused(const QString &token)
{
    if (s_ending || s_signing > 0 || token == s_endedToken)
        return;
    s_ending = true;
    [[maybe_unused]] auto running = endSession(s_navigator, token);
}

bool SessionEnd::ending()
{
    return s_ending;
}

std::optional<QString> SessionEnd::takeNotice()
{
    return std::exchange(s_notice, std::nullopt);
}

SessionEnd::Signing::Signing()
{
    ++s_signing;
}

SessionEnd::Signing::~Signing()
{
    --s_signing;
}

} // namespace halvo
