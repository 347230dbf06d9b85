#pragma once

#include "demo/democontext.h"
#include "fakebackend.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace halvo::test {

// The demo account of tests/fixtures/demo/account.json.
struct DemoAccount {
    QString username;
    QString email;
    QString password; // a demo value; never log it
    QString badCredentialsMessage; // the message of a refused sign-in
    QString providerId;
    QString labId;
    QString labName;
};

// The demo world on a fake backend: one provider account with one lab, its application
// configuration, access descriptor, capabilities, lab-order display configuration and the data of
// every screen, read from tests/fixtures/demo (and tests/fixtures/orders); each part of the world
// adds its routes from a file of tests/support/demo/ (see democontext.h). Writes change what it
// serves until it ends. The demo account signs in, and so do the accounts registered during the
// run (tests/support/demo/signup.cpp); the other routes want a bearer token that
// this backend issued and that has not expired (tokens are HS256 JSON Web Tokens signed with the
// fixture's demo key, so they stay good across restarts). Throws when the fixtures are
// unreadable or the port is taken. Its answers keep their connections open for the next request
// (HTTP/1.1 keep-alive) unless the request asks to close them.
class DemoBackend : public QObject {
public:
    explicit DemoBackend(quint16 port = 0, QObject *parent = nullptr);
    ~DemoBackend() override;

    FakeBackend &server() { return *m_server; }
    QString baseUrl() const { return m_server->baseUrl(); }
    quint16 port() const { return m_server->port(); }

    static DemoAccount account();
    // A staff account of the demo lab by its user name (staffdashboards.json), with its own
    // password; throws for a user name that is none of them.
    static DemoAccount staffAccount(const QString &username);
    // A fixture of tests/fixtures/demo (file name relative to it), and one of tests/fixtures,
    // decoded; throws when it is missing or not JSON.
    static nlohmann::ordered_json demoFixture(const QString &name);
    static nlohmann::ordered_json fixtureJson(const QString &relativePath);
    // How many orders the demo lab's list holds: the current ones (lab-orders.json) and the
    // earlier ones its settlements cover (order-history.json).
    static qint64 labOrderCount();
    // A settlement of settlements.json by its id, dated as a run that starts now dates it (its
    // week, its number and its documents' numbers); throws for an unknown id.
    static nlohmann::ordered_json runSettlement(const QString &id);

    // A token of the given kind ("access" or "refresh") for the demo user, or for the user of
    // that id, valid for the fixture's lifetime from now.
    QString issueToken(const QByteArray &kind) const;
    QString issueToken(const QByteArray &kind, const std::string &subject) const;
    // The payload of a token this backend signed, of the given kind and not expired.
    std::optional<nlohmann::ordered_json> verifyToken(const QString &token, const QByteArray &kind) const;

    // Whether the request carries a valid access token of this backend.
    bool authorised(const RecordedRequest &request) const;
    // The user id of the request's valid access token, or none.
    std::optional<std::string> subject(const RecordedRequest &request) const;
    // The sign-in record: the fixture's user (or the given user, with its "id") with fresh tokens
    // and the demo capabilities.
    nlohmann::ordered_json signInRecord() const;
    nlohmann::ordered_json signInRecord(const nlohmann::ordered_json &user) const;

    // Whether the release service offers every build the release a patch above it (the development
    // backend does; a test asks for it, so that no update offer covers the other tests' windows).
    void offerUpdates(bool offer);
    // The time between two positions of an agent's way on the real-time channel.
    void setTrackingStep(int milliseconds);

    static constexpr quint16 kDefaultPort = 8080;

private:
    void addRoutes();

    std::unique_ptr<FakeBackend> m_server;
    nlohmann::ordered_json m_account;
    QByteArray m_key;
    std::unique_ptr<demo::DemoContext> m_context;
};

} // namespace halvo::test
