/*
 * Opens an order sheet and waits for the order it answers with, and sends a change of an order
 * whose outcome comes back as a value. open() wraps the view in a request, presents it and
 * suspends until the answer; post() calls the endpoint and packs message, success and order into a
 * Posted.
 */
#include "orders/ordersheets.h"

#include "backend/api/laborderapi.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/viewcontext.h"
#include "shell/feedback/widgethelper.h"

namespace halvo::OrderSheets {

QCoro::Task<std::optional<OrderRecord>> open(QObject *context, QString view, OrderRecord order)
{
    const auto kind = WidgetHelper::formPresentationFor(ViewContext::mediaSizeOf(context).width())
            == WidgetHelper::FormPresentation::Dialog
        ? PresentationRequest::Dialog
        : PresentationRequest::BottomSheet;
    PresentationRequest *request = PresentationRequest::withContent(kind,
        PresentedContent::ofView(std::move(view), {{QStringLiteral("order"), QVariant::fromValue(order)}}));
    // Taken before presenting, so the wait below no longer goes through the request pointer.
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, context);
    auto waiting = answer.wait();
    const std::optional<QVariant> value = co_await waiting;
    // No value and a value of another type both end as none; an empty OrderRecord still counts as
    // an answer.
    if (!value || value->metaType() != QMetaType::fromType<OrderRecord>())
        co_return std::nullopt;
    co_return value->value<OrderRecord>();
}

QCoro::Task<Posted> post(
    OrderRecord order, QString segment, std::optional<QString> remarks, JsonObject payload)
{
    // The order must not be empty: it is dereferenced here, outside the try.
    const LabOrderItem item = *order.item();
    try {
        LabOrderApi api;
        auto call = api.callTypedEndpoint(
            item->labId, item->id, std::move(segment), std::move(remarks), std::move(payload));
        ApiResponse<LabOrderItem> answer = co_await std::move(call);
        Posted posted{answer.message, answer.success, std::nullopt};
        if (answer.success)
            posted.order = OrderRecord(std::move(answer.data));
        co_return posted;
    } catch (const std::exception &e) {
        co_return Posted{QStringLiteral("Error: ") + QString::fromUtf8(e.what()), false, std::nullopt};
    }
}

} // namespace halvo::OrderSheets
