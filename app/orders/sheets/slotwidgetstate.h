#pragma once

// The appointment slot picker of one order: the bookable dates as chips, the shifts of the
// selected date with their slots, and every tap on an available slot handed to the opener through
// its callbacks. The picker books nothing and closes nothing itself. Only the slots answered for
// the date still selected are shown; a late answer for another date is dropped.
//
//   auto *callbacks = new SlotWidgetCallbacks(this);
//   callbacks->onSlotSelected = [](QString date, AppointmentSlot slot, LabOrderItem order,
//                                  QObject *picker) { ContextNavigator::popFrom(picker); ... };
//   WidgetHelper::showBottomSheetOrDialog(SlotWidgetCallbacks::content(callbacks, order, date,
//       slotId), m_view);

#include "domain/laborder.h"
#include "domain/shifts.h"
#include "orders/orderrecord.h"
#include "orders/sheets/slotwidgetcallbacks.h"
#include "shell/common/viewstate.h"
#include "shell/routing/responsivecontext.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

struct SlotDateChip {
    Q_GADGET
    QML_VALUE_TYPE(slotDateChip)
    Q_PROPERTY(int index MEMBER index CONSTANT FINAL)
    Q_PROPERTY(QString label MEMBER label CONSTANT FINAL)
    Q_PROPERTY(QString value MEMBER value CONSTANT FINAL)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT FINAL)
public:
    int index = 0;
    QString label;
    QString value;
    bool selected = false;
};

struct SlotCell {
    Q_GADGET
    QML_VALUE_TYPE(slotCell)
    Q_PROPERTY(int shiftIndex MEMBER shiftIndex CONSTANT FINAL)
    Q_PROPERTY(int slotIndex MEMBER slotIndex CONSTANT FINAL)
    Q_PROPERTY(QString id MEMBER id CONSTANT FINAL)
    Q_PROPERTY(QString text MEMBER text CONSTANT FINAL)
    // "₹" and the whole fee; empty without a fee above 0.
    Q_PROPERTY(QString feeText MEMBER feeText CONSTANT FINAL)
    Q_PROPERTY(bool available MEMBER available CONSTANT FINAL)
    Q_PROPERTY(bool picked MEMBER picked CONSTANT FINAL)
public:
    int shiftIndex = 0;
    int slotIndex = 0;
    QString id;
    QString text;
    QString feeText;
    bool available = false;
    bool picked = false;
};

struct SlotShiftSection {
    Q_GADGET
    QML_VALUE_TYPE(slotShiftSection)
    Q_PROPERTY(QString name MEMBER name CONSTANT FINAL)
    // SlotCell values.
    Q_PROPERTY(QVariantList cells MEMBER cells CONSTANT FINAL)
public:
    QString name;
    QVariantList cells;
};

class SlotWidgetState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::OrderRecord order READ order WRITE setOrder NOTIFY inputsChanged FINAL)
    // Empty: none.
    Q_PROPERTY(QString initialDate READ initialDate WRITE setInitialDate NOTIFY inputsChanged FINAL)
    Q_PROPERTY(QString initialSlotId READ initialSlotId WRITE setInitialSlotId NOTIFY inputsChanged FINAL)
    Q_PROPERTY(
        halvo::SlotWidgetCallbacks *callbacks READ callbacks WRITE setCallbacks NOTIFY inputsChanged FINAL)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged FINAL)
    Q_PROPERTY(double pickerHeight READ pickerHeight NOTIFY layoutChanged FINAL)

    Q_PROPERTY(bool datesLoading READ datesLoading NOTIFY changed FINAL)
    Q_PROPERTY(bool slotsLoading READ slotsLoading NOTIFY changed FINAL)
    Q_PROPERTY(halvo::SlotWidgetState::SlotArea slotArea READ slotArea NOTIFY changed FINAL)
    // SlotDateChip values, in the order received; they change only with the dates, so the
    // views follow the selection through selectedDate and shownPickedSlotId.
    Q_PROPERTY(QVariantList dateChips READ dateChipList NOTIFY datesChanged FINAL)
    // SlotShiftSection values of the selected date; they change only with the shifts.
    Q_PROPERTY(QVariantList sections READ sectionList NOTIFY shiftsChanged FINAL)
    // Empty: none.
    Q_PROPERTY(QString selectedDate READ selectedDateText NOTIFY selectionChanged FINAL)
    // The id of the slot shown as picked on the selected date; empty when none.
    Q_PROPERTY(QString shownPickedSlotId READ shownPickedSlotId NOTIFY selectionChanged FINAL)

    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString dateTitle READ dateTitle CONSTANT FINAL)
    Q_PROPERTY(QString loadingText READ loadingText CONSTANT FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT FINAL)
    Q_PROPERTY(QString emptyMessage READ emptyMessage CONSTANT FINAL)

