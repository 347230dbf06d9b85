/*
 * Opens sheet views and waits for what they close with, and runs the sheets' requests on the order
 * service. Opening with an order adds it to the view's properties and then presents the view;
 * posting binds the endpoint's arguments and goes through the shared call, which turns answers and
 * exceptions alike into one Posted value.
 */
#include "orders/sheets/ordersheets.h"

#include "backend/api/laborderapi.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/viewcontext.h"
#include "shell/feedback/widgethelper.h"

namespace halvo::OrderSheets {

QCoro::Task<std::optional<OrderRecord>> open(
    QObject *context, QString view, OrderRecord order, QVariantMap more)
{
    // An "order" entry already in `more` is replaced, so the order argument wins.
    more.insert(QStringLiteral("order"), QVariant::fromValue(order));
    auto presenting = present(context, std::move(view), std::move(more));
    const std::optional<QVariant> value = co_await std::move(presenting);
    // Closing without a value and closing with another type both count as no order.
    if (!value || value->metaType() != QMetaType::fromType<OrderRecord>())
        co_return std::nullopt;
    co_return value->value<OrderRecord>();
}

QCoro::Task<std::optional<QVariant>> present(QObject *context, QString view, QVariantMap properties)
{
    const auto kind = WidgetHelper::formPresentationFor(ViewContext::mediaSizeOf(context).width())
            == WidgetHelper::FormPresentation::Dialog
        ? PresentationRequest::Dialog
        : PresentationRequest::BottomSheet;
    PresentationRequest *request = PresentationRequest::withContent(
        kind, PresentedContent::ofView(std::move(view), std::move(properties)));
    // The pending answer is taken before the request is handed over, and the wait then uses it
    // instead of the request pointer.
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, context);
    auto waiting = answer.wait();
    co_return co_await waiting;
}

QCoro::Task<Posted> post(
    OrderRecord order, QString segment, std::optional<QString> remarks, JsonObject payload)
{
    // The order must not be empty, as its item is dereferenced unchecked.
    const LabOrderItem item = *order.item();
    return call([item, segment = std::move(segment), remarks = std::move(remarks),
                    payload = std::move(payload)](LabOrderApi &api) {
        return api.callTypedEndpoint(item->labId, item->id, segment, remarks, payload);
    });
}

QCoro::Task<Posted> call(std::function<QCoro::Task<ApiResponse<LabOrderItem>>(LabOrderApi &)> request)
{
    try {
        // Lives in the coroutine frame, so the reference given to the request stays valid across
        // the await.
        LabOrderApi api;
        auto calling = request(api);
        ApiResponse<LabOrderItem> answer = co_await std::move(calling);
        Posted posted{answer.message, answer.success, std::nullopt};
        if (answer.success)
            posted.order = OrderRecord(std::move(answer.data));
        co_return posted;
    } catch (const std::exception &e) {
        co_return Posted{QStringLiteral("Error: ") + QString::fromUtf8(e.what()), false, std::nullopt};
    }
}

} // namespace halvo::OrderSheets
