/*
 * Requests a lab order's receipt with one POST that says everything in its path: a named
 * operation, the fixed order kind and the order id. The body is an empty object, and the answer is
 * parsed into an Invoice.
 */
#include "backend/api/receiptapi.h"

#include "backend/api/clientpaths.h"
#include "backend/apiservice.h"

namespace halvo {

using namespace clientpaths;

ReceiptApi::ReceiptApi()
    : ReceiptApi(AppConfig::instance())
{
}

ReceiptApi::ReceiptApi(AppConfig &config)
    : m_api(std::make_unique<ApiService>())
    , m_config(config)
{
}

ReceiptApi::~ReceiptApi() = default;

QCoro::Task<ApiResponse<Invoice>> ReceiptApi::generateReceipt(QString orderId)
{
    return m_api->post<Invoice>(operation(m_config, "receipt", "generateReceipt")
            + QStringLiteral("/LAB_ORDER") + segments({orderId}),
        Json::object(), Invoice::reader());
}

} // namespace halvo
