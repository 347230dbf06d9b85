/*
 * Turns a question into a named dialog with a property map, presents it over the context's window
 * and suspends the caller until the answer arrives, which is reduced to a plain bool.
 */
#include "settings/panelkit/settingsconfirm.h"

#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"

#include <QVariantMap>

namespace halvo::SettingsConfirm {

QString viewName()
{
    return QStringLiteral("SettingsConfirmDialog");
}

QVariantMap properties(const Question &question)
{
    return {{QStringLiteral("title"), question.title}, {QStringLiteral("message"), question.message},
        {QStringLiteral("confirmText"), question.confirmText},
        {QStringLiteral("confirmColor"), question.confirmColor}, {QStringLiteral("icon"), int(question.icon)},
        {QStringLiteral("iconColor"), question.iconColor}};
}

QCoro::Task<bool> ask(QObject *context, Question question)
{
    PresentationRequest *request = PresentationRequest::ownView(viewName(), properties(question));
    // Taken before presenting, so the wait below no longer needs the request itself.
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, context);
    auto waiting = answer.wait();
    const std::optional<QVariant> value = co_await waiting;
    // No value, or one of another type, is a no: a string "true", which toBool() would convert,
    // does not confirm.
    co_return value && value->typeId() == QMetaType::Bool && value->toBool();
}

} // namespace halvo::SettingsConfirm
