/*
 * Turns a view's call into a toast or a popup on the presenter of that view's window, looked up
 * afresh through ViewContext. Popups go through present(), which hands the request to the
 * presenter or, without one, finishes it itself, so that a caller waiting for an answer is
 * released. A confirmation waits for its answer as a coroutine, while a form returns at once. The
 * QML singleton forwards to the same functions and turns the awaited answer into a callback.
 */
#include "shell/feedback/widgethelper.h"

#include "shell/feedback/viewcontext.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>
#include <QQmlComponent>

namespace halvo {

WidgetHelper::FormPresentation WidgetHelper::formPresentationFor(double width)
{
    // The limit itself belongs to the sheet: 600 gives a bottom sheet, 601 a dialog.
    return width > dialogAboveWidth ? FormPresentation::Dialog : FormPresentation::BottomSheet;
}

void WidgetHelper::showToast(QObject *context, const QString &message, const QString &type)
{
    showToast(context, Toast::ofType(message, type, ThemeController::instance()->current()));
}

void WidgetHelper::showToast(QObject *context, const Toast &toast)
{
    WidgetPresenterState *presenter = WidgetPresenterState::forWindow(ViewContext::windowOf(context));
    if (!presenter) {
        // A page that has gone, or has left its window, while its request ran has no one to tell.
        if (QQuickItem *item = ViewContext::itemOf(context); !item || !item->window()) {
            qInfo().noquote() << "The view is no longer shown; toast not shown:" << toast.message;
            return;
        }
        qWarning().noquote() << "No presenter in the window of the view; toast not shown:" << toast.message;
        return;
    }
    presenter->showToast(toast, ViewContext::pageFrameOf(context));
}

QCoro::Task<std::optional<bool>> WidgetHelper::confirmAction(QObject *context, QString title, QString message)
{
    PresentationRequest *request = PresentationRequest::confirmation(std::move(title), std::move(message));
    // Taken before present(), since the request is deleted later, once it has finished, while this
    // coroutine may still hold the answer.
    const PendingAnswer answer = request->pendingAnswer();
    present(request, context);
    auto waiting = answer.wait();
    const std::optional<QVariant> value = co_await waiting;
    // Only a real bool counts as a choice; a popup closed with another type of value reads as no
    // answer, not as a converted yes or no.
    if (!value || value->typeId() != QMetaType::Bool)
        co_return std::nullopt;
    co_return value->toBool();
}

void WidgetHelper::showBottomSheetOrDialog(PresentedContent child, QObject *context)
{
    const double width = ViewContext::mediaSizeOf(context).width();
    const auto kind = formPresentationFor(width) == FormPresentation::Dialog
        ? PresentationRequest::Dialog
        : PresentationRequest::BottomSheet;
    present(PresentationRequest::withContent(kind, std::move(child)), context);
}

void WidgetHelper::present(PresentationRequest *request, QObject *context)
{
    WidgetPresenterState *presenter = WidgetPresenterState::forWindow(ViewContext::windowOf(context));
    if (!presenter) {
        qWarning() << "No presenter in the window of the view; the popup is not shown";
        // Finishing resolves the pending answer with none; without it confirmAction() would wait
        // for ever. No presenter has taken the request, so it is also deleted here.
        request->finish();
        request->deleteLater();
        return;
    }
    // May be null when no page surrounds the context; the presenter then puts in its window's
    // media.
    request->setMedia(ViewContext::mediaOf(context));
    presenter->present(request);
}

void WidgetHelperQml::showToast(QObject *context, const QString &message, const QString &type)
{
    WidgetHelper::showToast(context, message, type);
}

void WidgetHelperQml::showFloatingToast(QObject *context, const QString &message, const QColor &background,
    const AppIconData &icon, const QColor &foreground, int durationMs)
{
    // An invalid colour falls back to white, and a duration of zero or less to the standard 4000
    // ms.
    WidgetHelper::showToast(context,
        Toast::floatingToast(message, background, icon, foreground.isValid() ? foreground : QColor(Qt::white),
            std::chrono::milliseconds(durationMs > 0 ? durationMs : Toast::standardDuration.count())));
}

void WidgetHelperQml::confirmAction(
    QObject *context, const QString &title, const QString &message, const QJSValue &onAnswer)
{
    // The lambda captures nothing: its parameters are copied into the coroutine frame, whereas
    // captures would die with the lambda object at the first suspension. The QPointers turn null
    // if their objects go meanwhile.
    auto run = [](QPointer<WidgetHelperQml> self, QPointer<QObject> context, QString title, QString message,
                   QJSValue onAnswer) -> QCoro::Task<> {
        auto asking = WidgetHelper::confirmAction(context, std::move(title), std::move(message));
        const std::optional<bool> answer = co_await std::move(asking);
        // The engine (and with it this singleton) may be gone by now.
        if (!self || !onAnswer.isCallable())
            co_return;
        onAnswer.call({answer ? QJSValue(*answer) : QJSValue(QJSValue::UndefinedValue)});
    };
    // A QCoro task starts at once and runs on when the returned task is dropped, so this call does
    // not block QML.
    run(this, context, title, message, onAnswer);
}

void WidgetHelperQml::showBottomSheetOrDialog(QQmlComponent *child, QObject *context)
{
    WidgetHelper::showBottomSheetOrDialog(PresentedContent(child), context);
}

} // namespace halvo
