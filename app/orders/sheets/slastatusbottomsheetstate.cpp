/*
 * Loads an order's service-level status once and turns it into the texts, tones and colours of a
 * bottom sheet. The start-up call sends a single request through fetch(), which keeps the result
 * in m_status. The getters work their values out afresh from that result, the theme's colours and
 * the clock, so no shown text is stored. A signal is therefore enough to redraw: once loading has
 * ended, a new theme or clock announces the same change as the finished request did. Tones are
 * picked first as words, which toneColor() then maps to colours.
 */
#include "orders/sheets/slastatusbottomsheetstate.h"

#include "backend/api/slaapi.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

namespace halvo {

SlaStatusBottomSheetState::SlaStatusBottomSheetState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    // A service that can't be made doesn't stop the sheet from opening: m_api stays null and
    // fetch() then ends in the failed state.
    try {
        m_api = std::make_unique<SlaApi>();
    } catch (const std::exception &e) {
        qWarning() << "The status sheet has no service-level service:" << e.what();
    }
    // The first colours are taken by hand, since the connection below reports only later theme
    // changes. No status signal goes out yet because m_loading starts as true.
    takeColors();
    connect(
        ThemeController::instance(), &ThemeController::changed, this, &SlaStatusBottomSheetState::takeColors);
}

SlaStatusBottomSheetState::~SlaStatusBottomSheetState() = default;

// Stores the order without asking for its status. The id is read when fetch() runs, so the order
// has to be set before start(); a later one changes orderId() but leaves the loaded status as it
// is.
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
    // The coloured rows are drawn again in the new colours from the result held.
    if (!m_loading)
        emit statusChanged();
}

// The relative times and deadlines depend on the clock, so a loaded status is announced again.
// While loading there is nothing to redraw, and the end of fetch() sends the signal anyway.
void SlaStatusBottomSheetState::setClock(OrderClock clock)
{
    m_clock = std::move(clock);
    if (!m_loading)
        emit statusChanged();
}

void SlaStatusBottomSheetState::start()
{
    if (m_started)
        return;
    // Set before the call because a QCoro task runs at once up to its first wait.
    m_started = true;
    fetch();
}

// Each way of failing (no service, an exception, an answer without success) leaves the local
// status empty, which failed() reports once m_loading is false.
QCoro::Task<> SlaStatusBottomSheetState::fetch()
{
    // The sheet may be destroyed while the request is pending. The guard is taken before the wait,
    // and after it no member is touched until the guard has been checked.
    QPointer<SlaStatusBottomSheetState> self(this);
    std::optional<SLAStatus> status;
    try {
        if (!m_api)
            throw std::runtime_error("no service-level service");
        ++m_requests;
        auto getting = m_api->getSlaStatus(orderId());
        ApiResponse<SLAStatus> answer = co_await std::move(getting);
        if (answer.success)
            status = std::move(answer.data);
    } catch (const std::exception &e) {
        qWarning() << "Loading the service-level status failed:" << e.what();
    }
    if (!self)
        co_return;
    // Both fields change before the signal, so a getter that is read in response never sees
    // loading ended with the result still absent.
    self->m_status = std::move(status);
    self->m_loading = false;
    emit self->statusChanged();
}

// The first match wins, from worst to best: an order that is breached and also has running timers
// reads "SLA Breached", not "On Track". Without a status the text is empty. The tone and the icon
// are chosen by comparing these exact words, so a changed wording has to be changed there too.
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

QString SlaStatusBottomSheetState::bannerTone() const
{
    const QString text = bannerText();
    if (text == QLatin1String("SLA Breached"))
        return QStringLiteral("error");
    if (text == QLatin1String("Near Breach"))
        return QStringLiteral("warning");
    // "On Track", "All SLAs Met" and the empty text all end here.
    return QStringLiteral("success");
}

// Counts by the summary's number, whereas "On Track" in the banner depends on the list of running
// timers.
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
    return QString::number(rate, 'f', 1) + QLatin1Char('%');
}

// The bar's share of its full width: a rate of 92.5 gives 0.925, and one above 100 stays at 1.0.
// The text beside it is not limited in this way.
double SlaStatusBottomSheetState::complianceRatio() const
{
    const double rate
        = m_status && (*m_status)->summary ? (*(*m_status)->summary)->complianceRate.value_or(0) : 0;
    return std::clamp(rate / 100.0, 0.0, 1.0);
}

QList<SlaStatusCount> SlaStatusBottomSheetState::counts() const
{
    if (!m_status)
        return {};
    std::optional<SLASummary> summary = (*m_status)->summary;
    // Takes a pointer to a summary field, so that a missing summary and a missing value both show
    // as "0" for each counter.
    const auto count = [&summary](auto field) {
        return QString::number(summary ? ((*summary).fields().*field).value_or(0) : 0);
    };
    return {
        {count(&SLASummaryFields::achievedSlaCount), QStringLiteral("Achieved"), QStringLiteral("success"),
            m_colors.success},
        {count(&SLASummaryFields::activeSlaCount), QStringLiteral("Active"), QStringLiteral("warning"),
            m_colors.warning},
        {count(&SLASummaryFields::breachedSlaCount), QStringLiteral("Breached"), QStringLiteral("error"),
            m_colors.error},
    };
}

