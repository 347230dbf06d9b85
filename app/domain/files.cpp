/*
 * Lists the fields of three file-related records, pairing each text key with the member of the
 * same spelling.
 */
#include "domain/files.h"
#include "domain/recordimpl.h"

namespace halvo {

// The media type's key is "mime" here but "mimeType" in FileBase64, so the two aren't
// interchangeable.
HALVO_RECORD(File, field("id", &F::id), field("mime", &F::mime), field("name", &F::name),
    field("path", &F::path), field("provider", &F::provider), field("url", &F::url), field("ext", &F::ext),
    field("size", &F::size), field("formats", &F::formats), field("width", &F::width),
    field("height", &F::height))

HALVO_RECORD(FileBase64, field("mimeType", &F::mimeType), field("base64", &F::base64))

HALVO_RECORD(Invoice, field("id", &F::id), field("entity", &F::entity), field("entityId", &F::entityId),
    field("file", &F::file))

} // namespace halvo
