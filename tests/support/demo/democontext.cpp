/*
 * Holds the state of one demo run and guards its routes. The constructor turns the capability
 * table into guards; guarded() ties a route to its guard and wraps the handler, so that a request
 * passes the session check, then the capability check, then the handler, and finally a filter over
 * the events in the answer. The caller's identity is kept in m_subject for the length of a
 * request, and the role, grant and ownership checks read it from there. Fixtures load on first use
 * through store() and are then changed in place.
 */
#include "demo/democontext.h"
#include "demo/orderbook.h"
#include "demobackend.h"

#include <QDebug>

#include <algorithm>
#include <stdexcept>

namespace halvo::test::demo {

Json envelope(const Json &data, const std::string &message)
{
    return {{"success", true}, {"message", message}, {"data", data}};
}

Json refusal(const std::string &message)
{
    return {{"success", false}, {"message", message}, {"data", nullptr}};
}

// Missing keys, values that are not text and non-objects all read as the empty text, so callers
// can test for empty without checking the type.
std::string text(const Json &object, const char *key)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Json body(const RecordedRequest &request)
{
    // The last argument turns exceptions off: broken JSON gives a discarded value, and callers
    // find it by asking for an object.
    return Json::parse(request.body.constBegin(), request.body.constEnd(), nullptr, false);
}

std::string lower(const std::string &value)
{
    // Goes through QString so that letters beyond ASCII are lowered too.
    return QString::fromStdString(value).toLower().toStdString();
}

Json *findLab(DemoContext &ctx, const std::string &id)
{
    for (Json &lab : ctx.store("labs").at("labs"))
        if (text(lab, "id") == id)
            return &lab;
    return nullptr;
}

// Even a read adds an empty entry for a lab that has none, so callers get a reference into the
// store and can write through it.
Json &mappingsOf(DemoContext &ctx, const std::string &labId)
{
    Json &all = ctx.store("catalogue")["mappings"];
    if (!all.contains(labId))
        all[labId] = Json::object();
    return all[labId];
}

namespace {

// A route of the route table ("PUT {lab.updateLab}/{labId}") as the parts add it: its leading
// "{service}" or "{service.operation}" is the endpoint table's path.
std::pair<QByteArray, QString> routeOf(const DemoContext &ctx, const std::string &row)
{
    const QString text = QString::fromStdString(row);
    // "PUT {lab.updateLab}/{labId}" splits at the space. The leading braces give service "lab" and
    // operation "updateLab", whose endpoint path is then followed by "/{labId}".
    const qsizetype space = text.indexOf(u' ');
    const QByteArray method = text.left(space).toLatin1();
    QString path = text.mid(space + 1);
    // Just a leading brace is looked up; later ones are the route's own parameters and stay as
    // they are.
    if (path.startsWith(u'{')) {
        const qsizetype close = path.indexOf(u'}');
        const QStringList name = path.mid(1, close - 1).split(u'.');
        const QByteArray service = name.at(0).toLatin1();
        // value(1) is empty for a bare "{service}", and endpoint() then gets a null operation and
        // returns the service's path alone.
        const QByteArray operation = name.value(1).toLatin1();
        path = ctx.endpoint(service.constData(), operation.isEmpty() ? nullptr : operation.constData())
            + path.mid(close + 1);
    }
    return {method, path};
}

std::string filledIn(std::string text, const std::string &what, const std::string &capability)
{
    // Replaces the first occurrence of each mark; a text without a mark is left alone.
    for (const auto &[mark, value] : {std::pair{std::string("{what}"), what}, {"{capability}", capability}})
        if (const std::size_t at = text.find(mark); at != std::string::npos)
            text.replace(at, mark.size(), value);
    return text;
}

// A held capability's scope and the capability it grants ("SELF:LAB_ORDR:VIEW" is LAB_ORDR:VIEW on
// the account's own orders, "PDR:prv_sunrise:LAB_ORDR:*" every order capability of the provider).
std::pair<Grant, std::string> heldAs(const std::string &held)
{
    if (held.rfind("SELF:", 0) == 0)
        return {Grant::Own, held.substr(5)};
    if (held.rfind("PDR:", 0) == 0) {
        // The search starts after "PDR:", so it finds the colon behind the provider's identifier.
        // "PDR:prv_sunrise:LAB_ORDR:*" thus yields "LAB_ORDR:*"; the provider itself is not
        // compared with anything.
        const std::size_t at = held.find(':', 4);
        return {Grant::All, at == std::string::npos ? std::string() : held.substr(at + 1)};
    }
    return {Grant::All, held};
}

} // namespace

DemoContext::DemoContext(DemoBackend &backend, FakeBackend &server, const Json &account)
    : m_backend(backend)
    , m_server(server)
    , m_account(account)
    , m_config(DemoBackend::demoFixture(QStringLiteral("appconfig.json")))
    , m_orders(std::make_unique<OrderBook>(*this))
{
    // Read in the body and not in the initialiser list, because routeOf calls endpoint(), which
    // needs m_config to be loaded.
    const Json table = DemoBackend::demoFixture(QStringLiteral("route-capabilities.json"));
    for (const Json &row : table.at("routes")) {
        const auto [method, path] = routeOf(*this, text(row, "route"));
        m_guards.push_back({method, path, text(row, "capability"), text(row, "what"),
            QString::fromStdString(text(row, "order"))});
    }
}

// To be called after the routes have been added, since guarded() is what marks a guard as used. A
// row whose method or path matches no route would otherwise go unnoticed, and the route it was
// meant for would have no capability check.
void DemoContext::checkRouteTable() const
{
    for (const RouteGuard &guard : m_guards)
        if (!guard.used)
            throw std::logic_error("The route table names a route the demo world does not have: "
                + guard.method.toStdString() + " " + guard.path.toStdString());
}

// Defined here, where orderbook.h is included, because deleting the order book needs its complete
// type.
DemoContext::~DemoContext() = default;

std::string DemoContext::message(const char *key) const
{
    return m_account.at("messages").at(key).get<std::string>();
}

QString DemoContext::endpoint(const char *service, const char *operation) const
{
    const Json &entry = m_config.at("endpoints").at(service);
    QString path = QString::fromStdString(entry.value("serviceEndpoint", std::string()));
    // Slashes are trimmed from the service path and again from the result, so "/lab/" with
    // "/update/" gives "/lab/update". Guards and routes are compared as plain text, and both get
    // their paths here.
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
        // Loaded once per context; later calls return the same document, so changes made by the
        // routes last as long as the context.
        it = m_store.emplace(name, DemoBackend::demoFixture(QString::fromStdString(name + ".json"))).first;
        // Done while loading, so the dates are set once and not again on later reads.
        if (name == "settlements")
            dateForRun(it->second);
    }
    return it->second;
}

