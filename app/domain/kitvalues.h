#pragma once

// Value types of the record kit: JSON values and the read error, the date-time, read-only shared
// collections and the null of a copy's edit. Light: nlohmann is only forward-declared here.

#include "domain/collections.h"
#include "domain/datetime.h"
#include "domain/jsonvalues.h"

#include <optional>
#include <type_traits>

namespace halvo {

// The null of a copy's edit: `f.note = halvo::null` clears an optional field. A required field
// takes no null, so an edit can only leave it as it was or give it a value.
inline constexpr std::nullopt_t null = std::nullopt;

template <class T> struct IsOptional : std::false_type {
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {
};

} // namespace halvo
