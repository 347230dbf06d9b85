#pragma once

// The provider-wide dashboard (headline figures, order pipelines, the provider's businesses) and
// the server-defined quick actions of the lab dashboards. Plain records.

#include "domain/enums.h"
#include "domain/plainrecord.h"

namespace halvo {

struct ProviderKpiStatFields {
    QString label;
    QString value; // as the server formats it
    QString subLabel;
    std::optional<double> trend;
    QString iconName;
    QString colorToken;
};

// One headline figure.
class ProviderKpiStat final : public PlainRecord<ProviderKpiStat, ProviderKpiStatFields> {
public:
    using PlainRecord::PlainRecord;
    static ProviderKpiStat fromJson(const Json &json);
    Json toJson() const;
};

struct PipelineStageFields {
    QString label;
    qint64 count = 0;
    QString colorToken;
    QString route; // the application route listing the stage's orders
};

// One stage of an order pipeline.
class PipelineStage final : public PlainRecord<PipelineStage, PipelineStageFields> {
public:
    using PlainRecord::PlainRecord;
    static PipelineStage fromJson(const Json &json);
    Json toJson() const;
};

struct ProviderBusinessFields {
    QString id;
    QString name;
    BusinessKind kind = BusinessKind::lab;
    QString status;
    qint64 orders = 0;
    QString revenue; // as the server formats it
    double trend = 0;
    QString statusColorToken;
};

// One lab, pharmacy or clinic of the provider.
class ProviderBusiness final : public PlainRecord<ProviderBusiness, ProviderBusinessFields> {
public:
    using PlainRecord::PlainRecord;
    static ProviderBusiness fromJson(const Json &json);
    Json toJson() const;
};

struct ProviderDashboardDataFields {
    std::optional<QString> providerName;
    std::optional<List<ProviderKpiStat>> kpis;
    std::optional<List<PipelineStage>> labPipeline;
    std::optional<List<PipelineStage>> pharmacyPipeline;
    std::optional<List<PipelineStage>> clinicPipeline;
    std::optional<List<ProviderBusiness>> businesses;
    std::optional<qint64> totalPipelineOrders;
};

// The dashboard of all of one provider's businesses.
class ProviderDashboardData final : public PlainRecord<ProviderDashboardData, ProviderDashboardDataFields> {
public:
    using PlainRecord::PlainRecord;
    static ProviderDashboardData fromJson(const Json &json);
    Json toJson() const;
    // JSON null reads as a dashboard with every field absent.
    static constexpr bool readsNullAsEmpty = true;
};

struct QuickActionFields {
    QString id;
    QString label;
    std::optional<QString> colorToken;
    std::optional<QString> iconName;
    QString route; // the application route to open
};

// A shortcut of a lab dashboard.
class QuickAction final : public PlainRecord<QuickAction, QuickActionFields> {
public:
    using PlainRecord::PlainRecord;
    static QuickAction fromJson(const Json &json);
    Json toJson() const;
};

} // namespace halvo
