/*
 * Fetches one order's service-level status and derives the banner, rates and counts from that
 * stored answer whenever they are read. start() launches the fetch, which stores the result, ends
 * loading and emits statusChanged. The colours take a separate path, from the theme through
 * takeColors().
 */
#include "orders/slastatussheetstate.h"

#include "backend/api/slaapi.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

namespace halvo {

SlaStatusBottomSheetState::SlaStatusBottomSheetState(QObject *parent)
    : QObject(parent)
{
    // On failure m_api stays null; fetch() then throws into its own handler, so the sheet ends as
    // failed instead of loading for ever.
    try {
        m_api = std::make_unique<SlaApi>();
    } catch (const std::exception &e) {
        qWarning() << "The status sheet has no service-level service:" << e.what();
    }
    takeColors();
    connect(
        ThemeController::instance(), &ThemeController::changed, this, &SlaStatusBottomSheetState::takeColors);
}

// Defined here because the header only forward-declares SlaApi, and unique_ptr needs the complete
// type to delete it.
SlaStatusBottomSheetState::~SlaStatusBottomSheetState() = default;

// A new order does not repeat the request, so the order has to be set before start() runs.
void SlaStatusBottomSheetState::setOrder(const OrderRecord &order)
{
    if (order == m_order)
        return;
    m_order = order;
    emit orderChanged();
}

void SlaStatusBottomSheetState::takeColors()
{
    m_colors = ColorHelper::getSafeSemanticColors(ThemeController::instance()->current());
    emit colorsChanged();
}

void SlaStatusBottomSheetState::start()
{
    if (m_started)
        return;
    m_started = true;
    fetch();
}

QCoro::Task<> SlaStatusBottomSheetState::fetch()
{
    // The sheet can be destroyed while the request is awaited. This pointer then turns null, and
    // members may be touched after the wait only once it has been checked.
    QPointer<SlaStatusBottomSheetState> self(this);
    std::optional<SLAStatus> status;
    try {
        if (!m_api)
            throw std::runtime_error("no service-level service");
        ++m_requests;
        auto getting = m_api->getSlaStatus(orderId());
        ApiResponse<SLAStatus> answer = co_await std::move(getting);
        // An answer without success leaves the status empty, the same outcome as an exception, so
        // failed() covers both.
        if (answer.success)
            status = std::move(answer.data);
    } catch (const std::exception &e) {
        qWarning() << "Loading the service-level status failed:" << e.what();
    }
    if (!self)
        co_return;
    self->m_status = std::move(status);
    self->m_loading = false;
    emit self->statusChanged();
}

// The order of the tests is the priority: an order both breached and near breach shows "SLA
// Breached", and near breach wins over running SLAs.
QString SlaStatusBottomSheetState::bannerText() const
{
    if (!m_status)
        return {};
    const SLAStatus &s = *m_status;
    if (s->slaBreached.value_or(false))
        return QStringLiteral("SLA Breached");
    if (s->summary && (*s->summary)->nearBreach.value_or(false))
        return QStringLiteral("Near Breach");
    if (s->activeSlas && !s->activeSlas->empty())
        return QStringLiteral("On Track");
    return QStringLiteral("All SLAs Met");
}

// Compares the banner's text, so these literals must match those in bannerText(). Without a status
// the text is empty and the tone falls through to "success".
QString SlaStatusBottomSheetState::bannerTone() const
{
    const QString text = bannerText();
    if (text == QLatin1String("SLA Breached"))
        return QStringLiteral("error");
    if (text == QLatin1String("Near Breach"))
        return QStringLiteral("warning");
    return QStringLiteral("success");
}

QString SlaStatusBottomSheetState::activeText() const
{
    const qint64 active
        = m_status && (*m_status)->summary ? (*(*m_status)->summary)->activeSlaCount.value_or(0) : 0;
    return active > 0 ? QString::number(active) + QStringLiteral(" active") : QString();
}

QString SlaStatusBottomSheetState::complianceText() const
{
    const double rate
        = m_status && (*m_status)->summary ? (*(*m_status)->summary)->complianceRate.value_or(0) : 0;
    // Not clamped, unlike complianceRatio(): a rate of 120 reads "120.0%" while the ratio stops at
    // 1.
    return QString::number(rate, 'f', 1) + QLatin1Char('%');
}

double SlaStatusBottomSheetState::complianceRatio() const
{
    const double rate
        = m_status && (*m_status)->summary ? (*(*m_status)->summary)->complianceRate.value_or(0) : 0;
    // The rate is a percentage, so 87.5 gives 0.875.
    return std::clamp(rate / 100.0, 0.0, 1.0);
}

QList<SlaStatusCount> SlaStatusBottomSheetState::counts() const
{
    if (!m_status)
        return {};
    std::optional<SLASummary> summary = (*m_status)->summary;
    // Takes a pointer to a member, so the three counters share one fallback: a missing summary or
    // count shows as 0.
    const auto count = [&summary](auto field) {
        return QString::number(summary ? ((*summary).fields().*field).value_or(0) : 0);
    };
    return {
        {count(&SLASummaryFields::achievedSlaCount), QStringLiteral("Achieved"), QStringLiteral("success")},
        {count(&SLASummaryFields::activeSlaCount), QStringLiteral("Active"), QStringLiteral("warning")},
        {count(&SLASummaryFields::breachedSlaCount), QStringLiteral("Breached"), QStringLiteral("error")},
    };
}

QVariantList SlaStatusBottomSheetState::countList() const
{
    QVariantList list;
    for (const SlaStatusCount &c : counts())
        list << QVariant::fromValue(c);
    return list;
}

QString SlaStatusBottomSheetState::breachReason() const
{
    // A reason that arrives for an order not marked as breached is withheld.
    if (!m_status || !(*m_status)->slaBreached.value_or(false))
        return {};
    return (*m_status)->slaBreachReason.value_or(QString());
}

} // namespace halvo
