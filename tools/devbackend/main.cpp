// The development backend: serves the demo data set on 127.0.0.1 until it is stopped.

#include "demobackend.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <exception>

using halvo::test::DemoBackend;

namespace {

// Runs the demo backend as a command-line program: it reads the port, starts the server, prints
// how to reach it and then logs each request until the event loop ends. Everything meant for the
// user goes through say(), while errors go to stderr. The exit code is 2 for a bad port and 1 when
// an exception ends the run.
void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    // Output to a pipe or file is held in a buffer, so without the flush a script waiting for the
    // "listening" line might not see it while the server runs.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("halvo_devbackend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves the demo account and its data on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
        QStringLiteral("Port to listen on (default %1; 0 picks a free one).").arg(DemoBackend::kDefaultPort),
        QStringLiteral("port"), QString::number(DemoBackend::kDefaultPort));
    parser.addOption(portOption);
    // Prints the text and exits by itself for --help or an unknown option, so the code below sees
    // a parsed command line.
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // toUInt() refuses "abc" and "-1" but takes 70000, which the cast to quint16 below would turn
    // into 4464; hence the range check.
    if (!ok || port > 65535) {
        std::fprintf(stderr, "halvo_devbackend: --port wants a number from 0 to 65535\n");
        return 2;
    }

    try {
        DemoBackend backend(static_cast<quint16>(port));
        backend.offerUpdates(true);
        halvo::test::FakeBackend &server = backend.server();
        // One line per request; bodies (which carry the password) are neither logged nor kept.
        QObject::connect(&server, &halvo::test::FakeBackend::requestReceived, &server, [&server] {
            // A copy, because clearRequests() empties the server's record once the line is
            // printed.
            const halvo::test::RecordedRequest request = server.lastRequest();
            say(QStringLiteral("%1 %2").arg(QString::fromLatin1(request.method), request.path));
            server.clearRequests();
        });
        const halvo::test::DemoAccount account = DemoBackend::account();
        say(QStringLiteral("Development backend listening on %1").arg(backend.baseUrl()));
        say(QStringLiteral("Demo account: %1 (or %2); its password is \"demoPassword\" in "
                           "tests/fixtures/demo/account.json")
                .arg(account.username, account.email));
        say(QStringLiteral(
            "Accounts registered at /signup verify with the \"demoVerificationCode\" of the same "
            "file"));
        say(QStringLiteral("The lab's staff accounts, each with its own password: docs/demo-world.md"));
        // Throws if the fixture has no such key, which ends in the catch below instead of a wrong
        // address being printed.
        const std::string realtime
            = DemoBackend::demoFixture(QStringLiteral("tracking.json")).at("realtimePath");
        say(QStringLiteral("Real-time channel (STOMP over WebSocket) on ws://127.0.0.1:%1%2")
                .arg(backend.port())
                .arg(QString::fromStdString(realtime)));
        // Blocks inside the try block, which keeps backend alive for as long as requests are
        // served.
        return QCoreApplication::exec();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "halvo_devbackend: %s (--port picks another port)\n", e.what());
        return 1;
    }
}
