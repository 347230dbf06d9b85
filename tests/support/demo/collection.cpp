/*
 * Runs the demo lists' searches: factories turn a key and a path into small filter and sort
 * functions, and searchPage applies them to rows passed as pointers. It filters first, then sorts,
 * then cuts out the page, so the totals count the filtered rows and not the page. The functions
 * read rows through valueAt, which answers null for a missing step. Nothing is kept between calls,
 * and the rows must stay alive until searchPage returns.
 */
#include "demo/collection.h"

#include <QString>

#include <algorithm>

namespace halvo::test::demo {

namespace {

constexpr qint64 kLargestPage = 100;

// False and 0 count as set, so a search for "active": false does filter.
bool unset(const Json &wanted)
{
    return wanted.is_null() || (wanted.is_string() && wanted.get<std::string>().empty())
        || (wanted.is_array() && wanted.empty());
}

// A missing key, a text such as "2" and a fraction such as 2.0 all give the fallback.
qint64 wholeNumber(const Json &search, const char *key, qint64 fallback)
{
    const Json value = search.value(key, Json());
    return value.is_number_integer() ? value.get<qint64>() : fallback;
}

// The values at a path: the elements of a list there, else the value itself.
std::vector<Json> valuesAt(const Json &row, const std::string &path)
{
    const Json value = valueAt(row, path);
    if (value.is_array())
        return std::vector<Json>(value.begin(), value.end());
    // A missing value becomes a list of one null, not an empty list.
    return {value};
}

bool listed(const Json &list, const Json &value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

Json valueAt(const Json &row, const std::string &path)
{
    // Walks by pointer, so just the final value is copied. For "department.value" it steps into
    // "department", then finds no further dot and returns "value" from there.
    const Json *at = &row;
    std::size_t from = 0;
    while (true) {
        const std::size_t dot = path.find('.', from);
        const std::string step = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        // A list or plain value in the middle of the path ends the walk as a missing key does;
        // lists are not searched for the next step.
        if (!at->is_object() || !at->contains(step))
            return Json();
        at = &at->at(step);
        if (dot == std::string::npos)
            return *at;
        from = dot + 1;
    }
}

Filter equals(std::string key, std::string path)
{
    // The key names the field in the search body and the path the one in the row. The functions
    // capture the path by value because they outlive this call.
    const std::string at = path.empty() ? key : path;
    return {key, [at](const Json &row, const Json &wanted) {
                // Exact comparison: letter case counts, and the text "1" does not equal the number
                // 1.
                return valueAt(row, at) == wanted;
            }};
}

Filter flag(std::string key, std::string path)
{
    const std::string at = path.empty() ? key : path;
    return {key, [at](const Json &row, const Json &wanted) {
                const Json value = valueAt(row, at);
                // Missing or non-boolean values count as false, so a wanted false finds those rows
                // too.
                const bool held = value.is_boolean() && value.get<bool>();
                return !wanted.is_boolean() || held == wanted.get<bool>();
            }};
}

Filter anyOf(std::string key, std::string path)
{
    const std::string at = path.empty() ? key : path;
    return {key, [at](const Json &row, const Json &wanted) {
                // A single wanted value is treated as a list of one. A row holding A and B passes
                // a wanted list of B and C, since one shared element is enough.
                const Json list = wanted.is_array() ? wanted : Json::array({wanted});
                const std::vector<Json> held = valuesAt(row, at);
                return std::any_of(held.begin(), held.end(), [&list](const Json &value) {
                    return listed(list, value);
                });
            }};
}

Filter containsText(std::string key, std::vector<std::string> paths)
{
    return {key, [paths](const Json &row, const Json &wanted) {
                if (!wanted.is_string())
                    return true;
                // Both sides are lowered, so letter case does not count.
                const std::string needle = lower(wanted.get<std::string>());
                for (const std::string &path : paths)
                    for (const Json &value : valuesAt(row, path))
                        if (value.is_string()
                            && lower(value.get<std::string>()).find(needle) != std::string::npos)
                            return true;
                return false;
            }};
}

Filter custom(std::string key, RowTest passes)
{
    return {std::move(key), std::move(passes)};
}

Sort byText(std::string field, std::string path)
{
    const std::string at = path.empty() ? field : path;
    return {field, [at](const Json &row) {
                const Json value = valueAt(row, at);
                // Lowered so that "apple" sorts before "Banana"; in plain byte order capitals
                // would come first.
                return value.is_string() ? Json(lower(value.get<std::string>())) : value;
            }};
}

Sort byValue(std::string field, std::string path)
{
    const std::string at = path.empty() ? field : path;
    return {field, [at](const Json &row) {
                return valueAt(row, at);
            }};
}

Sort byKey(std::string field, RowKey key)
{
    return {std::move(field), std::move(key)};
}

Json searchPage(
    const Collection &collection, const std::vector<const Json *> &rows, const Json &search, Present present)
{
    std::vector<const Json *> found;
    for (const Json *row : rows) {
        const bool passes
            = std::all_of(collection.filters.begin(), collection.filters.end(), [&](const Filter &filter) {
                  const Json wanted = search.value(filter.key, Json());
                  // Checking for an unset value first means the filter functions do not have to
                  // handle null or empty values themselves.
                  return unset(wanted) || filter.passes(*row, wanted);
              });
        if (passes)
            found.push_back(row);
    }

    const std::string asked = search.value("sortOn", Json()).is_string() ? text(search, "sortOn") : "";
    const auto named = [&collection](const std::string &field) {
        return std::find_if(collection.sorts.begin(), collection.sorts.end(), [&field](const Sort &sort) {
            return sort.field == field;
        });
    };
    auto sort = named(asked);
    // An undeclared field falls back to the default. If that is not declared either, the filtered
    // rows keep their order.
    if (sort == collection.sorts.end())
        sort = named(collection.defaultSort);
    if (sort != collection.sorts.end()) {
        const std::string order = text(search, "sortOrder");
        // An order other than "asc" or "desc", or none, takes the collection's default direction.
        const bool descending = order == "desc" || (order != "asc" && collection.defaultDescending);
        std::vector<std::pair<Json, const Json *>> keyed;
        // Works out the key once per row, not at each comparison.
        for (const Json *row : found)
            keyed.emplace_back(sort->key(*row), row);
        std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto &a, const auto &b) {
            // Null keys are settled before the direction is looked at, which keeps them last in
            // descending order as well. Two nulls count as equal.
            if (a.first.is_null() || b.first.is_null())
                return !a.first.is_null() && b.first.is_null();
            // Descending swaps the operands instead of negating the result; a negation would call
            // equal keys "less" both ways, which the sort does not allow.
            return descending ? b.first < a.first : a.first < b.first;
        });
        found.clear();
        for (const auto &[key, row] : keyed)
            found.push_back(row);
    }

    const qint64 number = std::max<qint64>(1, wholeNumber(search, "pageNumber", 1));
    const qint64 size
        = std::clamp<qint64>(wholeNumber(search, "pageSize", collection.pageSize), 1, kLargestPage);
    const qint64 total = qint64(found.size());
    Json page = Json::array();
    // With 32 rows and a size of 15, page 3 runs from index 30 to 31. Page 4 would start at 45, so
    // it comes back empty without an error.
    for (qint64 i = (number - 1) * size; i < std::min(total, number * size); ++i) {
        const Json &row = *found.at(std::size_t(i));
        page.push_back(present ? present(row) : row);
    }
    // Rounds up: 32 rows of 15 give (32 + 14) / 15 = 3 pages. No rows would give 0, which is
    // raised to 1.
    return {{"pageNo", number}, {"totalCount", total},
        {"totalPages", std::max<qint64>(1, (total + size - 1) / size)}, {"rows", page}};
}

} // namespace halvo::test::demo
