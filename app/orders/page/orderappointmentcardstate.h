#pragma once

// The appointment card of the order page: when the appointment is, how it came about and whether
// a change is pending; "Remind" sends the patient a reminder and "Reschedule" opens the slot
// picker, asks for confirmation (and a reason when the event wants one) and requests the new slot.
// The order of a successful request goes out through `updated` (an empty record: load it again).

#include "domain/jsonvalues.h"
#include "domain/laborder.h"
#include "orders/orderrecord.h"
#include "orders/page/orderpagecardstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class SlotWidgetCallbacks;

class OrderAppointmentCardState : public halvo::OrderPageCardState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool canReschedule READ canReschedule NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool canSendReminder READ canSendReminder NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString dateText READ dateText NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool hasTime READ hasTime NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString timeText READ timeText NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool showsPatientBadge READ showsPatientBadge NOTIFY orderChanged FINAL)
    // Empty: no badge.
    Q_PROPERTY(QString rescheduleBadge READ rescheduleBadge NOTIFY orderChanged FINAL)
    Q_PROPERTY(QString reasonBadge READ reasonBadge NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool showsPendingNotice READ showsPendingNotice NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool rescheduling READ rescheduling NOTIFY actionsChanged FINAL)
    Q_PROPERTY(bool reminding READ reminding NOTIFY actionsChanged FINAL)

    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString rescheduleLabel READ rescheduleLabel CONSTANT FINAL)
    Q_PROPERTY(QString remindLabel READ remindLabel CONSTANT FINAL)
    Q_PROPERTY(QString dateLabel READ dateLabel CONSTANT FINAL)
    Q_PROPERTY(QString timeLabel READ timeLabel CONSTANT FINAL)
    Q_PROPERTY(QString patientBadge READ patientBadge CONSTANT FINAL)
    Q_PROPERTY(QString pendingNotice READ pendingNotice CONSTANT FINAL)

public:
    static constexpr const char *kRescheduleEvent = "REQUEST_RESCHEDULE";
    static constexpr const char *kReminderAction = "SEND_APPOINTMENT_REMINDER";

    explicit OrderAppointmentCardState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);

    bool canReschedule() const { return _canReschedule(); }
    bool canSendReminder() const { return _canSendReminder(); }

    // "Not scheduled", or the date in its readable form.
    QString dateText() const;
    bool hasTime() const;
    // "07:00 – 08:00".
    QString timeText() const;
    bool showsPatientBadge() const;
    QString rescheduleBadge() const;
    QString reasonBadge() const;
    bool showsPendingNotice() const;
    bool rescheduling() const { return m_rescheduling; }
    bool reminding() const { return m_reminding; }

    static QString title() { return QStringLiteral("Appointment"); }
    static QString rescheduleLabel() { return QStringLiteral("Reschedule"); }
    static QString remindLabel() { return QStringLiteral("Remind"); }
    static QString dateLabel() { return QStringLiteral("Date"); }
    static QString timeLabel() { return QStringLiteral("Time"); }
    static QString notScheduled() { return QStringLiteral("Not scheduled"); }
    static QString patientBadge() { return QStringLiteral("Slot selected by patient"); }
    static QString pendingNotice() { return QStringLiteral("A reschedule request is pending confirmation."); }
    // "Rescheduled 1 time", "Rescheduled 3 times"; empty for 0 and less.
    static QString rescheduleCountText(qint64 count);
    // The picker's first date: "yyyy-MM-dd" as it stands, "E, MMM d, yyyy" as "yyyy-MM-dd", else none.
    static std::optional<QString> pickerPresetDate(const std::optional<QString> &appointmentDate);
    // The requested date and slot, as the reschedule request carries them.
    static JsonObject rescheduleMetadata(const QString &date, const AppointmentSlot &slot);

    Q_INVOKABLE void tapReschedule();
    Q_INVOKABLE void tapRemind();

    // A slot tapped in the picker whose view is `picker`.
    QCoro::Task<> selectSlot(QString date, AppointmentSlot slot, QPointer<QObject> picker);

signals:
    void orderChanged();
    // Rescheduling or reminding began or ended.
    void actionsChanged();

private:
    OrderRecord m_order;
    SlotWidgetCallbacks *m_pickerCallbacks = nullptr;
    bool m_rescheduling = false;
    bool m_reminding = false;

    // The first enabled "SEND_APPOINTMENT_REMINDER" of the allowed actions.
    std::optional<LabOrderAction> _action() const;
    bool _canReschedule() const { return _event().has_value(); }
    bool _canSendReminder() const { return _action().has_value(); }
    // The first "REQUEST_RESCHEDULE" of the allowed events.
    std::optional<LabOrderEvent> _event() const;
    QCoro::Task<> _onSlotSelected(QString date, AppointmentSlot slot, QPointer<QObject> picker);
    QCoro::Task<std::optional<QString>> _promptRemarks(std::optional<LabOrderEvent> event);
    QCoro::Task<> _sendReminder();
    void _showSlotBottomSheet();
};

} // namespace halvo
