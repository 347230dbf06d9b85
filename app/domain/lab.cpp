/*
 * Lists, for the lab and the records nested in it, the JSON key of each field, spelled like the
 * field itself. The tables cover the field structs of lab.h completely, so a field added there
 * needs its entry here. No entry sets a default or a reader of its own.
 */
#include "domain/lab.h"
#include "domain/recordimpl.h"

namespace halvo {

HALVO_RECORD(Address, field("address1", &F::address1), field("address2", &F::address2),
    field("city", &F::city), field("state", &F::state), field("country", &F::country),
    field("pinCode", &F::pinCode))

HALVO_RECORD(Document, field("id", &F::id), field("documentType", &F::documentType),
    field("documentLabel", &F::documentLabel), field("fileId", &F::fileId), field("fileName", &F::fileName),
    field("verified", &F::verified))

HALVO_RECORD(
    DocumentType, field("title", &F::title), field("slug", &F::slug), field("mandatory", &F::mandatory))

HALVO_RECORD(Lab, field("id", &F::id), field("name", &F::name), field("email", &F::email),
    field("phone", &F::phone), field("address", &F::address), field("location", &F::location),
    field("documents", &F::documents), field("active", &F::active), field("status", &F::status),
    field("providerId", &F::providerId), field("statusLabel", &F::statusLabel),
    field("logoPath", &F::logoPath), field("createdAt", &F::createdAt), field("departments", &F::departments))

} // namespace halvo
