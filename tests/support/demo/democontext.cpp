#include "demo/democontext.h"
#include "demo/orderbook.h"
#include "demobackend.h"

#include <QDebug>

namespace halvo::test::demo {

Json envelope(const Json &data, const std::string &message)
{
    return {{"success", true}, {"message", message}, {"data", data}};
}

Json refusal(const std::string &message)
{
    return {{"success", false}, {"message", message}, {"data", nullptr}};
}

std::string text(const Json &object, const char *key)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Json body(const RecordedRequest &request)
{
    return Json::parse(request.body.constBegin(), request.body.constEnd(), nullptr, false);
}

std::string lower(const std::string &value)
{
    return QString::fromStdString(value).toLower().toStdString();
}

Json *findLab(DemoContext &ctx, const std::string &id)
{
    for (Json &lab : ctx.store("labs").at("labs"))
        if (text(lab, "id") == id)
            return &lab;
    return nullptr;
}

Json &mappingsOf(DemoContext &ctx, const std::string &labId)
{
    Json &all = ctx.store("catalogue")["mappings"];
    if (!all.contains(labId))
        all[labId] = Json::object();
    return all[labId];
}

DemoContext::DemoContext(DemoBackend &backend, FakeBackend &server, const Json &account)
    : m_backend(backend)
    , m_server(server)
    , m_account(account)
    , m_config(DemoBackend::demoFixture(QStringLiteral("appconfig.json")))
    , m_orders(std::make_unique<OrderBook>(*this))
{
}

DemoContext::~DemoContext() = default;

std::string DemoContext::message(const char *key) const
{
    return m_account.at("messages").at(key).get<std::string>();
}

QString DemoContext::endpoint(const char *service, const char *operation) const
{
    const Json &entry = m_config.at("endpoints").at(service);
    QString path = QString::fromStdString(entry.value("serviceEndpoint", std::string()));
    if (path.endsWith(u'/'))
        path.chop(1);
    if (operation)
        path += QString::fromStdString(entry.at("endpoints").at(operation).get<std::string>());
    if (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

Json &DemoContext::store(const std::string &name)
{
    auto it = m_store.find(name);
    if (it == m_store.end()) {
        it = m_store.emplace(name, DemoBackend::demoFixture(QString::fromStdString(name + ".json"))).first;
        if (name == "settlements")
            dateForRun(it->second);
    }
    return it->second;
}

void DemoContext::guarded(const QByteArray &method, const QString &path, Handler answer)
{
    m_server.on(method, path)
        .replyWith([this, answer = std::move(answer)](const RecordedRequest &request, FakeRoute &route) {
            if (!m_backend.authorised(request)) {
                qInfo().noquote() << "No valid session for" << request.method << request.path;
                route.reply(401, refusal(message("unauthorized")));
                return;
            }
            m_subject = m_backend.subject(request);
            answer(request, route);
            if (route.contentType == "application/json" && route.body.contains("\"allowedEvents\"")
                && !grants("LAB_ORDR:*")) {
                Json body = Json::parse(route.body.constBegin(), route.body.constEnd(), nullptr, false);
                if (!body.is_discarded()) {
                    keepGranted(body);
                    route.body = QByteArray::fromStdString(body.dump());
                }
            }
            m_subject.reset();
        });
}

const Json &DemoContext::capabilities()
{
    std::string role = "PROVIDER_ADMIN";
    if (m_subject)
        for (const Json &account : store("staffdashboards").at("accounts"))
            if (text(account.at("user"), "id") == *m_subject)
                role = text(account, "labRole");
    const Json &all = store("capabilities");
    return all.contains(role) ? all.at(role) : all.at("PROVIDER_ADMIN");
}

bool DemoContext::grants(const std::string &capability)
{
    // "PDR:<provider>:LAB_ORDR:VIEW": the part from the service on.
    const std::string service = capability.substr(0, capability.find(':') + 1);
    for (const Json &held : capabilities()) {
        if (!held.is_string())
            continue;
        const std::string name = held.get<std::string>();
        const std::size_t at = name.find(service);
        if (at == std::string::npos)
            continue;
        const std::string granted = name.substr(at);
        if (granted == capability || granted == service + "*")
            return true;
    }
    return false;
}

void DemoContext::keepGranted(Json &answer)
{
    if (answer.is_array()) {
        for (Json &item : answer)
            keepGranted(item);
        return;
    }
    if (!answer.is_object())
        return;
    const Json &events = orders().workflow().at("events");
    for (auto &[key, value] : answer.items()) {
        if (key != "allowedEvents" || !value.is_array()) {
            keepGranted(value);
            continue;
        }
        Json kept = Json::array();
        for (const Json &event : value) {
            const std::string code = text(event, "event");
            if (!events.contains(code) || grants(text(events.at(code), "capability")))
                kept.push_back(event);
        }
        value = kept;
    }
}

void DemoContext::serve(const QByteArray &method, const QString &path, const Json &answer)
{
    guarded(method, path, [answer](const RecordedRequest &, FakeRoute &route) {
        route.reply(200, answer);
    });
}

} // namespace halvo::test::demo
