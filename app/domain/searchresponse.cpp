/*
 * Binds the JSON keys of one page of search results to SearchResponse's fields.
 */
#include "domain/searchresponse.h"

#include "domain/recordimpl.h"

namespace halvo {

HALVO_RECORD(SearchResponse, field("pageNo", &F::pageNo), field("totalCount", &F::totalCount),
    field("totalPages", &F::totalPages), field("rows", &F::rows))

} // namespace halvo
