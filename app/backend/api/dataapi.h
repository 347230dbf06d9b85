#pragma once

#include "domain/option.h"

#include <QList>

#include <QCoro/QCoroTask>

#include <memory>

namespace halvo {

class ApiService;
class AppConfig;

// The named option lists of lab orders and of the test catalogue. Both throw ApiError
// "Error fetching data" unless the answer is a JSON array of lists.
class DataApi {
public:
    // Throws std::runtime_error when "API_BASE_URL" has no value.
    DataApi();
    explicit DataApi(AppConfig &config);
    ~DataApi();
    DataApi(const DataApi &) = delete;
    DataApi &operator=(const DataApi &) = delete;

    // GET orderConfig.options + "/labOrder".
    QCoro::Task<QList<OptionCollection>> getOrderOptions();
    // GET base catalog + "/data/options/labTest".
    QCoro::Task<QList<OptionCollection>> getCatalogOptions();

private:
    std::unique_ptr<ApiService> m_api;
    AppConfig &m_config;
};

} // namespace halvo
