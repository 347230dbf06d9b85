// Appending a page of ten settlements to the settlement list's rows: the first page, and the
// hundredth after ninety-nine others. Pages are inserted rows, so the hundredth should cost about
// what the first does (goal: at most 1.5 times).

#include "domain/settlement.h"
#include "pagedappend.h"
#include "sales/settlementkit.h"
#include "shell/common/pagedrowsmodel.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace halvo;

namespace {

constexpr int kPageSize = 10;

// The demo lab's settlements, as their list rows.
const Json &demoRows()
{
    static const Json rows = [] {
        std::ifstream file(HALVO_FIXTURES_DIR "/demo/settlements.json");
        std::stringstream text;
        text << file.rdbuf();
        return Json::parse(text.str()).at("settlements");
    }();
    return rows;
}

// A page of rows read as the list reads an answer, each with its own id and reference.
QList<SettlementListItem> settlementPage(int page)
{
    QList<SettlementListItem> read;
    for (int i = 0; i < kPageSize; ++i) {
        Json row = demoRows().at(std::size_t(page * kPageSize + i) % demoRows().size());
        const std::string n = std::to_string(page * kPageSize + i);
        row["id"] = "stl_" + n;
        row["settlementReferenceNo"] = "SET-" + n;
        read.append(SettlementListItem::fromJson(row));
    }
    return read;
}

PagedRows<SettlementListItem> *newSettlementRows()
{
    return new PagedRows<SettlementListItem>(
        [](const SettlementListItem &item) {
            return QVariant::fromValue(SettlementRowView::of(
                item, ReportTokens::current(), QString::fromLatin1(settlements::kUnknownStatus)));
        },
        QVariant::fromValue(SettlementRowView()));
}

void appendSettlementPage(benchmark::State &state, int pagesBefore)
{
    std::vector<QList<SettlementListItem>> pages;
    for (int p = 0; p < pagesBefore; ++p)
        pages.push_back(settlementPage(p));
    const QList<SettlementListItem> page = settlementPage(pagesBefore);
    bench::timePageAppend<SettlementListItem>(
        state, pages,
        [&page] {
            return page;
        },
        newSettlementRows);
}

void appendFirstSettlementPage(benchmark::State &state)
{
    appendSettlementPage(state, 0);
}
BENCHMARK(appendFirstSettlementPage)->UseManualTime()->Iterations(5000);

void appendHundredthSettlementPage(benchmark::State &state)
{
    appendSettlementPage(state, 99);
}
BENCHMARK(appendHundredthSettlementPage)->UseManualTime()->Iterations(5000);

} // namespace
