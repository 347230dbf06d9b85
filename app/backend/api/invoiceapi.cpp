/*
 * Asks the server to generate a lab order's invoice, taking the path from the endpoint table.
 */
#include "backend/api/invoiceapi.h"

#include "backend/api/clientpaths.h"
#include "backend/apiservice.h"

namespace halvo {

using namespace clientpaths;

InvoiceApi::InvoiceApi()
    : InvoiceApi(AppConfig::instance())
{
}

InvoiceApi::InvoiceApi(AppConfig &config)
    : m_api(std::make_unique<ApiService>())
    , m_config(config)
{
}

InvoiceApi::~InvoiceApi() = default;

QCoro::Task<ApiResponse<Invoice>> InvoiceApi::generateInvoice(QString orderId)
{
    // The body is an empty object, as the path alone names the order: order "15" ends it with
    // /LAB_ORDER/15.
    return m_api->post<Invoice>(operation(m_config, "invoice", "generateInvoice")
            + QStringLiteral("/LAB_ORDER") + segments({orderId}),
        Json::object(), Invoice::reader());
}

} // namespace halvo
