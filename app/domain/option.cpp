/*
 * Maps the option records' members to their JSON names and instantiates the three record templates
 * just once.
 */
#include "domain/option.h"

#include "domain/recordimpl.h"

namespace halvo {

HALVO_RECORD(Option, field("label", &F::label), field("value", &F::value))

HALVO_RECORD(EntityOption, field("name", &F::name), field("options", &F::options))

HALVO_RECORD(OptionCollection, field("name", &F::name), field("options", &F::options))

} // namespace halvo
