/*
 * Asks the release service whether a newer build exists and holds the small rules around that
 * question. checkForUpdate() carries the main path: it needs a release endpoint, awaits the
 * processor name from getArchitecture(), sends it with the running version, and lets
 * readUpdateInfo() turn the reply into an offer or a failure text. Version comparison, the skipped
 * version and the installer's file name stand apart from that path. The one state kept between
 * calls is the QSettings entry.
 */
#include "shell/update/updatehelper.h"

#include "backend/api/updaterapi.h"
#include "backend/apiservice.h"
#include "backend/appconfig.h"

#include <QCoro/QCoroProcess>
#include <QDebug>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <array>
#include <exception>

namespace halvo {

namespace {

const QString kSkippedVersion = QStringLiteral("skipped_update_version");
// How long "uname" may take to start and to end.
constexpr std::chrono::seconds kCommandTimeout{5};

std::optional<std::array<qulonglong, 3>> versionParts(const QString &version)
{
    // Empty parts are kept by split(), so "1..3" counts as three parts and is refused below for
    // its empty middle one.
    const QStringList parts = version.split(u'.');
    if (parts.size() < 3)
        return std::nullopt;
    std::array<qulonglong, 3> numbers{};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Whole numbers only: no sign, no spaces.
        const QString &part = parts.at(i);
        bool ok = !part.isEmpty() && std::all_of(part.cbegin(), part.cend(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        });
        // toULongLong() clears ok when the digits overflow, so a huge number is refused, not
        // wrapped.
        const qulonglong value = ok ? part.toULongLong(&ok) : 0;
        if (!ok)
            return std::nullopt;
        if (i < 3)
            numbers[std::size_t(i)] = value;
    }
    return numbers;
}

} // namespace

std::optional<bool> isNewerVersion(const QString &latest, const QString &current)
{
    const auto a = versionParts(latest);
    const auto b = versionParts(current);
    if (!a || !b)
        return std::nullopt;
    return *a > *b;
}

QString invalidVersionText(const QString &latest, const QString &current)
{
    // Both texts go in with one arg() call, so a "%2" inside the first is not replaced.
    return QStringLiteral("Invalid version: \"%1\" or \"%2\" is not three whole numbers.")
        .arg(latest, current);
}

std::optional<QString> getSkippedVersion()
{
    const QVariant value = QSettings().value(kSkippedVersion);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void markVersionSkipped(const QString &version)
{
    QSettings().setValue(kSkippedVersion, version);
}

QCoro::Task<std::optional<QString>> getArchitecture()
{
    const QString uname = QStandardPaths::findExecutable(QStringLiteral("uname"));
    if (uname.isEmpty()) {
        qInfo().noquote() << QStringLiteral("Failed to get architecture: \"uname\" was not found");
        co_return std::nullopt;
    }
    QProcess process;
    auto starting = qCoro(process).start(uname, {QStringLiteral("-m")}, QIODevice::ReadOnly, kCommandTimeout);
    if (!co_await std::move(starting)) {
        qInfo().noquote() << QStringLiteral("Failed to get architecture: ") + process.errorString();
        co_return std::nullopt;
    }
    auto finishing = qCoro(process).waitForFinished(kCommandTimeout);
    // Starting and ending each have their own timeout, so the two waits can take ten seconds
    // together. Leaving early destroys the QProcess, which kills a process still running.
    if (!co_await std::move(finishing) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        co_return std::nullopt;
    const QString machine = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    if (machine.isEmpty())
        co_return std::nullopt;
    co_return machine;
}

QCoro::Task<UpdateCheckResult> checkForUpdate(QString currentVersion)
{
    std::unique_ptr<UpdaterApi> api;
    try {
        api = std::make_unique<UpdaterApi>();
    } catch (const std::exception &e) {
        co_return UpdateCheckResult{std::nullopt, QString::fromUtf8(e.what())};
    }
    // Without the release service in the endpoint table there is no address to ask.
    if (!AppConfig::instance().getFullEndpoint(QStringLiteral("release"), QStringLiteral("updateCheck"))) {
        qInfo().noquote() << QStringLiteral("Update check skipped: the release service has no address");
        co_return UpdateCheckResult{};
    }
    auto asking = getArchitecture();
    const std::optional<QString> architecture = co_await std::move(asking);
    auto checking = api->checkForUpdate(currentVersion, architecture);
    const ApiResponse<nlohmann::ordered_json> response = co_await std::move(checking);
    if (!response.success)
        co_return UpdateCheckResult{};
    const UpdateInfoRead read = readUpdateInfo(response.data ? &*response.data : nullptr);
    co_return UpdateCheckResult{read.info, read.failure};
}

std::optional<QString> installerFileName(const QString &filename)
{
    QString name = filename;
    // Both separators count on every platform: "a/b\setup.exe" gives "setup.exe", and "a/" leaves
    // nothing and is refused.
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (slash >= 0)
        name = name.mid(slash + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return std::nullopt;
    return name;
}

} // namespace halvo
