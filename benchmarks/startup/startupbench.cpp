// Runs the console's start-up probe and the bare window probe in turns under the current
// platform and prints the medians and the console's figures as multiples of the bare window's.
// With --pages N it runs only the console, signed in, visiting N routed pages, and prints the
// resident memory after each page and where the memory added after the 5th page went.
#include "probesupport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>

using namespace halvo::bench;

namespace {

using Figures = QHash<QString, QString>;

// A timing mark of a probe: when (ms after the launch) and the resident memory then (MiB).
struct Mark {
    QString name;
    double atMs = 0;
    double rssMiB = 0;
};

struct Run {
    Figures figures;
    QList<Mark> marks; // in the order the probe reported them
};

// One probe run in fresh configuration, data, cache and temporary folders (removed with the
// run); the start time is taken just before the process is launched.
std::optional<Run> runProbe(const QString &program, const QStringList &arguments, int timeoutMs = 120000)
{
    QTemporaryDir home;
    if (!home.isValid())
        return std::nullopt;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home.filePath(QString::fromLatin1(name).toLower());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QString::fromLatin1(name), folder);
    }
    // What a probe leaves in the temporary folder goes with the run's folder.
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 launchedAt = bootTimeNs();
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        std::fprintf(stderr, "%s did not finish\n", qPrintable(program));
        return std::nullopt;
    }
    Run run;
    Figures &figures = run.figures;
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QString key = QString::fromUtf8(line.left(eq));
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        if (key.startsWith(QLatin1String("mark."))) {
            const QStringList parts = value.split(QLatin1Char(' '));
            run.marks.append({key.mid(5), (parts.value(0).toLongLong() - launchedAt) / 1e6,
                parts.value(1).toDouble() / 1024});
        } else {
            figures.insert(key, value);
        }
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || !figures.contains(QStringLiteral("first_frame_boottime_ns"))) {
        std::fprintf(stderr, "%s failed (%s):\n%s\n", qPrintable(program),
            qPrintable(figures.value(QStringLiteral("error"), QStringLiteral("no figures"))),
            process.readAllStandardError().right(4000).constData());
        return std::nullopt;
    }
    const qint64 swappedAt = figures.value(QStringLiteral("first_frame_boottime_ns")).toLongLong();
    figures.insert(
        QStringLiteral("launch_to_first_frame_ms"), QString::number((swappedAt - launchedAt) / 1e6, 'f', 1));
    // The console draws its window (the splash) before the sign-in screen; the bare window's
    // first frame is both.
    const qint64 windowAt
        = figures.value(QStringLiteral("window_frame_boottime_ns"), QString::number(swappedAt)).toLongLong();
    figures.insert(
        QStringLiteral("launch_to_window_frame_ms"), QString::number((windowAt - launchedAt) / 1e6, 'f', 1));
    return run;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

QList<double> column(const QList<Run> &runs, const QString &key, double scale = 1)
{
    QList<double> values;
    for (const Run &run : runs)
        values.append(run.figures.value(key).toDouble() * scale);
    return values;
}

// Each step of a probe's start with the median time it took (from the mark before it; the first
// from the launch), when it ended, and the resident memory then and what the step added.
void printSteps(const char *title, const QList<Run> &runs)
{
    std::printf("%s\n", title);
    std::printf("    %-28s %9s %9s %9s %9s\n", "step (until the mark)", "ms", "at ms", "RSS MiB", "+MiB");
    const QList<Mark> &names = runs.constFirst().marks;
    for (qsizetype i = 0; i < names.size(); ++i) {
        QList<double> took, at, rss, added;
        for (const Run &run : runs) {
            const auto it = std::find_if(run.marks.cbegin(), run.marks.cend(), [&](const Mark &m) {
                return m.name == names.at(i).name;
            });
            if (it == run.marks.cend())
                continue;
            const bool first = it == run.marks.cbegin();
            took.append(it->atMs - (first ? 0 : std::prev(it)->atMs));
            at.append(it->atMs);
            rss.append(it->rssMiB);
            added.append(it->rssMiB - (first ? 0 : std::prev(it)->rssMiB));
        }
        std::printf("    %-28s %9.1f %9.1f %9.1f %+9.1f\n", qPrintable(names.at(i).name), median(took),
            median(at), median(rss), median(added));
    }
}

// One mapping's resident memory at two moments.
struct MappingLine {
    QString name;
    double before = 0;
    double after = 0;
};

// The mapping names of the figures under `prefix` in any of the runs.
QStringList mappingNames(std::initializer_list<const QList<Run> *> runLists, const QString &prefix)
{
    QStringList names;
    for (const QList<Run> *runs : runLists)
        for (const Run &run : *runs)
            for (auto it = run.figures.cbegin(); it != run.figures.cend(); ++it)
                if (it.key().startsWith(prefix) && !names.contains(it.key().mid(prefix.size())))
                    names.append(it.key().mid(prefix.size()));
    return names;
}

