/*
 * Fetches option lists as bare arrays without an envelope, lab orders through a configured
 * operation path and the catalogue through a fixed path on its service base.
 */
#include "backend/api/dataapi.h"

#include "backend/api/clientpaths.h"
#include "backend/apiservice.h"

namespace halvo {

using namespace clientpaths;

DataApi::DataApi()
    : DataApi(AppConfig::instance())
{
}

DataApi::DataApi(AppConfig &config)
    : m_api(std::make_unique<ApiService>())
    , m_config(config)
{
}

DataApi::~DataApi() = default;

QCoro::Task<QList<OptionCollection>> DataApi::getOrderOptions()
{
    return m_api->getList<OptionCollection>(
        operation(m_config, "orderConfig", "options") + QStringLiteral("/labOrder"),
        OptionCollection::reader());
}

QCoro::Task<QList<OptionCollection>> DataApi::getCatalogOptions()
{
    // With no catalog entry the path becomes null/data/options/labTest.
    return m_api->getList<OptionCollection>(
        base(m_config, "catalog") + QStringLiteral("/data/options/labTest"), OptionCollection::reader());
}

} // namespace halvo
