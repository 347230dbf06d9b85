#pragma once

// One page of a paged search. The rows stay raw JSON; the caller reads them with its row record.

#include "domain/recordkit.h"

namespace halvo {

struct SearchResponseFields {
    qint64 pageNo = 0;
    qint64 totalCount = 0;
    qint64 totalPages = 0;
    std::optional<List<JsonValue>> rows; // each row exactly as the server sent it
};

class SearchResponse final : public Record<SearchResponse, SearchResponseFields> {
public:
    using Record::Record;
};

// Made in searchresponse.cpp.
extern template class Record<SearchResponse, SearchResponse::Fields>;

} // namespace halvo
