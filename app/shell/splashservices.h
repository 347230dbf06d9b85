#pragma once

#include "shell/splashdecision.h"

#include <functional>

namespace halvo {

// The stored session as LocalStorage keeps it.
class LocalSplashSessionStore final : public SplashSessionStore {
public:
    QCoro::Task<std::optional<QString>> token() override;
    QCoro::Task<std::optional<QString>> refreshToken() override;
    bool isValidToken(const QString &token) override;
    QCoro::Task<bool> hasSignInRecord() override;
    void clear() override;
};

// The services the splash pages of this process decide with, installed at start-up by whoever
// owns the session and capability services. Absent until then.
class SplashServiceSource {
public:
    using Factory = std::function<SplashServices()>;
    static std::optional<SplashServices> make();
    static void setFactory(Factory factory);
};

} // namespace halvo
