/*
 * Ties the three banner fields to JSON keys of the same names.
 */
#include "domain/inappnotification.h"

#include "domain/recordimpl.h"

namespace halvo {

HALVO_RECORD(
    InAppNotification, field("type", &F::type), field("title", &F::title), field("message", &F::message))

} // namespace halvo
