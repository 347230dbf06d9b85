// The self-update: version comparison, reading the release answer, the file-name and address
// rules, the skipped version; and against the loopback backend the release check, the download
// with its verification (digest, signature), and a file that changed after its check.
#include "backend/api/updaterapi.h"
#include "backend/environment.h"
#include "shell/routing/router.h"
#include "shell/startup/appmodule.h"
#include "shell/startup/startupupdatecheck.h"
#include "shell/update/updatecheckerdialogstate.h"
#include "shell/update/updatedownload.h"
#include "shell/update/updatehelper.h"

#include "awaittask.h"
#include "loopbacksession.h"
#include "messagecapture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Service endpoint and endpoint path are joined, so "/release/v1" and "/check" give the
// "/release/v1/check/" that kCheckPath starts with. Change both together.
const Json kEndpoints = {{"endpoints",
    {{"release", {{"serviceEndpoint", "/release/v1"}, {"endpoints", {{"updateCheck", "/check"}}}}}}}};
const QString kCheckPath = QStringLiteral("/release/v1/check/") + UpdaterApi::platformName();
const QString kFilePath = QStringLiteral("/files/installer.sh");

QByteArray installer()
{
    return test::readFixture(QStringLiteral("update/demo-installer.sh"));
}

// Gives 64 lower-case hex digits for the 32 bytes of the digest.
QString sha256Hex(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// Trimmed because the text goes into a JSON field or a single environment line, where a trailing
// line break from the file would become part of the value.
QString fixtureText(const QString &name)
{
    return QString::fromLatin1(test::readFixture(name).trimmed());
}

// A release answer's "data" one patch above the running version.
Json releaseData(const QString &url, const QString &sha256, const QString &signature = {})
{
    // The file name carries folders on purpose: a download has to store the file as plain
    // "installer.sh".
    Json file = {{"url", url.toStdString()}, {"filename", "nested/dir/installer.sh"}};
    // A null digest leaves the field out, while an empty one is sent as "". The signature makes no
    // such difference: empty means left out.
    if (!sha256.isNull())
        file["sha256"] = sha256.toStdString();
    if (!signature.isEmpty())
        file["signature"] = signature.toStdString();
    return {{"latest_version", "1.0.1"}, {"release_notes", "Fixes."}, {"platform_file", file}};
}

Json envelopeOf(const Json &data)
{
    return {{"success", true}, {"message", "ok"}, {"data", data}};
}

} // namespace

class UpdateTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Created in initTestCase(), after the temporary folder has been redirected. As a later member
    // than m_tmp it is also destroyed before that folder is removed.
    std::unique_ptr<test::LoopbackSession> m_session;

    // Names the download folders still present. It can be compared with an empty list because
    // initTestCase() moves the temporary path into this test's own folder.
    QStringList leftovers() const
    {
        return QDir(QDir::tempPath()).entryList({QStringLiteral("halvo-update-*")}, QDir::Dirs);
    }

    UpdateInfo offer(const QString &sha256, const QString &signature = {})
    {
        // The temporary Json lives until the end of this full statement, which is long enough for
        // readUpdateInfo() to use the pointer. The read is expected to succeed, so info is
        // dereferenced without a check.
        const UpdateInfoRead read = readUpdateInfo(
            std::make_unique<Json>(releaseData(m_session->baseUrl() + kFilePath, sha256, signature)).get());
        return *read.info;
    }

    // A loopback port nothing listens on.
    static quint16 closedPort()
    {
        // The system picks a free port. The probe stops listening when it goes out of scope on
        // return, so a connection to that port then finds no listener. 0 means that not even the
        // probe could listen.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost))
            return 0;
        return probe.serverPort();
    }

    UpdateDownloadResult download(const UpdateInfo &info, QList<double> *progress = nullptr)
    {
        // Blocks until the download has ended, so the list behind the progress pointer outlives
        // the callback that fills it.
        return test::await(downloadUpdateWithProgress(info, [progress](double p) {
            if (progress)
                progress->append(p);
        }));
    }

    // The release service offering a build, the router on the splash and no session stored.
    Router *startAtTheSplashSignedOut()
    {
        // The reply is ready before anything runs, so a check that went out too early would show
        // up as a recorded request instead of failing for lack of an answer.
        m_session->server()
            .on("GET", kCheckPath)
            .reply(200, envelopeOf(releaseData("https://x.example/i", "")));
        Router *router = Router::instance();
        router->go(QStringLiteral("/"));
        m_session->clearStore();
        return router;
    }

