#pragma once

// The list benchmarks' timed step: the next page appended to a paged list's rows that hold the
// pages before it, with the trailing loading cell of that page shown, as a list has it when the
// next answer arrives. Only the append is timed (manual time); the rows are built anew for each
// iteration, and `next` gives the page just before it is appended.
//
//     timePageAppend<Lab>(state, pagesBefore, [] { return labPage(99); }, newRows);

#include "shell/common/pagedrowsmodel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace halvo::bench {

template <class T, class Next, class NewRows>
void timePageAppend(benchmark::State &state, const std::vector<QList<T>> &before, Next next, NewRows newRows)
{
#ifdef __GLIBC__
    // Each iteration frees the rows it built. The heap keeps those pages, as the running
    // console's does, so that the timed append does not fault them in again.
    static const int kept = mallopt(M_TRIM_THRESHOLD, 512 << 20);
    benchmark::DoNotOptimize(kept);
#endif
    for (auto _ : state) {
        std::unique_ptr<PagedRows<T>> rows(newRows());
        for (const QList<T> &page : before)
            rows->append(page);
        rows->setLoadingCell(true);
        const QList<T> page = next();
        const auto start = std::chrono::steady_clock::now();
        rows->append(page);
        rows->setLoadingCell(false);
        benchmark::DoNotOptimize(rows->rowCount());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

} // namespace halvo::bench
