#pragma once

// The page a paged list's answer holds. A successful envelope without a page, or with a page
// without its list of rows, cannot be read: the list shows its error, never an empty list.
//
//   if (answer.success) {
//       try {
//           const SearchResponse &page = PageAnswer::page(answer);   // throws when unreadable
//           ... read *page->rows ...
//       } catch (const std::exception &e) { ... the list's error ... }
//   }

#include "backend/apiresponse.h"
#include "domain/searchresponse.h"

#include <stdexcept>

namespace halvo::PageAnswer {

inline constexpr const char *kNoPage = "the answer holds no page";
inline constexpr const char *kNoRows = "the answer has no rows";

// The data of a successful answer; throws std::runtime_error when there is none, or when
// `hasRows` says the page lacks its rows.
template <class Page, class HasRows> const Page &page(const ApiResponse<Page> &answer, HasRows hasRows)
{
    if (!answer.data)
        throw std::runtime_error(kNoPage);
    if (!hasRows(*answer.data))
        throw std::runtime_error(kNoRows);
    return *answer.data;
}

// A search page: its "rows" must be there.
inline const SearchResponse &page(const ApiResponse<SearchResponse> &answer)
{
    return page(answer, [](const SearchResponse &p) {
        return p->rows.has_value();
    });
}

} // namespace halvo::PageAnswer
