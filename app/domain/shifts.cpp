/*
 * Binds the JSON keys of shifts and holidays to their fields; Holiday nests a list of
 * ScheduleHoliday.
 */
#include "domain/shifts.h"
#include "domain/recordimpl.h"

namespace halvo {

// The key stays "slots" although the member is slotList.
HALVO_RECORD(AppointmentShift, field("shift", &F::shift), field("slots", &F::slotList))

HALVO_RECORD(ScheduleHoliday, field("id", &F::id), field("vertical", &F::vertical),
    field("entityId", &F::entityId), field("start", &F::start), field("end", &F::end))

HALVO_RECORD(Holiday, field("weekly", &F::weekly), field("schedule", &F::schedule))

} // namespace halvo
