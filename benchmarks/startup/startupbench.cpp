// Runs the console's start-up probe and the bare window probe in turns under the current
// platform and prints the medians and the console's figures as multiples of the bare window's.
// Signed in (--api-url), it also measures the console against its floors: the moves to the order
// list and to an order through a relay that adds a round trip of 60 ms to each request (floor:
// one request), a start with the session kept from the run before (floor: the bare window's
// first frame, its caches kept too), the round trips in series and the connections from the
// sign-in to the orders, and scrolling every order of the list (floor: a bare list of as many
// plain rows). With --pages N it runs only the console, signed in, visiting N routed pages, and
// prints the resident memory after each page and where the memory added after the 5th page went.
#include "probesupport.h"
#include "slowlink.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

using namespace halvo::bench;

namespace {

using Figures = QHash<QString, QString>;

// How far the order list and the bare list scroll a frame: a brisk scroll of a wheel or a pad.
constexpr int kScrollStep = 32;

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

// One probe run.
struct Probe {
    QString program;
    QStringList arguments;
    // The run's configuration, data, cache and temporary folders go under it (kept for a later
    // run); empty: fresh folders, removed with the run.
    QString home;
    // The figure without which the run failed.
    QString expected = QStringLiteral("first_frame_boottime_ns");
    // Called with each figure as the probe reports it.
    std::function<void(const QString &key)> seen;
    int timeoutMs = 120000;
};

// Runs the probe; the start time is taken just before the process is launched.
std::optional<Run> runProbe(const Probe &probe)
{
    QTemporaryDir fresh;
    if (!fresh.isValid())
        return std::nullopt;
    const QString home = probe.home.isEmpty() ? fresh.path() : probe.home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = home + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert(QString::fromLatin1(name), folder);
    }
    // What a probe leaves in the temporary folder goes with the run's folder.
    environment.insert(QStringLiteral("TMPDIR"), home);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    Run run;
    Figures &figures = run.figures;
    const qint64 launchedAt = bootTimeNs();
    const auto take = [&](const QByteArray &line) {
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            return;
        const QString key = QString::fromUtf8(line.left(eq));
        const QString value = QString::fromUtf8(line.mid(eq + 1).trimmed());
        if (key.startsWith(QLatin1String("mark."))) {
            const QStringList parts = value.split(QLatin1Char(' '));
            run.marks.append({key.mid(5), (parts.value(0).toLongLong() - launchedAt) / 1e6,
                parts.value(1).toDouble() / 1024});
        } else {
            figures.insert(key, value);
            if (probe.seen)
                probe.seen(key);
        }
    };
    process.start(probe.program, probe.arguments);
    const qint64 deadline = launchedAt + qint64(probe.timeoutMs) * 1000000;
    // The figures as they come, so that what the probe reports can be matched with the moment.
    while (process.state() != QProcess::NotRunning || process.canReadLine()) {
        if (bootTimeNs() > deadline) {
            process.kill();
            process.waitForFinished();
            std::fprintf(stderr, "%s did not finish\n", qPrintable(probe.program));
            return std::nullopt;
        }
        if (!process.canReadLine())
            process.waitForReadyRead(100);
        while (process.canReadLine())
            take(process.readLine());
    }
    process.waitForFinished();
    take(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || !figures.contains(probe.expected)) {
        std::fprintf(stderr, "%s failed (%s):\n%s\n", qPrintable(probe.program),
            qPrintable(figures.value(QStringLiteral("error"), QStringLiteral("no figures"))),
            process.readAllStandardError().right(4000).constData());
        return std::nullopt;
    }
    const auto sinceLaunch = [&](const char *key, const char *as) {
        if (figures.contains(QString::fromLatin1(key)))
            figures.insert(QString::fromLatin1(as),
                QString::number(
                    (figures.value(QString::fromLatin1(key)).toLongLong() - launchedAt) / 1e6, 'f', 1));
    };
    sinceLaunch("first_frame_boottime_ns", "launch_to_first_frame_ms");
    sinceLaunch("rows_boottime_ns", "launch_to_rows_ms");
    // The console draws its window (the splash) before the sign-in screen; the bare window's
    // first frame is both.
    sinceLaunch(figures.contains(QStringLiteral("window_frame_boottime_ns")) ? "window_frame_boottime_ns"
                                                                             : "first_frame_boottime_ns",
        "launch_to_window_frame_ms");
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

// A measure beside its floor: the medians, the ratio and the runs' values.
void floorRow(const char *label, const char *floorName, const QList<double> &floor,
    const QList<double> &console, int decimals = 1)
{
    const double f = median(floor);
    const double c = median(console);
    std::printf("%s\n", label);
    std::printf("    %-46s %10.*f\n", floorName, decimals, f);
    std::printf("    %-46s %10.*f   ratio %.2f\n", "console", decimals, c, f > 0 ? c / f : 0.0);
    std::printf("    runs: floor [%s], console [%s]\n", qPrintable(joined(floor, decimals)),
        qPrintable(joined(console, decimals)));
}

// The values of a "v1,v2,..." figure, and those of every "<prefix><n>" figure of a run.
QList<double> values(const Run &run, const QString &key)
{
    QList<double> out;
    const QStringList parts = run.figures.value(key).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        out.append(part.toDouble());
    return out;
}

QList<double> numbered(const Run &run, const QString &prefix)
{
    QList<double> out;
    for (int n = 1; run.figures.contains(prefix + QString::number(n)); ++n)
        out.append(run.figures.value(prefix + QString::number(n)).toDouble());
    return out;
}

// Each run's median of a list of values.
QList<double> perRun(const QList<Run> &runs, const std::function<QList<double>(const Run &)> &of)
{
    QList<double> out;
    for (const Run &run : runs)
        out.append(median(of(run)));
    return out;
}

// The share of a run's frames that took longer than one frame at 60 Hz, in per cent.
double slowShare(const QList<double> &frames)
{
    if (frames.isEmpty())
        return 0;
    const auto slow = std::count_if(frames.cbegin(), frames.cend(), [](double ms) {
        return ms > 1000.0 / 60;
    });
    return 100.0 * double(slow) / double(frames.size());
}

// Relays in front of the development backend on a thread of their own (the driver waits on its
// probes): one that passes the bytes on at once and counts the connections, and one that adds a
// round trip of 60 ms to every exchange (and one to a connection's opening).
class Relays {
public:
    static constexpr int kRoundTripMs = 60;

