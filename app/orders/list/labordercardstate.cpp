/*
 * Turns one lab order row into the texts, colours and chips of a card, and carries out the taps on
 * it. The getters compute from the stored row and the current theme at each call and cache
 * nothing, so the changed signal is what makes a view read them again. Without a row they give
 * empty values, and the taps do nothing. A tapped event either opens the order's page or runs in
 * place, and an order that comes back goes to a callback or else to the list.
 */
#include "orders/list/labordercardstate.h"

#include "backend/api/laborderapi.h"
#include "backend/api/ordereventendpoint.h"
#include "backend/helpers/datahelper.h"
#include "backend/helpers/datehelper.h"
#include "backend/providercontainer.h"
#include "orders/list/labordersscreenstate.h"
#include "orders/orderlooks.h"
#include "orders/orderoriginhelper.h"
#include "shell/common/orderremarksstate.h"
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

// Takes the colour by value, so the theme's own colour keeps its alpha.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

LabOrderCardState::LabOrderCardState(QObject *parent)
    : OrderEventCardState(parent)
{
    // The colours are read from the theme at each call, so a theme change has to be announced as a
    // change of the card.
    connect(ThemeController::instance(), &ThemeController::changed, this, &LabOrderCardState::changed);
    // Each event chip carries its running flag, so the chips must be read again whenever a run
    // starts or ends.
    connect(this, &OrderEventCardState::runningChanged, this, &LabOrderCardState::changed);
}

