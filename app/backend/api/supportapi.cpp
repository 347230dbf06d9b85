/*
 * Posts a support ticket and reads the whole answer body as the ticket, after a check that turns a
 * reported failure into an exception.
 */
#include "backend/api/supportapi.h"

#include "backend/api/clientpaths.h"
#include "backend/apiservice.h"

namespace halvo {

using namespace clientpaths;

SupportApi::SupportApi()
    : SupportApi(AppConfig::instance())
{
}

SupportApi::SupportApi(AppConfig &config)
    : m_api(std::make_unique<ApiService>())
    , m_config(config)
{
}

SupportApi::~SupportApi() = default;

QCoro::Task<SupportTicketResponse> SupportApi::createSupportTicket(JsonObject ticket)
{
    // An envelope that reports failure is no ticket, even without an error status.
    const JsonReader<SupportTicketResponse> reader = [](const Json &body) {
        // Only a literal false counts: a body without the key, or with {"success": null}, goes on
        // to the ticket's own reader.
        if (body.is_object() && body.contains("success") && body.at("success") == false)
            throw std::runtime_error("the support service refused the ticket");
        return SupportTicketResponse::reader()(body);
    };
    return m_api->postAny<SupportTicketResponse>(
        base(m_config, "support") + QStringLiteral("/tickets"), ticket.json(), reader);
}

} // namespace halvo
