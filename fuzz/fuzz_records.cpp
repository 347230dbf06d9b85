// Every record reader of the domain and backend layers. The first input byte picks the record, the rest is
// its JSON. A record that reads must write, print and hash, and its written form must read back equal.

#include "fuzzsupport.h"

#include "backend/loginresponse.h"
#include "domain/files.h"
#include "domain/laborder.h"
#include "domain/option.h"
#include "domain/orderevents.h"
#include "domain/orderlist.h"
#include "domain/orderparties.h"
#include "domain/reports.h"
#include "domain/searchresponse.h"
#include "domain/shifts.h"

using namespace halvo;

namespace {

template <class R> void readRecord(const Json &json)
{
    std::optional<R> record;
    try {
        record = R::fromJson(json);
    } catch (const JsonReadError &) {
        return;
    }
    (void)record->toString();
    const Json written = record->toJson();
    const R again = R::fromJson(Json::parse(written.dump()));
    fuzz::check(again == *record, "a written record reads back different");
    fuzz::check(again.hashCode() == record->hashCode(), "equal records hash differently");
    fuzz::check(R::reader()(json) == *record, "reader() and fromJson() disagree");
}

using ReadFn = void (*)(const Json &);

// The first input byte modulo the length of this list picks the entry. Add new records at the
// end, so that the corpus entries keep their record.
constexpr ReadFn kRecords[] = {
    &readRecord<Option>,
    &readRecord<EntityOption>,
    &readRecord<OptionCollection>,
    &readRecord<SearchResponse>,
    &readRecord<ConsumerProfile>,
    &readRecord<ConsumerAddress>,
    &readRecord<PrescribedDoctor>,
    &readRecord<Location>,
    &readRecord<LiveLocation>,
    &readRecord<Phlebotomist>,
    &readRecord<Technician>,
    &readRecord<AppointmentSlot>,
    &readRecord<AppointmentShift>,
    &readRecord<ScheduleHoliday>,
    &readRecord<Holiday>,
    &readRecord<LabOrderItem>,
    &readRecord<LabOrderListItem>,
    &readRecord<LabOrderLineItem>,
    &readRecord<LabOrderEvent>,
    &readRecord<LabOrderAction>,
    &readRecord<OrderTimelineEntry>,
    &readRecord<LabReport>,
    &readRecord<Refund>,
    &readRecord<File>,
    &readRecord<FileBase64>,
    &readRecord<Invoice>,
    &readRecord<LoginResponse>,
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const auto json = fuzz::parseJson(data + 1, size - 1);
    if (!json)
        return 0;
    kRecords[data[0] % std::size(kRecords)](*json);
    return 0;
}
