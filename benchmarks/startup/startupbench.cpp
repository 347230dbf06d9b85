// Runs the console's start-up probe and the bare window probe in turns under the current
// platform and prints the medians and the console's figures as multiples of the bare window's.
#include "probesupport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace halvo::bench;

namespace {

using Figures = QHash<QString, QString>;

// One probe run in fresh configuration, data and cache folders; the start time is taken just
// before the process is launched.
std::optional<Figures> runProbe(const QString &program, const QStringList &arguments)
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
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 launchedAt = bootTimeNs();
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        std::fprintf(stderr, "%s did not finish\n", qPrintable(program));
        return std::nullopt;
    }
    Figures figures;
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            figures.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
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
    return figures;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

QList<double> column(const QList<Figures> &runs, const QString &key, double scale = 1)
{
    QList<double> values;
    for (const Figures &run : runs)
        values.append(run.value(key).toDouble() * scale);
    return values;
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
    parser.addOptions({runsOption, apiOption, accountOption});
    parser.process(application);

    const int runs = std::max(1, parser.value(runsOption).toInt());
    const QString folder = QCoreApplication::applicationDirPath();
    const QString bareProbe = folder + QStringLiteral("/halvo_bare_probe");
    const QString consoleProbe = folder + QStringLiteral("/halvo_startup_probe");
    QStringList consoleArguments;
    const bool signIn = parser.isSet(apiOption);
    if (signIn) {
        consoleArguments << QStringLiteral("--api-url") << parser.value(apiOption)
                         << QStringLiteral("--sign-in") << parser.value(accountOption);
    }

    QList<Figures> bare;
    QList<Figures> console;
    for (int i = 0; i < runs; ++i) {
        // In turns, so that a busy moment of the machine weighs on both.
        std::optional<Figures> b = runProbe(bareProbe, {});
        std::optional<Figures> c = runProbe(consoleProbe, consoleArguments);
        if (!b || !c)
            return 1;
        bare.append(*b);
        console.append(*c);
    }

    const QString platform = console.constFirst().value(QStringLiteral("platform"));
    std::printf("Start-up, platform %s, %d runs of each (medians; ratio = console / bare)\n",
        qPrintable(platform), runs);
    std::printf("%-34s %12s %12s %8s\n", "", "bare window", "console", "ratio");
    row("launch to first frame (ms)", column(bare, QStringLiteral("launch_to_first_frame_ms")),
        column(console, QStringLiteral("launch_to_first_frame_ms")), 1);
    row("RSS after first frame (MiB)", column(bare, QStringLiteral("rss_first_frame_kib"), 1.0 / 1024),
        column(console, QStringLiteral("rss_first_frame_kib"), 1.0 / 1024), 1);
    if (signIn) {
        row("RSS after signing in (MiB)*", column(bare, QStringLiteral("rss_first_frame_kib"), 1.0 / 1024),
            column(console, QStringLiteral("rss_signed_in_kib"), 1.0 / 1024), 1);
        std::printf("    * beside the bare window after its first frame; console signed in at %s\n",
            qPrintable(console.constFirst().value(QStringLiteral("signed_in_route"))));
    }
    std::printf("web engine processes after first frame: console [%s]",
        qPrintable(joined(column(console, QStringLiteral("webengine_processes_first_frame")), 0)));
    if (signIn) {
        std::printf(", after signing in: [%s]",
            qPrintable(joined(column(console, QStringLiteral("webengine_processes_signed_in")), 0)));
    }
    std::printf("\n");
    return 0;
}
