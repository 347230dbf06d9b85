#pragma once

// The reader of an answer body that is one record whose keys may all be missing (the dashboards,
// the sales report, the settlements' statistics and detail), read whole by getAny or postAny. A
// body that holds none of the record's keys (an envelope around the record, another service's
// answer) or is no JSON object (a list, a text) is of another shape: the reader throws rather
// than reading it as an empty record. {} is the record with nothing in it; null goes to the
// record's own reader.
//
//   return m_api->getAny<Thing>(path, wholebody::reader<Thing>());     // a record of the kit
//   return m_api->getAny<Tile>(path, wholebody::reader<Tile>({"id", "count"}, &Tile::fromJson));
//                                                                      // a plain record: its keys

#include "backend/apiresponse.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace halvo::wholebody {

namespace detail {

template <class R, class Holds> JsonReader<R> guarded(Holds holdsAnyKey, JsonReader<R> read)
{
    return
        [holdsAnyKey = std::move(holdsAnyKey), read = std::move(read)](const nlohmann::ordered_json &body) {
            const bool foreign = body.is_object() ? !body.empty() && !holdsAnyKey(body) : !body.is_null();
            if (foreign)
                throw std::runtime_error(wrongShapeText().toStdString());
            return read(body);
        };
}

} // namespace detail

template <class R> JsonReader<R> reader(std::initializer_list<const char *> keys, JsonReader<R> read)
{
    return detail::guarded<R>(
        [keys = std::vector<const char *>(keys)](const nlohmann::ordered_json &body) {
            return std::any_of(keys.begin(), keys.end(), [&body](const char *key) {
                return body.contains(key);
            });
        },
        std::move(read));
}

template <class R> JsonReader<R> reader()
{
    return detail::guarded<R>(&R::holdsAnyKey, R::reader());
}

} // namespace halvo::wholebody
