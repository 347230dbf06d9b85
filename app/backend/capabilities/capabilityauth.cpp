/*
 * Keeps the capabilities and roles in one shared State, next to the authorizer built from the
 * capabilities. Loading fetches through CapabilitiesClient, writes both lists to QSettings as one
 * JSON text and then rebuilds the authorizer; init reads that text back and clear removes it.
 * Permission checks go to the authorizer alone, so a changed list counts only once rebuild has
 * run.
 */
#include "backend/capabilities/capabilityauth.h"

#include "backend/apiservice.h"
#include "backend/capabilities/capabilitiesclient.h"

#include <QSettings>

#include <nlohmann/json.hpp>

namespace halvo {

struct CapabilityAuth::State {
    std::shared_ptr<ApiService> http;
    QString path;
    QString storageKey;
    QStringList capabilities;
    QStringList roles;
    CapabilityAuthorizer authorizer;

    // The authorizer holds its own list, so a change to capabilities needs this call before
    // hasCapability sees it.
    void rebuild() { authorizer = CapabilityAuthorizer(capabilities); }
};

namespace {
using Json = nlohmann::ordered_json;

Json toArray(const QStringList &list)
{
    Json out = Json::array();
    for (const QString &item : list)
        out.push_back(item.toStdString());
    return out;
}

// An absent or null key gives an empty list; anything but an array throws.
QStringList fromArray(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (!it->is_array())
        throw std::runtime_error(std::string(key) + " is not an array");
    // Wrapping the array as {"data": [...]} reuses the client's parser, so stored elements become
    // text by the same rule as fetched ones.
    return CapabilitiesClient::parseCapabilities(Json{{"data", *it}});
}

QCoro::Task<> load(std::shared_ptr<CapabilityAuth::State> state, QStringList roles)
{
    // The new service stays in the state, so later loads use the same one.
    if (!state->http)
        state->http = std::make_shared<ApiService>();
    CapabilitiesClient client(state->http, state->path);
    auto fetch = client.fetchCapabilities();
    const QStringList fetched = co_await std::move(fetch);
    state->capabilities = fetched;
    state->roles = std::move(roles);
    QSettings settings;
    settings.setValue(state->storageKey, CapabilityAuth::persistedText(state->capabilities, state->roles));
    // setValue alone may leave the change in memory; sync writes it out, so that status() can
    // report a failed write at this point.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        throw std::runtime_error("Could not store the capabilities");
    state->rebuild();
}
} // namespace

CapabilityAuth::CapabilityAuth(std::shared_ptr<ApiService> http, QString capabilitiesPath, QString storageKey)
    : m_state(std::make_shared<State>())
{
    m_state->http = std::move(http);
    m_state->path = std::move(capabilitiesPath);
    m_state->storageKey = std::move(storageKey);
}

QString CapabilityAuth::persistedText(const QStringList &capabilities, const QStringList &roles)
{
    Json object = Json::object();
    object["capabilities"] = toArray(capabilities);
    object["roles"] = toArray(roles);
    return QString::fromStdString(object.dump());
}

std::pair<QStringList, QStringList> CapabilityAuth::readPersisted(const QString &text)
{
    if (text.isEmpty())
        return {};
    // One bad member discards both lists: {"capabilities": ["A"], "roles": 5} throws while the
    // roles are read, and the result is two empty lists.
    try {
        const Json object = Json::parse(text.toStdString());
        if (!object.is_object())
            return {};
        return {fromArray(object, "capabilities"), fromArray(object, "roles")};
    } catch (const std::exception &) {
        return {};
    }
}

QCoro::Task<> CapabilityAuth::init()
{
    auto [capabilities, roles] = readPersisted(QSettings().value(m_state->storageKey).toString());
    m_state->capabilities = std::move(capabilities);
    m_state->roles = std::move(roles);
    m_state->rebuild();
    co_return;
}

QCoro::Task<> CapabilityAuth::loadCapabilities(QStringList roles)
{
    // Not a coroutine itself: load receives its own reference to the state, so nothing depends on
    // this object while the request is under way.
    return load(m_state, std::move(roles));
}

QCoro::Task<> CapabilityAuth::clear()
{
    m_state->capabilities.clear();
    m_state->roles.clear();
    m_state->rebuild();
    QSettings().remove(m_state->storageKey);
    co_return;
}

bool CapabilityAuth::hasCapability(const QString &requirement) const
{
    return m_state->authorizer.hasCapability(requirement);
}

const CapabilityAuthorizer &CapabilityAuth::authorizer() const
{
    return m_state->authorizer;
}

const QStringList &CapabilityAuth::capabilities() const
{
    return m_state->capabilities;
}

const QStringList &CapabilityAuth::roles() const
{
    return m_state->roles;
}

} // namespace halvo
