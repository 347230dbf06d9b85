/*
 * Turns an order record into the finished value the page header shows, so the view itself needs no
 * formatting or colour rules. Nothing is cached: the setters and the two connected sources
 * announce headerChanged, and a read of the property then runs header(). That passes the stored
 * order, width and clock, together with the current theme and resolver, to the static build(),
 * which takes all of these as arguments and touches no member.
 */
#include "orders/page/orderheaderwidgetstate.h"

#include "backend/helpers/datahelper.h"
#include "backend/helpers/datehelper.h"
#include "backend/providercontainer.h"
#include "orders/orderlooks.h"
#include "orders/orderoriginhelper.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

namespace {

// A fixed span of 86,400,000 ms, not a calendar day, so the day words below follow elapsed time.
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

OrderHeaderChip chip(const char *key, QString label, QColor color, AppIconData icon, bool dot = false)
{
    return {QString::fromLatin1(key), std::move(label), std::move(color), std::move(icon), dot};
}

bool present(const std::optional<QString> &text)
{
    // Text made only of spaces counts as absent, so a blank reschedule reason gives way to the
    // cancellation reason.
    return text && !text->trimmed().isEmpty();
}

} // namespace

OrderHeaderWidgetState::OrderHeaderWidgetState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    // The chips carry colours already taken from the theme, so a theme change makes the last
    // header stale.
    connect(
        ThemeController::instance(), &ThemeController::changed, this, &OrderHeaderWidgetState::headerChanged);
    // Without a container the state still works: build() has fallbacks for a null resolver.
    if (ProviderContainer *container = ProviderContainer::instance())
        connect(container->read(uiConfigResolverProvider), &StateSignals::changed, this,
            &OrderHeaderWidgetState::headerChanged);
}

void OrderHeaderWidgetState::setOrder(const OrderRecord &order)
{
    // Setting an equal record emits nothing, which spares the bindings a needless rebuild.
    if (order == m_order)
        return;
    m_order = order;
    emit orderChanged();
    emit headerChanged();
}

void OrderHeaderWidgetState::setWide(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    emit wideChanged();
    emit headerChanged();
}

void OrderHeaderWidgetState::setClock(OrderClock clock)
{
    // The clock is not a property, so only the header built from it is announced, and that without
    // comparing old and new.
    m_clock = std::move(clock);
    emit headerChanged();
}

OrderHeaderView OrderHeaderWidgetState::header() const
{
    return build(m_order, m_wide, ThemeController::instance()->current(), currentUIConfigResolver(), m_clock);
}

OrderHeaderView OrderHeaderWidgetState::build(const OrderRecord &order, bool wide, const ThemeData &theme,
    const UIConfigResolver *resolver, const OrderClock &clock)
{
    OrderHeaderView view;
    // The item is dereferenced right below, so an empty record leaves here with the default view:
    // no title, no chips, no breach.
    if (order.isEmpty())
        return view;
    const LabOrderItem &o = *order.item();
    const SemanticColors &colors = ColorHelper::getSafeSemanticColors(theme);
    const AppIconData building = lucideIcon("building-2");

    // For the id "123" this gives "Order #123" when wide and "123" otherwise.
    view.title = wide ? QStringLiteral("Order #") + o->id : o->id;
    const QString department = o->department->value;
    const QString serviceType = o->serviceType->value;
    // These three chips are appended for each non-empty order. A null resolver swaps in a semantic
    // colour and a stock icon, so the header is complete before the configuration arrives.
    view.chips.append(QVariant::fromValue(chip("department", o->department->label,
        resolver ? resolver->getDepartmentColor(department, theme) : colors.info,
        resolver ? resolver->getDepartmentIcon(department) : building)));
    view.chips.append(QVariant::fromValue(chip("serviceType", o->serviceType->label,
        resolver ? resolver->getServiceTypeColor(serviceType, theme) : colors.primary,
        resolver ? AppIconData(resolver->getServiceTypeIcon(serviceType)) : lucideIcon("flask-conical"))));
    // The text comes from the status label but the colour from the stage. The icon stays empty
    // because this chip draws a dot.
    view.chips.append(QVariant::fromValue(chip("status", o->statusLabel,
        resolver ? resolver->getStageColor(o->stage, theme)
                 : QColor(DataHelper::getLabOrderStatusColor(o->stage)),
        AppIconData(), true)));
    // An unset flag counts as not breached.
    view.slaBreached = o->slaBreached.value_or(false);

    // The check has to come first, as the field is dereferenced for its icon. The three origin
    // chips share one label lookup and differ in icon lookup and colour.
    if (o->channel)
        view.originChips.append(
            QVariant::fromValue(chip("channel", *OrderOriginHelper::channelLabel(o->channel), colors.primary,
                OrderOriginHelper::channelIcon(*o->channel))));
    if (o->checkoutSource)
        view.originChips.append(
            QVariant::fromValue(chip("checkoutSource", *OrderOriginHelper::channelLabel(o->checkoutSource),
                colors.info, OrderOriginHelper::checkoutIcon(*o->checkoutSource))));
    if (o->partnerType)
        view.originChips.append(
            QVariant::fromValue(chip("partnerType", *OrderOriginHelper::channelLabel(o->partnerType),
                colors.accent, OrderOriginHelper::partnerIcon(*o->partnerType))));

    view.created = _formatDate(o->createdAt, clock);
    if (o->prescribedDoctor) {
        view.prescribedBy = QStringLiteral("Prescribed by: ") + (*o->prescribedDoctor)->name;
        view.prescriberIcon = o->prescriberType == PrescriberType::DOCTOR
            ? lucideIcon("stethoscope")
            : OrderOriginHelper::channelIcon(QStringLiteral("CONSUMER"));
    }
    // When both reasons are filled in, the reschedule reason wins. The text is shown untrimmed,
    // since present() trims only for its test.
    if (present(o->rescheduleReason)) {
        view.reason = *o->rescheduleReason;
        view.reasonIcon = lucideIcon("calendar-clock");
    } else if (present(o->cancellationReason)) {
        view.reason = *o->cancellationReason;
        view.reasonIcon = lucideIcon("ban");
    }
    return view;
}

QString OrderHeaderWidgetState::_formatDate(const QString &createdAt, const OrderClock &clock)
{
    const std::optional<DateTime> parsed = DateTime::parse(createdAt);
    if (!parsed)
        return createdAt;
    // Thirty hours is 108,000,000 ms, which divided by kDayMs gives 1, hence "Yesterday".
    const qint64 elapsed = clock.current().toMSecsSinceEpoch() - clock.epochMs(*parsed);
    // Whole 24-hour blocks, cut toward zero.
    const qint64 days = elapsed / kDayMs;
    const DateTime local = clock.wallClock(*parsed);
    const QString time = DateHelper::formatWallClock(local, QStringLiteral("HH:mm"));
    // Cutting toward zero means that a time less than a day ahead of the clock also lands here.
    if (days == 0)
        return QStringLiteral("Today, ") + time;
    if (days == 1)
        return QStringLiteral("Yesterday, ") + time;
    if (days >= 2 && days <= 6)
        return QString::number(days) + QStringLiteral(" days ago");
    // Reached from seven days on, and for a time a full day or more in the future, where days is
    // negative.
    return DateHelper::formatWallClock(local, QStringLiteral("d/M/y, HH:mm"));
}

QString OrderHeaderWidgetState::formatDate(const QString &createdAt, const OrderClock &clock)
{
    return _formatDate(createdAt, clock);
}

} // namespace halvo
