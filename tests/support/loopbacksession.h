#pragma once

#include "backend/securestore.h"

#include "fakebackend.h"
#include "isolatedsettings.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

namespace halvo {
class LoginResponse;
} // namespace halvo

namespace halvo::test {

struct LoopbackOptions {
    // Lines added to the environment, such as "WEBSOCKET_URL=ws://127.0.0.1:9/ws".
    QString environment;
    // "API_BASE_URL" ends with "/", so that a path without its leading "/" (the text null
    // of a missing endpoint, say) still reaches the server.
    bool slashAfterBase = false;
    // The connect and receive time-outs of every ApiService made from now on.
    std::chrono::milliseconds timeouts = std::chrono::seconds(5);
};

// A test's loopback world in one line: isolated preferences, the in-memory secure store, the
// fake backend as "API_BASE_URL", an endpoint table and, when asked, a signed-in token. For
// backend, shell and view tests; create it after the application object.
//
//   test::LoopbackSession session(kEndpoints); // {"endpoints": {...}}; empty: no table
//   session.signIn();                           // the access token "tok-1"
//   session.server().on("GET", "/user/v1/access").reply(200, ...);
class LoopbackSession {
public:
    using Json = nlohmann::ordered_json;

    using Options = LoopbackOptions;

    LoopbackSession();
    explicit LoopbackSession(Json endpointTable, Options options = {});
    explicit LoopbackSession(Options options);
    ~LoopbackSession();
    LoopbackSession(const LoopbackSession &) = delete;
    LoopbackSession &operator=(const LoopbackSession &) = delete;

    FakeBackend &server() { return *m_server; }
    IsolatedSettings &settings() { return m_settings; }
    MemorySecureStore &store() { return *m_store; }

    // Back to how the session started: a new server (one that a test closed listens again), no
    // preferences, an empty secure store, the environment and the endpoint table as given.
    void reset();
    // For each test case: no routes or requests, and the endpoint table as given (or this one).
    void newCase();
    void newCase(const Json &table);
    // No routes and no recorded requests.
    void clearServer();
    // A new, empty secure store.
    void clearStore();
    // Loads an endpoint table (a configuration document with "endpoints"); an empty document
    // forgets the loaded one.
    void useEndpoints(const Json &table);
    // Stores an access token as a signed-in session would (and registers it as a secret).
    void signIn(const QString &token = QStringLiteral("tok-1"));
    // Stores a sign-in record, as the application keeps it between runs.
    void storeRecord(const LoginResponse &record);

    // The environment's "API_BASE_URL".
    QString baseUrl() const;
    // Sends every request to another server from now on (a DemoBackend's base address, say);
    // reset() goes back to the session's own server.
    void useBaseUrl(const QString &baseUrl);

private:
    void loadEnvironment();

    QString m_baseOverride;
    Options m_options;
    Json m_table;
    IsolatedSettings m_settings;
    std::shared_ptr<MemorySecureStore> m_store;
    std::unique_ptr<FakeBackend> m_server;
};

} // namespace halvo::test
