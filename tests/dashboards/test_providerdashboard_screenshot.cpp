// Draws the provider dashboard with the demo provider's data on a real display, wide, at tablet
// width, narrow and in the dark theme, and keeps the pictures for people to look at.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class ProviderDashboardScreenshotTest : public QObject {
    Q_OBJECT

    test::WindowDriver m_window;

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    void cleanup() { m_window.closePopups(); }

    void dashboard_data()
    {
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<QString>("file");
        const QSize wide(1280, 800);
        const QSize narrow(420, 900);
        QTest::newRow("wide") << test::Look{"wide", wide} << 0 << "provider_dashboard_wide.png";
        QTest::newRow("tablet") << test::Look{"tablet", QSize(820, 900)} << 0
                                << "provider_dashboard_tablet.png";
        QTest::newRow("narrow") << test::Look{"narrow", narrow} << 0 << "provider_dashboard_narrow.png";
        QTest::newRow("dark") << test::Look{"dark", wide, true} << 0 << "provider_dashboard_dark.png";
        QTest::newRow("dark narrow, scrolled") << test::Look{"dark narrow", narrow, true} << 260
                                               << "provider_dashboard_dark_narrow_scrolled.png";
    }

    void dashboard()
    {
        QFETCH(test::Look, look);
        QFETCH(int, scroll);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        test::MessageCapture capture;
        QVERIFY(m_window.goAnew(QStringLiteral("/dashboard")));
        QQuickItem *content = m_window.item("dashboardContent");
        QVERIFY(content);
        QVERIFY(m_window.item("businessTile:lab_3f9a"));
        if (scroll > 0) {
            auto *flickable = test::lastItemOfType(content, "QQuickFlickable");
            QVERIFY(flickable);
            flickable->setProperty("contentY", scroll);
        }
        m_window.hoverNothing();
        QVERIFY(m_window.shoot(file));
        // The dashboard's own views draw without a warning.
        const QStringList own
            = capture.warnings().filter(QRegularExpression(QStringLiteral("/(Provider|Report)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

    // Last: from here on the dashboard's fetch hangs, then fails.
    void firstLoadShowsTheSkeleton()
    {
        QVERIFY(m_window.useLook({QStringLiteral("wide"), QSize(1280, 800)}));
        m_window.demo()
            .server()
            .on("GET", QStringLiteral("/provider/v1/dashboard/provider-dashboard"))
            .hang();
        QVERIFY(m_window.goAnew(QStringLiteral("/dashboard")));
        QQuickItem *skeleton = m_window.item("dashboardSkeleton");
        QVERIFY(skeleton);
        QVERIFY(skeleton->property("wide").toBool());
        // Alone: no header, refresh button or profile menu while it shows.
        QVERIFY(!test::visibleItem(m_window.root(), "reportHeader"));
        QVERIFY(!test::visibleItem(m_window.root(), "headerRefresh"));
        m_window.hoverNothing();
        QVERIFY(m_window.shoot(QStringLiteral("provider_dashboard_loading.png")));
    }

    void firstLoadFails()
    {
        QVERIFY(m_window.useLook({QStringLiteral("wide"), QSize(1280, 800)}));
        m_window.demo()
            .server()
            .on("GET", QStringLiteral("/provider/v1/dashboard/provider-dashboard"))
            .reply(500, {});
        QVERIFY(m_window.goAnew(QStringLiteral("/dashboard")));
        QQuickItem *error = m_window.item("dashboardError");
        QVERIFY(error);
        QCOMPARE(error->property("title").toString(), QStringLiteral("Couldn't load your dashboard"));
        QVERIFY(!test::visibleItem(m_window.root(), "dashboardContent"));
        // The error state was made hidden while the first load ran; its button shows now.
        QVERIFY(m_window.item("tryAgain"));
        m_window.hoverNothing();
        QVERIFY(m_window.shoot(QStringLiteral("provider_dashboard_error.png")));
    }
};

QTEST_MAIN(ProviderDashboardScreenshotTest)
#include "test_providerdashboard_screenshot.moc"
