#pragma once

#include "shell/startup/splashservices.h"

#include <QCoreApplication>

#include <coroutine>

namespace halvo::test {

// Keeps every splash page of the process deciding: its session store answers only as the
// application goes, so that the waiting start-up ends with it. For view tests that load the root
// view but are not about signing in.
inline void holdSplash()
{
    class PendingSession final : public SplashSessionStore {
    public:
        QCoro::Task<std::optional<QString>> token() override
        {
            // Resumed from the signal itself: a queued resume would go with the application.
            struct UntilTheApplicationGoes {
                bool await_ready() const noexcept { return false; }
                void await_suspend(std::coroutine_handle<> waiting)
                {
                    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [waiting] {
                        waiting.resume();
                    });
                }
                void await_resume() const noexcept { }
            };
            co_await UntilTheApplicationGoes{};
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
