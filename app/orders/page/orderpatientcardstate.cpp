/*
 * Builds the patient's rows and the contact chips from the order, and opens the system's phone or
 * messages app on a tap. Rows and chips are computed on each read; chips also depend on the theme
 * and the busy flags, so they have a signal of their own. A tap is matched by chip code, and both
 * handlers go through the one coroutine open(), which raises the busy flag, waits for the launch
 * and lowers the flag again.
 */
#include "orders/page/orderpatientcardstate.h"

#include "orders/events/orderactionchip.h"
#include "orders/events/orderlinks.h"
#include "shell/feedback/widgethelper.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

namespace {

// Codes of the actions looked up in the order; a chip exists only while its action is found there.
const QString kCall = QStringLiteral("CALL_CUSTOMER");
const QString kMessage = QStringLiteral("MESSAGE_CUSTOMER");

OrderCardRow row(const char *key, const QString &label, const QString &value, const char *icon)
{
    OrderCardRow r;
    r.key = QString::fromLatin1(key);
    r.label = label;
    r.value = value;
    r.icon = AppIconData(IconHelper::getLucideIcon(QString::fromLatin1(icon)));
    return r;
}

OrderActionChip chip(const char *code, const QString &label, const char *icon, const QColor &color, bool busy)
{
    OrderActionChip c;
    c.code = QString::fromLatin1(code);
    c.label = label;
    c.icon = AppIconData(IconHelper::getLucideIcon(QString::fromLatin1(icon)));
    c.color = color;
    c.running = busy;
    return c;
}

} // namespace

OrderPatientCardState::OrderPatientCardState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    // Only the chips hold theme colours, so the rows need no signal here.
    connect(
        ThemeController::instance(), &ThemeController::changed, this, &OrderPatientCardState::chipsChanged);
}

void OrderPatientCardState::setOrder(const OrderRecord &order)
{
    if (order == m_order)
        return;
    m_order = order;
    emit orderChanged();
    // The rows follow orderChanged, but which chips appear depends on the order as well, so both
    // signals are due.
    emit chipsChanged();
}

QString OrderPatientCardState::details(const LabOrderItem &order)
{
    const ConsumerProfile &patient = order->patient;
    const QString gender = patient->gender.value_or(QString());
    if (patient->gender && patient->age)
        return gender + QStringLiteral(" \u2022 ") + QString::number(*patient->age) + QStringLiteral(" yrs");
    if (patient->age)
        return QString::number(*patient->age) + QStringLiteral(" yrs");
    // Reached without an age: the gender alone, or an empty string when that is unset too.
    return gender;
}

QList<OrderCardRow> OrderPatientCardState::rows() const
{
    QList<OrderCardRow> list;
    if (m_order.isEmpty())
        return list;
    const LabOrderItem &order = *m_order.item();
    const ConsumerProfile &patient = order->patient;
    // The name row is added even for an empty name, while the rows after it each have a condition.
    list << row("name", QStringLiteral("Name"), patient->name, "user");
    if (!patient->phone.isEmpty())
        list << row("phone", QStringLiteral("Phone"), patient->phone, "phone");
    // The e-mail can be unset or set to an empty string, and both leave the row out.
    if (patient->email && !patient->email->isEmpty())
        list << row("email", QStringLiteral("Email"), *patient->email, "mail");
    // One of the two is enough for a row; details() leaves out the missing part and its separator.
    if (patient->gender || patient->age)
        list << row("details", QStringLiteral("Details"), details(order), "info");
    return list;
}

QVariantList OrderPatientCardState::rowList() const
{
    QVariantList list;
    for (const OrderCardRow &r : rows())
        list.append(QVariant::fromValue(r));
    return list;
}

QVariantList OrderPatientCardState::chipList() const
{
    const SemanticColors colors = ThemeController::instance()->colors();
    QVariantList list;
    // The busy flag is copied into the chip as the list is built, so a later change shows only
    // after chipsChanged.
    if (_canCall())
        list.append(
            QVariant::fromValue(chip("call", QStringLiteral("Call"), "phone", colors.primary, m_callBusy)));
    if (_canMessage())
        list.append(QVariant::fromValue(
            chip("message", QStringLiteral("Message"), "message-circle", colors.info, m_messageBusy)));
    return list;
}

