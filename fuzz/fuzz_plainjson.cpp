// The tools of the plain records: every reader on every member of an object (and on a missing
// one), then the writers, whose output must read back to the same values.

#include "fuzzsupport.h"

#include "domain/plainjson.h"

using namespace halvo;

namespace {

// Takes one reader through read, write and read again. readMember runs this for the listed readers
// on one key, and the entry point calls it for the key "missing" and then for each member of an
// object. A JsonReadError is an accepted answer to the input but a failure on text that the
// writers made.
template <class T, class ReadFn> void readAndWrite(const Json &object, std::string_view key, ReadFn read)
{
    std::optional<T> value;
    try {
        value = read(object, key);
    } catch (const JsonReadError &) {
        // A refused member leaves no value to write, so there is nothing further to compare.
        return;
    }
    Json written = Json::object();
    // An absent value goes through put() as well, and "v" must then read back as absent. "w" is
    // only tested for presence.
    plain::put(written, "v", value);
    plain::putIfPresent(written, "w", value);
    fuzz::check(written.contains("w") == value.has_value(), "putIfPresent wrote an absent value");
    // Going through dump() and parse() tests the value as JSON text, where a number could lose its
    // type or digits, and not just as an object in memory.
    const Json reread = Json::parse(written.dump());
    std::optional<T> again;
    try {
        again = read(reread, "v");
    } catch (const JsonReadError &) {
        fuzz::fail("a written value does not read back");
    }
    if constexpr (std::is_same_v<T, double>) {
        // -0.0 and 0.0 are equal; a decimal always comes back as one.
        fuzz::check(again.has_value() == value.has_value() && (!value || *again == *value),
            "a written decimal reads back different");
    } else {
        fuzz::check(again == value, "a written value reads back different");
    }
}

void readMember(const Json &object, std::string_view key)
{
    (void)plain::member(object, key);
    readAndWrite<QString>(object, key, &plain::text);
    readAndWrite<bool>(object, key, &plain::boolean);
    readAndWrite<qint64>(object, key, &plain::wholeNumber);
    readAndWrite<double>(object, key, &plain::decimal);
    // The strict readers go through the same writers, so what put() writes must satisfy them too.
    readAndWrite<qint64>(object, key, &plain::strictWholeNumber);
    readAndWrite<double>(object, key, &plain::strictDecimal);
    readAndWrite<DateTime>(object, key, &plain::dateTime);
    readAndWrite<DateTime>(object, key, &plain::lenientDateTime);
}

} // namespace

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
        (void)plain::objectOrEmpty(*json, "fuzz input");
    } catch (const JsonReadError &) {
    }
    // This runs for arrays, numbers and other non-objects too, so the readers also meet input that
    // has no members at all.
    readMember(*json, "missing");
    if (json->is_object())
        for (const auto &[key, value] : json->items())
            readMember(*json, key);
    return 0;
}
