#pragma once

#include "backend/loginresponse.h"
#include "backend/themestate.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace halvo {

class SecureStore;

// The session entries ("token", "refresh_token", "auth_data") in the secure credential store,
// and the theme choice in the preferences.
class LocalStorage {
public:
    // Read failures of the store are logged and give absent, so that a broken store reads as
    // signed out; write failures throw SecureStoreError.
    static QCoro::Task<std::optional<QString>> getToken();
    static QCoro::Task<> saveToken(QString token);
    static QCoro::Task<std::optional<QString>> getRefreshToken();
    static QCoro::Task<> saveRefreshToken(QString token);

    // The stored sign-in record; throws std::runtime_error "No user data found" when there is
    // none, and the reader's JsonReadError when the stored text cannot be read.
    static QCoro::Task<LoginResponse> getAuthData();
    static QCoro::Task<> saveAuthData(LoginResponse record);
    // The user identifier of the stored sign-in record; fails as getAuthData does.
    static QCoro::Task<QString> getUserId();

    // The local half of signing out: removes the session entries and "user_capabilities" and
    // empties the server configuration. A failing removal is logged and the rest goes on.
    static QCoro::Task<> logout();

    // Absent or unknown values give light.
    static QCoro::Task<ThemeState> loadTheme();
    static void saveTheme(ThemeState state);

    // Starts reading the session entries now (the splash's first question), so that their first
    // reads find the answers waiting. A write or removal of an entry drops its answer; each is
    // handed out once, to the next read of its entry.
    static void readAhead();

    // The store behind the session entries: the platform's keychain unless one was set.
    static SecureStore &secureStore();
    static void setSecureStore(std::shared_ptr<SecureStore> store);

    static constexpr const char *kToken = "token";
    static constexpr const char *kRefreshToken = "refresh_token";
    static constexpr const char *kAuthData = "auth_data";
    static constexpr const char *kUserCapabilities = "user_capabilities";
    static constexpr const char *kTheme = "theme";

private:
    static QCoro::Task<std::optional<QString>> readEntry(QString key, bool takeReadAhead = true);
};

} // namespace halvo