    explicit Relays(quint16 backendPort)
    {
        m_thread.start();
        m_home = new QObject;
        m_home->moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            m_home,
            [this, backendPort] {
                m_direct = new halvo::test::SlowLink(backendPort, 0, m_home);
                m_slow = new halvo::test::SlowLink(backendPort, kRoundTripMs, m_home);
                m_directUrl = m_direct->baseUrl();
                m_slowUrl = m_slow->baseUrl();
            },
            Qt::BlockingQueuedConnection);
    }
    ~Relays()
    {
        QMetaObject::invokeMethod(
            m_home,
            [this] {
                delete m_home;
            },
            Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    Relays(const Relays &) = delete;
    Relays &operator=(const Relays &) = delete;

    QString directUrl() const { return m_directUrl; }
    QString slowUrl() const { return m_slowUrl; }
    // The connections the direct relay has accepted so far.
    int directConnections()
    {
        return onRelayThread([this] {
            return m_direct->connectionCount();
        });
    }
    // How long the slow relay has had bytes on their way so far.
    qint64 slowBusyMs()
    {
        return onRelayThread([this] {
            return m_slow->busyMs();
        });
    }

private:
    // What `read` gives, read on the relays' thread.
    template <class Read> auto onRelayThread(Read read) -> decltype(read())
    {
        decltype(read()) value{};
        QMetaObject::invokeMethod(
            m_home,
            [&value, &read] {
                value = read();
            },
            Qt::BlockingQueuedConnection);
        return value;
    }

    QThread m_thread;
    QObject *m_home = nullptr;
    halvo::test::SlowLink *m_direct = nullptr;
    halvo::test::SlowLink *m_slow = nullptr;
    QString m_directUrl;
    QString m_slowUrl;
};

// The console against its floors, signed in: the runs of each kind, in the order they were made.
struct FloorRuns {
    QList<Run> signIn; // through the direct relay, then scrolling every order
    QList<Run> bareScroll;
    QList<Run> moves; // through the slow relay
    QList<Run> bareAgain; // the bare window's second start
    QList<Run> kept; // the console's second start, its session kept
};

void printFloors(const FloorRuns &runs)
{
    std::printf("\nThe console against its floors (medians; ratio = console / floor)\n");
    // Each run's median move, and one request alone.
    const auto moves = [&runs](const QString &prefix) {
        return perRun(runs.moves, [&prefix](const Run &run) {
            return numbered(run, prefix);
        });
    };
    const QList<double> oneRequest = perRun(runs.moves, [](const Run &run) {
        return values(run, QStringLiteral("move_floor_ms"));
    });
    floorRow("order list: move from the dashboard -> order rows drawn, +60 ms a request (ms)",
        "floor: one round trip (an order's request)", oneRequest, moves(QStringLiteral("move.list.")));
    floorRow("single order page: move from the order list -> order drawn, +60 ms a request (ms)",
        "floor: one round trip (the order's request)", oneRequest, moves(QStringLiteral("move.order.")));
    if (!runs.kept.isEmpty()) {
        floorRow("start with a kept session -> order rows drawn, caches kept (ms)",
            "floor: the bare window's first frame, caches kept",
            column(runs.bareAgain, QStringLiteral("launch_to_first_frame_ms")),
            column(runs.kept, QStringLiteral("launch_to_rows_ms")));
    } else {
        std::printf("start with a kept session: not measured (it needs the credential store: --keychain)\n");
    }

    const QList<double> direct = column(runs.signIn, QStringLiteral("sign_in_to_rows_ms"));
    const QList<double> slow = column(runs.moves, QStringLiteral("sign_in_to_rows_ms"));
    const QList<double> series = column(runs.moves, QStringLiteral("round_trips_to_rows"));
    std::printf("sign-in -> order rows drawn\n");
    std::printf(
        "    %-46s %10.1f   runs [%s]\n", "ms, direct", median(direct), qPrintable(joined(direct, 1)));
    std::printf(
        "    %-46s %10.1f   runs [%s]\n", "ms, +60 ms a request", median(slow), qPrintable(joined(slow, 1)));
    std::printf("    %-46s %10.1f   runs [%s]\n", "round trips in series (requests on their way)",
        median(series), qPrintable(joined(series, 1)));
    std::printf("      (the time the slow relay had bytes on their way or a connection opening, / 60 ms)\n");
    const QList<double> connections = column(runs.signIn, QStringLiteral("connections_to_rows"));
    std::printf("    %-46s %10.0f   runs [%s]\n", "connections to the development backend",
        median(connections), qPrintable(joined(connections, 0)));

    const auto frames = [](const QList<Run> &of) {
        return perRun(of, [](const Run &run) {
            return values(run, QStringLiteral("scroll_frames_ms"));
        });
    };
    const auto shares = [](const QList<Run> &of) {
        QList<double> out;
        for (const Run &run : of)
            out.append(slowShare(values(run, QStringLiteral("scroll_frames_ms"))));
        return out;
    };
    const Run &first = runs.signIn.constFirst();
    floorRow(qPrintable(
                 QStringLiteral("scrolling the %1 orders, %2 px a frame: scroll step -> frame swapped (ms)")
                     .arg(first.figures.value(QStringLiteral("scroll_rows")), QString::number(kScrollStep))),
        qPrintable(QStringLiteral("floor: a bare ListView of as many plain rows (%1 px)")
                       .arg(first.figures.value(QStringLiteral("scroll_row_height")))),
        frames(runs.bareScroll), frames(runs.signIn));
    const QList<double> bareShares = shares(runs.bareScroll);
    const QList<double> consoleShares = shares(runs.signIn);
    std::printf("    frames over 16.7 ms: bare %.1f %%, console %.1f %%   runs: bare [%s], console [%s]\n",
        median(bareShares), median(consoleShares), qPrintable(joined(bareShares, 1)),
        qPrintable(joined(consoleShares, 1)));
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
                + QStringList{QStringLiteral("--api-url"), parser.value(apiOption),
                    QStringLiteral("--sign-in"), parser.value(accountOption), QStringLiteral("--visit"),
                    QString::number(pages), QStringLiteral("--timeout"), QString::number(seconds)};
            std::optional<Run> run = runProbe({consoleProbe, arguments, {},
                QStringLiteral("first_frame_boottime_ns"), {}, seconds * 1000 + 10000});
            if (!run || !run->figures.contains(QStringLiteral("page.%1").arg(pages)))
                return 1;
            visits.append(*run);
        }
        return printPageVisits(visits, pages);
    }

