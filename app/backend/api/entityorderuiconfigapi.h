#pragma once

#include "backend/apiservice.h"
#include "domain/laborderuiconfig.h"

#include <memory>

namespace halvo {

// The display configuration of order entities, under the fixed base "/order/ui-config/v1".
class EntityOrderUiConfigApi {
public:
    EntityOrderUiConfigApi();
    explicit EntityOrderUiConfigApi(std::shared_ptr<ApiService> api);

    static QString basePath() { return QStringLiteral("/order/ui-config/v1"); }

    // GET <base>/LAB_ORDER; never throws.
    QCoro::Task<ApiResponse<LabOrderUIConfig>> fetchLabOrderConfig();

private:
    std::shared_ptr<ApiService> m_api;
};

} // namespace halvo
