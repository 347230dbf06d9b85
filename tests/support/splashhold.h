#pragma once

#include "shell/startup/splashservices.h"

#include <QCoro/QCoroSignal>
#include <QTimer>

namespace halvo::test {

// Keeps every splash page of the process deciding: its session store never answers. For view
// tests that load the root view but are not about signing in.
inline void holdSplash()
{
    class PendingSession final : public SplashSessionStore {
    public:
        QCoro::Task<std::optional<QString>> token() override
        {
            QTimer never;
            co_await qCoro(&never, &QTimer::timeout);
            co_return std::nullopt;
        }
        QCoro::Task<std::optional<QString>> refreshToken() override { co_return std::nullopt; }
        bool isValidToken(const QString &) override { return false; }
        QCoro::Task<bool> hasSignInRecord() override { co_return false; }
        void clear() override { }
    };
    class NoCapabilities final : public SplashCapabilities {
    public:
        QCoro::Task<> init() override { co_return; }
        void clear() override { }
    };
    class NoAuth final : public SplashAuth {
    public:
        QCoro::Task<bool> refreshToken(QString) override { co_return false; }
        QCoro::Task<> redirectLoggedInUser() override { co_return; }
    };
    SplashServiceSource::setFactory([] {
        return SplashServices{std::make_shared<NoCapabilities>(), std::make_shared<PendingSession>(),
            std::make_shared<NoAuth>()};
    });
}

} // namespace halvo::test