    QList<Run> bare;
    QList<Run> console;
    FloorRuns floors;
    const bool keychain = parser.isSet(keychainOption);
    std::unique_ptr<Relays> relays;
    if (signIn)
        relays = std::make_unique<Relays>(quint16(QUrl(parser.value(apiOption)).port()));
    for (int i = 0; i < runs; ++i) {
        // In turns, so that a busy moment of the machine weighs on both. Each kept for a second
        // start with its caches (and the console's session).
        QTemporaryDir bareHome;
        QTemporaryDir consoleHome;
        std::optional<Run> b = runProbe({bareProbe, {}, bareHome.path()});
        if (!b)
            return 1;
        bare.append(*b);
        if (!signIn) {
            std::optional<Run> c = runProbe({consoleProbe, consoleArguments});
            if (!c)
                return 1;
            console.append(*c);
            continue;
        }
        // Signed in through the relay that counts the connections, until the orders are drawn;
        // then every order is loaded and scrolled.
        const QString service
            = QStringLiteral("halvo_provider.bench.") + QUuid::createUuid().toString(QUuid::Id128);
        QStringList keep;
        if (keychain)
            keep << QStringLiteral("--keychain-service") << service;
        const int before = relays->directConnections();
        int atRows = -1;
        Probe signingIn{consoleProbe,
            consoleArguments + keep
                + QStringList{QStringLiteral("--api-url"), relays->directUrl(), QStringLiteral("--sign-in"),
                    parser.value(accountOption), QStringLiteral("--scroll"), QString::number(kScrollStep)},
            consoleHome.path()};
        signingIn.seen = [&](const QString &key) {
            if (key == QLatin1String("sign_in_to_rows_ms"))
                atRows = relays->directConnections() - before;
        };
        std::optional<Run> c = runProbe(signingIn);
        if (!c || !c->figures.contains(QStringLiteral("scroll_frames_ms")))
            return 1;
        c->figures.insert(QStringLiteral("connections_to_rows"), QString::number(atRows));
        console.append(*c);
        floors.signIn.append(*c);

        std::optional<Run> list = runProbe({bareProbe,
            {QStringLiteral("--scroll"), QString::number(kScrollStep), QStringLiteral("--rows"),
                c->figures.value(QStringLiteral("scroll_rows")), QStringLiteral("--row-height"),
                c->figures.value(QStringLiteral("scroll_row_height"))}});
        if (!list || !list->figures.contains(QStringLiteral("scroll_frames_ms")))
            return 1;
        floors.bareScroll.append(*list);

        // Through the slow relay: the sign-in's round trips in series, then the moves.
        qint64 busyAtSignIn = 0;
        double roundTrips = -1;
        Probe moving{consoleProbe,
            consoleArguments
                + QStringList{QStringLiteral("--api-url"), relays->slowUrl(), QStringLiteral("--sign-in"),
                    parser.value(accountOption), QStringLiteral("--moves"), QStringLiteral("3"),
                    QStringLiteral("--timeout"), QStringLiteral("120")}};
        moving.seen = [&](const QString &key) {
            if (key == QLatin1String("signing_in_boottime_ns"))
                busyAtSignIn = relays->slowBusyMs();
            else if (key == QLatin1String("sign_in_to_rows_ms"))
                roundTrips = double(relays->slowBusyMs() - busyAtSignIn) / Relays::kRoundTripMs;
        };
        std::optional<Run> moves = runProbe(moving);
        if (!moves || !moves->figures.contains(QStringLiteral("move_floor_ms")))
            return 1;
        moves->figures.insert(QStringLiteral("round_trips_to_rows"), QString::number(roundTrips, 'f', 1));
        floors.moves.append(*moves);

        if (!keychain)
            continue;
        std::optional<Run> again = runProbe({bareProbe, {}, bareHome.path()});
        std::optional<Run> kept = runProbe({consoleProbe,
            consoleArguments + keep
                + QStringList{QStringLiteral("--api-url"), relays->directUrl(),
                    QStringLiteral("--stored-session"), parser.value(accountOption)},
            consoleHome.path(), QStringLiteral("rows_boottime_ns")});
        if (!again || !kept)
            return 1;
        floors.bareAgain.append(*again);
        floors.kept.append(*kept);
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
    std::printf("\n\nWhere the time goes (medians; the console signs in after its first frame):\n");
    printSteps("  bare window", bare);
    printSteps("  console", console);
    std::printf("  console's credential-store reads before the first frame: %s in %s ms (store: %s)\n",
        qPrintable(joined(column(console, QStringLiteral("keychain_reads")), 0)),
        qPrintable(joined(column(console, QStringLiteral("keychain_read_ms")), 1)),
        qPrintable(console.constFirst().figures.value(QStringLiteral("keychain"))));
    printMappings(bare, console);
    if (signIn)
        printFloors(floors);
    return 0;
}