// The mappings with their memory at both moments, those that changed most first.
template <class Before, class After>
QList<MappingLine> mappingLines(const QStringList &names, Before before, After after)
{
    QList<MappingLine> lines;
    for (const QString &name : names)
        lines.append({name, before(name), after(name)});
    std::sort(lines.begin(), lines.end(), [](const MappingLine &a, const MappingLine &b) {
        return std::abs(a.after - a.before) > std::abs(b.after - b.before);
    });
    return lines;
}

void printMappingLine(const MappingLine &line)
{
    std::printf("    %-44s %9.1f %9.1f %+9.1f\n", qPrintable(line.name.left(44)), line.before, line.after,
        line.after - line.before);
}

// The resident memory by mapping, the console's (at its last moment: signed in, or its first
// frame) beside the bare window's after its first frame: the mappings that differ most, largest
// first, and the rest together.
void printMappings(const QList<Run> &bare, const QList<Run> &console)
{
    const QList<MappingLine> lines = mappingLines(
        mappingNames({&bare, &console}, QStringLiteral("rss_map.")),
        [&](const QString &name) {
            return median(column(bare, QStringLiteral("rss_map.") + name, 1.0 / 1024));
        },
        [&](const QString &name) {
            return median(column(console, QStringLiteral("rss_map.") + name, 1.0 / 1024));
        });
    std::printf("\nWhere the memory goes (resident MiB by mapping, medians):\n");
    std::printf("    %-44s %9s %9s %9s\n", "mapping", "bare", "console", "+MiB");
    constexpr qsizetype kShown = 15;
    MappingLine rest{QStringLiteral("everything else")};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i < kShown) {
            printMappingLine(lines.at(i));
        } else {
            rest.before += lines.at(i).before;
            rest.after += lines.at(i).after;
        }
    }
    printMappingLine(rest);
}

// The resident memory after each visited page (medians of the runs), and the mappings that grew
// most between the 5th page and the last.
int printPageVisits(const QList<Run> &runs, int pages)
{
    std::printf("Resident memory over %d page visits, %d runs (medians, MiB)\n", pages, int(runs.size()));
    // A page's figure is "<resident KiB> <location>".
    const auto at = [&](int page) {
        QList<double> rss;
        for (const Run &run : runs)
            rss.append(
                run.figures.value(QStringLiteral("page.%1").arg(page)).section(u' ', 0, 0).toDouble() / 1024);
        return median(rss);
    };
    std::printf("    %-6s %9s  %s\n", "page", "RSS MiB", "location");
    for (int page = 1; page <= pages; ++page)
        std::printf("    %-6d %9.1f  %s\n", page, at(page),
            qPrintable(
                runs.constFirst().figures.value(QStringLiteral("page.%1").arg(page)).section(u' ', 1)));
    const double fifth = at(std::min(5, pages));
    const double last = at(pages);
    std::printf(
        "RSS after signing in %.1f MiB, after the 5th page %.1f MiB, after the %dth %.1f MiB (%+.1f %%)\n",
        median(column(runs, QStringLiteral("rss_signed_in_kib"), 1.0 / 1024)), fifth, pages, last,
        fifth > 0 ? 100 * (last - fifth) / fifth : 0.0);

    const QList<MappingLine> lines = mappingLines(
        mappingNames({&runs}, QStringLiteral("rss_map_last.")),
        [&](const QString &name) {
            return median(column(runs, QStringLiteral("rss_map_5.") + name, 1.0 / 1024));
        },
        [&](const QString &name) {
            return median(column(runs, QStringLiteral("rss_map_last.") + name, 1.0 / 1024));
        });
    std::printf("\nWhere the memory added after the 5th page went (resident MiB by mapping, medians):\n");
    std::printf("    %-44s %9s %9s %9s\n", "mapping", "5th", "last", "+MiB");
    for (qsizetype i = 0; i < std::min<qsizetype>(10, lines.size()); ++i)
        printMappingLine(lines.at(i));
    return 0;
}

QString joined(const QList<double> &values, int decimals)
{
    QStringList texts;
    for (double value : values)
        texts.append(QString::number(value, 'f', decimals));
    return texts.join(QLatin1Char(' '));
}