QVariantList SlaStatusBottomSheetState::countList() const
{
    QVariantList list;
    for (const SlaStatusCount &c : counts())
        list << QVariant::fromValue(c);
    return list;
}

// Empty for an order that isn't breached, even if a reason came with it, and also for a breached
// one that has no reason.
QString SlaStatusBottomSheetState::breachReason() const
{
    if (!m_status || !(*m_status)->slaBreached.value_or(false))
        return {};
    return (*m_status)->slaBreachReason.value_or(QString());
}

QString SlaStatusBottomSheetState::bannerIcon() const
{
    const QString text = bannerText();
    if (text == QLatin1String("SLA Breached"))
        return QStringLiteral("alarm-clock");
    if (text == QLatin1String("Near Breach"))
        return QStringLiteral("timer");
    if (text == QLatin1String("On Track"))
        return QStringLiteral("check-circle");
    return QStringLiteral("badge-check");
}

QColor SlaStatusBottomSheetState::bannerColor() const
{
    return toneColor(bannerTone());
}

QColor SlaStatusBottomSheetState::toneColor(const QString &tone) const
{
    if (tone == QLatin1String("error"))
        return m_colors.error;
    if (tone == QLatin1String("warning"))
        return m_colors.warning;
    if (tone == QLatin1String("orange"))
        return FixedColors::orange;
    return m_colors.success;
}

// Either measure alone can raise the tone, and the worse one decides: progress 85 with "LOW" is an
// error, progress 10 with "HIGH" is a warning, and progress 59 with "MEDIUM" is a success.
QString SlaStatusBottomSheetState::cardTone(qint64 progress, const QString &severity)
{
    if (progress >= 80 || severity == QLatin1String("CRITICAL"))
        return QStringLiteral("error");
    if (progress >= 60 || severity == QLatin1String("HIGH"))
        return QStringLiteral("warning");
    return QStringLiteral("success");
}

QString SlaStatusBottomSheetState::severityTone(const QString &severity)
{
    if (severity == QLatin1String("CRITICAL"))
        return QStringLiteral("error");
    if (severity == QLatin1String("HIGH"))
        return QStringLiteral("warning");
    if (severity == QLatin1String("MEDIUM"))
        return QStringLiteral("orange");
    return QStringLiteral("success");
}

QList<SlaActiveCard> SlaStatusBottomSheetState::activeCards() const
{
    QList<SlaActiveCard> cards;
    if (!m_status || !(*m_status)->activeSlas)
        return cards;
    for (const SLAInstance &sla : *(*m_status)->activeSlas) {
        SlaActiveCard card;
        card.name = sla->slaName.value_or(QStringLiteral("SLA"));
        card.severity = sla->breachSeverity.value_or(QStringLiteral("LOW"));
        const qint64 progress = sla->progressPercentage.value_or(0);
        card.tone = cardTone(progress, card.severity);
        card.color = toneColor(card.tone);
        card.severityTone = severityTone(card.severity);
        card.severityColor = toneColor(card.severityTone);
        // Only the bar is limited to its range. A timer at 130 fills it (1.0) while the text still
        // says "130%".
        card.progress = double(std::clamp<qint64>(progress, 0, 100)) / 100.0;
        card.progressText = QString::number(progress) + QLatin1Char('%');
        card.remaining = _formatMinutes(sla->remainingTimeMinutes);
        if (sla->expectedCompletionTime)
            card.deadline = _formatDateTime(*sla->expectedCompletionTime, m_clock);
        card.stages = _stageLabel(sla->fromStage) + QStringLiteral(" \u2192 ") + _stageLabel(sla->toStage);
        cards << card;
    }
    return cards;
}

QVariantList SlaStatusBottomSheetState::activeCardList() const
{
    QVariantList list;
    for (const SlaActiveCard &c : activeCards())
        list << QVariant::fromValue(c);
    return list;
}

QList<SlaHistoryRow> SlaStatusBottomSheetState::historyRows() const
{
    QList<SlaHistoryRow> rows;
    if (!m_status || !(*m_status)->slaHistory)
        return rows;
    const List<SLAInstance> &history = *(*m_status)->slaHistory;
    for (qsizetype i = 0; i < qsizetype(history.size()); ++i) {
        const SLAInstance &sla = history[i];
        SlaHistoryRow row;
        row.name = sla->slaName.value_or(QString());
        row.status = sla->status.value_or(QString());
        row.tone = row.status == QLatin1String("BREACHED") ? QStringLiteral("error")
            : row.status == QLatin1String("ACHIEVED")      ? QStringLiteral("success")
                                                           : QStringLiteral("warning");
        row.color = toneColor(row.tone);
        // Without an actual duration, the text, its tone and its colour all stay unset. An
        // achieved timer that took 45 minutes of 60 reads "Completed in 45m (target 1h)"; a
        // missing target reads "N/A".
        if (sla->actualDurationMinutes) {
            if (row.status == QLatin1String("ACHIEVED")) {
                row.duration = QStringLiteral("Completed in ") + _formatMinutes(sla->actualDurationMinutes)
                    + QStringLiteral(" (target ") + _formatMinutes(sla->targetDurationMinutes)
                    + QLatin1Char(')');
                row.durationTone = QStringLiteral("success");
            } else {
                row.duration = QStringLiteral("Exceeded by ") + _formatMinutes(sla->exceededDurationMinutes);
                row.durationTone = QStringLiteral("error");
            }
            row.durationColor = toneColor(row.durationTone);
        }
        if (sla->actualCompletionTime)
            row.time = _relativeTime(*sla->actualCompletionTime, m_clock);
        // Marks the final row by its position in the list as received, not by its time.
        row.last = i == qsizetype(history.size()) - 1;
        rows << row;
    }
    return rows;
}

