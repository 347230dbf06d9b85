#include "orders/ordercards.h"

#include "backend/helpers/datahelper.h"
#include "backend/providercontainer.h"
#include "orders/ordermoney.h"
#include "orders/orderoriginhelper.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

#include <QDateTime>
#include <QLocale>

namespace halvo {

namespace {

const ThemeData &themeOf(bool dark)
{
    return dark ? ThemeController::instance()->darkTheme() : ThemeController::instance()->light();
}

std::optional<UIConfigResolver> resolver()
{
    const auto *holder = ProviderContainer::instance()->read(uiConfigResolverProvider);
    return holder ? holder->state() : std::nullopt;
}

// "SAMPLE_COLLECTED" as "Sample Collected".
QString spelled(const QString &code)
{
    QStringList words;
    for (const QString &part : code.split(u'_', Qt::SkipEmptyParts))
        words << part.left(1).toUpper() + part.mid(1).toLower();
    return words.join(u' ');
}

QString localTime(const QString &text)
{
    const std::optional<DateTime> parsed = DateTime::parse(text);
    if (!parsed)
        return text;
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(parsed->toLocal().toQDateTime(), QStringLiteral("d MMM yyyy, h:mm AP"));
}

OrderTagChip tag(const Option &option, QColor color, IconGlyph glyph)
{
    return {option->label.isEmpty() ? spelled(option->value) : option->label, std::move(color),
        AppIconData(std::move(glyph))};
}

} // namespace

QString OrderCards::testsTitle(const OrderRecord &order)
{
    const qsizetype count = order.isEmpty() ? 0 : (*order.item())->items.size();
    return QStringLiteral("Tests Booked (%1)").arg(count);
}

QList<OrderTestRow> OrderCards::tests(const OrderRecord &order)
{
    QList<OrderTestRow> rows;
    if (order.isEmpty())
        return rows;
    for (const LabOrderLineItem &item : (*order.item())->items)
        rows.append({item->testName, OrderMoney::wholeAmount(item->effectivePrice)});
    return rows;
}

QVariantList OrderCards::testRows(const OrderRecord &order)
{
    QVariantList list;
    for (const OrderTestRow &row : tests(order))
        list.append(QVariant::fromValue(row));
    return list;
}

QList<OrderMoneyRow> OrderCards::moneyRows(const OrderRecord &order)
{
    QList<OrderMoneyRow> rows;
    if (order.isEmpty())
        return rows;
    const LabOrderItem &o = *order.item();
    const auto add = [&rows](const char *label, const std::optional<double> &amount, bool deduction = false) {
        if (amount && *amount != 0)
            rows.append({QString::fromLatin1(label), deduction ? -std::abs(*amount) : *amount, false});
    };
    if (o->subTotal)
        rows.append({QStringLiteral("Subtotal"), *o->subTotal, false});
    add("Item discount", o->itemDiscount, true);
    add("Promo discount", o->promoDiscount, true);
    add("Referral discount", o->referralDiscount, true);
    add("Slot fee", o->slotFee);
    add("Distance fee", o->distanceFee);
    add("Value-based fee", o->valueBasedFee);
    add("Collection fees", o->collectionFees);
    add("Tax", o->totalTax);
    rows.append({QStringLiteral("Total"), o->total, true});
    return rows;
}

QVariantList OrderCards::moneyRowList(const OrderRecord &order)
{
    QVariantList list;
    for (const OrderMoneyRow &row : moneyRows(order))
        list.append(QVariant::fromValue(row));
    return list;
}

QVariantList OrderCards::moneyChips(const OrderRecord &order, bool dark)
{
    QVariantList list;
    if (order.isEmpty())
        return list;
    const SemanticColors &colors = ColorHelper::getSafeSemanticColors(themeOf(dark));
    const LabOrderItem &o = *order.item();
    list.append(QVariant::fromValue(OrderMoneyChip{QStringLiteral("Paid"), o->paid, colors.success}));
    list.append(QVariant::fromValue(OrderMoneyChip{
        QStringLiteral("Balance"), o->balance, o->balance > 0 ? colors.warning : colors.success}));
    return list;
}

QColor OrderCards::amountColor(double amount, const QColor &color, bool dark)
{
    return amount < 0 ? ColorHelper::getSafeSemanticColors(themeOf(dark)).success : color;
}

OrderHeaderView OrderCards::header(const OrderRecord &order, bool dark)
{
    return header(order, themeOf(dark));
}

OrderHeaderView OrderCards::header(const OrderRecord &order, const ThemeData &theme)
{
    OrderHeaderView view;
    if (order.isEmpty())
        return view;
    const LabOrderItem &o = *order.item();
    const std::optional<UIConfigResolver> config = resolver();
    view.title = QStringLiteral("Order #") + o->id;
    const std::optional<UIConfigItem> stage = config ? config->getStageConfig(o->stage) : std::nullopt;
    view.stageLabel = stage && (*stage)->label ? *(*stage)->label : spelled(o->stage);
    view.stageColor = config ? config->getStageColor(o->stage, theme)
                             : QColor(DataHelper::getLabOrderStatusColor(o->stage));
    view.statusLabel = o->statusLabel.isEmpty() ? spelled(o->status) : o->statusLabel;
    view.statusColor = QColor(DataHelper::getLabOrderStatusColor(o->status));
    view.slaBreached = o->slaBreached.value_or(false);
    const QColor neutral = ColorHelper::getSafeSemanticColors(theme).textSecondary;
    view.chips.append(QVariant::fromValue(
        tag(o->department, config ? config->getDepartmentColor(o->department->value, theme) : neutral,
            config ? config->getDepartmentIcon(o->department->value) : IconGlyph{})));
    view.chips.append(QVariant::fromValue(
        tag(o->serviceType, config ? config->getServiceTypeColor(o->serviceType->value, theme) : neutral,
            config ? config->getServiceTypeIcon(o->serviceType->value) : IconGlyph{})));
    if (o->cancellationReason && !o->cancellationReason->trimmed().isEmpty())
        view.cancellationReason = QStringLiteral("Cancelled: ") + *o->cancellationReason;
    if (o->rescheduleReason && !o->rescheduleReason->trimmed().isEmpty())
        view.rescheduleReason = QStringLiteral("Rescheduled: ") + *o->rescheduleReason;
    if (o->prescribedDoctor && !(*o->prescribedDoctor)->name.isEmpty())
        view.prescribedBy = QStringLiteral("Prescribed by: ") + (*o->prescribedDoctor)->name;
    QStringList origin;
    const std::optional<QString> channel = OrderOriginHelper::channelLabel(o->channel);
    if (channel && !channel->isEmpty())
        origin << *channel;
    for (const std::optional<QString> &code : {o->checkoutSource, o->partnerType})
        if (code && !OrderOriginHelper::pretty(*code).isEmpty())
            origin << OrderOriginHelper::pretty(*code);
    if (!origin.isEmpty())
        view.origin = QStringLiteral("Origin: ") + origin.join(QStringLiteral(" · "));
    view.created = localTime(o->createdAt);
    return view;
}

} // namespace halvo
