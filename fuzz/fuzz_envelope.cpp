// The two envelope readers of the HTTP layer: the typed one (meta or plain form, "data" through a
// record reader) and the strict plain one. Bad envelopes throw; nothing else may happen.

#include "fuzzsupport.h"

#include "backend/apiresponse.h"
#include "domain/laborder.h"
#include "domain/option.h"

#include <exception>

using namespace halvo;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto json = fuzz::parseJson(data, size);
    if (!json)
        return 0;
    try {
        const auto response = ApiResponse<Option>::fromJson(*json, Option::reader());
        fuzz::check(!response.data || json->at("data").is_object(), "data read from a non-object");
    } catch (const std::exception &) {
    }
    try {
        (void)ApiResponse<LabOrderItem>::fromJson(*json, LabOrderItem::reader());
    } catch (const std::exception &) {
    }
    try {
        const auto raw = ApiResponse<Json>::fromRawJson(*json);
        fuzz::check(!raw.data || !raw.data->is_null(), "a null data kept as a value");
    } catch (const std::exception &) {
    }
    return 0;
}
