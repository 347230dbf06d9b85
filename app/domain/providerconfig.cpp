/*
 * Makes two records of text fields usable as JSON: each table gives the keys, and its macro
 * creates the reader, writer, equality, hash and text form that all walk it.
 */
#include "domain/providerconfig.h"

#include "domain/recordimpl.h"

namespace halvo {

HALVO_RECORD(ConfigResponse, field("configKey", &F::configKey), field("configValue", &F::configValue))

HALVO_RECORD(ProviderConfig, field("id", &F::id), field("providerId", &F::providerId),
    field("scope", &F::scope), field("entityId", &F::entityId), field("groupLabel", &F::groupLabel),
    field("groupKey", &F::groupKey), field("configKey", &F::configKey), field("configLabel", &F::configLabel),
    field("configDescription", &F::configDescription), field("configValue", &F::configValue),
    field("valueType", &F::valueType))

} // namespace halvo
