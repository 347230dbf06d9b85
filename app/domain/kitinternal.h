#pragma once

// Helpers that the record kit's sources share; nothing for records.

#include "domain/jsonvalues.h"

#include <cstddef>

namespace halvo::kit {

// The kind of a JSON value for error texts: "null", "a number", "an object", ...
const char *typeWord(const Json &v);
// A 64-bit mixer for hashes.
std::size_t mix(std::size_t x);
// 2^63, the first double outside the signed 64-bit range.
inline constexpr double two63 = 9223372036854775808.0;

} // namespace halvo::kit
