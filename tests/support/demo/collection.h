#pragma once

// The searchable lists of the demo world share one engine: a list declares the filters its
// search body may name, its sort fields and its page size once, and `searchPage` answers every
// search by the same rules.
//
//   const Collection labs{.filters = {containsText("name", {"name", "email", "address.city"}),
//                             equals("status"), flag("active")},
//       .sorts = {byText("name"), byText("createdAt")},
//       .pageSize = 15};
//   route.reply(200, envelope(searchPage(labs, rows, body(request))));
//
// The rules: a filter whose value is missing, null, an empty text or an empty list passes every
// row; "sortOn" names a declared sort field (any other keeps the rows' order, unless the list has
// a default field) and "sortOrder" is "asc" or "desc"; rows without a sort value come last in
// either order, and equal rows keep their order; "pageNumber" counts from 1 and "pageSize" runs
// from 1 to 100 (whole numbers; anything else takes the default); "totalPages" is at least 1.

#include "demo/democontext.h"

#include <functional>
#include <string>
#include <vector>

namespace halvo::test::demo {

// Whether a row passes the value that the search body gives under the filter's key.
using RowTest = std::function<bool(const Json &row, const Json &wanted)>;
// The value a row sorts by; null when it has none.
using RowKey = std::function<Json(const Json &row)>;
// The row as the answer shows it.
using Present = std::function<Json(const Json &row)>;

struct Filter {
    std::string key;
    RowTest passes;
};

struct Sort {
    std::string field;
    RowKey key;
};

struct Collection {
    std::vector<Filter> filters;
    std::vector<Sort> sorts;
    // The page size when the body names none.
    qint64 pageSize = 10;
    // The sort when the body names no declared field; empty keeps the rows' order.
    std::string defaultSort;
    bool defaultDescending = false;
};

Json searchPage(const Collection &collection, const std::vector<const Json *> &rows, const Json &search,
    Present present = {});

// The value at a dotted path of a row ("department.value"); null when a step is missing.
Json valueAt(const Json &row, const std::string &path);

// The row's value at `path` (the key itself when empty) equals the wanted one.
Filter equals(std::string key, std::string path = {});
// A boolean at `path`; a missing one counts as false.
Filter flag(std::string key, std::string path = {});
// The wanted value is a list: the row's value at `path` (or any element of a list there) is in it.
Filter anyOf(std::string key, std::string path = {});
// The wanted text lies within the text at one of the paths (or an element of a list there), in any
// letter case.
Filter containsText(std::string key, std::vector<std::string> paths);
// A filter of its own.
Filter custom(std::string key, RowTest passes);

// The text at `path` in any letter case, and any value as it is.
Sort byText(std::string field, std::string path = {});
Sort byValue(std::string field, std::string path = {});
Sort byKey(std::string field, RowKey key);

} // namespace halvo::test::demo