bool OrderPatientCardState::_canCall() const
{
    // The emptiness test must stay on the left, because the right side dereferences the item.
    return !m_order.isEmpty() && OrderAllowed::action(*m_order.item(), kCall).has_value();
}

bool OrderPatientCardState::canCall() const
{
    return _canCall();
}

bool OrderPatientCardState::_canMessage() const
{
    return !m_order.isEmpty() && OrderAllowed::action(*m_order.item(), kMessage).has_value();
}

bool OrderPatientCardState::canMessage() const
{
    return _canMessage();
}

std::optional<QString> OrderPatientCardState::_resolvePhone() const
{
    if (m_order.isEmpty())
        return std::nullopt;
    const LabOrderItem &order = *m_order.item();
    // The number in the call action goes first, for messages as well as calls. A missing action
    // and an action without a "phone" both fall through to the patient's own number.
    if (const auto call = OrderAllowed::action(order, kCall))
        if (const auto phone = OrderAllowed::payloadText(*call, "phone"))
            return phone;
    if (order->patient->phone.isEmpty())
        return std::nullopt;
    return order->patient->phone;
}

std::optional<QString> OrderPatientCardState::resolvePhone() const
{
    return _resolvePhone();
}

void OrderPatientCardState::tap(const QString &code)
{
    // A tap on a busy chip is dropped, but the flags are separate, so a message can be opened
    // while a call is still launching. An unknown code does nothing. The returned task can be
    // ignored, since a QCoro task starts running when called.
    if (code == QLatin1String("call") && !m_callBusy)
        _handleCall();
    else if (code == QLatin1String("message") && !m_messageBusy)
        _handleMessage();
}

QCoro::Task<> OrderPatientCardState::_handleCall()
{
    auto opening = open(QPointer<OrderPatientCardState>(this), false);
    co_await std::move(opening);
}

QCoro::Task<> OrderPatientCardState::handleCall()
{
    return _handleCall();
}

QCoro::Task<> OrderPatientCardState::_handleMessage()
{
    auto opening = open(QPointer<OrderPatientCardState>(this), true);
    co_await std::move(opening);
}

QCoro::Task<> OrderPatientCardState::handleMessage()
{
    return _handleMessage();
}

// Static, with a guarded pointer instead of `this`, because the card may be destroyed while the
// launch is awaited. Up to the first co_await the code runs straight from the handler, so `self`
// needs no test there.
QCoro::Task<> OrderPatientCardState::open(QPointer<OrderPatientCardState> self, bool message)
{
    const std::optional<QString> number = self->resolvePhone();
    if (!number) {
        self->showMessage(QStringLiteral("Phone number not available"), MessageKind::Error);
        co_return;
    }
    // Raised before the launch, so that a second tap in the meantime finds the chip busy.
    self->setBusy(message, true);
    const QUrl link = OrderLinks::phone(message ? QStringLiteral("sms") : QStringLiteral("tel"), *number);
    auto launching = OrderLinks::launch(link, QStringLiteral("Cannot launch ") + link.toString());
    const std::optional<QString> failure = co_await std::move(launching);
    // If the card has gone there is no flag to lower and nowhere to show a message.
    if (!self)
        co_return;
    // The failure's text names the number: it is not printed.
    if (failure)
        self->showMessage(message ? QStringLiteral("Could not open messages app")
                                  : QStringLiteral("Could not open phone app"),
            MessageKind::Error);
    // Runs after a failure as well as a success, which makes the chip usable again in both cases.
    self->setBusy(message, false);
}

// `message` selects which of the two flags is written: true for the message chip, false for the
// call chip.
void OrderPatientCardState::setBusy(bool message, bool busy)
{
    (message ? m_messageBusy : m_callBusy) = busy;
    emit chipsChanged();
}

} // namespace halvo
