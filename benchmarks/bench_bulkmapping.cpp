// A 20 MB spreadsheet export saved through the bulk mapping page's write path (written whole into
// a new file beside the target, then renamed over it), beside a plain
// QFile write of the same bytes to the same folder, and beside that write synced to the disk.
// Goal: at most 1.2 times the plain write. The last benchmark times the page's write and the
// plain write in turn within one run and reports their ratio.

#include "catalogue/bulkmappingscreenstate.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>

#include <unistd.h>

using namespace halvo;

namespace {

const QByteArray &largeExport()
{
    static const QByteArray bytes = [] {
        QByteArray data(20 * 1024 * 1024, '\0');
        for (qsizetype i = 0; i < data.size(); ++i)
            data[i] = char((i * 2654435761u) >> 13);
        return data;
    }();
    return bytes;
}

void pageWrite(const QString &path)
{
    const FileSaveResult saved = BulkMappingScreenState::writeBytes(path, largeExport());
    if (saved.outcome != FileSaveResult::Saved)
        throw std::runtime_error("the page's write failed");
}

void plainWrite(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(largeExport()) != largeExport().size())
        throw std::runtime_error("the plain write failed");
}

// The plain write made as durable as the page's: flushed to the disk before it ends.
void syncedWrite(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(largeExport()) != largeExport().size() || !file.flush() || ::fsync(file.handle()) != 0)
        throw std::runtime_error("the synced write failed");
}

// Times one road of writing the export over and over to the same path.
void timeWrites(benchmark::State &state, void (*write)(const QString &))
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lab_mappings_all_PATHOLOGY.xlsx"));
    largeExport(); // made before the clock runs
    for (auto _ : state)
        write(path);
    state.SetBytesProcessed(state.iterations() * largeExport().size());
}

void exportThroughPageWrite(benchmark::State &state)
{
    timeWrites(state, pageWrite);
}
BENCHMARK(exportThroughPageWrite)->Unit(benchmark::kMillisecond);

void exportThroughPlainFile(benchmark::State &state)
{
    timeWrites(state, plainWrite);
}
BENCHMARK(exportThroughPlainFile)->Unit(benchmark::kMillisecond);

void exportThroughSyncedFile(benchmark::State &state)
{
    timeWrites(state, syncedWrite);
}
BENCHMARK(exportThroughSyncedFile)->Unit(benchmark::kMillisecond);

// The roads in turn, each iteration timing the page's write; "ratio" is page / plain and
// "ratioToSynced" page / plain synced to the disk.
void exportWriteRatio(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.xlsx"));
    const QString plain = dir.filePath(QStringLiteral("plain.xlsx"));
    const QString synced = dir.filePath(QStringLiteral("synced.xlsx"));
    largeExport();
    qint64 pageNs = 0;
    qint64 plainNs = 0;
    qint64 syncedNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        plainWrite(plain);
        plainNs += timer.nsecsElapsed();
        timer.start();
        syncedWrite(synced);
        syncedNs += timer.nsecsElapsed();
        timer.start();
        pageWrite(page);
        const qint64 elapsed = timer.nsecsElapsed();
        pageNs += elapsed;
        state.SetIterationTime(double(elapsed) / 1e9);
    }
    state.counters["ratio"] = plainNs > 0 ? double(pageNs) / double(plainNs) : 0;
    state.counters["ratioToSynced"] = syncedNs > 0 ? double(pageNs) / double(syncedNs) : 0;
}
BENCHMARK(exportWriteRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