void DemoContext::guarded(const QByteArray &method, const QString &path, Handler answer)
{
    // An index into m_guards, looked up once when the route is added. It stays empty for a route
    // the table does not name, which then needs a valid session but no capability.
    std::optional<std::size_t> guard;
    for (std::size_t i = 0; i < m_guards.size(); ++i)
        if (m_guards[i].method == method && m_guards[i].path == path) {
            m_guards[i].used = true;
            guard = i;
        }
    m_server.on(method, path)
        .replyWith([this, guard, answer = std::move(answer)](
                       const RecordedRequest &request, FakeRoute &route) {
            // Comes before the capability check, so a request without a session gets 401 and not
            // 403.
            if (!m_backend.authorised(request)) {
                qInfo().noquote() << "No valid session for" << request.method << request.path;
                route.reply(401, refusal(message("unauthorized")));
                return;
            }
            // Must be set before admits() and the handler run, because grantOf, roleOf and owns
            // read the caller from it. It is cleared after the answer.
            m_subject = m_backend.subject(request);
            if (!guard || admits(m_guards.at(*guard), request, route)) {
                answer(request, route);
                // The text search spares most answers a parse. A caller who holds the whole order
                // service without limits may keep the events as they are.
                if (route.contentType == "application/json" && route.body.contains("\"allowedEvents\"")
                    && !grants("LAB_ORDR:*")) {
                    Json body = Json::parse(route.body.constBegin(), route.body.constEnd(), nullptr, false);
                    if (!body.is_discarded()) {
                        keepGranted(body);
                        route.body = QByteArray::fromStdString(body.dump());
                    }
                }
            }
            m_subject.reset();
        });
}

