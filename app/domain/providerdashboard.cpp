/*
 * Builds the readers and writers of the dashboard's plain records, one table each.
 * ProviderDashboardData reads its list elements through the other records' fromJson, so one bad
 * figure, stage or business fails the whole read; QuickAction is not nested in it.
 */
#include "domain/providerdashboard.h"

#include "domain/plaintable.h"

namespace halvo {

namespace {

// The kind is read by its name, anything else reads as a lab, and written by its name.
BusinessKind readKind(const Json &v, const kit::Where &w)
{
    // Null never arrives here, because the table deals with it first: a missing kind fails instead
    // of reading as a lab.
    return BusinessKindExt::fromJson(kit::Codec<QString>::read(v, w));
}

Json writeKind(const BusinessKind &kind)
{
    return kit::Codec<QString>::write(enumName(kind));
}

} // namespace

// A missing or null trend is absent here but fails in ProviderBusiness, where the field is not
// optional.
HALVO_PLAIN_RECORD(ProviderKpiStat, field("label", &F::label), field("value", &F::value),
    field("subLabel", &F::subLabel), field("trend", &F::trend).strict(), field("iconName", &F::iconName),
    field("colorToken", &F::colorToken))

HALVO_PLAIN_RECORD(PipelineStage, field("label", &F::label), field("count", &F::count),
    field("colorToken", &F::colorToken), field("route", &F::route))

HALVO_PLAIN_RECORD(ProviderBusiness, field("id", &F::id), field("name", &F::name),
    field("kind", &F::kind).readWith(&readKind).writeWith(&writeKind), field("status", &F::status),
    field("orders", &F::orders), field("revenue", &F::revenue), field("trend", &F::trend).strict(),
    field("statusColorToken", &F::statusColorToken))

HALVO_PLAIN_RECORD(ProviderDashboardData, field("providerName", &F::providerName), field("kpis", &F::kpis),
    field("labPipeline", &F::labPipeline), field("pharmacyPipeline", &F::pharmacyPipeline),
    field("clinicPipeline", &F::clinicPipeline), field("businesses", &F::businesses),
    field("totalPipelineOrders", &F::totalPipelineOrders).lenient())

HALVO_PLAIN_RECORD(QuickAction, field("id", &F::id), field("label", &F::label),
    field("colorToken", &F::colorToken).writeNull(), field("iconName", &F::iconName).writeNull(),
    field("route", &F::route))

} // namespace halvo
