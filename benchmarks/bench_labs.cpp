// Appending a page of fifteen labs to the directory's rows: the first page, and the hundredth
// after ninety-nine others. Pages are inserted rows, so the hundredth should cost about what the
// first does (goal: at most 1.5 times).

#include "domain/lab.h"
#include "pagedappend.h"
#include "shell/common/pagedrowsmodel.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace halvo;

namespace {

QList<Lab> labPage(int page)
{
    QList<Lab> labs;
    for (int i = 0; i < 15; ++i) {
        const std::string n = std::to_string(page * 15 + i);
        labs.append(Lab::fromJson({{"id", "lab-" + n}, {"name", "Sunrise Diagnostics " + n}, {"active", true},
            {"email", "lab" + n + "@sunrise-diagnostics.example"}, {"status", "ACTIVE"}}));
    }
    return labs;
}

PagedRows<Lab> *newLabRows()
{
    return new PagedRows<Lab>(
        [](const Lab &lab) {
            return QVariant(lab->name);
        },
        QVariant(QString()));
}

void appendPage(benchmark::State &state, int pagesBefore)
{
    std::vector<QList<Lab>> pages;
    for (int p = 0; p < pagesBefore; ++p)
        pages.push_back(labPage(p));
    // The page is read just before it is appended, as the directory does with an answer.
    bench::timePageAppend<Lab>(
        state, pages,
        [pagesBefore] {
            return labPage(pagesBefore);
        },
        newLabRows);
}

void appendFirstPage(benchmark::State &state)
{
    appendPage(state, 0);
}
BENCHMARK(appendFirstPage)->UseManualTime()->Iterations(5000);

void appendHundredthPage(benchmark::State &state)
{
    appendPage(state, 99);
}
BENCHMARK(appendHundredthPage)->UseManualTime()->Iterations(5000);

} // namespace