QVariantList SlaStatusBottomSheetState::historyRowList() const
{
    QVariantList list;
    for (const SlaHistoryRow &r : historyRows())
        list << QVariant::fromValue(r);
    return list;
}

QString SlaStatusBottomSheetState::lastChecked() const
{
    if (!m_status || !(*m_status)->lastSlaCheckAt)
        return {};
    return QStringLiteral("Last checked ") + _relativeTime(*(*m_status)->lastSlaCheckAt, m_clock);
}

// Splits whole minutes into hours and a rest: 125 gives 2 and 5, so "2h 5m", while 120 has no rest
// and reads "2h". A missing value and a negative one are told apart as "N/A" and "Overdue".
QString SlaStatusBottomSheetState::_formatMinutes(std::optional<qint64> minutes)
{
    if (!minutes)
        return QStringLiteral("N/A");
    const qint64 m = *minutes;
    if (m < 0)
        return QStringLiteral("Overdue");
    if (m == 0)
        return QStringLiteral("< 1 min");
    if (m < 60)
        return QString::number(m) + QLatin1Char('m');
    const qint64 hours = m / 60;
    const qint64 rest = m % 60;
    if (rest == 0)
        return QString::number(hours) + QLatin1Char('h');
    return QString::number(hours) + QStringLiteral("h ") + QString::number(rest) + QLatin1Char('m');
}

QString SlaStatusBottomSheetState::formatMinutes(std::optional<qint64> minutes)
{
    return _formatMinutes(std::move(minutes));
}

// Each unit is cut down from the one before, so 90 seconds are "1m ago" and 25 hours are "1d ago".
// From seven full days on, the date is shown instead. An instant ahead of the clock gives negative
// seconds and reads "just now".
QString SlaStatusBottomSheetState::_relativeTime(const DateTime &time, const OrderClock &clock)
{
    const qint64 seconds = OrderClock::instant(time).secsTo(clock.current());
    if (seconds < 60)
        return QStringLiteral("just now");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral("m ago");
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QString::number(hours) + QStringLiteral("h ago");
    const qint64 days = hours / 24;
    if (days < 7)
        return QString::number(days) + QStringLiteral("d ago");
    return clock.format(time, QStringLiteral("dd MMM yyyy"));
}

QString SlaStatusBottomSheetState::relativeTime(const DateTime &time, const OrderClock &clock)
{
    return _relativeTime(time, clock);
}

QString SlaStatusBottomSheetState::_formatDateTime(const DateTime &time, const OrderClock &clock)
{
    // Whole units of the time remaining, cut toward zero.
    const qint64 seconds = clock.current().secsTo(OrderClock::instant(time));
    // Because of the cut, a deadline 30 seconds past still counts as 0 minutes; "Overdue" begins
    // at a full minute.
    const qint64 minutes = seconds / 60;
    if (minutes < 0)
        return QStringLiteral("Overdue");
    // The day word follows the hours left, not the calendar: up to 23 whole hours give "Today", 24
    // to 47 give "Tomorrow", and 48 or more give the date.
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QStringLiteral("Today ") + clock.format(time, QStringLiteral("h:mm a"));
    if (hours / 24 == 1)
        return QStringLiteral("Tomorrow ") + clock.format(time, QStringLiteral("h:mm a"));
    return clock.format(time, QStringLiteral("dd MMM, h:mm a"));
}

QString SlaStatusBottomSheetState::formatDateTime(const DateTime &time, const OrderClock &clock)
{
    return _formatDateTime(time, clock);
}

QString SlaStatusBottomSheetState::_stageLabel(const std::optional<QString> &code)
{
    if (!code)
        return QStringLiteral("\u2014");
    QStringList words;
    // Empty parts are skipped, so doubled or trailing underscores leave no extra spaces. A code
    // that is present but empty gives an empty label, not the dash.
    for (const QString &word : code->toLower().replace(u'_', u' ').split(u' ', Qt::SkipEmptyParts))
        words << word.left(1).toUpper() + word.mid(1);
    return words.join(u' ');
}

QString SlaStatusBottomSheetState::stageLabel(const std::optional<QString> &code)
{
    return _stageLabel(code);
}

} // namespace halvo
