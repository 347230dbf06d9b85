// Draws the lab form with the demo world's data on a real display: each step of the demo lab's
// edit page wide, narrow and dark, the create page's steps with Submit's field errors and the
// missing documents and location, and the edit page's error view; keeps the pictures for people
// to look at.
#include "labs/labformstate.h"

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Renders lab form pages in a single window shared by all tests and writes a picture for each data
// row. Each test takes its rows from the matching _data slot, applies the row's look, opens the
// page anew and waits for its content before shooting. The form test also drives the form's state
// object directly instead of clicking, so a row can reach its step, or a refused Submit, without
// typed input.
class LabFormScreenshotTest : public QObject {
    Q_OBJECT

    test::WindowDriver m_window;

    // Polls the QObject tree below root until a LabFormState named "labFormState" turns up, since
    // the page may still be building. Returns nullptr once qWaitFor times out, so callers must
    // check the result before using it.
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
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    void cleanup() { m_window.closePopups(); }

    void form_data()
    {
        // Columns come before any row, and each row streams its values in this same order. form()
        // fetches them by these exact names and types.
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("submit");
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("file");
        const QString edit = QStringLiteral("/labs/lab_3f9a/edit");
        const QString create = QStringLiteral("/lab/create");
        const test::Look wide{"wide", QSize(1280, 800)};
        const test::Look narrow{"narrow", QSize(480, 900)};
        const test::Look dark{"dark", wide.size, true};
        const test::Look narrowDark{"narrow_dark", narrow.size, true};
        const char *names[] = {"basic", "address", "documents", "location"};
        // Four steps in three looks give twelve rows. The row name is also the picture's name, so
        // step 1 in the narrow look writes lab_form_edit_address_narrow.png and no two of these
        // rows share a file.
        for (int step = 0; step < 4; ++step)
            for (const test::Look &look : {wide, narrow, dark}) {
                const QString name
                    = QStringLiteral("lab_form_edit_%1_%2").arg(QLatin1String(names[step]), look.name);
                QTest::newRow(qPrintable(name)) << edit << step << false << look << name + ".png";
            }
        QTest::newRow("create basic errors wide")
            << create << 0 << true << wide << "lab_form_create_errors_wide.png";
        QTest::newRow("create address errors narrow dark")
            << create << 1 << true << narrowDark << "lab_form_create_errors_narrow_dark.png";
        QTest::newRow("create documents")
            << create << 2 << true << wide << "lab_form_create_documents_wide.png";
        QTest::newRow("create location narrow")
            << create << 3 << true << narrow << "lab_form_create_location_narrow.png";
        QTest::newRow("create location dark")
            << create << 3 << false << dark << "lab_form_create_location_dark.png";
        QTest::newRow("failed lab documents narrow dark")
            << QStringLiteral("/labs/lab_a410/edit") << 2 << false << narrowDark
            << "lab_form_failed_lab_documents_narrow_dark.png";
    }

    void form()
    {
        QFETCH(QString, location);
        QFETCH(int, step);
        QFETCH(bool, submit);
        QFETCH(test::Look, look);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        // Capturing starts before the navigation so that warnings raised while the page loads
        // count too.
        test::MessageCapture capture;
        QVERIFY(m_window.goAnew(location));
        QQuickItem *content = m_window.item("labFormContent");
        QVERIFY(content);
        LabFormState *form = formIn(content->parentItem());
        QVERIFY(form);
        // The document cards can arrive after the form itself, so the steps wait until there is at
        // least one.
        QTRY_VERIFY(!form->documentCards().isEmpty());
        if (submit) {
            // Three moves lead from step 0 to step 3, the last one, where Submit belongs.
            for (int i = 0; i < 3; ++i)
                form->nextStep();
            form->submit();
        }
        // An edit form may jump to any step, while a create form is only sent to a step no later
        // than its current one. After the moves above, a row with step 1 goes back from 3 to 1 to
        // show that page's errors.
        if (form->editing() || step <= form->currentStep())
            QVERIFY(form->selectStep(step));
        m_window.hoverNothing();
        QVERIFY(m_window.shoot(file));
        // The leading slash ties the pattern to the start of a file name: a warning from
        // /LabForm.qml fails the row, one from /SingleLabScreen.qml does not.
        const QStringList own
            = capture.warnings().filter(QRegularExpression(QStringLiteral("/(Lab|Create|Edit)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

    // The edit page of a lab that cannot be loaded: the error view in place of the form.
    void errorView_data()
    {
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << test::Look{"light", QSize(1280, 800)} << "lab_form_edit_error.png";
        QTest::newRow("dark") << test::Look{"dark", QSize(1280, 800), true} << "lab_form_edit_error_dark.png";
    }
    void errorView()
    {
        QFETCH(test::Look, look);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        // The error view is awaited by name, and its title is checked before the shot, so a
        // picture of another state cannot pass for it.
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/lab_gone/edit")));
        QQuickItem *error = m_window.item("labFormError");
        QVERIFY(error);
        QCOMPARE(error->property("title").toString(), QStringLiteral("Couldn't load lab"));
        QVERIFY(m_window.item("tryAgain"));
        m_window.hoverNothing();
        QVERIFY(m_window.shoot(file));
    }
};

QTEST_MAIN(LabFormScreenshotTest)
#include "test_labform_screenshot.moc"
