#pragma once

#include <QString>
#include <QStringList>

namespace halvo::test {

// The routed pages of the shell with demo data for the demo lab `labId`, as rows of
// "location page content": the page's view and an item that shows once its data is in (the
// page's own name for a page without data). Header only: the start-up benchmark visits them too.
inline QStringList routedPageRows(const QString &labId)
{
    const QString lab = QStringLiteral("/labs/") + labId;
    return {
        lab + "/orders LabOrdersScreen orderCardId",
        lab + "/orders/LO-240301-0042 SingleOrderScreen orderContent",
        "/dashboard ProviderDashboardScreen dashboardContent",
        "/labs LabsScreen labCard",
        lab + " SingleLabScreen labDashboardPage",
        lab + "/tests LabTestsScreen labTestCard",
        lab + "/tests/tst_119 SingleTestScreen testContent",
        lab + "/users LabUsersScreen userCard",
        lab + "/settings LabSettingsScreen settingsCard:Holidays",
        lab + "/reports/sales LabSalesReportScreen salesContent",
        lab + "/settlements LabSettlementDashboardScreen settlementContent",
        lab + "/settlements/list LabSettlementListScreen settlementRow:stl_028",
        lab + "/settlements/stl_027 LabSettlementDetailScreen settlementDetailContent",
        lab + "/edit EditLabScreen labFormContent",
        lab + "/bulk-discount BulkDiscountScreen applyDiscountTab",
        lab + "/bulk-discount/logs/dlog_004 BulkDiscountLogDetailScreen logSummary",
        "/lab/create CreateLabScreen labFormContent",
        "/pharmacies PharmaciesScreen PharmaciesScreen",
        "/clinics ClinicsScreen ClinicsScreen",
        "/track/usr_ph_21/LAB_ORDER/LO-240301-0042 LocationTrackerScreen trackerInfoCard",
        "/no/such/page NotFoundPage goToDashboard",
    };
}

} // namespace halvo::test
