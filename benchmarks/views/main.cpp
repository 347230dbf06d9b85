// The view benchmarks run in one QApplication (the charts need widgets), offscreen unless a
// platform is named.

#include "viewworlds.h"

#include "shell/startup/appmodule.h"
#include "viewtest.h"

#include <QApplication>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

namespace halvo::bench {

namespace {

// Prepares the process, runs the view benchmarks and then frees what they share. Benchmarks add
// releases to this list while they run, and main empties it from the back while app still exists.
std::vector<std::function<void()>> &releases()
{
    static std::vector<std::function<void()>> all;
    return all;
}

} // namespace

void atViewBenchmarksEnd(std::function<void()> release)
{
    releases().push_back(std::move(release));
}

void releaseViewWorlds()
{
    while (!releases().empty()) {
        // The release leaves the list before it runs, so one that hands over another release does
        // not disturb the loop, which then runs that one too.
        const std::function<void()> release = std::move(releases().back());
        releases().pop_back();
        release();
    }
}

} // namespace halvo::bench

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    halvo::AppModule::prepareProcess();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    halvo::bench::releaseViewWorlds();
    halvo::test::deletePendingObjects();
    return 0;
}
