/*
 * Keeps one lab's availability record and turns it into the texts and colour names that QML reads.
 * Loads and updates are coroutines that resume through a QPointer, since the card can be destroyed
 * while they wait. A load writes m_availability only if it is still the current request and
 * m_updates has not moved since it began; a successful update writes it directly. Both then emit
 * changed, which makes QML read the properties again.
 */
#include "settings/availability/labavailabilitycardstate.h"

#include "settings/availability/labavailabilityupdatedialogstate.h"
#include "shell/common/failuretext.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

#include <QLocale>

namespace halvo {

LabAvailabilityCardState::LabAvailabilityCardState(QObject *parent)
    : ScreenState(parent)
    , m_api(std::make_unique<LabApi>())
{
    // Loading from the start: the first load comes with the view.
    setLoading(true);
    connect(this, &LabAvailabilityCardState::changed, this, &ScreenState::statusChanged);
}

LabAvailabilityCardState::~LabAvailabilityCardState() = default;

// Only stores the id and signals it; no load starts here. Loads and updates read m_labId when they
// make their call, so a new id counts from the next one.
void LabAvailabilityCardState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

ScreenState::ContentArea LabAvailabilityCardState::settledArea() const
{
    // The order of the tests matters: loading hides an error, and an error hides a record still
    // held from an earlier load. After a failed reload the error is shown although m_availability
    // is set.
    if (loading())
        return ContentArea::Loading;
    if (hasError())
        return ContentArea::Error;
    return m_availability ? ContentArea::Content : ContentArea::Empty;
}

QString LabAvailabilityCardState::statusTitle(EOperationalStatus status)
{
    switch (status) {
    case EOperationalStatus::ACCEPTING_ORDERS:
        return QStringLiteral("Accepting Orders");
    case EOperationalStatus::TEMPORARILY_UNAVAILABLE:
        return QStringLiteral("Temporarily Unavailable");
    case EOperationalStatus::BUSY:
        return QStringLiteral("Busy");
    case EOperationalStatus::CLOSED:
        return QStringLiteral("Closed");
    case EOperationalStatus::HOLIDAY:
        return QStringLiteral("Holiday");
    case EOperationalStatus::MAINTENANCE:
        return QStringLiteral("Maintenance");
    case EOperationalStatus::EMERGENCY:
        return QStringLiteral("Emergency");
    }
    // Reached only by a value outside the enum, which gets an empty title.
    return {};
}

QString LabAvailabilityCardState::statusTitleText() const
{
    return m_availability ? statusTitle((*m_availability)->currentStatus) : QString();
}

QString LabAvailabilityCardState::titleTone() const
{
    // The acceptingOrders flag decides, not the status: a BUSY lab whose flag is true gets
    // success. Without a record the tone is error, where stripTone falls back to warning.
    return m_availability && (*m_availability)->acceptingOrders ? QStringLiteral("success")
                                                                : QStringLiteral("error");
}

QString LabAvailabilityCardState::stripTone() const
{
    // The area is tested before the dereference. This relies on Content being reported only while
    // m_availability holds a value, as settledArea does.
    return contentArea() == ContentArea::Content && (*m_availability)->acceptingOrders
        ? QStringLiteral("success")
        : QStringLiteral("warning");
}

QString LabAvailabilityCardState::availableAgainText() const
{
    if (!m_availability || (*m_availability)->currentStatus != EOperationalStatus::TEMPORARILY_UNAVAILABLE)
        return {};
    const std::optional<DateTime> until = m_availability->temporaryUntilDateTime();
    if (!until)
        return {};
    return QStringLiteral("Available again ")
        + _formatShortDateTime(*until, m_clock ? m_clock() : QDateTime::currentDateTime());
}

QString LabAvailabilityCardState::reasonText() const
{
    return m_availability ? (*m_availability)->statusReason.value_or(QString()) : QString();
}

QString LabAvailabilityCardState::_formatShortDateTime(const DateTime &until, const QDateTime &now)
{
    // Whole units only, the rest is dropped: 59 min 59 s gives "59m", 90 minutes give "1h", 1439
    // minutes give "23h", and from 1440 minutes on the date is shown instead.
    const qint64 milliseconds = now.msecsTo(until.toQDateTime());
    const qint64 minutes = milliseconds / 60000;
    if (minutes < 60)
        return QString::number(minutes) + u'm';
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QString::number(hours) + u'h';
    // A fixed locale keeps the month name English, like the text around it, whatever the system
    // language is.
    static const QLocale enUs(QLocale::English, QLocale::UnitedStates);
    return enUs.toString(QDate(until.year(), until.month(), until.day()), QStringLiteral("MMM d"));
}

QString LabAvailabilityCardState::formatShortDateTime(const DateTime &until, const QDateTime &now)
{
    return _formatShortDateTime(until, now);
}

const SemanticColors &LabAvailabilityCardState::colorsOf(bool dark)
{
    return dark ? darkThemeColors() : lightThemeColors();
}

Toast LabAvailabilityCardState::plainToast(const QString &text, bool success)
{
    const bool dark = ThemeController::instance()->dark();
    const SemanticColors &colors = ThemeController::instance()->colors();
    Toast toast;
    toast.message = text;
    toast.background = success ? colors.success : colors.error;
    toast.foreground = dark ? colors.textPrimary : QColor(Qt::white);
    toast.floating = true;
    toast.radius = Toast::floatingRadius;
    return toast;
}

void LabAvailabilityCardState::showPlain(const QString &text, bool success)
{
    showMessage(plainToast(text, success), kindOf(success));
}

QCoro::Task<> LabAvailabilityCardState::_fetchAvailability()
{
    QPointer<LabAvailabilityCardState> self(this);
    // Both marks are taken before the call is sent: load tells whether a newer load has begun,
    // updates whether an update was sent while this load waited.
    const quint64 load = beginRequest();
    const quint64 updates = m_updates;
    setLoading(true);
    setError(std::nullopt);
    emit changed();
    std::optional<LabAvailabilityResponse> record;
    std::optional<QString> error;
    try {
        auto call = m_api->getAvailability(m_labId);
        const ApiResponse<LabAvailabilityResponse> answer = co_await std::move(call);
        // A successful answer without data counts as a failure too, so record is set only when
        // there is something to show.
        if (!answer.success || !answer.data)
            error = answer.message;
        else
            record = answer.data;
    } catch (const std::exception &e) {
        error = QStringLiteral("Error: ") + FailureText::exception(e);
    }
    // A superseded load leaves everything alone, even the loading flag, because the newer load
    // still needs it and will clear it.
    if (!self || !self->isCurrent(load))
        co_return;
    self->setLoading(false);
    // An update sent meanwhile has the newer record.
    if (updates == self->m_updates) {
        // A failed load keeps the earlier record; setError below then stores the failure, or
        // clears the error when there was none.
        if (record)
            self->m_availability = record;
        self->setError(error);
    }
    emit self->changed();
    emit self->loaded();
}

QCoro::Task<> LabAvailabilityCardState::_showUpdateDialog()
{
    // The dialog starts from the record, so it opens only while one is on show; this also guards
    // the dereference below.
    if (contentArea() != ContentArea::Content)
        co_return;
    QPointer<LabAvailabilityCardState> self(this);
    auto *dialog = new LabAvailabilityUpdateDialogState(
        *m_availability,
        // Not a coroutine itself: the dialog keeps this function, and a coroutine's captures
        // would live in it, not in the coroutine's frame.
        [self](LabAvailabilityUpdateRequest request) -> QCoro::Task<> {
            // With the card gone there is nothing to update, but the dialog still awaits a task,
            // so it gets one that has already finished.
            if (!self)
                return []() -> QCoro::Task<> {
                    co_return;
                }();
            return self->_updateAvailability(std::move(request));
        },
        this);
    PresentationRequest *request = PresentationRequest::ownView(QStringLiteral("LabAvailabilityUpdateDialog"),
        {{QStringLiteral("form"), QVariant::fromValue(dialog)}});
    QPointer<PresentationRequest> shown(request);
    // The request is the connection's context object, so the connection ends with it. Answering
    // the request is what ends the wait at the bottom.
    connect(dialog, &LabAvailabilityUpdateDialogState::closeRequested, request, [shown] {
        if (shown)
            shown->answer(true);
    });
    // The last dialog's form stays until the next opens (its view may still read it while it
    // goes, and a request it handed over still completes).
    if (m_dialog)
        m_dialog->deleteLater();
    m_dialog = dialog;
    // Taken before the request is handed to present; after that call the raw pointer is no longer
    // used.
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, view());
    auto waiting = answer.wait();
    co_await waiting;
}

QCoro::Task<> LabAvailabilityCardState::_updateAvailability(LabAvailabilityUpdateRequest request)
{
    QPointer<LabAvailabilityCardState> self(this);
    // Counted before the call is sent, so a load already under way sees the change when it resumes
    // and leaves the record to this update.
    ++m_updates;
    try {
        auto call = m_api->updateAvailability(m_labId, std::move(request));
        const ApiResponse<LabAvailabilityResponse> answer = co_await std::move(call);
        if (!self)
            co_return;
        if (!answer.success || !answer.data) {
            self->showPlain(answer.message, false);
            co_return;
        }
        self->m_availability = answer.data;
        // The answer also settles the card's state: it ends the loading display of a load still
        // under way and removes an earlier error.
        self->setLoading(false);
        self->setError(std::nullopt);
        emit self->changed();
        if (self->m_onUpdated)
            self->m_onUpdated();
        emit self->updated();
        self->showPlain(QStringLiteral("Availability updated successfully"), true);
    } catch (const std::exception &e) {
        if (self)
            self->showPlain(QStringLiteral("Error: ") + FailureText::exception(e), false);
    }
}

} // namespace halvo
