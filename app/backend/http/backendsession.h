#pragma once

#include <memory>

class QNetworkAccessManager;

namespace halvo {

// The network managers the application's clients share, so that their requests reuse open
// connections: one for the REST calls of ApiService, which keeps no cookies (every call goes out
// as a fresh client's would), and one for the plain downloads of the installer and the map
// services. The program makes them once at start-up; a client made while none is set (a test
// that did not start the session) uses a manager of its own.
class BackendSession {
public:
    // Makes the managers (once; they live as long as the application object). Call after the
    // application object exists, on its thread.
    static void start();
    // Forgets the managers: clients made from now on use their own (for tests).
    static void stop();
    static bool isStarted();

    // The REST manager; null when the session is not started.
    static std::shared_ptr<QNetworkAccessManager> rest();
    // The shared plain manager, or a new one of the caller's own when the session is not started.
    static std::shared_ptr<QNetworkAccessManager> plain();
};

} // namespace halvo
