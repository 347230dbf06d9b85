#pragma once

// The order page's sheets, opened on an order as a dialog on a wide view and as a bottom sheet
// otherwise. A sheet closes itself with `Navigator.pop(order)` after its change succeeded (an
// empty record when the answer carried no order) and with `Navigator.pop()` when it is closed.
//
//   auto opening = OrderSheets::open(m_view, OrderSheets::kGenerateReport, m_order);
//   const std::optional<OrderRecord> updated = co_await std::move(opening);
//   if (self && updated) emit self->updated(*updated);

#include "domain/jsonvalues.h"
#include "orders/orderrecord.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

#include <optional>

namespace halvo {
class LabOrderApi;
template <typename T> struct ApiResponse;
} // namespace halvo

namespace halvo::OrderSheets {

inline constexpr auto kCompleteService = "CompleteServiceBottomSheet";
inline constexpr auto kGenerateReport = "GenerateReportBottomSheet";

// The order the sheet closed with, none when it closed without one. `more` holds further
// properties of the view (a payload, the instructions).
QCoro::Task<std::optional<OrderRecord>> open(
    QObject *context, QString view, OrderRecord order, QVariantMap more = {});
// A sheet view with these properties, presented the same way; what it closed with.
QCoro::Task<std::optional<QVariant>> present(QObject *context, QString view, QVariantMap properties);

// What a sheet's post came back with: the toast to show and, on success, the order returned.
struct Posted {
    QString message;
    bool success = false;
    std::optional<OrderRecord> order;
};

// Posts a sheet's payload to the order's typed endpoint `segment`; a thrown error comes back as
// "Error: " and its text.
QCoro::Task<Posted> post(
    OrderRecord order, QString segment, std::optional<QString> remarks, JsonObject payload);

// A sheet's own call on the order service, answered as `post` answers.
QCoro::Task<Posted> call(std::function<QCoro::Task<ApiResponse<LabOrderItem>>(LabOrderApi &)> request);

} // namespace halvo::OrderSheets
