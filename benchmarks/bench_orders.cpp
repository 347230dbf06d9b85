// Reading a 100-row page of the order list and a full order, beside a plain parse of the same
// bytes.

#include "domain/laborder.h"
#include "domain/searchresponse.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

using namespace halvo;

namespace {

std::string readFixture(const char *name)
{
    std::ifstream in(std::string(HALVO_FIXTURES_DIR "/orders/") + name);
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves the text empty just as an empty file does, so both stop
    // here instead of as a JSON parse error.
    if (text.str().empty())
        throw std::runtime_error(std::string("missing fixture ") + name);
    return text.str();
}

// The list page fixture's rows repeated to 100, each with its own id.
const std::string &orderPage()
{
    static const std::string bytes = [] {
        const Json fixture = Json::parse(readFixture("order_list_page.json"));
        Json page = fixture;
        page["rows"] = Json::array();
        for (int i = 0; i < 100; ++i) {
            // Wraps round the fixture's rows: with 3 of them, i = 4 would copy row 1 again.
            Json row = fixture["rows"][std::size_t(i) % fixture["rows"].size()];
            row["id"] = "LO-BENCH-" + std::to_string(i);
            page["rows"].push_back(std::move(row));
        }
        // Keeps the total in step with the 100 rows written above.
        page["totalCount"] = 100;
        return page.dump();
    }();
    return bytes;
}

const std::string &fullOrder()
{
    // Parsing and dumping again strips the fixture's whitespace, so the timings cover compact
    // JSON.
    static const std::string bytes = Json::parse(readFixture("order_full.json")).dump();
    return bytes;
}

void orderPageParseOnly(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(orderPage()));
}
BENCHMARK(orderPageParseOnly);

void orderPageParseAndRead(benchmark::State &state)
{
    // Made once before the loop, so that building the reader is not part of the timing.
    const Reader<LabOrderListItem> readRow = LabOrderListItem::reader();
    for (auto _ : state) {
        // Parses the same bytes as orderPageParseOnly, so the difference between the two is the
        // cost of reading the records.
        const SearchResponse page = SearchResponse::fromJson(Json::parse(orderPage()));
        std::vector<LabOrderListItem> rows;
        // Room for the whole page at once keeps regrowth of the vector out of the figure; the one
        // allocation is still timed. The dereference of `rows` relies on orderPage() writing that
        // array.
        rows.reserve(std::size_t(page->rows->size()));
        for (const JsonValue &row : *page->rows)
            rows.push_back(readRow(row.json()));
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(orderPageParseAndRead);

void fullOrderParseOnly(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(fullOrder()));
}
BENCHMARK(fullOrderParseOnly);

void fullOrderParseAndRead(benchmark::State &state)
{
    const Reader<LabOrderItem> read = LabOrderItem::reader();
    for (auto _ : state)
        benchmark::DoNotOptimize(read(Json::parse(fullOrder())));
}
BENCHMARK(fullOrderParseAndRead);

void fullOrderWriteAndDump(benchmark::State &state)
{
    // Parsed and read once up front; the loop times only the way back, from record to JSON text.
    const LabOrderItem order = LabOrderItem::fromJson(Json::parse(fullOrder()));
    for (auto _ : state)
        benchmark::DoNotOptimize(order.toJson().dump());
}
BENCHMARK(fullOrderWriteAndDump);

} // namespace
