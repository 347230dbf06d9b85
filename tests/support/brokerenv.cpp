/*
 * Connects tests to a broker started beforehand: its directory comes from the environment, its
 * address and login from a file there, and that directory is handed back to the script for later
 * commands.
 */
#include "brokerenv.h"

#include "testpaths.h"
#include <QFile>
#include <QProcess>

namespace halvo::test {

bool BrokerEnv::run(const QString &command) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(halvo::test::testsDir() + QStringLiteral("/support/broker.sh"), {command, dir});
    // False too when the script cannot start or outlasts 90 seconds; the destructor then kills it.
    return process.waitForFinished(90000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

std::optional<BrokerEnv> readBrokerEnv(QString *why)
{
    BrokerEnv env;
    env.dir = qEnvironmentVariable("HALVO_BROKER_DIR");
    QFile file(env.dir + QStringLiteral("/broker.env"));
    if (env.dir.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        if (why)
            *why
                = QStringLiteral("no broker is running (") + file.fileName() + QStringLiteral(" is missing)");
        return std::nullopt;
    }
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QString key = line.section(u'=', 0, 0);
        // Everything after the first equals sign, so "KEY=a=b" gives "a=b".
        const QString value = line.section(u'=', 1);
        if (key == QLatin1String("HALVO_BROKER_URL"))
            env.url = QUrl(value);
        else if (key == QLatin1String("HALVO_BROKER_LOGIN"))
            env.login = value;
        else if (key == QLatin1String("HALVO_BROKER_PASSCODE"))
            env.passcode = value;
    }
    // A key absent from the file leaves its field empty, and an empty QUrl is invalid, so it ends
    // here too.
    if (!env.url.isValid() || env.login.isEmpty() || env.passcode.isEmpty()) {
        if (why)
            *why = file.fileName() + QStringLiteral(" is incomplete");
        return std::nullopt;
    }
    return env;
}

} // namespace halvo::test
