/*
 * Requests a path through a shared ApiService and turns the body's "data" array into a list of
 * strings. A request error and an unexpected body shape both end as an empty list, so a caller
 * cannot tell them from a user without capabilities.
 */
#include "backend/capabilities/capabilitiesclient.h"

#include "backend/apiservice.h"
#include "domain/kitvalues.h"

#include <nlohmann/json.hpp>

namespace halvo {

namespace {
// A free coroutine with its own copies of the service pointer and the path, so a running request
// does not need the client that started it.
QCoro::Task<QStringList> fetch(std::shared_ptr<ApiService> http, QString path)
{
    ApiService::Json body;
    try {
        auto call = http->getAny(path);
        body = co_await std::move(call);
    } catch (const ApiError &) {
        co_return QStringList();
    }
    co_return CapabilitiesClient::parseCapabilities(body);
}
} // namespace

CapabilitiesClient::CapabilitiesClient(std::shared_ptr<ApiService> http, QString path)
    : m_http(std::move(http))
    , m_path(std::move(path))
{
}

QCoro::Task<QStringList> CapabilitiesClient::fetchCapabilities()
{
    return fetch(m_http, m_path);
}

QStringList CapabilitiesClient::parseCapabilities(const nlohmann::ordered_json &body)
{
    QStringList out;
    if (!body.is_object())
        return out;
    const auto data = body.find("data");
    if (data == body.end() || !data->is_array())
        return out;
    for (const auto &element : *data)
        out << (element.is_string() ? QString::fromStdString(element.get<std::string>()) : jsonText(element));
    return out;
}

} // namespace halvo