public:
    enum class SlotArea { Loading, Empty, List };
    Q_ENUM(SlotArea)

    // Above this media width: four columns and 600 high; else two and 500.
    static constexpr double wideAbove = 600;

    explicit SlotWidgetState(QObject *parent = nullptr);

    OrderRecord order() const { return m_order; }
    void setOrder(const OrderRecord &order);
    QString initialDate() const { return m_initialDate.value_or(QString()); }
    void setInitialDate(const QString &date);
    QString initialSlotId() const { return m_initialSlotId.value_or(QString()); }
    void setInitialSlotId(const QString &id);
    SlotWidgetCallbacks *callbacks() const { return m_callbacks; }
    void setCallbacks(SlotWidgetCallbacks *callbacks);
    int columns() const { return columnsFor(mediaWidth()); }
    double pickerHeight() const { return heightFor(mediaWidth()); }
    static int columnsFor(double width) { return width > wideAbove ? 4 : 2; }
    static double heightFor(double width) { return width > wideAbove ? 600 : 500; }

    bool datesLoading() const { return m_datesLoading; }
    bool slotsLoading() const { return m_slotsLoading; }
    SlotArea slotArea() const;
    const QList<Option> &dates() const { return m_dates; }
    const QList<AppointmentShift> &shifts() const { return m_shifts; }
    std::optional<QString> selectedDate() const { return m_selectedDate; }
    QString selectedDateText() const { return m_selectedDate.value_or(QString()); }
    QString shownPickedSlotId() const;
    QList<SlotDateChip> dateChips() const;
    QList<SlotShiftSection> sections() const;
    QVariantList dateChipList() const;
    QVariantList sectionList() const;
    // "₹" and the fee rounded to a whole number; empty without a fee above 0.
    static QString feeText(std::optional<double> fee);

    static QString title() { return QStringLiteral("Select Appointment Slot"); }
    static QString dateTitle() { return QStringLiteral("Select Date"); }
    static QString loadingText() { return QStringLiteral("Loading..."); }
    static QString emptyTitle() { return QStringLiteral("No slots available"); }
    static QString emptyMessage() { return QStringLiteral("Please select another date"); }

    // Takes the inputs as the first selection and loads the dates (once).
    Q_INVOKABLE void start();
    Q_INVOKABLE void tapDate(int index);
    // Only an available slot reacts; every tap calls back.
    Q_INVOKABLE void tapSlot(int shiftIndex, int slotIndex);
    // The header's close button.
    Q_INVOKABLE void close();

signals:
    void inputsChanged();
    void layoutChanged();
    void changed();
    void datesChanged();
    void shiftsChanged();
    void selectionChanged();

private:
    static QCoro::Task<> _fetchAppointmentDates(QPointer<SlotWidgetState> self);
    static QCoro::Task<> _fetchOrderSlots(QPointer<SlotWidgetState> self, QString date, quint64 request);
    void _onSlotSelected(const AppointmentSlot &slot);

    OrderRecord m_order;
    std::optional<QString> m_initialDate;
    std::optional<QString> m_initialSlotId;
    QPointer<SlotWidgetCallbacks> m_callbacks;

    QList<Option> m_dates;
    QList<AppointmentShift> m_shifts;
    std::optional<QString> m_selectedDate;
    std::optional<QString> m_pickedSlotId;
    std::optional<QString> m_pickedOnDate;
    bool m_datesLoading = true;
    bool m_slotsLoading = false;
    bool m_started = false;
    quint64 m_slotRequest = 0;

    void _fetchSlots(const QString &date);
    bool _isSlotSelected(const AppointmentSlot &slot) const;
};

} // namespace halvo
