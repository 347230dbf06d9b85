// The release service of the demo world: when offering (DemoBackend::offerUpdates), every build is
// offered the one a patch above it, with notes, a harmless demo installer that the backend serves
// itself (no session needed) and that file's SHA-256 and signature; otherwise the latest release
// is the asking build itself.

#include "backend/api/updaterapi.h"
#include "demo/democontext.h"

#include <QCryptographicHash>
#include <QStringList>

namespace halvo::test::demo {

namespace {

const QString kFilesPath = QStringLiteral("/release/v1/files/");

// "1.0.0" to "1.0.1"; empty when the version is not three whole numbers.
QString nextPatch(const QString &version)
{
    QStringList parts = version.split(u'.');
    if (parts.size() < 3)
        return {};
    for (const QString &part : parts) {
        bool ok = false;
        part.toUInt(&ok);
        if (!ok)
            return {};
    }
    parts[2] = QString::number(parts[2].toUInt() + 1);
    return parts.mid(0, 3).join(u'.');
}

} // namespace

void addReleaseRoutes(DemoContext &ctx)
{
    const Json &release = ctx.store("release");
    const QString filename = QString::fromStdString(text(release, "filename"));
    const QByteArray installer = readFixture(QString::fromStdString(text(release, "installer")));
    const QByteArray signature = readFixture(QString::fromStdString(text(release, "signature"))).trimmed();

    ctx.server().on("GET", kFilesPath + filename).replyRaw(200, installer, "application/x-sh");
    ctx.guarded("GET", ctx.endpoint("release", "updateCheck") + u'/' + UpdaterApi::platformName(),
        [&ctx, filename, installer, signature](const RecordedRequest &request, FakeRoute &route) {
            const QString current = request.query.queryItemValue(QStringLiteral("currentVersion"));
            const QString next = nextPatch(current);
            if (next.isEmpty()) {
                route.reply(400, refusal("currentVersion must be three whole numbers"));
                return;
            }
            const Json &release = ctx.store("release");
            const bool offered = release.value("offered", false);
            const QString latest = offered ? next : current;
            const Json data = {{"latest_version", latest.toStdString()},
                {"release_notes", release.at("releaseNotes")}, {"mandatory", false},
                {"platform_file",
                    {{"url", (ctx.server().baseUrl() + kFilesPath + filename).toStdString()},
                        {"filename", filename.toStdString()},
                        {"sha256",
                            QCryptographicHash::hash(installer, QCryptographicHash::Sha256)
                                .toHex()
                                .toStdString()},
                        {"signature", signature.toStdString()}}}};
            route.reply(200, envelope(data, offered ? "Update available" : "No update available"));
        });
}

} // namespace halvo::test::demo
