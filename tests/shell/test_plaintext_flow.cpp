// What users and the server write is drawn as it was written: markup fed through the demo world
// (a user's name, the lab's availability reason, a test mapping's parameter) shows literally in
// the real window, never as rich text.

#include "backend/api/catalogapi.h"
#include "backend/api/labapi.h"
#include "backend/api/userapi.h"

#include "awaittask.h"
#include "viewchecks.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

// Each row runs in three steps: feed() writes the markup through the API, the window opens the
// page that shows it, and the item tree is searched for the literal text. The rows share one
// window, started once in initTestCase.
class PlainTextFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void markupIsDrawnLiterally_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("search"); // the page's search field, typed the text into
        const QString lab = test::DemoBackend::account().labId;
        // The unclosed tag is a good probe: drawn as rich text, "<b>O" would show just "O" and the
        // literal text would not be found.
        QTest::newRow("user name") << "/labs/" + lab + "/users"
                                   << "<b>O"
                                   << "userSearch";
        QTest::newRow("availability reason") << "/labs/" + lab << "<i>Closed</i> & <b>back</b> soon"
                                             << "";
        QTest::newRow("test parameter") << "/labs/" + lab + "/tests/tst_101"
                                        << "<b>Haemoglobin</b>"
                                        << "";
    }
    void markupIsDrawnLiterally()
    {
        QFETCH(QString, location);
        QFETCH(QString, shown);
        QFETCH(QString, search);
        // The data goes in before the page is opened, so the page finds it on loading. The row's
        // name picks the write, so a row renamed in the data function has to be renamed in feed()
        // too.
        feed(QTest::currentDataTag(), shown);
        QVERIFY(m_window.go(location));
        if (!search.isEmpty())
            QVERIFY(m_window.type(search, shown));
        // The page fills in asynchronously, hence the wait. Once the text shows, the search for
        // markup items runs once on the settled tree, and a failure lists what it found.
        QTRY_VERIFY_WITH_TIMEOUT(!test::itemsShowing(m_window.root(), shown).isEmpty(), 15000);
        const QStringList markup = test::markupTextItems(m_window.root(), QStringLiteral("<"));
        QVERIFY2(markup.isEmpty(), qPrintable(markup.join(u'\n')));
    }

private:
    // Writes `text` into the demo world where the row's page shows it.
    void feed(const QString &row, const QString &text)
    {
        const QString lab = test::DemoBackend::account().labId;
        if (row == u"user name") {
            UserApi users;
            const auto created = test::await(users.createProviderUser(
                {{"firstName", text.toStdString()}, {"phone", "9800011122"}, {"roles", {"LAB_ASSISTANT"}}}));
            QVERIFY2(created.success, qPrintable(created.message));
        } else if (row == u"availability reason") {
            LabApi labs;
            const auto updated = test::await(labs.updateAvailability(
                lab, LabAvailabilityUpdateRequest::create(lab, EOperationalStatus::ACCEPTING_ORDERS, text)));
            QVERIFY2(updated.success, qPrintable(updated.message));
        } else {
            // Any row name other than the two above ends here.
            CatalogApi catalogue;
            const auto test = test::await(catalogue.getLabTest(lab, QStringLiteral("tst_101")));
            QVERIFY(test.success && test.data && (*test.data)->mapping);
            // The mapping is read first and sent back with just the first parameter's name
            // replaced, so its other fields keep the values the page needs.
            Json mapping = (*test.data)->mapping->toJson();
            mapping["parameters"][0]["name"] = text.toStdString();
            const auto mapped = test::await(catalogue.mapLabTest(mapping));
            QVERIFY2(mapped.success, qPrintable(mapped.message));
        }
    }

    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(PlainTextFlowTest)
#include "test_plaintext_flow.moc"
