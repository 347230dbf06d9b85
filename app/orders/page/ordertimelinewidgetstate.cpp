/*
 * Turns an order's timeline entries into rows ready to draw, with marker, colours, icon, time text
 * and connector. setOrder copies the entries out of the record, and later reads rebuild their rows
 * from that copy, the clock, the chosen colour and the current theme. One row builder serves both
 * the compact card, through current(), and the full list, through steps(). The setters and a theme
 * change all emit stepsChanged, so bindings read again.
 */
#include "orders/page/ordertimelinewidgetstate.h"

#include "domain/laborder.h"

#include "shell/feedback/filteradaptive.h"
#include "shell/icons/iconfamily.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"
#include <nlohmann/json.hpp>

namespace halvo {

namespace {

// Statuses are compared exactly, case included. Any other value gets the "other" marker and,
// unless the step names a colour, the hint colour.
const QLatin1String kActive("ACTIVE");
const QLatin1String kCompleted("COMPLETED");
const QLatin1String kPending("PENDING");

// The full timeline's steps are drawn on a phone in a sheet 85 % of the window high.
constexpr double kMobileHeightFactor = 0.85;

// A text value is returned without quotes; any other JSON value is returned as its JSON text, so
// the number 5 gives "5". A missing or null date gives an empty string.
QString metadataDate(const OrderTimelineEntry &step)
{
    if (!step->metadata || !step->metadata->contains("date"))
        return {};
    const auto &date = step->metadata->value("date");
    if (date.is_null())
        return {};
    return QString::fromStdString(date.is_string() ? date.get<std::string>() : date.dump());
}

} // namespace

OrderTimelineWidgetState::OrderTimelineWidgetState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    // Colours are worked out at read time, so bindings would keep the old theme's colours without
    // this signal.
    connect(ThemeController::instance(), &ThemeController::changed, this,
        &OrderTimelineWidgetState::stepsChanged);
}

void OrderTimelineWidgetState::setOrder(const OrderRecord &order)
{
    if (order == m_order)
        return;
    m_order = order;
    // The new list stays empty when the record is empty or has no timeline, which also clears the
    // steps of the order before it.
    QList<OrderTimelineEntry> entries;
    if (!order.isEmpty() && (*order.item())->timeline)
        for (const OrderTimelineEntry &entry : *(*order.item())->timeline)
            entries.append(entry);
    m_entries = std::move(entries);
    emit stepsChanged();
}

QColor OrderTimelineWidgetState::activeColor() const
{
    // Until a colour is set, the accent is looked up on each call and so follows the theme. A set
    // colour no longer does.
    if (m_activeColor)
        return *m_activeColor;
    return ColorHelper::getColor(ColorTheme::BRAND_ACCENT, ThemeController::instance()->current());
}

void OrderTimelineWidgetState::setActiveColor(const QColor &color)
{
    // An unset colour equals nothing, so the first call stores and signals even when it passes the
    // current accent.
    if (m_activeColor == color)
        return;
    m_activeColor = color;
    emit stepsChanged();
}

void OrderTimelineWidgetState::setClock(OrderClock clock)
{
    m_clock = std::move(clock);
    emit stepsChanged();
}

// COMPLETED, ACTIVE, ACTIVE gives 1, the first active step. COMPLETED, COMPLETED, PENDING gives 1,
// the last completed one. With only PENDING steps the result is 0.
int OrderTimelineWidgetState::_currentStep(const QList<OrderTimelineEntry> &steps)
{
    for (int i = 0; i < steps.size(); ++i)
        if (steps[i]->status == kActive)
            return i;
    for (int i = int(steps.size()) - 1; i >= 0; --i)
        if (steps[i]->status == kCompleted)
            return i;
    return steps.isEmpty() ? -1 : 0;
}

// A pending step that already has a timestamp does not count as upcoming.
bool OrderTimelineWidgetState::_isUpcoming(const OrderTimelineEntry &step)
{
    return step->status == kPending && !step->timestamp;
}

QColor OrderTimelineWidgetState::_getStepColor(
    const OrderTimelineEntry &step, const QColor &active, const ThemeData &theme)
{
    // The step's own colour wins over its status, even for active and completed steps; an empty
    // string counts as no colour.
    if (step->color && !step->color->isEmpty())
        return ColorHelper::parseColor(*step->color, theme);
    if (step->status == kCompleted)
        return ColorHelper::getSafeSemanticColors(theme).success;
    if (step->status == kActive)
        return active;
    return ColorHelper::getColor(ColorTheme::TEXT_HINT, theme);
}

QColor OrderTimelineWidgetState::stepColor(
    const OrderTimelineEntry &step, const QColor &active, const ThemeData &theme)
{
    return _getStepColor(step, active, theme);
}

// Without a name there is no icon at all, whereas a family that cannot be resolved falls back to
// Lucide.
std::optional<CustomIcon> OrderTimelineWidgetState::_createCustomIcon(
    const std::optional<QString> &name, const std::optional<QString> &family)
{
    if (!name || name->isEmpty())
        return std::nullopt;
    CustomIconFields fields;
    fields.name = name;
    fields.iconFamily = iconFamilyNamed(family).value_or(QStringLiteral("Lucide"));
    return CustomIcon(fields);
}

std::optional<CustomIcon> OrderTimelineWidgetState::createCustomIcon(
    const std::optional<QString> &name, const std::optional<QString> &family)
{
    return _createCustomIcon(name, family);
}