bool DemoContext::admits(const RouteGuard &guard, const RecordedRequest &request, FakeRoute &route)
{
    const Json &messages = store("route-capabilities").at("messages");
    // Three outcomes: no grant is refused at once, a full grant passes, and a grant for own orders
    // passes if the route names no order or the order belongs to the caller.
    const Grant grant = grantOf(guard.capability);
    std::string refused;
    if (grant == Grant::None) {
        refused = filledIn(text(messages, "refused"), guard.what, guard.capability);
    } else if (grant == Grant::Own && !guard.orderParameter.isEmpty()) {
        // An order that is not there is the route's own answer (404); one of another agent is refused.
        const Json *order = orders().find(request.param(guard.orderParameter).toStdString());
        if (order && !owns(*order))
            refused = filledIn(text(messages, "notYours"), guard.what, guard.capability);
    }
    if (refused.empty())
        return true;
    qInfo().noquote() << "Refused" << request.method << request.path << "to the"
                      << QString::fromStdString(roleOf(m_subject))
                      << "role:" << QString::fromStdString(grant == Grant::None ? "no" : "not its order for")
                      << QString::fromStdString(guard.capability);
    route.reply(403, refusal(refused));
    return false;
}

// A caller who is not among the staff accounts, or no caller at all, counts as the provider's
// administrator.
std::string DemoContext::roleOf(const std::optional<std::string> &subject)
{
    if (subject)
        for (const Json &account : store("staffdashboards").at("accounts"))
            if (text(account.at("user"), "id") == *subject)
                return text(account, "labRole");
    return "PROVIDER_ADMIN";
}

const Json &DemoContext::capabilities()
{
    const Json &all = store("capabilities");
    const std::string role = roleOf(m_subject);
    // A role without a list of its own takes the administrator's.
    return all.contains(role) ? all.at(role) : all.at("PROVIDER_ADMIN");
}

Grant DemoContext::grantOf(const std::string &capability)
{
    // "LAB_ORDR:CONFIRM" is granted by itself and by its service's wildcard, "LAB_ORDR:*".
    const std::string wildcard = capability.substr(0, capability.find(':') + 1) + "*";
    // The widest matching scope wins, whatever the order of the list: with both
    // "SELF:LAB_ORDR:VIEW" and "LAB_ORDR:*" held, the answer is Grant::All. This rests on the enum
    // ranking None below Own below All.
    Grant best = Grant::None;
    for (const Json &held : capabilities()) {
        if (!held.is_string())
            continue;
        const auto [scope, granted] = heldAs(held.get<std::string>());
        if (granted == capability || granted == wildcard || granted == "*")
            best = std::max(best, scope);
    }
    return best;
}

bool DemoContext::grants(const std::string &capability)
{
    // A grant for own orders is not enough here, as there is no order to check it against.
    return grantOf(capability) == Grant::All;
}

bool DemoContext::grants(const std::string &capability, const Json &order)
{
    const Grant grant = grantOf(capability);
    return grant == Grant::All || (grant == Grant::Own && owns(order));
}

bool DemoContext::owns(const Json &order) const
{
    if (!m_subject)
        return false;
    // An order belongs to the agent named in either role; a party that is missing or null is
    // passed over.
    for (const char *agent : {"phlebotomist", "technician"}) {
        const Json party = order.value(agent, Json());
        if (party.is_object() && text(party, "id") == *m_subject)
            return true;
    }
    return false;
}

// Walks the whole answer and cuts the "allowedEvents" lists down to what the caller may do. Each
// object looks up an order by its own id; where there is none, a grant for own orders does not
// keep an event.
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
    // A list row and an order both carry the order's id.
    const Json *order = orders().find(text(answer, "id"));
    for (auto &[key, value] : answer.items()) {
        if (key != "allowedEvents" || !value.is_array()) {
            keepGranted(value);
            continue;
        }
        Json kept = Json::array();
        for (const Json &event : value) {
            const std::string code = text(event, "event");
            // An event the workflow does not know, or one without a capability, is kept.
            const std::string capability = events.contains(code) ? text(events.at(code), "capability") : "";
            if (capability.empty() || (order ? grants(capability, *order) : grants(capability)))
                kept.push_back(event);
        }
        // Assigned after the loop, because the loop is still reading the old list until then.
        value = kept;
    }
}

void DemoContext::serve(const QByteArray &method, const QString &path, const Json &answer)
{
    // The answer is copied when the route is added, so later changes to the source do not show in
    // it.
    guarded(method, path, [answer](const RecordedRequest &, FakeRoute &route) {
        route.reply(200, answer);
    });
}

} // namespace halvo::test::demo
