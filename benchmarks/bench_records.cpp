// Reading and writing a page of 100 option records, beside a plain parse of the same bytes.

#include "domain/option.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

const std::string &optionPage()
{
    static const std::string bytes = [] {
        Json page = Json::array();
        // Element 7 is {"label": "Option number 7", "value": "OPTION_7"}, so no two records are
        // equal.
        for (int i = 0; i < 100; ++i)
            page.push_back(
                {{"label", "Option number " + std::to_string(i)}, {"value", "OPTION_" + std::to_string(i)}});
        return page.dump();
    }();
    return bytes;
}

void parseOnly(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Json::parse(optionPage()));
}
BENCHMARK(parseOnly);

void parseAndRead(benchmark::State &state)
{
    // Shared by all iterations, which leaves the parse, the vector and the reading of each element
    // in the timing.
    const Reader<Option> read = Option::reader();
    for (auto _ : state) {
        const Json page = Json::parse(optionPage());
        std::vector<Option> options;
        options.reserve(page.size());
        for (const Json &element : page)
            options.push_back(read(element));
        benchmark::DoNotOptimize(options);
    }
}
BENCHMARK(parseAndRead);

void writeAndDump(benchmark::State &state)
{
    std::vector<Option> options;
    // The parsed array is a temporary, but the range loop binds to it directly and so keeps it
    // alive until the last element is read.
    for (const Json &element : Json::parse(optionPage()))
        options.push_back(Option::fromJson(element));
    for (auto _ : state) {
        // Started empty in each iteration; otherwise the page would grow by 100 records a round
        // and later rounds would cost more.
        Json page = Json::array();
        for (const Option &option : options)
            page.push_back(option.toJson());
        benchmark::DoNotOptimize(page.dump());
    }
}
BENCHMARK(writeAndDump);

void equalityAndHash(benchmark::State &state)
{
    const Json page = Json::parse(optionPage());
    // Two separate reads of the same page give equal contents, so the comparison finds no
    // difference at which it could stop early.
    const EntityOption a = EntityOption::fromJson({{"name", "n"}, {"options", page}});
    const EntityOption b = EntityOption::fromJson({{"name", "n"}, {"options", page}});
    for (auto _ : state) {
        benchmark::DoNotOptimize(a == b);
        benchmark::DoNotOptimize(a.hashCode());
    }
}
BENCHMARK(equalityAndHash);

} // namespace