private slots:
    void initTestCase()
    {
        // Downloads go below a folder of this test.
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        // The compared path is canonical, with symbolic links resolved. If the redirection did not
        // take effect, the run stops here, before leftovers() could look into a shared folder.
        QCOMPARE(QDir::tempPath(), QDir(m_tmp.path()).canonicalPath());
        m_session = std::make_unique<test::LoopbackSession>(kEndpoints);
        m_session->signIn();
    }

    // Runs before each data row as well; the cases count requests from zero, without those of
    // earlier cases.
    void init() { m_session->newCase(); }

    void versions_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("newer"); // 1 true, 0 false, -1 fails
        // Compared as text, "10" would sort before "9". As numbers, 10 is greater than 9 and the
        // version is newer.
        QTest::newRow("numeric, not textual") << "1.2.10"
                                              << "1.2.9" << 1;
        QTest::newRow("equal") << "1.2.3"
                               << "1.2.3" << 0;
        // The second part decides: 2 is less than 10, so 1.2.3 is older than 1.10.0 despite its
        // larger last part.
        QTest::newRow("older") << "1.2.3"
                               << "1.10.0" << 0;
        QTest::newRow("major") << "2.0.0"
                               << "1.99.99" << 1;
        QTest::newRow("fourth part not compared") << "2.0.0.1"
                                                  << "2.0.0.0" << 0;
        // A version with fewer than three parts is not padded with zeros: the comparison fails.
        QTest::newRow("two parts") << "1.2"
                                   << "1.2.0" << -1;
        QTest::newRow("letter") << "1.2.3b"
                                << "1.2.0" << -1;
        // The fourth part is left out of the comparison but must still be a number. Here 1.2.4
        // against 1.2.3 would be newer, yet the "x" makes it fail.
        QTest::newRow("letter in fourth part") << "1.2.4"
                                               << "1.2.3.x" << -1;
        // A plain integer conversion would accept "-2", so a sign has to be refused on its own.
        QTest::newRow("sign") << "1.-2.4"
                              << "1.2.3" << -1;
        QTest::newRow("empty part") << "1..4"
                                    << "1.2.3" << -1;
    }

    void versions()
    {
        QFETCH(QString, latest);
        QFETCH(QString, current);
        QFETCH(int, newer);
        const std::optional<bool> answer = isNewerVersion(latest, current);
        // No value means the versions could not be compared, which is different from "not newer";
        // the rows write it as -1.
        QCOMPARE(answer.has_value(), newer >= 0);
        if (answer)
            QCOMPARE(int(*answer), newer);
    }

    void releaseAnswer_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("outcome"); // "mandatory", "optional" or the failure
        const QByteArray file = R"("platform_file": {"url": "https://x.example/i.pkg", "filename": "i.pkg"})";
        QTest::newRow("plain") << R"({"latest_version": "1.0.1", "release_notes": "n", )" + file + "}"
                               << "optional";
        // The version "1" is accepted here although isNewerVersion() could not compare it: reading
        // the answer checks that it is a text, not its form.
        QTest::newRow("mandatory") << R"({"latest_version": "1", "release_notes": "n", "mandatory": true, )"
                + file + "}"
                                   << "mandatory";
        // Either flag is enough: force_update makes the update mandatory even though "mandatory"
        // is false.
        QTest::newRow("force_update") << R"({"latest_version": "1", "release_notes": "n", "mandatory": false,
            "force_update": true, )"
                + file + "}"
                                      << "mandatory";
        // Only a JSON true sets a flag. The text "true" and the number 1 are ignored, and the
        // update stays optional instead of the answer being refused.
        QTest::newRow("mandatory as a text") << R"({"latest_version": "1", "release_notes": "n",
            "mandatory": "true", "force_update": 1, )"
                + file + "}"
                                             << "optional";
        QTest::newRow("no data") << QByteArray("null") << "The release answer holds no update information.";
        QTest::newRow("no file") << QByteArray(R"({"latest_version": "1", "release_notes": "n"})")
                                 << "Update available but no file found for this platform.";
        // Numbers are not converted to text; the failure names the field that has the wrong type.
        QTest::newRow("version a number") << R"({"latest_version": 2, "release_notes": "n", )" + file + "}"
                                          << R"(Invalid update information: "latest_version" is not a text.)";
        // A missing field gives the same message as one of the wrong type.
        QTest::newRow("no notes") << R"({"latest_version": "1", )" + file + "}"
                                  << R"(Invalid update information: "release_notes" is not a text.)";
        QTest::newRow("no url") << QByteArray(
            R"({"latest_version": "1", "release_notes": "n", "platform_file": {"filename": "i"}})")
                                << R"(Invalid update information: "url" is not a text.)";
    }

    void releaseAnswer()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, outcome);
        const Json json = Json::parse(data.toStdString());
        // A JSON null is passed as a null pointer, which readUpdateInfo() takes as "no data".
        const UpdateInfoRead read = readUpdateInfo(json.is_null() ? nullptr : &json);
        if (read.info)
            QCOMPARE(read.info->mandatory ? "mandatory" : "optional", outcome);
        else
            QCOMPARE(read.failure, outcome);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("filename");
        QTest::addColumn<QString>("name"); // empty: refused
        QTest::newRow("bare") << "HalvoProvider-1.0.1.pkg"
                              << "HalvoProvider-1.0.1.pkg";
        // Only the last path part is kept, so a name from the server cannot place the file outside
        // the download folder.
        QTest::newRow("directories") << "../../etc/installer.pkg"
                                     << "installer.pkg";
        QTest::newRow("absolute") << "/usr/bin/x"
                                  << "x";
        // Backslashes separate folders too, on whatever platform the test runs.
        QTest::newRow("backslashes") << "..\\..\\x.exe"
                                     << "x.exe";
        QTest::newRow("empty") << ""
                               << "";
        // Nothing follows the last slash, so there is no name to use and the whole text is refused
        // rather than shortened to "dir".
        QTest::newRow("trailing slash") << "dir/"
                                        << "";
        // The last part "." names a folder, not a file, and is refused like "..".
        QTest::newRow("dot") << "a/."
                             << "";
        QTest::newRow("dot dot") << ".."
                                 << "";
    }

    void fileNames()
    {
        QFETCH(QString, filename);
        QFETCH(QString, name);
        // A refused name has no value and becomes an empty text, matching the empty column of its
        // row.
        QCOMPARE(installerFileName(filename).value_or(QString()), name);
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://downloads.example/i.pkg" << true;
        // Plain HTTP is allowed for the local machine only. The download cases rely on this, since
        // they fetch from loopback addresses.
        QTest::newRow("http loopback") << "http://127.0.0.1:8080/i.pkg" << true;
        QTest::newRow("http localhost") << "http://localhost/i.pkg" << true;
        QTest::newRow("http elsewhere") << "http://downloads.example/i.pkg" << false;
        QTest::newRow("file") << "file:///tmp/i.pkg" << false;
        QTest::newRow("not an address") << "i.pkg" << false;
    }

    void addresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(isAllowedInstallerUrl(url), allowed);
    }

    // The start-up check waits for the splash to leave and for a stored token: it never goes
    // out without one, nor with one the splash is about to renew.
    void startupCheckWaitsForASession_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in, the splash leaves") << true;
        QTest::newRow("signed out until a sign-in") << false;
    }
    void startupCheckWaitsForASession()
    {
        QFETCH(bool, signedIn);
        Router *router = startAtTheSplashSignedOut();
        // In this row a token is stored while the splash is still showing, so the quiet period
        // checked below is due to the splash alone.
        if (signedIn)
            m_session->signIn();
        bool done = false;
        // The lambda captures done by reference and its coroutine reaches it through the closure,
        // so runner has to stay alive until the check has finished.
        const auto runner = [&done]() -> QCoro::Task<> {
            auto checking = checkForUpdateWhenSignedIn(QStringLiteral("1.0.0"));
            co_await std::move(checking);
            done = true;
        };
        auto running = runner();
        // Runs the event loop for a while, giving a check that does not wait the chance to send
        // its request.
        QTest::qWait(100);
        QVERIFY(!done);
        QVERIFY(m_session->server().requests().isEmpty());
        router->go(QStringLiteral("/login"));
        // Leaving the splash is not enough without a token: another 200 ms must pass without a
        // request before the sign-in sets the check off.
        if (!signedIn) {
            QTest::qWait(200);
            QVERIFY(!done);
            QVERIFY(m_session->server().requests().isEmpty());
            m_session->signIn();
            router->go(QStringLiteral("/labs"));
        }
        QTRY_VERIFY(done);
        // Exactly one request, although route and session both changed while the check was
        // waiting.
        QCOMPARE(m_session->server().requests().size(), 1);
        QCOMPARE(m_session->server().lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
        // Leaves a signed-in session behind for the cases that follow.
        m_session->signIn();
    }

    // A check still waiting for a session when the object it works for goes ends with nothing:
    // a later sign-in sends no request.
    void startupCheckEndsWithItsOwner()
    {
        Router *router = startAtTheSplashSignedOut();
        auto owner = std::make_unique<QObject>();
        bool done = false;
        std::optional<UpdateInfo> offer;
        const auto runner = [&]() -> QCoro::Task<> {
            // The owner is passed as a plain pointer, and the check must notice its destruction by
            // itself.
            auto checking = checkForUpdateWhenSignedIn(QStringLiteral("1.0.0"), owner.get());
            offer = co_await std::move(checking);
            done = true;
        };
        auto running = runner();
        router->go(QStringLiteral("/login"));
        QTest::qWait(100);
        QVERIFY(!done);
        // Destroying the owner has to end the wait. Were it not watched, done would stay false and
        // the check would remain suspended.
        owner.reset();
        QTRY_VERIFY(done);
        QVERIFY(!offer);
        // Both conditions for a check are now met, so a waiter that had survived would send its
        // request within the 200 ms below.
        m_session->signIn();
        router->go(QStringLiteral("/labs"));
        QTest::qWait(200);
        QVERIFY(m_session->server().requests().isEmpty());
    }

    // The query carries the machine name when "uname" gives one, and leaves it out otherwise.
    void releaseQuery()
    {
        m_session->server()
            .on("GET", kCheckPath)
            .reply(200, envelopeOf(releaseData("https://x.example/i", "")));
        const UpdateCheckResult found = test::await(checkForUpdate(QStringLiteral("1.0.0")));
        QVERIFY(found.update);
        // The name is passed on exactly as the server sent it, folders included; it is reduced
        // only when the file is stored.
        QCOMPARE(found.update->filename, QStringLiteral("nested/dir/installer.sh"));
        const QUrlQuery query = m_session->server().lastRequest().query;
        QCOMPARE(query.queryItemValue("currentVersion"), QStringLiteral("1.0.0"));
        QVERIFY(!query.queryItemValue("architecture").isEmpty());

        const QByteArray path = qgetenv("PATH");
        // With PATH pointing at a folder that holds no programs, "uname" cannot be found. The
        // check must still go out, without the architecture.
        qputenv("PATH", m_tmp.path().toLocal8Bit());
        test::MessageCapture capture;
        const UpdateCheckResult without = test::await(checkForUpdate(QStringLiteral("1.0.0")));
        // Put back before the checks below, because a failing check returns from the function at
        // once and would leave the changed PATH to later cases.
        qputenv("PATH", path);
        QVERIFY(without.update);
        QVERIFY(!m_session->server().lastRequest().query.hasQueryItem("architecture"));
        QVERIFY(!capture.all().filter(QStringLiteral("Failed to get architecture: ")).isEmpty());
    }

    // A release check that fails on the way finds nothing: the manual check says so.
    void failedChecks_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("500") << 500 << QByteArray(R"({"success": false, "message": "boom"})");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>gateway</html>");
        QTest::newRow("refused") << 401 << QByteArray(R"({"success": false, "message": "no"})");
        QTest::newRow("success false") << 200 << QByteArray(R"({"success": false, "message": "none"})");
    }

    void failedChecks()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_session->server().on("GET", kCheckPath).replyRaw(status, body, "application/json");
        // The automatic check returns nothing for these failures and does not throw, unlike for an
        // answer that arrives but cannot be read.
        QVERIFY(!test::await(checkForUpdateAuto(QStringLiteral("1.0.0"))));
        UpdateCheckerDialogState state;
        // Started without an offer, the dialog runs its own check, whose end is seen when
        // checking() turns false.
        state.start();
        QTRY_VERIFY(!state.checking());
        QCOMPARE(state.message(), UpdateCheckerDialogState::upToDateText());
        QVERIFY(!state.updateAvailable());
    }

    // Without the release service in the endpoint table nothing is asked and nothing found.
    void noReleaseService()
    {
        // An empty endpoint table replaces the usual one, so there is no address to build for the
        // release check.
        m_session->newCase(Json::parse(R"({"endpoints": {}})"));
        QVERIFY(!test::await(checkForUpdateAuto(QStringLiteral("1.0.0"))));
        UpdateCheckerDialogState state;
        state.start();
        QTRY_VERIFY(!state.checking());
        QCOMPARE(state.message(), UpdateCheckerDialogState::upToDateText());
        QVERIFY(m_session->server().requests().isEmpty());
    }

    // An answer that cannot be read fails the check: the automatic one throws (and shows
    // nothing), the manual one says why.
    void unreadableAnswer()
    {
        Json data = releaseData("https://x.example/i", "");
        // The envelope stays valid and reports success; only the update information inside it is
        // incomplete.
        data.erase("platform_file");
        m_session->server().on("GET", kCheckPath).reply(200, envelopeOf(data));
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error, test::await(checkForUpdateAuto(QStringLiteral("1.0.0"))));
        UpdateCheckerDialogState state;
        state.start();
        QTRY_VERIFY(!state.checking());
        QCOMPARE(state.message(),
            UpdateCheckerDialogState::checkFailedPrefix()
                + "Update available but no file found for this platform.");
    }

    // The skipped version silences the automatic check only; a newer one is offered again.
    void skippedVersion()
    {
        // A skipped version is kept in the settings, so one left from elsewhere would silence the
        // first check below.
        m_session->settings().clear();
        m_session->server()
            .on("GET", kCheckPath)
            .reply(200, envelopeOf(releaseData("https://x.example/i", "")));
        // The real application version is used, because the dialog's own check compares with it
        // too. It has to be below 1.0.1 for the offers here to appear.
        const QString current = AppModule::applicationVersion();
        QVERIFY(test::await(checkForUpdateAuto(current)));
        UpdateCheckerDialogState offered;
        // Passing the offer to start() opens the dialog on it directly, the way an automatic check
        // would show it.
        offered.start(QVariant::fromValue(*test::await(checkForUpdateAuto(current))));
        QVERIFY(offered.showsSkip());
        offered.skip();
        QCOMPARE(getSkippedVersion(), QStringLiteral("1.0.1"));
        // The server still offers 1.0.1; the stored skip alone makes the result empty.
        QVERIFY(!test::await(checkForUpdateAuto(current)));

        UpdateCheckerDialogState manual;
        manual.start();
        QTRY_VERIFY(!manual.checking());
        // The dialog's own check finds 1.0.1 although it was skipped a moment ago.
        QVERIFY(manual.updateAvailable());
        QCOMPARE(manual.newVersionText(), QStringLiteral("🆕 New Version: 1.0.1"));

        Json newer = releaseData("https://x.example/i", "");
        newer["latest_version"] = "1.0.2";
        m_session->server().on("GET", kCheckPath).reply(200, envelopeOf(newer));
        // The skip holds for one version, 1.0.1, so 1.0.2 is offered while that entry is still
        // stored.
        QCOMPARE(test::await(checkForUpdateAuto(current))->latestVersion, QStringLiteral("1.0.2"));
        // Not newer than the running build: nothing.
        newer["latest_version"] = current.toStdString();
        m_session->server().on("GET", kCheckPath).reply(200, envelopeOf(newer));
        QVERIFY(!test::await(checkForUpdateAuto(current)));
    }

    // A mandatory update offers neither skipping nor closing.
    void mandatoryUpdate()
    {
        UpdateInfo info = offer(sha256Hex(installer()));
        info.mandatory = true;
        UpdateCheckerDialogState state;
        state.start(QVariant::fromValue(info));
        QCOMPARE(state.title(), QStringLiteral("Mandatory Update Required"));
        QVERIFY(state.showsDownload());
        QVERIFY(!state.showsSkip());
        QVERIFY(!state.showsClose());
        UpdateCheckerDialogState optional;
        // Same offer with only the flag changed, so the differences in title and buttons come from
        // it alone.
        info.mandatory = false;
        optional.start(QVariant::fromValue(info));
        QCOMPARE(optional.title(), QStringLiteral("Update Checker"));
        QVERIFY(optional.showsSkip() && optional.showsClose());
    }

    // What the file must be to be kept: its digest, and its signature once a signing key is set.
    void downloads_data()
    {
        QTest::addColumn<int>("status"); // 0: nothing listens at the address
        QTest::addColumn<QString>("sha256"); // null: none in the answer
        QTest::addColumn<QString>("signature");
        QTest::addColumn<bool>("signingKey");
        QTest::addColumn<QString>("failure"); // the dialog's message; empty: kept
        const QString good = sha256Hex(installer());
        const QString sig = fixtureText("update/demo-installer.sh.sig");
        const QString unverified
            = UpdateCheckerDialogState::downloadFailedText() + u'\n' + unverifiedInstallerText();
        QTest::newRow("matching") << 200 << good << QString() << false << QString();
        // The digest is compared without regard to letter case.
        QTest::newRow("matching, upper case") << 200 << good.toUpper() << QString() << false << QString();
        QTest::newRow("mismatch") << 200 << sha256Hex("other") << QString() << false << unverified;
        // A null QString makes releaseData() leave the field out; a file without a digest is
        // refused even though nothing contradicts it.
        QTest::newRow("no digest") << 200 << QString() << QString() << false << unverified;
        // 64 characters, the right length for a digest, but "z" is not a hex digit.
        QTest::newRow("digest not hex") << 200 << QString(64, u'z') << QString() << false << unverified;
        // The server sends the correct file along with the 404, so the digest would match. The
        // status alone makes the download fail.
        QTest::newRow("error status") << 404 << good << QString() << false << unverified;
        QTest::newRow("signed") << 200 << good << sig << true << QString();
        // Once a signing key is configured, a matching digest is no longer enough.
        QTest::newRow("unsigned with a key") << 200 << good << QString() << true << unverified;
        QTest::newRow("signed by another key")
            << 200 << good << fixtureText("update/demo-installer.sh.other-sig") << true << unverified;
        // No connection was made, so the message lacks the second line about an unverified file
        // that the other failures carry.
        QTest::newRow("no answer") << 0 << good << QString() << false
                                   << UpdateCheckerDialogState::downloadFailedText();
    }

    void downloads()
    {
        QFETCH(int, status);
        QFETCH(QString, sha256);
        QFETCH(QString, signature);
        QFETCH(bool, signingKey);
        QFETCH(QString, failure);
        Environment::reset();
        // The signing key line is present only in the rows that ask for it; without that line no
        // signature is demanded.
        Environment::loadFromString("API_BASE_URL=" + m_session->baseUrl() + "\n"
            + (signingKey
                    ? QStringLiteral("UPDATE_SIGNING_PUBLIC_KEY=") + fixtureText("update/signing-key.pub")
                    : QString()));
        m_session->server().on("GET", kFilePath).replyRaw(status, installer());
        UpdateInfo info = offer(sha256, signature);
        // Replaces the server's address with one where nothing listens. The status 0 registered
        // above is then not used, as no request reaches the server.
        if (status == 0)
            info.url = QStringLiteral("http://127.0.0.1:%1/installer.sh").arg(closedPort());
        test::MessageCapture capture;
        UpdateCheckerDialogState state;
        state.start(QVariant::fromValue(info));
        QVERIFY(state.showsDownload());
        test::await(state.downloadUpdate());
        QVERIFY(!state.downloading());
        if (failure.isEmpty()) {
            QVERIFY(state.showsInstall());
            QVERIFY(state.message().isEmpty());
            const QFileInfo file(*state.filePath());
            QCOMPARE(file.fileName(), QStringLiteral("installer.sh"));
            // "halvo-update-" has 13 characters; the rest of the folder's name differs from one
            // download to the next and is not compared.
            QCOMPARE(file.dir().dirName().left(13), QStringLiteral("halvo-update-"));
            QCOMPARE(state.progress(), 1.0);
            // Reads the stored file back, so the kept bytes themselves are compared, not just the
            // state of the dialog.
            QFile written(file.filePath());
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), installer());
        } else {
            QCOMPARE(state.message(), failure);
            // After a failure the dialog holds no file and offers the download again, and the
            // temporary folder is gone as well.
            QVERIFY(!state.filePath());
            QVERIFY(state.showsDownload());
            QVERIFY(!capture.all().filter(QStringLiteral("❌ Failed to download update: ")).isEmpty());
            QCOMPARE(leftovers(), QStringList());
        }
        Environment::reset();
        // The arrow calls the session's own reset(), not that of the unique_ptr, so the object
        // stays. It follows the environment reset because this case loaded its own settings.
        m_session->reset();
        m_session->signIn();
    }

    // A length far beyond the body is not taken on trust: the download fails as a short one and
    // leaves nothing behind.
    void lengthBeyondTheBody()
    {
        // The server's own length header is switched off and replaced by a claim of 10^15 bytes.
        // Reserving that much memory or disk space up front would fail.
        m_session->server()
            .on("GET", kFilePath)
            .replyRaw(200, installer())
            .withoutLength()
            .header("Content-Length", "1000000000000000");
        // The digest fits the body that is sent, so the failure comes from the length that was
        // promised and not delivered.
        const UpdateDownloadResult result = download(offer(sha256Hex(installer())));
        QVERIFY(!result.file);
        QVERIFY(!result.failure.isEmpty());
        QCOMPARE(leftovers(), QStringList());
    }

    // Progress against the length; without one, nothing until the end. Redirects are followed.
    void progress()
    {
        // 300 KiB, large enough for the body to arrive in more than one piece, so that a report
        // comes before the final one.
        const QByteArray big(300 * 1024, 'x');
        m_session->server().on("GET", kFilePath).replyRaw(200, big);
        QList<double> seen;
        QVERIFY(download(offer(sha256Hex(big)), &seen).file);
        QVERIFY(seen.size() >= 2);
        // Progress must not run backwards; equal neighbours are allowed.
        QVERIFY(std::is_sorted(seen.cbegin(), seen.cend()));
        QCOMPARE(seen.constLast(), 1.0);

        m_session->server().on("GET", kFilePath).replyRaw(200, big).withoutLength();
        seen.clear();
        QVERIFY(download(offer(sha256Hex(big)), &seen).file);
        // Without a length there is no total to measure against, so the single report is the 1.0
        // at the end.
        QCOMPARE(seen, QList<double>{1.0});

        // The Location is a path without a host, so it has to be resolved against the address that
        // was asked.
        m_session->server().on("GET", "/moved").replyRaw(302, "").header("Location", kFilePath.toLatin1());
        UpdateInfo moved = offer(sha256Hex(big));
        moved.url = m_session->baseUrl() + "/moved";
        QVERIFY(download(moved).file);
    }

    // Closing the dialog ends its download: nothing is kept and nothing is reported.
    void closingCancels()
    {
        // A download of its own address: Qt sends a GET once more when the server closes its
        // connection early (the cases before this one close theirs), and such a repeat of their
        // downloads may come in while this case runs.
        const QString path = QStringLiteral("/files/closing/installer.sh");
        // The server takes the request and does not answer, which keeps the download running until
        // the dialog is closed.
        m_session->server().on("GET", path).hang();
        UpdateInfo info = offer(sha256Hex(installer()));
        info.url = m_session->baseUrl() + path;
        test::MessageCapture capture;
        auto state = std::make_unique<UpdateCheckerDialogState>();
        state->start(QVariant::fromValue(info));
        // Starts the download without waiting for it, unlike downloadUpdate(), which the other
        // cases await.
        state->download();
        QVERIFY(state->downloading());
        const auto asked = [&] {
            const QList<test::RecordedRequest> requests = m_session->server().requests();
            return int(std::count_if(requests.cbegin(), requests.cend(), [&](const test::RecordedRequest &r) {
                return r.path == path;
            }));
        };
        // Closing comes only after the request has reached the server; otherwise the case could
        // cancel a download that had not really begun.
        QTRY_COMPARE(asked(), 1);
        state->close();
        // The dialog state is destroyed right after closing, while the download may still be
        // winding down, so that must not touch the state any more.
        state.reset();
        QTRY_VERIFY(
            !capture.all().filter(QStringLiteral("❌ Failed to download update: cancelled")).isEmpty());
        // Retried because the folder is removed when the cancelled download finishes, which needs
        // the event loop.
        QTRY_COMPARE(leftovers(), QStringList());
    }

    // An address that is not HTTPS is not asked.
    void plainHttpIsRefused()
    {
        UpdateInfo info = offer(sha256Hex(installer()));
        info.url = QStringLiteral("http://downloads.example/installer.sh");
        const UpdateDownloadResult result = download(info);
        QVERIFY(!result.file);
        // The failure names the address rule, so the download was refused before any connection
        // was tried.
        QCOMPARE(result.failure, QStringLiteral("the installer's address is not HTTPS"));
    }

    // A file that changed after its check is not started, and the download is offered again.
    void changedFileIsNotStarted()
    {
        m_session->server().on("GET", kFilePath).replyRaw(200, installer());
        const QString marker = m_tmp.filePath(QStringLiteral("ran"));
        // A started process inherits this variable. A file at the marker path would show that the
        // installer ran.
        qputenv("HALVO_INSTALL_MARKER", marker.toLocal8Bit());
        UpdateDownloadResult result = download(offer(sha256Hex(installer())));
        QVERIFY(result.file);
        QFile file(result.file->path());
        QVERIFY(file.open(QIODevice::Append));
        // The added line changes the content after the digest was checked, so installUpdate() has
        // to check again just before starting the file.
        file.write("rm -rf \"$HOME\"\n");
        file.close();
        test::MessageCapture capture;
        QCOMPARE(installUpdate(*result.file), InstallOutcome::Changed);
        QVERIFY(!capture.all().filter(QStringLiteral("❌ Failed to launch installer: ")).isEmpty());
        // Gives a process started by mistake time to write the marker before its absence is
        // checked.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(marker));
        // The folder's path is taken while the file object still exists. Releasing that object
        // deletes the folder along with the file.
        const QString dir = QFileInfo(result.file->path()).absolutePath();
        result.file.reset();
        QVERIFY(!QDir(dir).exists());
    }

    // An installer that cannot be started leaves the dialog as it was: no message, the same file
    // offered for installing.
    void installerThatCannotStart()
    {
        // A script whose interpreter does not exist: its digest matches and the check passes, so
        // only the start itself can fail.
        const QByteArray broken("#!/nonexistent/halvo-interpreter\n");
        m_session->server().on("GET", kFilePath).replyRaw(200, broken);
        UpdateCheckerDialogState state;
        state.start(QVariant::fromValue(offer(sha256Hex(broken))));
        test::await(state.downloadUpdate());
        QVERIFY(state.showsInstall());
        const std::optional<QString> path = state.filePath();
        test::MessageCapture capture;
        // Attached after the download, so the signals of the download are not counted and zero
        // means that the failed start changed nothing.
        QSignalSpy changed(&state, &UpdateCheckerDialogState::changed);
        // Follows the user's confirmation. The failed start is written to the log, while the
        // dialog keeps its file and its install button for another try.
        state.installConfirmed();
        QVERIFY(!capture.all().filter(QStringLiteral("❌ Failed to launch installer: ")).isEmpty());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(state.message(), QString());
        QVERIFY(state.showsInstall());
        QCOMPARE(state.filePath(), path);
    }
};

QTEST_MAIN(UpdateTest)
#include "test_update.moc"
