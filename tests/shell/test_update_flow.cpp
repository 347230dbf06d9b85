// The self-update end to end against the development backend, in the real window: a start with a
// stored session shows the offer over the first pages; the download is verified, "Install" starts
// the (recording, harmless) demo installer, and the application ends with exit code 0.
#include "backend/appconfig.h"
#include "backend/appconfigdto.h"
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/loginresponse.h"

#include "awaittask.h"
#include "demobackend.h"
#include "loopbacksession.h"
#include "secretscan.h"
#include "viewtest.h"

#include <QEventLoop>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace halvo;

// Clicks through the update dialog as a user would, finding each item by name and waiting for the
// next one to show that the last step finished. The setup must run before any window opens,
// because the window reads the environment, the app configuration and the stored session it leaves
// behind. The temporary directory ties start and end together: the marker path exported in the
// setup is the file the test reads last.
class UpdateFlowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    test::LoopbackSession m_session;
    test::DemoBackend m_demo;

    // Returns the item even when it is disabled and was not clicked, and null when it never
    // appears. A missed click therefore shows up at the caller's next wait.
    QQuickItem *clickWhenShown(test::ViewWindow &view, const QString &name, int timeoutMs = 10000)
    {
        QQuickItem *item = test::waitForItem(view.contentItem(), name, timeoutMs);
        if (item && item->isEnabled())
            test::clickItem(view, item);
        return item;
    }

private slots:
    void initTestCase()
    {
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        m_demo.offerUpdates(true);
        qputenv("HALVO_INSTALL_MARKER", m_tmp.filePath(QStringLiteral("installed")).toLocal8Bit());
        test::prepareViewTest();
        Environment::reset();
        // The key is trimmed so that the fixture's line end does not break up the KEY=value lines.
        Environment::loadFromString(
            QStringLiteral("API_BASE_URL=%1\nUPDATE_SIGNING_PUBLIC_KEY=%2\n")
                .arg(m_demo.baseUrl(),
                    QString::fromLatin1(
                        test::readFixture(QStringLiteral("update/signing-key.pub")).trimmed())));
        AppConfig::instance().loadFromDto(
            AppConfigDTO::fromJson(test::DemoBackend::demoFixture(QStringLiteral("appconfig.json"))));
        const LoginResponse record = LoginResponse::fromJson(m_demo.signInRecord());
        test::registerSecret(record->token);
        test::registerSecret(record->refreshToken);
        m_session.storeRecord(record);
        // Awaited, so the token is stored before the test opens its window.
        test::await(LocalStorage::saveToken(record->token));
    }

    void offerDownloadInstallAndExit()
    {
        test::ViewWindow view(QSize(1100, 750));
        QCOMPARE(view.loadRoot(), QString());
        QVERIFY(view.showExposed());
        QQuickItem *version = test::waitForItem(view.contentItem(), "updateNewVersion", 15000);
        QVERIFY(version);
        QCOMPARE(version->property("text").toString(), QStringLiteral("🆕 New Version: 1.0.1"));
        QVERIFY(test::visibleItem(view.contentItem(), "updateSkip"));

        QVERIFY(clickWhenShown(view, "updateDownload"));
        // The install button only comes after the download, so this wait covers the whole
        // transfer.
        QVERIFY(clickWhenShown(view, "updateInstall"));
        QVERIFY(test::waitForItem(view.contentItem(), "installConfirm"));
        QVERIFY(test::visibleItem(view.contentItem(), "installCancel"));
        QQuickItem *install = test::visibleItem(view.contentItem(), "installConfirm");

        // The installer starts and the application's event loop ends with 0.
        QEventLoop loop;
        // A stalled run ends with 99 instead of hanging, and the comparison with 0 then fails.
        QTimer::singleShot(20000, &loop, [&loop] {
            loop.exit(99);
        });
        // Queued so that the click happens inside exec(). An application exit ends only loops
        // already running, so a click made before exec() could be missed.
        QTimer::singleShot(0, &loop, [&view, install] {
            test::clickItem(view, install);
        });
        QCOMPARE(loop.exec(), 0);
        const QString marker = m_tmp.filePath(QStringLiteral("installed"));
        // The installer runs on its own, so its marker may appear after the loop has ended.
        QTRY_VERIFY(QFile::exists(marker));
        QFile ran(marker);
        QVERIFY(ran.open(QIODevice::ReadOnly));
        QVERIFY(ran.readAll().trimmed().endsWith("/HalvoProvider-demo-installer.sh"));
    }
};

QTEST_MAIN(UpdateFlowTest)
#include "test_update_flow.moc"
