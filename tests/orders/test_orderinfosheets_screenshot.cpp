// Pictures of the payment, note, read-only, dispute and service-level sheets of a demo order as a
// dialog (wide) and as a bottom sheet (narrow), light and dark, and the dispute's confirmation.

#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderInfoSheetsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/login"));
        const test::DemoAccount account = test::DemoBackend::account();
        QQuickItem *root = m_view.contentItem();
        QVERIFY(test::waitForItem(root, "LoginScreen"));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root, "usernameInput"), account.username));
        QVERIFY(test::typeInto(m_view, test::visibleItem(root, "passwordInput"), account.password));
        QVERIFY(QMetaObject::invokeMethod(test::visibleItem(root, "signIn"), "clicked"));
        QVERIFY(test::waitForItem(root, "ordersList", 15000));
    }

    void cleanup() { closePopups(); }

    void sheets_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("file");
        const QList<std::pair<const char *, const char *>> sheets
            = {{"COLLECT_PAYMENT", "CollectPaymentBottomSheet"},
                {"ADD_INTERNAL_NOTE", "InternalNoteBottomSheet"},
                {"VIEW_FINANCIAL_SUMMARY", "FinancialSummaryBottomSheet"},
                {"VIEW_COMMISSION_DETAILS", "CommissionDetailsBottomSheet"},
                {"VIEW_SPECIAL_INSTRUCTIONS", "InstructionsBottomSheet"},
                {"VIEW_SLA_STATUS", "SlaStatusBottomSheet"}, {"RAISE_DISPUTE", "RaiseDisputeBottomSheet"}};
        for (const auto &[code, sheet] : sheets)
            for (int theme : {0, 1}) {
                const QString look = theme ? QStringLiteral("dark") : QStringLiteral("light");
                const QString name = QString::fromLatin1(code).toLower();
                QTest::newRow(qPrintable(name + " dialog " + look))
                    << code << sheet << QSize(1280, 800) << theme
                    << "orderinfo_" + name + "_dialog_" + look + ".png";
                QTest::newRow(qPrintable(name + " sheet " + look))
                    << code << sheet << QSize(420, 800) << theme
                    << "orderinfo_" + name + "_sheet_" + look + ".png";
            }
    }

    void sheets()
    {
        QFETCH(QString, code);
        QFETCH(QString, sheet);
        QFETCH(QSize, size);
        QFETCH(int, theme);
        QFETCH(QString, file);
        ThemeController::instance()->setChoice(theme);
        m_view.resize(size);
        QQuickItem *view = openSheet(code, sheet);
        QVERIFY(view);
        if (code == QLatin1String("VIEW_SLA_STATUS"))
            QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(view, "slaBanner"), 10000);
        QVERIFY(!test::saveScreenshot(m_view, file, 800).isNull());
    }

    void disputeSubmitted()
    {
        ThemeController::instance()->setChoice(0);
        m_view.resize(QSize(1280, 800));
        QQuickItem *view
            = openSheet(QStringLiteral("RAISE_DISPUTE"), QStringLiteral("RaiseDisputeBottomSheet"));
        QVERIFY(view);
        test::clickItem(m_view, test::visibleItem(view, "disputeSubmit"));
        QTRY_VERIFY(test::visibleItem(view, "disputeSubjectError"));
        QVERIFY(
            !test::saveScreenshot(m_view, QStringLiteral("orderinfo_raise_dispute_required_light.png"), 800)
                 .isNull());
        QVERIFY(test::typeInto(
            m_view, test::visibleItem(view, "disputeSubjectInput"), QStringLiteral("Kit missing")));
        QVERIFY(test::typeInto(m_view, test::visibleItem(view, "disputeDescriptionArea"),
            QStringLiteral("The kit was not delivered")));
        test::clickItem(m_view, test::visibleItem(view, "disputeSubmit"));
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(view, "disputeSubmitted"), 10000);
        QVERIFY(
            !test::saveScreenshot(m_view, QStringLiteral("orderinfo_raise_dispute_submitted_light.png"), 800)
                 .isNull());
    }

private:
    QQuickItem *openSheet(const QString &code, const QString &sheet)
    {
        Router::instance()->go(QStringLiteral("/labs"));
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders/LO-240301-0038"));
        QQuickItem *root = m_view.contentItem();
        if (!test::waitForItem(root, "orderContent", 10000))
            return nullptr;
        const QString chip = QStringLiteral("toolChip:") + code;
        if (!test::visibleItem(root, chip)) {
            QQuickItem *toggle = test::waitForItem(root, "toolsToggle");
            if (!toggle)
                return nullptr;
            QMetaObject::invokeMethod(toggle, "clicked"); // below the fold on a narrow window
        }
        QQuickItem *button = test::waitForItem(root, chip);
        if (!button)
            return nullptr;
        QMetaObject::invokeMethod(button, "tapped");
        return test::waitForItem(root, sheet);
    }

    void closePopups()
    {
        WidgetPresenterState *presenter = WidgetPresenterState::forWindow(&m_view);
        for (int i = 0; i < 5 && presenter->open(); ++i) {
            presenter->dismissTop();
            QTest::qWait(200);
        }
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{
        test::LoopbackOptions{.environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws"}};
    test::ViewWindow m_view{QSize(1280, 800)};
};

HALVO_VIEW_TEST_MAIN(OrderInfoSheetsScreenshotTest)
#include "test_orderinfosheets_screenshot.moc"