void row(const char *label, const QList<double> &bare, const QList<double> &console, int decimals)
{
    const double b = median(bare);
    const double c = median(console);
    std::printf("%-34s %12.*f %12.*f %8.2f\n", label, decimals, b, decimals, c, b > 0 ? c / b : 0.0);
    std::printf("    runs: bare [%s], console [%s]\n", qPrintable(joined(bare, decimals)),
        qPrintable(joined(console, decimals)));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Start-up time and resident memory of the console beside a bare Qt Quick window."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs of each probe."),
        QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption apiOption(QStringLiteral("api-url"),
        QStringLiteral("The development backend to sign in to."), QStringLiteral("url"));
    const QCommandLineOption accountOption(QStringLiteral("account"),
        QStringLiteral("The demo account file."), QStringLiteral("account.json"),
        QStringLiteral(HALVO_FIXTURES_DIR "/demo/account.json"));
    const QCommandLineOption keychainOption(QStringLiteral("keychain"),
        QStringLiteral("The console keeps the session in the platform's credential store."));
    const QCommandLineOption pagesOption(QStringLiteral("pages"),
        QStringLiteral(
            "Measure the memory over this many page visits instead of the start-up (needs --api-url)."),
        QStringLiteral("n"), QStringLiteral("0"));
    parser.addOptions({runsOption, apiOption, accountOption, keychainOption, pagesOption});
    parser.process(application);

    const int runs = std::max(1, parser.value(runsOption).toInt());
    const QString folder = QCoreApplication::applicationDirPath();
    const QString bareProbe = folder + QStringLiteral("/halvo_bare_probe");
    const QString consoleProbe = folder + QStringLiteral("/halvo_startup_probe");
    QStringList consoleArguments;
    if (parser.isSet(keychainOption))
        consoleArguments << QStringLiteral("--keychain");
    const bool signIn = parser.isSet(apiOption);
    if (signIn) {
        consoleArguments << QStringLiteral("--api-url") << parser.value(apiOption)
                         << QStringLiteral("--sign-in") << parser.value(accountOption);
    }

    const int pages = parser.value(pagesOption).toInt();
    if (pages > 0) {
        if (!signIn) {
            std::fprintf(stderr, "--pages needs --api-url\n");
            return 2;
        }
        // A page takes a second or two; the probe gives up after 15 s a page.
        const int seconds = 60 + 15 * pages;
        QList<Run> visits;
        for (int i = 0; i < runs; ++i) {
            const QStringList arguments = consoleArguments
                + QStringList{QStringLiteral("--visit"), QString::number(pages), QStringLiteral("--timeout"),
                    QString::number(seconds)};
            std::optional<Run> run = runProbe(consoleProbe, arguments, seconds * 1000 + 10000);
            if (!run || !run->figures.contains(QStringLiteral("page.%1").arg(pages)))
                return 1;
            visits.append(*run);
        }
        return printPageVisits(visits, pages);
    }

    QList<Run> bare;
    QList<Run> console;
    for (int i = 0; i < runs; ++i) {
        // In turns, so that a busy moment of the machine weighs on both.
        std::optional<Run> b = runProbe(bareProbe, {});
        std::optional<Run> c = runProbe(consoleProbe, consoleArguments);
        if (!b || !c)
            return 1;
        bare.append(*b);
        console.append(*c);
    }

    const QString platform = console.constFirst().figures.value(QStringLiteral("platform"));
    std::printf("Start-up, platform %s, %d runs of each (medians; ratio = console / bare)\n",
        qPrintable(platform), runs);
    std::printf("%-34s %12s %12s %8s\n", "", "bare window", "console", "ratio");
    row("launch to first frame (ms)", column(bare, QStringLiteral("launch_to_first_frame_ms")),
        column(console, QStringLiteral("launch_to_first_frame_ms")), 1);
    std::printf("    (the console's first frame of the sign-in screen)\n");
    row("launch to the window's frame (ms)", column(bare, QStringLiteral("launch_to_first_frame_ms")),
        column(console, QStringLiteral("launch_to_window_frame_ms")), 1);
    std::printf("    (the console's first frame at all: the splash)\n");
    row("RSS after first frame (MiB)", column(bare, QStringLiteral("rss_first_frame_kib"), 1.0 / 1024),
        column(console, QStringLiteral("rss_first_frame_kib"), 1.0 / 1024), 1);
    if (signIn) {
        row("RSS after signing in (MiB)*", column(bare, QStringLiteral("rss_first_frame_kib"), 1.0 / 1024),
            column(console, QStringLiteral("rss_signed_in_kib"), 1.0 / 1024), 1);
        std::printf("    * beside the bare window after its first frame; console signed in at %s\n",
            qPrintable(console.constFirst().figures.value(QStringLiteral("signed_in_route"))));
    }
    std::printf("web engine processes after first frame: console [%s]",
        qPrintable(joined(column(console, QStringLiteral("webengine_processes_first_frame")), 0)));
    if (signIn) {
        std::printf(", after signing in: [%s]",
            qPrintable(joined(column(console, QStringLiteral("webengine_processes_signed_in")), 0)));
    }
    std::printf("\n\nWhere the time goes until the first frame (medians):\n");
    printSteps("  bare window", bare);
    printSteps("  console", console);
    std::printf("  console's credential-store reads before the first frame: %s in %s ms (store: %s)\n",
        qPrintable(joined(column(console, QStringLiteral("keychain_reads")), 0)),
        qPrintable(joined(column(console, QStringLiteral("keychain_read_ms")), 1)),
        qPrintable(console.constFirst().figures.value(QStringLiteral("keychain"))));
    printMappings(bare, console);
    return 0;
}
