#pragma once

// A lab's working calendar: shifts with their bookable slots, weekly days off and scheduled
// holiday intervals.

#include "domain/orderparties.h"

namespace halvo {

struct AppointmentShiftFields {
    QString shift;
    List<AppointmentSlot> slotList; // "slots" (the name is a Qt keyword)
};
class AppointmentShift final : public Record<AppointmentShift, AppointmentShiftFields> {
public:
    using Record::copyWith;
    using Record::Record;
};

struct ScheduleHolidayFields {
    qint64 id = 0;
    QString vertical;
    QString entityId;
    QString start; // "yyyy-MM-dd"
    QString end; // "yyyy-MM-dd"
};
class ScheduleHoliday final : public Record<ScheduleHoliday, ScheduleHolidayFields> {
public:
    using Record::Record;
};

struct HolidayFields {
    List<QString> weekly; // "MONDAY" .. "SUNDAY"
    List<ScheduleHoliday> schedule;
};
class Holiday final : public Record<Holiday, HolidayFields> {
public:
    using Record::Record;
};

// Instantiated in shifts.cpp.
extern template class Record<AppointmentShift, AppointmentShift::Fields>;
extern template class Record<ScheduleHoliday, ScheduleHoliday::Fields>;
extern template class Record<Holiday, Holiday::Fields>;

} // namespace halvo
