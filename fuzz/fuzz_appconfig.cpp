// The stored "app_configs" preference: whatever text is stored reads without throwing, and a
// server configuration read from it writes back to a form that reads the same.

#include "fuzzsupport.h"

#include "backend/appconfig.h"

using namespace halvo;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::optional<AppConfig::Stored> stored = AppConfig::readStored(fuzz::qtext(data, size));
    if (!stored || !stored->dto)
        return 0;
    const std::string text = AppConfig::dtoToJsonText(*stored->dto);
    const AppConfigDTO again = AppConfigDTO::fromJson(fuzz::Json::parse(text));
    fuzz::check(
        AppConfig::dtoToJsonText(again) == text, "a stored server configuration reads back different");
    return 0;
}
