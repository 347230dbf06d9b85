/*
 * Opens the remarks dialog and suspends the caller until it is answered, then reduces the outcome
 * to trimmed text or nothing; setText() feeds the text that canConfirm() judges.
 */
#include "shell/common/orderremarksstate.h"

#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"

namespace halvo {

QCoro::Task<std::optional<QString>> OrderRemarksState::ask(
    QPointer<QObject> view, QString title, QString hint)
{
    PresentationRequest *request = PresentationRequest::ownView(QStringLiteral("OrderRemarksDialog"),
        {{QStringLiteral("title"), title}, {QStringLiteral("hint"), hint},
            {QStringLiteral("cancelText"), WidgetHelper::cancelText()},
            {QStringLiteral("confirmText"), WidgetHelper::confirmText()}});
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, view);
    auto waiting = answer.wait();
    const std::optional<QVariant> value = co_await waiting;
    // No value, a value that is not a string and blank text all end as nullopt, so a caller that
    // gets a string can rely on it not being empty.
    if (!value || value->typeId() != QMetaType::QString || value->toString().trimmed().isEmpty())
        co_return std::nullopt;
    co_return value->toString().trimmed();
}

void OrderRemarksState::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit changed();
}

} // namespace halvo
