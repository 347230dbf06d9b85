/*
 * Runs the feedback samples for QML and keeps their outcomes. Toasts and forms are handed to
 * WidgetHelper and leave the state as it was, while confirmations and filter panels are awaited in
 * coroutines that store the answer and emit changed(). Both coroutines take their number from
 * m_generation, so opening either one makes a pending answer of the other stale. The sample reload
 * stands apart, with its own flag and timer.
 */
#include "shell/gallery/feedbackgallerystate.h"

#include "shell/feedback/filteradaptive.h"
#include "shell/feedback/widgethelper.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/themecontroller.h"

#include <QTimer>

namespace halvo {

FeedbackGalleryState::FeedbackGalleryState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    // Samples carry colours resolved when they are built, so a theme change has to make QML read
    // them again.
    connect(ThemeController::instance(), &ThemeController::changed, this,
        &FeedbackGalleryState::toastSamplesChanged);
}

QStringList FeedbackGalleryState::toastTypes()
{
    return {QStringLiteral("success"), QStringLiteral("warning"), QStringLiteral("error"),
        QStringLiteral("info"), QStringLiteral("other")};
}

QString FeedbackGalleryState::sampleMessage(const QString &type)
{
    if (type == QLatin1String("success"))
        return QStringLiteral("Order updated successfully");
    if (type == QLatin1String("warning"))
        return QStringLiteral("The slot is almost full");
    if (type == QLatin1String("error"))
        return QStringLiteral("Error: the server did not answer");
    if (type == QLatin1String("info"))
        return QStringLiteral("This feature is coming soon");
    // Serves "other" and unknown types alike, with the type put into the text.
    return QStringLiteral("A toast of type \"%1\"").arg(type);
}

QVariantList FeedbackGalleryState::toastSamples() const
{
    const ThemeData &theme = ThemeController::instance()->current();
    QVariantList samples;
    for (const QString &type : toastTypes())
        samples.append(QVariant::fromValue(Toast::ofType(sampleMessage(type), type, theme)));
    // The two floating samples must stay last, success before error, because showFloatingToast()
    // finds them by counting from the end.
    const SemanticColors &colors = ThemeController::instance()->colors();
    samples.append(QVariant::fromValue(Toast::floatingToast(QStringLiteral("File downloaded successfully"),
        colors.success, AppIconData(IconHelper::getLucideIcon(QStringLiteral("check-circle"))))));
    samples.append(QVariant::fromValue(Toast::floatingToast(QStringLiteral("Failed to load file"),
        colors.error, AppIconData(IconHelper::getLucideIcon(QStringLiteral("alert-circle"))))));
    return samples;
}

void FeedbackGalleryState::confirm(const QString &title, const QString &message)
{
    // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
    // while captures would die with the lambda when confirm() returns, before the answer arrives.
    auto run = [](QPointer<FeedbackGalleryState> self, quint64 generation, QString title,
                   QString message) -> QCoro::Task<> {
        auto asking = WidgetHelper::confirmAction(self->view(), std::move(title), std::move(message));
        const std::optional<bool> yes = co_await std::move(asking);
        // While the question was open the object may have been destroyed, or a newer call may have
        // taken over. If confirm() got 1 and openFilter() then got 2, the answer to 1 is dropped
        // without a count or a signal.
        if (!self || generation != self->m_generation)
            co_return;
        self->m_lastAnswer
            = yes ? (*yes ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("none");
        // An empty optional is not equal to true, so a dismissed question does not count.
        if (yes == true)
            ++self->m_confirmedCount;
        emit self->changed();
    };
    run(this, ++m_generation, title, message);
}

void FeedbackGalleryState::showToast(const QString &type)
{
    WidgetHelper::showToast(view(), sampleMessage(type), type);
}

void FeedbackGalleryState::showFloatingToast(bool success)
{
    const QVariantList samples = toastSamples();
    // With five typed samples and two floating ones the size is 7, so success reads index 5 and
    // error index 6.
    WidgetHelper::showToast(view(), samples.at(samples.size() - (success ? 2 : 1)).value<Toast>());
}

void FeedbackGalleryState::showForm(QQmlComponent *form)
{
    WidgetHelper::showBottomSheetOrDialog(PresentedContent(form), view());
}

void FeedbackGalleryState::openFilter(QQmlComponent *panel, double mobileHeightFactor)
{
    auto run = [](QPointer<FeedbackGalleryState> self, quint64 generation, QPointer<QQmlComponent> panel,
                   double factor) -> QCoro::Task<> {
        auto showing = FilterAdaptive::show(self->view(), PresentedContent(panel), factor);
        const std::optional<QVariant> applied = co_await std::move(showing);
        if (!self || generation != self->m_generation)
            co_return;
        // A value QVariant cannot turn into text, such as a map, leaves an empty string, not
        // "none".
        self->m_lastFilter = applied ? applied->toString() : QStringLiteral("none");
        emit self->changed();
    };
    run(this, ++m_generation, panel,
        mobileHeightFactor > 0 ? mobileHeightFactor : FilterAdaptive::defaultMobileHeightFactor);
}

void FeedbackGalleryState::reloadSample()
{
    // Calls during a running reload neither count nor start a second timer.
    if (m_sampleRefreshing)
        return;
    m_sampleRefreshing = true;
    ++m_sampleReloads;
    emit changed();
    // With this as context the timer is dropped if the object goes first, so the captured pointer
    // stays valid.
    QTimer::singleShot(sampleReloadMs, this, [this] {
        m_sampleRefreshing = false;
        emit changed();
    });
}

} // namespace halvo
