#pragma once

#include "shell/startup/splashdecision.h"

#include <QPointer>

#include <functional>

namespace halvo {

class ProviderContainer;

// The stored session as LocalStorage keeps it.
class LocalSplashSessionStore final : public SplashSessionStore {
public:
    QCoro::Task<std::optional<QString>> token() override;
    QCoro::Task<std::optional<QString>> refreshToken() override;
    bool isValidToken(const QString &token) override;
    QCoro::Task<bool> hasSignInRecord() override;
    void clear() override;
};

// The capability service of the provider container.
class ContainerSplashCapabilities final : public SplashCapabilities {
public:
    explicit ContainerSplashCapabilities(QPointer<ProviderContainer> container);
    QCoro::Task<> init() override;
    void clear() override;

private:
    QPointer<ProviderContainer> m_container;
};

// AuthService around the process's real-time service, navigating with `navigator`.
class SessionSplashAuth final : public SplashAuth {
public:
    SessionSplashAuth(QPointer<ProviderContainer> container, Navigator *navigator);
    QCoro::Task<bool> refreshToken(QString refreshToken) override;
    QCoro::Task<> redirectLoggedInUser() override;

private:
    QPointer<ProviderContainer> m_container;
    Navigator *m_navigator;
};

// The services of the application, over a container and a navigator.
SplashServices applicationSplashServices(ProviderContainer *container, Navigator *navigator);

// The services the splash pages of this process decide with: the application's over its
// container and router unless a factory was set.
class SplashServiceSource {
public:
    using Factory = std::function<SplashServices()>;
    static std::optional<SplashServices> make();
    static void setFactory(Factory factory);
};

} // namespace halvo