QString OrderTimelineWidgetState::_getTimestampDisplay(const OrderTimelineEntry &step, int index,
    const QList<OrderTimelineEntry> &steps, const OrderClock &clock)
{
    if (step->timestamp)
        return _formatTime(*step->timestamp, clock);
    if (step->status != kCompleted)
        return QStringLiteral("Upcoming");
    // A completed step without a time borrows the nearest earlier one: at index 2 the search tries
    // 1, then 0. The min keeps the start inside the list when the index lies beyond its end.
    for (int i = std::min(index, int(steps.size())) - 1; i >= 0; --i)
        if (steps[i]->timestamp)
            return _formatTime(*steps[i]->timestamp, clock);
    return QStringLiteral("Completed");
}

QString OrderTimelineWidgetState::timestampDisplay(const OrderTimelineEntry &step, int index,
    const QList<OrderTimelineEntry> &steps, const OrderClock &clock)
{
    return _getTimestampDisplay(step, index, steps, clock);
}

// Both moments become calendar dates through the same clock before they are compared. With today
// at 1 May, 23:50 on 30 April reads "Yesterday" even if only minutes have passed; a later day
// takes the dated form.
QString OrderTimelineWidgetState::_formatTime(const DateTime &time, const OrderClock &clock)
{
    const QDate day = clock.local(time).date();
    const QDate today = clock.local(clock.current()).date();
    if (day == today)
        return QStringLiteral("Today ") + clock.format(time, QStringLiteral("h:mm a"));
    if (day == today.addDays(-1))
        return QStringLiteral("Yesterday ") + clock.format(time, QStringLiteral("h:mm a"));
    return clock.format(time, QStringLiteral("dd MMM, h:mm a"));
}

QString OrderTimelineWidgetState::formatTime(const DateTime &time, const OrderClock &clock)
{
    return _formatTime(time, clock);
}

OrderTimelineRow OrderTimelineWidgetState::row(int index, bool collapsed, const ThemeData &theme) const
{
    // The index is not checked here, so callers must pass one inside m_entries.
    const OrderTimelineEntry &step = m_entries[index];
    OrderTimelineRow r;
    r.title = step->title;
    r.subtitle = step->subtitle.value_or(QString());
    r.status = step->status;
    r.color = _getStepColor(step, activeColor(), theme);
    r.emphasised = step->status == kActive || step->status == kCompleted;
    r.marker = step->status == kActive ? QStringLiteral("active")
        : step->status == kCompleted   ? QStringLiteral("completed")
                                       : QStringLiteral("other");
    // Only the "other" marker takes the step's icon; active and completed steps leave hasIcon
    // false even when they name one.
    if (r.marker == QLatin1String("other")) {
        if (const std::optional<CustomIcon> icon = _createCustomIcon(step->icon, step->iconFamily)) {
            r.hasIcon = true;
            r.icon = IconHelper::getAppIconData(*icon);
        }
    }
    r.upcoming = _isUpcoming(step);
    r.date = metadataDate(step);
    r.last = index == m_entries.size() - 1;
    // A collapsed row keeps the defaults: empty time, not muted, no connector.
    if (!collapsed) {
        r.time = _getTimestampDisplay(step, index, m_entries, m_clock);
        // An active step without a timestamp is muted too, since its text is "Upcoming". A
        // completed step with a borrowed time is not.
        r.timeMuted = r.upcoming || (!step->timestamp && step->status != kCompleted);
        r.connector = !r.last;
    }
    // Below a completed step the connector ends in the full colour; otherwise the alpha of 77 out
    // of 255 fades it to about 30 %.
    r.connectorEnd
        = step->status == kCompleted ? r.color : QColor(r.color.red(), r.color.green(), r.color.blue(), 77);
    return r;
}

OrderTimelineRow OrderTimelineWidgetState::current() const
{
    const int index = _currentStep(m_entries);
    if (index < 0)
        return {};
    OrderTimelineRow r = row(index, true, ThemeController::instance()->current());
    // The card shows this step alone, so it counts as last wherever it stands in the timeline.
    r.last = true;
    return r;
}

QList<OrderTimelineRow> OrderTimelineWidgetState::steps() const
{
    QList<OrderTimelineRow> rows;
    const ThemeData &theme = ThemeController::instance()->current();
    for (int i = 0; i < m_entries.size(); ++i)
        rows.append(row(i, false, theme));
    return rows;
}

QVariantList OrderTimelineWidgetState::stepList() const
{
    QVariantList list;
    for (const OrderTimelineRow &r : steps())
        list.append(QVariant::fromValue(r));
    return list;
}

void OrderTimelineWidgetState::showFullTimeline()
{
    // The returned task is dropped, so the caller does not wait for the panel and gets no result.
    _showFullTimelineModal();
}

QCoro::Task<> OrderTimelineWidgetState::_showFullTimelineModal()
{
    if (m_entries.isEmpty() || !view())
        co_return;
    // The panel gets its own copy of the steps as they are now.
    auto showing = FilterAdaptive::show(view(),
        PresentedContent::ofView(QStringLiteral("OrderFullTimeline"),
            {{QStringLiteral("order"), QVariant::fromValue(m_order)},
                {QStringLiteral("activeColor"), activeColor()}}),
        kMobileHeightFactor);
    // No member is used after this wait. Code added below it must first make sure that the object
    // still exists.
    co_await std::move(showing);
}

} // namespace halvo
