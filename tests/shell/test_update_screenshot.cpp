// Draws the update dialog on a real display in each of its states (offer, downloading, ready,
// failed, mandatory, and the manual check's sheet), wide and narrow, light and dark.
#include "shell/theme/themecontroller.h"
#include "shell/update/updatecheckerdialogstate.h"

#include "loopbacksession.h"
#include "viewtest.h"

#include <QCryptographicHash>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvo;

// Each data row opens a new window, brings the dialog into one state and saves a picture named
// after the row's tag. The download states are reached by real transfers from a loopback server,
// where the path in the offer decides the outcome. The server and the theme controller are shared
// by all rows, so each row sets its own theme and cleanup() puts the light one back.
class UpdateScreenshotTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    // Created in initTestCase() and not with the test object, so that it starts after TMPDIR and
    // the view setup are in place.
    std::unique_ptr<test::LoopbackSession> m_session;

    // The checksum is taken from body, not from what the server sends at path. An offer is
    // therefore valid only when both are the same bytes.
    UpdateInfo offer(bool mandatory, const QString &path, const QByteArray &body)
    {
        UpdateInfo info;
        info.latestVersion = QStringLiteral("1.0.1");
        info.releaseNotes = QStringLiteral(
            "Faster order search, clearer payment receipts and smaller fixes across the lab pages.");
        info.url = m_session->baseUrl() + path;
        info.filename = QStringLiteral("HalvoProvider-1.0.1.pkg");
        info.mandatory = mandatory;
        info.sha256 = QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex());
        return info;
    }

private slots:
    void initTestCase()
    {
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        test::prepareViewTest();
        m_session = std::make_unique<test::LoopbackSession>();
        // This body must stay equal to the "installer" that states() hashes, or the "ready" rows
        // fail their checksum. "/bad" serves other bytes under the same checksum, and "/slow"
        // never answers, which holds the dialog in its progress state.
        m_session->server().on("GET", "/good").replyRaw(200, "installer");
        m_session->server().on("GET", "/bad").replyRaw(200, "tampered");
        m_session->server().on("GET", "/slow").hang();
    }

    // Runs after failed rows too, so a dark row cannot leave its theme to what follows.
    void cleanup() { ThemeController::instance()->setChoice(int(ThemeState::light)); }

    void states_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        const QSize wide(1280, 800);
        const QSize narrow(420, 860);
        // Six states in three variants give 18 rows, and the one added below makes 19. Tags such
        // as "ready_dark" become file names, so they must stay unique.
        for (const char *state : {"offer", "downloading", "ready", "failed", "mandatory", "manual"}) {
            QTest::addRow("%s_wide", state) << QString::fromLatin1(state) << wide << false;
            QTest::addRow("%s_narrow", state) << QString::fromLatin1(state) << narrow << false;
            QTest::addRow("%s_dark", state) << QString::fromLatin1(state) << wide << true;
        }
        QTest::addRow("mandatory_dark_narrow") << QStringLiteral("mandatory") << narrow << true;
    }

    void states()
    {
        QFETCH(QString, state);
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        ThemeController::instance()->setChoice(int(dark ? ThemeState::dark : ThemeState::light));
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        QVERIFY(view.showExposed());
        // The dialog is opened only once the sign-in page is up, so the picture has a finished
        // page behind it.
        QVERIFY(test::waitForItem(view.contentItem(), "signIn"));
        if (state == QLatin1String("manual")) {
            UpdateCheckerDialogState::presentManualCheck(view.rootObject());
        } else {
            // "offer" and "mandatory" also get "/good", but never fetch it because download() is
            // not called for them.
            const QString path = state == QLatin1String("failed") ? "/bad"
                : state == QLatin1String("downloading")           ? "/slow"
                                                                  : "/good";
            UpdateCheckerDialogState::presentOffer(
                view.rootObject(), offer(state == QLatin1String("mandatory"), path, "installer"));
        }
        QQuickItem *dialog = test::waitForItem(view.contentItem(), "updateCheckerDialog");
        QVERIFY(dialog);
        auto *dialogState = dialog->property("state").value<UpdateCheckerDialogState *>();
        QVERIFY(dialogState);
        if (state == QLatin1String("manual")) {
            QTRY_VERIFY(!dialogState->checking());
            QCOMPARE(dialogState->message(), UpdateCheckerDialogState::upToDateText());
        } else if (state != QLatin1String("offer") && state != QLatin1String("mandatory")) {
            // The download goes on after this call returns, so each state is awaited by its own
            // sign: the progress text, the install button or the start of the failure message.
            dialogState->download();
            if (state == QLatin1String("downloading"))
                QVERIFY(test::waitForItem(view.contentItem(), "updateProgressText"));
            else if (state == QLatin1String("ready"))
                QVERIFY(test::waitForItem(view.contentItem(), "updateInstall"));
            else
                QTRY_VERIFY(
                    dialogState->message().startsWith(UpdateCheckerDialogState::downloadFailedText()));
        }
        // A mandatory offer must leave no way to dismiss it.
        if (state == QLatin1String("mandatory")) {
            QVERIFY(!test::visibleItem(view.contentItem(), "updateSkip"));
            QVERIFY(!test::visibleItem(view.contentItem(), "updateClose"));
        }
        // Moves the pointer into the corner so that no hover effect gets into the picture.
        QTest::mouseMove(&view, QPoint(2, 2));
        QVERIFY(!test::saveScreenshotAtRest(
            view, QStringLiteral("update_%1.png").arg(QString::fromLatin1(QTest::currentDataTag())))
                     .isNull());
    }
};

QTEST_MAIN(UpdateScreenshotTest)
#include "test_update_screenshot.moc"
