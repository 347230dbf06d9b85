#include "orders/ordersheets.h"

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
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, context);
    auto waiting = answer.wait();
    const std::optional<QVariant> value = co_await waiting;
    if (!value || value->metaType() != QMetaType::fromType<OrderRecord>())
        co_return std::nullopt;
    co_return value->value<OrderRecord>();
}

} // namespace halvo::OrderSheets
