#pragma once

// The worlds the view benchmarks share (a loopback session, a window) are made on first use and
// must go while the application object stands: a window destroyed after it reaches for a
// platform that is gone. Each world hands its release here; main runs them after the run.
//
//     static World *w = [] {
//         auto *made = new World;
//         bench::atViewBenchmarksEnd([made] { delete made; });
//         return made;
//     }();

#include <functional>

namespace halvo::bench {

void atViewBenchmarksEnd(std::function<void()> release);
// Runs the releases, the last handed first.
void releaseViewWorlds();

} // namespace halvo::bench
