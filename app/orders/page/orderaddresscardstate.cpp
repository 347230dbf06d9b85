/*
 * Shows the order's address with one "navigate" chip and opens directions to the customer location
 * when it is tapped. tap() checks the code and the busy flag, _handleNavigate() the address, and
 * _launchNavigation() sets busy, launches the link and reports a failure. The chip is built anew
 * on each read, so a new order, a theme change and a busy change emit chipsChanged.
 */
#include "orders/page/orderaddresscardstate.h"

#include "orders/events/orderactionchip.h"
#include "orders/events/orderlinks.h"
#include "shell/feedback/widgethelper.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

OrderAddressCardState::OrderAddressCardState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    connect(
        ThemeController::instance(), &ThemeController::changed, this, &OrderAddressCardState::chipsChanged);
}

void OrderAddressCardState::setOrder(const OrderRecord &order)
{
    if (order == m_order)
        return;
    m_order = order;
    emit orderChanged();
    // The chip comes and goes with the address, but its property has its own notify signal.
    emit chipsChanged();
}

QString OrderAddressCardState::address() const
{
    return shown() ? (*(*m_order.item())->address)->formattedAddress : QString();
}

QVariantList OrderAddressCardState::chipList() const
{
    if (!shown())
        return {};
    OrderActionChip chip;
    chip.code = QStringLiteral("navigate");
    chip.label = QStringLiteral("Navigate");
    chip.icon = AppIconData(IconHelper::getLucideIcon(QStringLiteral("navigation")));
    chip.color = ThemeController::instance()->colors().primary;
    chip.running = busy();
    return {QVariant::fromValue(chip)};
}

void OrderAddressCardState::tap(const QString &code)
{
    if (code == QLatin1String("navigate") && !busy())
        _handleNavigate();
}

QCoro::Task<> OrderAddressCardState::_handleNavigate()
{
    if (!shown())
        co_return;
    // Only the address is required up to here; a missing location is passed on and ends in a
    // message.
    auto launching
        = _launchNavigation(QPointer<OrderAddressCardState>(this), (*m_order.item())->customerLocation);
    co_await std::move(launching);
}

QCoro::Task<> OrderAddressCardState::handleNavigate()
{
    return _handleNavigate();
}

QCoro::Task<> OrderAddressCardState::_launchNavigation(
    QPointer<OrderAddressCardState> self, std::optional<Location> location)
{
    self->setBusy(true);
    if (!location) {
        self->showMessage(QStringLiteral("Location not available"), MessageKind::Error);
    } else {
        const QUrl link = OrderLinks::directions((*location)->latitude, (*location)->longitude);
        auto launching
            = OrderLinks::launch(link, QStringLiteral("Could not open maps"), OrderLinks::Mode::External);
        const std::optional<QString> failure = co_await std::move(launching);
        // Without the card there is no flag left to clear and nowhere to show the failure.
        if (!self)
            co_return;
        if (failure)
            self->showMessage(QStringLiteral("Error opening maps: ") + *failure, MessageKind::Error);
    }
    self->setBusy(false);
}

void OrderAddressCardState::setBusy(bool busy)
{
    // The base flag changes first, because the chip copies busy() when the signal makes it be read
    // again.
    ViewState::setBusy(busy);
    emit chipsChanged();
}

} // namespace halvo
