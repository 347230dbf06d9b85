#pragma once

#include "backend/apiresponse.h"
#include "domain/files.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace halvo {

class ApiService;
class AppConfig;

// The invoice of a lab order.
class InvoiceApi {
public:
    // Throws std::runtime_error when "API_BASE_URL" has no value.
    InvoiceApi();
    explicit InvoiceApi(AppConfig &config);
    ~InvoiceApi();
    InvoiceApi(const InvoiceApi &) = delete;
    InvoiceApi &operator=(const InvoiceApi &) = delete;

    // POST invoice.generateInvoice + "/LAB_ORDER/" + orderId with {}.
    QCoro::Task<ApiResponse<Invoice>> generateInvoice(QString orderId);

private:
    std::unique_ptr<ApiService> m_api;
    AppConfig &m_config;
};

} // namespace halvo
