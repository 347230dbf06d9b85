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
    return m_api->postAny<SupportTicketResponse>(base(m_config, "support") + QStringLiteral("/tickets"),
        ticket.json(), SupportTicketResponse::reader());
}

} // namespace halvo
