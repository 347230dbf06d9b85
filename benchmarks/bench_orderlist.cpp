// The order list's rows: reading a page of ten rows from its JSON, and appending it to the rows
// model as the first page and as the fiftieth after forty-nine others. Goal: the fiftieth append
// costs at most three times the page's reading, and no more than the first append does.

#include "domain/orderlist.h"
#include "orders/list/laborderrow.h"
#include "pagedappend.h"
#include "shell/common/pagedrowsmodel.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <vector>

using namespace halvo;

namespace {

// The rows of the list page fixture, repeated to ten with their own ids.
Json pageJson(int page)
{
    std::ifstream file(HALVO_FIXTURES_DIR "/orders/order_list_page.json");
    std::stringstream text;
    text << file.rdbuf();
    const Json fixture = Json::parse(text.str());
    Json rows = Json::array();
    for (int i = 0; i < 10; ++i) {
        Json row = fixture.at("rows").at(std::size_t(i) % fixture.at("rows").size());
        row["id"] = "LO-" + std::to_string(page * 10 + i);
        rows.push_back(row);
    }
    return rows;
}

QList<LabOrderListItem> readPage(const Json &rows)
{
    QList<LabOrderListItem> read;
    read.reserve(qsizetype(rows.size()));
    for (const Json &row : rows)
        read.append(LabOrderListItem::fromJson(row));
    return read;
}

PagedRows<LabOrderListItem> *newOrderRows()
{
    return new PagedRows<LabOrderListItem>(
        [](const LabOrderListItem &row) {
            return QVariant::fromValue(LabOrderRow{row});
        },
        QVariant::fromValue(LabOrderRow{}));
}

void readOrderPage(benchmark::State &state)
{
    const Json rows = pageJson(49);
    for (auto _ : state)
        benchmark::DoNotOptimize(readPage(rows));
}
BENCHMARK(readOrderPage);

void appendOrderPage(benchmark::State &state, int pagesBefore)
{
    std::vector<QList<LabOrderListItem>> pages;
    for (int p = 0; p < pagesBefore; ++p)
        pages.push_back(readPage(pageJson(p)));
    const QList<LabOrderListItem> page = readPage(pageJson(pagesBefore));
    bench::timePageAppend<LabOrderListItem>(
        state, pages,
        [&page] {
            return page;
        },
        newOrderRows);
}

void appendFirstOrderPage(benchmark::State &state)
{
    appendOrderPage(state, 0);
}
BENCHMARK(appendFirstOrderPage)->UseManualTime()->Iterations(3000);

void appendFiftiethOrderPage(benchmark::State &state)
{
    appendOrderPage(state, 49);
}
BENCHMARK(appendFiftiethOrderPage)->UseManualTime()->Iterations(3000);

} // namespace
