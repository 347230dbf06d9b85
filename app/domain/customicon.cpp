/*
 * Ties the icon's fields to their JSON keys, for writing only.
 */
#include "domain/customicon.h"

#include "domain/recordimpl.h"

namespace halvo {

HALVO_WRITE_ONLY_RECORD(CustomIcon, field("name", &F::name), field("codePoint", &F::codePoint),
    field("iconFamily", &F::iconFamily), field("size", &F::size))

} // namespace halvo
