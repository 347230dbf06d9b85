#include "domain/providerdashboard.h"

#include "domain/plainfields.h"

namespace halvo {

using namespace plain;

ProviderKpiStat ProviderKpiStat::fromJson(const Json &j)
{
    requireObject(j, "ProviderKpiStat");
    return ProviderKpiStat({.label = requiredText(j, "label"),
        .value = requiredText(j, "value"),
        .subLabel = requiredText(j, "subLabel"),
        .trend = strictDecimal(j, "trend"),
        .iconName = requiredText(j, "iconName"),
        .colorToken = requiredText(j, "colorToken")});
}

Json ProviderKpiStat::toJson() const
{
    Json o = Json::object();
    put(o, "label", d.label);
    put(o, "value", d.value);
    put(o, "subLabel", d.subLabel);
    putIfPresent(o, "trend", d.trend);
    put(o, "iconName", d.iconName);
    put(o, "colorToken", d.colorToken);
    return o;
}

PipelineStage PipelineStage::fromJson(const Json &j)
{
    requireObject(j, "PipelineStage");
    return PipelineStage({.label = requiredText(j, "label"),
        .count = requiredStrictWholeNumber(j, "count"),
        .colorToken = requiredText(j, "colorToken"),
        .route = requiredText(j, "route")});
}

Json PipelineStage::toJson() const
{
    Json o = Json::object();
    put(o, "label", d.label);
    put(o, "count", d.count);
    put(o, "colorToken", d.colorToken);
    put(o, "route", d.route);
    return o;
}

ProviderBusiness ProviderBusiness::fromJson(const Json &j)
{
    requireObject(j, "ProviderBusiness");
    return ProviderBusiness({.id = requiredText(j, "id"),
        .name = requiredText(j, "name"),
        .kind = BusinessKindExt::fromJson(requiredText(j, "kind")),
        .status = requiredText(j, "status"),
        .orders = requiredStrictWholeNumber(j, "orders"),
        .revenue = requiredText(j, "revenue"),
        .trend = requiredStrictDecimal(j, "trend"),
        .statusColorToken = requiredText(j, "statusColorToken")});
}

Json ProviderBusiness::toJson() const
{
    Json o = Json::object();
    put(o, "id", d.id);
    put(o, "name", d.name);
    put(o, "kind", enumName(d.kind));
    put(o, "status", d.status);
    put(o, "orders", d.orders);
    put(o, "revenue", d.revenue);
    put(o, "trend", d.trend);
    put(o, "statusColorToken", d.statusColorToken);
    return o;
}

ProviderDashboardData ProviderDashboardData::fromJson(const Json &json)
{
    const Json &j = objectOrEmpty(json, "ProviderDashboardData");
    return ProviderDashboardData({.providerName = text(j, "providerName"),
        .kpis = list(j, "kpis", &ProviderKpiStat::fromJson),
        .labPipeline = list(j, "labPipeline", &PipelineStage::fromJson),
        .pharmacyPipeline = list(j, "pharmacyPipeline", &PipelineStage::fromJson),
        .clinicPipeline = list(j, "clinicPipeline", &PipelineStage::fromJson),
        .businesses = list(j, "businesses", &ProviderBusiness::fromJson),
        .totalPipelineOrders = wholeNumber(j, "totalPipelineOrders")});
}

Json ProviderDashboardData::toJson() const
{
    Json o = Json::object();
    putIfPresent(o, "providerName", d.providerName);
    putIfPresent(o, "kpis", d.kpis);
    putIfPresent(o, "labPipeline", d.labPipeline);
    putIfPresent(o, "pharmacyPipeline", d.pharmacyPipeline);
    putIfPresent(o, "clinicPipeline", d.clinicPipeline);
    putIfPresent(o, "businesses", d.businesses);
    putIfPresent(o, "totalPipelineOrders", d.totalPipelineOrders);
    return o;
}

QuickAction QuickAction::fromJson(const Json &j)
{
    requireObject(j, "QuickAction");
    return QuickAction({.id = requiredText(j, "id"),
        .label = requiredText(j, "label"),
        .colorToken = text(j, "colorToken"),
        .iconName = text(j, "iconName"),
        .route = requiredText(j, "route")});
}

Json QuickAction::toJson() const
{
    Json o = Json::object();
    put(o, "id", d.id);
    put(o, "label", d.label);
    put(o, "colorToken", d.colorToken);
    put(o, "iconName", d.iconName);
    put(o, "route", d.route);
    return o;
}

} // namespace halvo
