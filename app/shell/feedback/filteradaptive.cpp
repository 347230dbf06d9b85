/*
 * Builds a presentation request of the kind that suits the view's width, hands it to WidgetHelper
 * and suspends until its answer arrives. FilterAdaptiveQml wraps this for QML, turning the awaited
 * value into a callback and reading the header's colours from the current theme.
 */
#include "shell/feedback/filteradaptive.h"

#include "shell/feedback/viewcontext.h"
#include "shell/feedback/widgethelper.h"
#include "shell/routing/screensize.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

#include <QPointer>

namespace halvo {

FilterAdaptive::PanelPresentation FilterAdaptive::presentationFor(double width)
{
    return screenSizeOf(width) == ScreenSize::Mobile ? PanelPresentation::BottomSheet
                                                     : PanelPresentation::SidePanel;
}

QCoro::Task<std::optional<QVariant>> FilterAdaptive::show(
    QObject *context, PresentedContent child, double mobileHeightFactor)
{
    // The kind is chosen once, from the width at the time of the call, and stays as it is if the
    // view is resized while the panel is open.
    const bool sheet
        = presentationFor(ViewContext::mediaSizeOf(context).width()) == PanelPresentation::BottomSheet;
    PresentationRequest *request = PresentationRequest::withContent(
        sheet ? PresentationRequest::FilterSheet : PresentationRequest::SidePanel, std::move(child),
        mobileHeightFactor);
    // Taken before the request is handed over, so the wait below does not go through the request
    // pointer again.
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, context);
    auto waiting = answer.wait();
    co_return co_await waiting;
}

QColor FilterAdaptive::headerBorderFor(const QColor &border, bool dark)
{
    return withOpacity(border, dark ? 0.35 : 0.25);
}

QColor FilterAdaptive::iconTileFor(const QColor &primary, bool dark)
{
    return withOpacity(primary, dark ? 0.18 : 0.1);
}

FilterAdaptiveQml::FilterAdaptiveQml(QObject *parent)
    : QObject(parent)
{
    // Both colours are computed on reading, so this one signal is enough to make QML bindings
    // fetch them anew.
    connect(ThemeController::instance(), &ThemeController::changed, this, &FilterAdaptiveQml::themeChanged);
}

QColor FilterAdaptiveQml::headerBorder() const
{
    const ThemeController *theme = ThemeController::instance();
    return FilterAdaptive::headerBorderFor(theme->colors().border, theme->dark());
}

QColor FilterAdaptiveQml::iconTile() const
{
    const ThemeController *theme = ThemeController::instance();
    return FilterAdaptive::iconTileFor(theme->colors().primary, theme->dark());
}

void FilterAdaptiveQml::show(
    QObject *context, QQmlComponent *child, double mobileHeightFactor, const QJSValue &onClosed)
{
    // The lambda captures nothing and takes its state as parameters: those are copied into the
    // coroutine frame, while captures would die with the lambda when show() returns. The QPointers
    // become null if their objects are destroyed during the wait.
    auto run = [](QPointer<FilterAdaptiveQml> self, QPointer<QObject> context, QPointer<QQmlComponent> child,
                   double factor, QJSValue onClosed) -> QCoro::Task<> {
        auto showing = FilterAdaptive::show(context, PresentedContent(child), factor);
        const std::optional<QVariant> value = co_await std::move(showing);
        if (!self || !onClosed.isCallable())
            co_return;
        QJSEngine *engine = qjsEngine(self);
        onClosed.call({value && engine ? engine->toScriptValue(*value) : QJSValue(QJSValue::UndefinedValue)});
    };
    // A factor of 0 or less stands for the default, so QML callers can pass 0 for 0.9.
    run(this, context, child,
        mobileHeightFactor > 0 ? mobileHeightFactor : FilterAdaptive::defaultMobileHeightFactor, onClosed);
}

} // namespace halvo
