/*
 * Turns one order row into the texts, colours and chips of a card and runs the events the row
 * allows. The getters compute their result from the row and the current theme when they are
 * called, so changed() is the signal that makes a view read them again. An event goes from
 * dispatchEvent through optional confirmation and remarks dialogs to the order API, and its busy
 * mark is kept per event code for the time of the call. The updated order goes to a callback or
 * the list, not into the card's own row.
 */
#include "orders/labordercardstate.h"

#include "backend/api/laborderapi.h"
#include "backend/api/ordereventendpoint.h"
#include "backend/helpers/datahelper.h"
#include "backend/helpers/datehelper.h"
#include "backend/providercontainer.h"
#include "orders/labordersscreenstate.h"
#include "orders/orderlooks.h"
#include "orders/orderoriginhelper.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/common/variantlist.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include <cmath>
#include <exception>

namespace halvo {

namespace {

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

LabOrderCardState::LabOrderCardState(QObject *parent)
    : QObject(parent)
{
    // Colours are looked up in the theme on reading, so a theme change has to be announced like a
    // new row.
    connect(ThemeController::instance(), &ThemeController::changed, this, &LabOrderCardState::changed);
}

void LabOrderCardState::setRow(const LabOrderRow &row)
{
    // There is no test for an equal row, so setting the same one again still makes the view
    // refresh.
    m_row = row;
    emit changed();
}

void LabOrderCardState::setList(LabOrdersScreenState *list)
{
    if (list == m_list)
        return;
    m_list = list;
    emit listChanged();
}

void LabOrderCardState::setView(QObject *view)
{
    if (view == m_view)
        return;
    m_view = view;
    emit viewChanged();
}

QString LabOrderCardState::idText() const
{
    return m_row.item ? u'#' + (*m_row.item)->id : QString();
}

bool LabOrderCardState::slaBreached() const
{
    // A card without a row counts as not breached, so it gets the normal surface and border
    // colours.
    return m_row.item && (*m_row.item)->slaBreached == true;
}

QString LabOrderCardState::statusLabel() const
{
    return m_row.item ? (*m_row.item)->statusLabel : QString();
}

QColor LabOrderCardState::stageColor() const
{
    if (!m_row.item)
        return {};
    const QString &stage = (*m_row.item)->stage;
    // The configured colours win; the fixed colour table serves as long as no resolver is
    // available.
    if (const UIConfigResolver *resolver = currentUIConfigResolver())
        return resolver->getStageColor(stage, ThemeController::instance()->current());
    return QColor(DataHelper::getLabOrderStatusColor(stage));
}

// Uses its arguments and nothing of the card, so chips can be made for a row without a card.
// Department, service and payment give a chip for every row; channel, checkout source and partner
// add theirs if the row has them, so the result holds three to six chips in that order.
QList<OrderCardChip> LabOrderCardState::infoChipsOf(const LabOrderListItem &row,
    const UIConfigResolver *resolver, const ThemeData &theme, const SemanticColors &colors)
{
    QList<OrderCardChip> chips;
    const QString department = row->department->value;
    // The chip shows just the first word, so "Clinical Pathology" becomes "Clinical". value(0)
    // gives an empty text where indexing could fail.
    const QString departmentWord = row->department->label.split(u' ').value(0);
    if (resolver)
        chips.append({departmentWord, department, resolver->getDepartmentColor(department, theme),
            resolver->getDepartmentIcon(department)});
    else
        chips.append({departmentWord, department, colors.info, lucideIcon("building-2")});

    const QString service = row->serviceType->value;
    // Every service type other than HOME_COLLECTION is shown as "Lab"; the chip's second field
    // still carries the real code.
    const bool home = service == u"HOME_COLLECTION";
    const QString serviceText = home ? QStringLiteral("Home") : QStringLiteral("Lab");
    if (resolver)
        chips.append({serviceText, service, resolver->getServiceTypeColor(service, theme),
            AppIconData(resolver->getServiceTypeIcon(service))});
    else
        chips.append({serviceText, service, home ? colors.success : colors.info,
            lucideIcon(home ? "home" : "building")});

    const double balance = row->balance;
    // NaN fails every comparison, so without its own test an unreadable balance would be shown as
    // "Paid". Zero and negative balances do count as paid. The amount is rounded to whole rupees:
    // 1249.6 reads "₹1250".
    if (balance > 0 || std::isnan(balance))
        chips.append({QStringLiteral("₹") + QString::number(balance, 'f', 0), QStringLiteral("balance"),
            colors.warning, lucideIcon("credit-card")});
    else
        chips.append(
            {QStringLiteral("Paid"), QStringLiteral("paid"), colors.success, lucideIcon("check-circle")});

    if (row->channel)
        chips.append({*OrderOriginHelper::channelLabel(row->channel), *row->channel, colors.primary,
            OrderOriginHelper::channelIcon(*row->channel)});
    if (row->checkoutSource)
        chips.append({OrderOriginHelper::pretty(*row->checkoutSource), *row->checkoutSource, colors.info,
            OrderOriginHelper::checkoutIcon(*row->checkoutSource)});
    if (row->partnerType)
        chips.append({OrderOriginHelper::pretty(*row->partnerType), *row->partnerType, colors.accent,
            OrderOriginHelper::partnerIcon(*row->partnerType)});
    return chips;
}

QList<OrderCardChip> LabOrderCardState::infoChips() const
{
    if (!m_row.item)
        return {};
    ThemeController *theme = ThemeController::instance();
    return infoChipsOf(*m_row.item, currentUIConfigResolver(), theme->current(), theme->colors());
}

QVariantList LabOrderCardState::infoChipList() const
{
    return variantList(infoChips());
}

QString LabOrderCardState::_formatTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

// Words the age of an order relative to `now`, which is a parameter so that the result depends on
// no hidden clock. Days are whole spans of 86400 seconds, not calendar dates: 108000 seconds give
// 1 and "Yesterday", 200000 give 2 and "2 days ago".
QString LabOrderCardState::_formatOrderTime(const QString &createdAt, const QDateTime &now)
{
    QDateTime created = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    // Text that is no ISO date is shown as it came, so the card still tells something.
    if (!created.isValid())
        return createdAt;
    // Converted before the date parts are read, since day and hour may differ between UTC and
    // local time.
    created = created.toLocalTime();
    const qint64 seconds = created.secsTo(now);
    const qint64 days = seconds / 86400;
    const QString date = QStringLiteral("%1/%2/%3, ")
                             .arg(created.date().day())
                             .arg(created.date().month())
                             .arg(created.date().year());
    // More than a day ahead (a clock out of step): the date and time as they are.
    if (seconds < -86400)
        return date + _formatTime(created);
    // Integer division cuts toward zero, so an order stamped up to a day ahead lands here too:
    // -3600 seconds give 0 and -86400 give -1.
    if (days <= 0)
        return QStringLiteral("Today, ") + _formatTime(created);
    if (days == 1)
        return QStringLiteral("Yesterday, ") + _formatTime(created);
    // Covers 2 to 6 days; from 604800 seconds (7 days) on, the full date is used.
    if (days < 7)
        return QString::number(days) + QStringLiteral(" days ago");
    return date + _formatTime(created);
}

QString LabOrderCardState::orderedText() const
{
    if (!m_row.item)
        return {};
    // A clock set on the card replaces the system's, which fixes the time the text is measured
    // from.
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    return QStringLiteral("Ordered: ") + _formatOrderTime((*m_row.item)->createdAt, now);
}

QString LabOrderCardState::appointmentText() const
{
    // The sentence needs both parts, so a date without a slot, or a slot without a date, gives an
    // empty text.
    if (!m_row.item || !(*m_row.item)->appointmentDate || !(*m_row.item)->appointmentSlot)
        return {};
    return QStringLiteral("Appointment: ") + DateHelper::toReadableDate(*(*m_row.item)->appointmentDate)
        + QStringLiteral(" at ") + *(*m_row.item)->appointmentSlot;
}

QString LabOrderCardState::testsCountText() const
{
    const qsizetype n = m_row.item ? (*m_row.item)->items.size() : 0;
    return QString::number(n) + (n > 1 ? QStringLiteral(" Tests") : QStringLiteral(" Test"));
}

QStringList LabOrderCardState::testNames() const
{
    if (!m_row.item)
        return {};
    const List<QString> &items = (*m_row.item)->items;
    // The bound keeps the end iterator inside a list of fewer than two items.
    return QStringList(items.begin(), items.begin() + std::min<qsizetype>(2, items.size()));
}

QString LabOrderCardState::moreTestsText() const
{
    // Counts what testNames() leaves out: with 5 items that gives two names and "+3 more", with 2
    // or fewer nothing.
    const qsizetype n = m_row.item ? (*m_row.item)->items.size() : 0;
    return n > 2 ? u'+' + QString::number(n - 2) + QStringLiteral(" more") : QString();
}

QList<OrderCardChip> LabOrderCardState::eventChips() const
{
    QList<OrderCardChip> chips;
    if (!m_row.item || !(*m_row.item)->allowedEvents)
        return chips;
    const ThemeData &theme = ThemeController::instance()->current();
    for (const LabOrderEvent &event : *(*m_row.item)->allowedEvents) {
        const bool filled = event->actionType == u"PRIMARY_BUTTON" || event->actionType == u"DANGER_BUTTON";
        // The event code is the chip's value and also the key of the busy set, so one running
        // event marks its own chip and leaves the others usable.
        chips.append({event->label, event->event, ColorHelper::parseColor(event->color, theme),
            AppIconData(IconHelper::getLucideIcon(event->icon)), filled, isBusy(event->event)});
    }
    return chips;
}

QVariantList LabOrderCardState::eventChipList() const
{
    return variantList(eventChips());
}

QColor LabOrderCardState::cardColor() const
{
    const SemanticColors &colors = ThemeController::instance()->colors();
    if (!slaBreached())
        return colors.surface;
    // The alpha is higher on the dark theme here and in borderColor(), so change the two together
    // to keep fill and border matched.
    return withAlpha(colors.error, ThemeController::instance()->dark() ? 0.10 : 0.05);
}

QColor LabOrderCardState::borderColor() const
{
    const SemanticColors &colors = ThemeController::instance()->colors();
    if (!slaBreached())
        return withAlpha(colors.border, 0.6);
    return withAlpha(colors.error, ThemeController::instance()->dark() ? 0.5 : 0.4);
}

void LabOrderCardState::open()
{
    if (m_row.item)
        Router::instance()->push(
            LabOrdersScreenState::orderLocation((*m_row.item)->labId, (*m_row.item)->id));
}

void LabOrderCardState::openSla()
{
    // The tab is added as the start of a query, so this relies on orderLocation() giving a
    // location without one.
    if (m_row.item)
        Router::instance()->push(LabOrdersScreenState::orderLocation((*m_row.item)->labId, (*m_row.item)->id)
            + QStringLiteral("?tab=sla"));
}

// Looks the code up among the row's allowed events and starts the first match; a code that is not
// allowed, or whose call is still running, does nothing.
void LabOrderCardState::dispatchEvent(const QString &code)
{
    if (!m_row.item || !(*m_row.item)->allowedEvents || isBusy(code))
        return;
    for (const LabOrderEvent &event : *(*m_row.item)->allowedEvents)
        if (event->event == code) {
            // The coroutine takes copies of row and event, so a setRow() during a dialog cannot
            // redirect it to another order. The task is not awaited: a QCoro task starts at once
            // and goes on by itself when dropped.
            _dispatchEvent(QPointer<LabOrderCardState>(this), *m_row.item, event);
            return;
        }
}

// Works through `self` because the card may be destroyed at each wait; after every co_await the
// pointer is tested before it is used again. The order of steps matters: the dialogs come first,
// and the busy mark is set when the call is really about to go out.
QCoro::Task<> LabOrderCardState::_dispatchEvent(
    QPointer<LabOrderCardState> self, LabOrderListItem row, LabOrderEvent event)
{
    const QString code = event->event;
    static const QStringList pageKinds = {QStringLiteral("BOTTOM_SHEET"),
        QStringLiteral("NAVIGATE_TO_DETAIL"), QStringLiteral("PAYMENT_SHEET")};
    // Forms, sheets and the payment flow run on the order page.
    if (pageKinds.contains(event->actionType)) {
        Router::instance()->push(LabOrdersScreenState::orderLocation(row->labId, row->id));
        co_return;
    }
    if (event->requiresConfirmation) {
        auto asking
            = WidgetHelper::confirmAction(self->m_view, event->confirmationTitle.value_or(event->label),
                event->confirmationMessage.value_or(QStringLiteral("Are you sure you want to proceed?")));
        const std::optional<bool> yes = co_await std::move(asking);
        // A dialog that closes without an answer gives an empty optional, which differs from true
        // and so stops the event just as a "no" does.
        if (!self || yes != true)
            co_return;
    }
    std::optional<QString> remarks;
    // Some codes need remarks even if the event's own flag does not say so. Without either reason
    // `remarks` stays empty and is passed on that way.
    if (event->requiresRemarks || OrderEventEndpoint::alwaysRequiresRemarks(code)) {
        auto asking = _promptRemarks(self->m_view, event);
        remarks = co_await std::move(asking);
        // Cancelled and blank remarks both arrive as an empty optional, and the event is dropped
        // without a message.
        if (!self || !remarks)
            co_return;
    }
    // A second tap may have started the same event while a dialog was open.
    if (self->isBusy(code))
        co_return;
    // There is no wait between the busy test and this line, so two runs of one code cannot both
    // get past it on the same thread.
    self->setBusy(code, true);
    std::optional<ApiResponse<LabOrderItem>> answer;
    std::optional<QString> failure;
    // A thrown failure is kept as text and shown after the block, because the card must first be
    // tested for being alive. `api` lives in the coroutine's frame and so outlasts the awaited
    // call.
    try {
        LabOrderApi api;
        // Simple codes have an endpoint of their own, found by pathFor(); the others go through
        // the generic transition, which takes the code itself.
        if (OrderEventEndpoint::isSimple(code)) {
            auto call
                = api.callTypedEndpoint(row->labId, row->id, OrderEventEndpoint::pathFor(code), remarks);
            answer = co_await std::move(call);
        } else {
            auto call = api.performTransition(code, row->labId, row->id, remarks);
            answer = co_await std::move(call);
        }
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (answer) {
        // The answer's message is shown for a refusal as well as for a success; just the toast's
        // type differs.
        self->showToast(
            answer->message, answer->success ? QStringLiteral("success") : QStringLiteral("error"));
        if (answer->success && answer->data) {
            // The callback takes precedence, and the list is told if no callback is set, so one
            // update is not delivered twice.
            if (self->m_onUpdated)
                self->m_onUpdated(*answer->data);
            else if (self->m_list)
                self->m_list->_onOrderUpdated(*answer->data);
        }
    } else {
        self->showToast(QStringLiteral("Error: ") + failure.value_or(QString()), QStringLiteral("error"));
    }
    // The update handlers above may have destroyed the card. If it is alive, the mark is removed
    // after success, refusal and exception alike, or the event would stay blocked.
    if (self)
        self->setBusy(code, false);
}

QCoro::Task<std::optional<QString>> LabOrderCardState::_promptRemarks(
    QPointer<QObject> view, LabOrderEvent event)
{
    // Hands back the dialog's own task, with the event's label as title and a default hint where
    // the event brings no texts.
    return OrderRemarksState::ask(view, event->confirmationTitle.value_or(event->label),
        event->remarksPrompt.value_or(OrderRemarksState::defaultHint()));
}

// Shows the remarks dialog and waits for its text. The result is either a trimmed text with
// content or an empty optional, so callers need no blank test of their own.
QCoro::Task<std::optional<QString>> OrderRemarksState::ask(
    QPointer<QObject> view, QString title, QString hint)
{
    PresentationRequest *request = PresentationRequest::ownView(QStringLiteral("OrderRemarksDialog"),
        {{QStringLiteral("title"), title}, {QStringLiteral("hint"), hint},
            {QStringLiteral("cancelText"), WidgetHelper::cancelText()},
            {QStringLiteral("confirmText"), WidgetHelper::confirmText()}});
    // The answer's handle is taken before the dialog is shown, and the request itself is not
    // touched after that.
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, view);
    auto waiting = answer.wait();
    const std::optional<QVariant> value = co_await waiting;
    // Dismissal, a value that is no string and blank text all count as no remarks; "  late sample
    // " comes back as "late sample".
    if (!value || value->typeId() != QMetaType::QString || value->toString().trimmed().isEmpty())
        co_return std::nullopt;
    co_return value->toString().trimmed();
}

void LabOrderCardState::showToast(const QString &text, const QString &type)
{
    if (m_view)
        WidgetHelper::showToast(m_view, text, type);
    // Sent even if the view is gone, so listeners learn of a toast that could not be drawn.
    emit toastShown(text, type);
}

void LabOrderCardState::setBusy(const QString &code, bool busy)
{
    if (busy)
        m_busy.insert(code);
    else
        m_busy.remove(code);
    // The chips copy the busy flag when they are built, so they have to be read again after each
    // change.
    emit changed();
}

void OrderRemarksState::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit changed();
}

} // namespace halvo