void LabOrderCardState::setRow(const LabOrderRow &row)
{
    // Stored and announced without a comparison, so setting an equal row still makes the view read
    // everything again.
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

QString LabOrderCardState::idText() const
{
    return m_row.item ? u'#' + (*m_row.item)->id : QString();
}

bool LabOrderCardState::slaBreached() const
{
    return m_row.item && (*m_row.item)->slaBreached == true;
}

QString LabOrderCardState::statusLabel() const
{
    return m_row.item ? (*m_row.item)->statusLabel : QString();
}

QString LabOrderCardState::accessibleName() const
{
    if (!m_row.item)
        return {};
    QStringList parts{idText(), (*m_row.item)->patientName, statusLabel()};
    // Empty parts are dropped before joining, so a missing patient name leaves "#17, Ready" and
    // not "#17, , Ready".
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

QColor LabOrderCardState::stageColor() const
{
    if (!m_row.item)
        return {};
    const QString &stage = (*m_row.item)->stage;
    // The configured colour comes first; the fixed table in DataHelper serves only while there is
    // no resolver.
    if (const UIConfigResolver *resolver = currentUIConfigResolver())
        return resolver->getStageColor(stage, ThemeController::instance()->current());
    return QColor(DataHelper::getLabOrderStatusColor(stage));
}

// Takes the row, resolver and theme as arguments and reads no member. The order is fixed:
// department, service, payment, then channel, checkout source and partner type where the row has
// them. A null resolver is allowed and gives fallback colours and icons.
QList<OrderCardChip> LabOrderCardState::infoChipsOf(const LabOrderListItem &row,
    const UIConfigResolver *resolver, const ThemeData &theme, const SemanticColors &colors)
{
    QList<OrderCardChip> chips;
    const QString department = row->department->value;
    // Only the first word of the label fits the chip: "Clinical Pathology" shows "Clinical".
    // value(0) gives an empty string if there is no such element.
    const QString departmentWord = row->department->label.split(u' ').value(0);
    if (resolver)
        chips.append({departmentWord, department, resolver->getDepartmentColor(department, theme),
            resolver->getDepartmentIcon(department)});
    else
        chips.append({departmentWord, department, colors.info, lucideIcon("building-2")});

    const QString service = row->serviceType->value;
    // Every code other than HOME_COLLECTION reads "Lab", while the chip's value keeps the real
    // code.
    const bool home = service == u"HOME_COLLECTION";
    const QString serviceText = home ? QStringLiteral("Home") : QStringLiteral("Lab");
    if (resolver)
        chips.append({serviceText, service, resolver->getServiceTypeColor(service, theme),
            AppIconData(resolver->getServiceTypeIcon(service))});
    else
        chips.append({serviceText, service, home ? colors.success : colors.info,
            lucideIcon(home ? "home" : "building")});

    const double balance = row->balance;
    // NaN fails every comparison, so without its own test an unknown balance would be shown as
    // "Paid". Zero and negative balances do count as paid. The amount is rounded to whole rupees:
    // 1249.6 shows as ₹1250.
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

QString LabOrderCardState::formatTime(const QDateTime &time)
{
    return _formatTime(time);
}

// Days are whole spans of 86400 seconds, not calendar dates. 90000 seconds give 1 and read
// "Yesterday", 300000 give 3 and read "3 days ago", and from 7 days on the full date and time are
// shown. Text that can't be parsed comes back unchanged.
QString LabOrderCardState::_formatOrderTime(const QString &createdAt, const QDateTime &now)
{
    QDateTime created = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    if (!created.isValid())
        return createdAt;
    // The day, month and hour printed below must be the user's local ones, whatever offset the
    // text carried.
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
    // The division truncates towards zero, so a time up to a day ahead also lands here: 3600
    // seconds ahead gives 0 and reads "Today".
    if (days <= 0)
        return QStringLiteral("Today, ") + _formatTime(created);
    if (days == 1)
        return QStringLiteral("Yesterday, ") + _formatTime(created);
    if (days < 7)
        return QString::number(days) + QStringLiteral(" days ago");
    return date + _formatTime(created);
}

QString LabOrderCardState::formatOrderTime(const QString &createdAt, const QDateTime &now)
{
    return _formatOrderTime(createdAt, now);
}

QString LabOrderCardState::orderedText() const
{
    if (!m_row.item)
        return {};
    // m_clock, when set, replaces the system time, which makes the relative texts repeatable.
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    return QStringLiteral("Ordered: ") + _formatOrderTime((*m_row.item)->createdAt, now);
}

QString LabOrderCardState::appointmentText() const
{
    // Both the date and the slot are needed; with just one of them the line stays empty.
    if (!m_row.item || !(*m_row.item)->appointmentDate || !(*m_row.item)->appointmentSlot)
        return {};
    return QStringLiteral("Appointment: ") + DateHelper::toReadableDate(*(*m_row.item)->appointmentDate)
        + QStringLiteral(" at ") + *(*m_row.item)->appointmentSlot;
}

QString LabOrderCardState::testsCountText() const
{
    const qsizetype n = m_row.item ? (*m_row.item)->items.size() : 0;
    // The plural starts above one, so an order without items reads "0 Test".
    return QString::number(n) + (n > 1 ? QStringLiteral(" Tests") : QStringLiteral(" Test"));
}

QStringList LabOrderCardState::testNames() const
{
    if (!m_row.item)
        return {};
    const List<QString> &items = (*m_row.item)->items;
    // The limit of two must match moreTestsText, which counts the rest: five items give two names
    // and "+3 more". The minimum keeps the end iterator within a shorter list.
    return QStringList(items.begin(), items.begin() + std::min<qsizetype>(2, items.size()));
}

QString LabOrderCardState::moreTestsText() const
{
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
        // Just these two action types give a filled chip; other types stay unfilled. The chip's
        // value is the event code, which dispatchEvent looks up again on a tap.
        const bool filled = event->actionType == u"PRIMARY_BUTTON" || event->actionType == u"DANGER_BUTTON";
        chips.append({event->label, event->event, ColorHelper::parseColor(event->color, theme),
            AppIconData(IconHelper::getLucideIcon(event->icon)), filled, isRunning(event->event)});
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
    // The tint is see-through and doubled on a dark theme, 0.10 against 0.05.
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
    if (m_row.item)
        Router::instance()->push(LabOrdersScreenState::orderLocation((*m_row.item)->labId, (*m_row.item)->id)
            + QStringLiteral("?tab=sla"));
}

// The code is looked up in the current row, so a tap on an event the order no longer allows does
// nothing. A second tap while the same event runs is ignored too.
void LabOrderCardState::dispatchEvent(const QString &code)
{
    if (!m_row.item || !(*m_row.item)->allowedEvents || isRunning(code))
        return;
    for (const LabOrderEvent &event : *(*m_row.item)->allowedEvents)
        if (event->event == code) {
            _dispatchEvent(*m_row.item, event);
            return;
        }
}

// Row and event are taken by value, so the coroutine holds its own copies and a setRow during the
// wait can't pull them away.
QCoro::Task<> LabOrderCardState::_dispatchEvent(LabOrderListItem row, LabOrderEvent event)
{
    static const QStringList pageKinds = {QStringLiteral("BOTTOM_SHEET"),
        QStringLiteral("NAVIGATE_TO_DETAIL"), QStringLiteral("PAYMENT_SHEET")};
    // Forms, sheets and the payment flow run on the order page.
    if (pageKinds.contains(event->actionType)) {
        Router::instance()->push(LabOrdersScreenState::orderLocation(row->labId, row->id));
        co_return;
    }
    auto running = runEvent(row->labId, row->id, event, OrderRemarksState::defaultHint());
    co_await std::move(running);
}

void LabOrderCardState::eventSucceeded(std::optional<LabOrderItem> order)
{
    // Success without a returned order leaves the row as it is.
    if (!order)
        return;
    // The callback takes precedence: when it is set, the list is not told, so the callback has to
    // update the row itself.
    if (m_onUpdated)
        m_onUpdated(*order);
    else if (m_list)
        m_list->takeUpdatedOrder(*order);
}

} // namespace halvo
