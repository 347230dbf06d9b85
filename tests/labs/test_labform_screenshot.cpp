// Draws the lab form with the demo world's data on a real display: each step of the demo lab's
// edit page wide, narrow and dark, the create page's steps with Submit's field errors and the
// missing documents and location, and the edit page's error view; keeps the pictures for people
// to look at.
#include "labs/labformstate.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class LabFormScreenshotTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session;
    test::DemoBackend m_demo;

    static LabFormState *formIn(QQuickItem *root)
    {
        LabFormState *found = nullptr;
        const bool ok = QTest::qWaitFor([&] {
            found = root->findChild<LabFormState *>(QStringLiteral("labFormState"));
            return found != nullptr;
        });
        return ok ? found : nullptr;
    }

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        test::useDemoSession(m_session, m_demo);
    }

    void cleanup() { ThemeController::instance()->setChoice(int(ThemeState::light)); }

    void form_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("submit");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        const QString edit = QStringLiteral("/labs/lab_3f9a/edit");
        const QString create = QStringLiteral("/lab/create");
        const QSize wide(1280, 800);
        const QSize narrow(480, 900);
        const char *names[] = {"basic", "address", "documents", "location"};
        for (int step = 0; step < 4; ++step) {
            const QString name = QStringLiteral("lab_form_edit_%1").arg(QLatin1String(names[step]));
            QTest::newRow(qPrintable(name + "_wide"))
                << edit << step << false << wide << false << name + "_wide.png";
            QTest::newRow(qPrintable(name + "_narrow"))
                << edit << step << false << narrow << false << name + "_narrow.png";
            QTest::newRow(qPrintable(name + "_dark"))
                << edit << step << false << wide << true << name + "_dark.png";
        }
        QTest::newRow("create basic errors wide")
            << create << 0 << true << wide << false << "lab_form_create_errors_wide.png";
        QTest::newRow("create address errors narrow dark")
            << create << 1 << true << narrow << true << "lab_form_create_errors_narrow_dark.png";
        QTest::newRow("create documents")
            << create << 2 << true << wide << false << "lab_form_create_documents_wide.png";
        QTest::newRow("create location narrow")
            << create << 3 << true << narrow << false << "lab_form_create_location_narrow.png";
        QTest::newRow("create location dark")
            << create << 3 << false << wide << true << "lab_form_create_location_dark.png";
        QTest::newRow("failed lab documents narrow dark")
            << QStringLiteral("/labs/lab_a410/edit") << 2 << false << narrow << true
            << "lab_form_failed_lab_documents_narrow_dark.png";
    }

    void form()
    {
        QFETCH(QString, location);
        QFETCH(int, step);
        QFETCH(bool, submit);
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(int(dark ? ThemeState::dark : ThemeState::light));
        test::MessageCapture capture;
        test::ViewWindow view(size);
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(location);
        QVERIFY(view.showExposed());
        QQuickItem *root = view.rootObject();
        QQuickItem *content = test::waitForItem(root, "labFormContent", 10000);
        QVERIFY(content);
        LabFormState *form = formIn(content->parentItem());
        QVERIFY(form);
        QTRY_VERIFY(!form->documentCards().isEmpty());
        if (submit) {
            for (int i = 0; i < 3; ++i)
                form->_nextStep();
            form->submit();
        }
        if (form->editing() || step <= form->currentStep())
            QVERIFY(form->selectStep(step));
        QTest::mouseMove(&view, QPoint(size.width() - 2, size.height() - 2));
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
        const QStringList own
            = capture.warnings().filter(QRegularExpression(QStringLiteral("/(Lab|Create|Edit)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

    // The edit page of a lab that cannot be loaded: the error view in place of the form.
    void errorView_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "lab_form_edit_error.png";
        QTest::newRow("dark") << true << "lab_form_edit_error_dark.png";
    }
    void errorView()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(int(dark ? ThemeState::dark : ThemeState::light));
        test::ViewWindow view(QSize(1280, 800));
        QCOMPARE(view.loadRoot(), QString());
        Router::instance()->go(QStringLiteral("/labs/lab_gone/edit"));
        QVERIFY(view.showExposed());
        QQuickItem *error = test::waitForItem(view.rootObject(), "labFormError", 10000);
        QVERIFY(error);
        QCOMPARE(error->property("title").toString(), QStringLiteral("Couldn't load lab"));
        QVERIFY(test::waitForItem(view.rootObject(), "tryAgain"));
        QTest::mouseMove(&view, QPoint(1278, 798));
        QVERIFY(!test::saveScreenshotAtRest(view, file).isNull());
    }
};

QTEST_MAIN(LabFormScreenshotTest)
#include "test_labform_screenshot.moc"
