#pragma once

#include "backend/apiresponse.h"
#include "domain/files.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace halvo {

class ApiService;
class AppConfig;

// The payment receipt of a lab order (an invoice record).
class ReceiptApi {
public:
    // Throws std::runtime_error when "API_BASE_URL" has no value.
    ReceiptApi();
    explicit ReceiptApi(AppConfig &config);
    ~ReceiptApi();
    ReceiptApi(const ReceiptApi &) = delete;
    ReceiptApi &operator=(const ReceiptApi &) = delete;

    // POST receipt.generateReceipt + "/LAB_ORDER/" + orderId with {}.
    QCoro::Task<ApiResponse<Invoice>> generateReceipt(QString orderId);

private:
    std::unique_ptr<ApiService> m_api;
    AppConfig &m_config;
};

} // namespace halvo
