// A session the server stops taking while a sheet is open, in the real window against the demo
// world: the refused request ends the session, the sheet closes with the rest of the window's
// popups, the sign-in page says why, and what the sheet held is not sent after the next sign-in.

#include "backend/auth/sessionend.h"
#include "orders/page/singleorderscreenstate.h"

#include "orderpagedriver.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

namespace {

const char *const kOrder = "LO-240301-0038";

} // namespace

class SessionEndFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    void cleanup()
    {
        m_window.demo().server().intercept({});
        m_window.closePopups();
    }

    void popupsCloseWhenTheSessionEnds()
    {
        test::openOrder(m_window.view(), kOrder);
        test::openTool(m_window.view(), QStringLiteral("ADD_INTERNAL_NOTE"));
        QQuickItem *sheet = m_window.item(QStringLiteral("InternalNoteBottomSheet"));
        QVERIFY(sheet);
        QVERIFY(m_window.type(QStringLiteral("noteFieldArea"), QStringLiteral("Gate code 9902"), sheet));
        auto *presenter = WidgetPresenterState::forWindow(&m_window.view());
        QVERIFY(presenter && presenter->open());

        // The server no longer takes the token; the page under the sheet asks for its order.
        m_window.demo().server().intercept([](const test::RecordedRequest &request, test::FakeRoute &route) {
            if (!request.hasHeader("Authorization"))
                return false;
            route.reply(401, {{"success", false}, {"message", "Unauthorized"}});
            return true;
        });
        m_window.demo().server().clearRequests();
        auto *page = test::findItem(m_window.root(), QStringLiteral("SingleOrderScreen"));
        QVERIFY(page);
        const QList<SingleOrderScreenState *> states = page->findChildren<SingleOrderScreenState *>();
        QVERIFY(!states.isEmpty());
        states.first()->refresh();

        QVERIFY(m_window.item(QStringLiteral("LoginScreen")));
        QTRY_VERIFY(!presenter->open());
        QVERIFY(!test::visibleItem(m_window.root(), QStringLiteral("InternalNoteBottomSheet")));
        QCOMPARE(m_window.text(QStringLiteral("errorText")), SessionEnd::noticeText());
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/login"));
        // Nothing was sent again, and nothing of the sheet.
        QTRY_VERIFY(!SessionEnd::ending());
        QCOMPARE(sent(QStringLiteral("/get/lab_3f9a/") + QLatin1String(kOrder)), 1);
        QCOMPARE(notesSent(), 0);

        // Signed in again, the note stays unsent and the order keeps its own.
        m_window.demo().server().intercept({});
        QVERIFY(m_window.signInThroughLoginPage());
        test::openOrder(m_window.view(), kOrder);
        QCOMPARE(notesSent(), 0);
        const std::optional<LabOrderItem> order = test::shownOrder(m_window.view());
        QVERIFY(order);
        QVERIFY((*order)->internalNote.value_or(QString()) != QStringLiteral("Gate code 9902"));
    }

private:
    int sent(const QString &path)
    {
        int count = 0;
        for (const test::RecordedRequest &request : m_window.demo().server().requests())
            count += request.path.endsWith(path) ? 1 : 0;
        return count;
    }

    // The requests that carry a note.
    int notesSent()
    {
        int count = 0;
        for (const test::RecordedRequest &request : m_window.demo().server().requests())
            count += request.body.contains("Gate code 9902") ? 1 : 0;
        return count;
    }

    test::WindowDriver m_window{QSize(1000, 700)};
};

HALVO_VIEW_TEST_MAIN(SessionEndFlowTest)
#include "test_sessionend_flow.moc"
