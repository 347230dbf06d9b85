// Draws the single lab page with the demo world's data on a real display: the demo lab wide,
// narrow and in the dark theme, the clinician's lab, the lab whose data is of no known kind, the
// lab's cut name on hover and the error page, and keeps the pictures for people to look at.

#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class SingleLabScreenshotTest : public QObject {
    Q_OBJECT

    test::WindowDriver m_window;

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    void cleanup() { m_window.closePopups(); }

    void page_data()
    {
        QTest::addColumn<QString>("labId");
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<QString>("file");
        const QSize wide(1280, 800);
        const QSize narrow(480, 900);
        QTest::newRow("wide") << "lab_3f9a" << test::Look{"wide", wide} << 0 << "single_lab_wide.png";
        QTest::newRow("wide, scrolled to the tests")
            << "lab_3f9a" << test::Look{"wide", wide} << 460 << "single_lab_wide_scrolled.png";
        QTest::newRow("narrow") << "lab_3f9a" << test::Look{"narrow", narrow} << 0 << "single_lab_narrow.png";
        QTest::newRow("dark") << "lab_3f9a" << test::Look{"dark", wide, true} << 0 << "single_lab_dark.png";
        QTest::newRow("dark narrow") << "lab_3f9a" << test::Look{"dark_narrow", narrow, true} << 0
                                     << "single_lab_dark_narrow.png";
        QTest::newRow("clinician") << "lab_7c21" << test::Look{"wide", wide} << 0
                                   << "single_lab_clinician.png";
        QTest::newRow("unavailable") << "lab_a410" << test::Look{"wide", wide} << 0
                                     << "single_lab_unavailable.png";
    }

    void page()
    {
        QFETCH(QString, labId);
        QFETCH(test::Look, look);
        QFETCH(int, scroll);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        test::MessageCapture capture;
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/") + labId));
        QQuickItem *page = m_window.item("labDashboardPage");
        QVERIFY(page);
        if (labId == QLatin1String("lab_3f9a"))
            QVERIFY(m_window.item("labLogoImage"));
        if (scroll > 0) {
            // The page's own scroll, under its header.
            auto *flickable = page->property("flickable").value<QQuickItem *>();
            QVERIFY(flickable);
            flickable->setProperty("contentY", scroll);
        }
        m_window.hoverNothing();
        QVERIFY(m_window.shoot(file));
        const QStringList own = capture.warnings().filter(
            QRegularExpression(QStringLiteral("/(SingleLab|LabPageView|Report)\\w*\\.qml")));
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

    // The lab's name, cut on a narrow page, shows whole on hover, below the app bar rather than
    // over it.
    void nameOnHover()
    {
        QVERIFY(m_window.useLook({QStringLiteral("narrow"), QSize(340, 800)}));
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/lab_3f9a")));
        QQuickItem *name = m_window.item("labName");
        QVERIFY(name);
        QTRY_VERIFY(name->property("truncated").toBool());
        m_window.hoverNothing();
        QTest::mouseMove(&m_window.view(), name->mapToScene(QPointF(20, name->height() / 2)).toPoint());
        QTRY_VERIFY(test::lastItemOfType(m_window.root(), "QQuickPopupItem")
            && test::lastItemOfType(m_window.root(), "QQuickPopupItem")->parent()->inherits("QQuickToolTip"));
        QVERIFY(m_window.shoot(QStringLiteral("single_lab_name_tooltip.png")));
    }

    // Last: from here on the demo lab's dashboard fails.
    void errorPage()
    {
        QVERIFY(m_window.useLook({QStringLiteral("wide"), QSize(1280, 800)}));
        m_window.demo()
            .server()
            .on("GET", QStringLiteral("/provider/v1/dashboard/lab-dashboard/lab_3f9a"))
            .reply(500, {{"message", "down"}});
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/lab_3f9a")));
        QQuickItem *error = m_window.item("labDashboardError");
        QVERIFY(error);
        QCOMPARE(error->property("title").toString(), QStringLiteral("Failed to load dashboard"));
        QVERIFY(m_window.item("tryAgain"));
        QTRY_COMPARE(m_window.toastText(), QStringLiteral("Error loading dashboard"));
        m_window.hoverNothing();
        QVERIFY(m_window.shoot(QStringLiteral("single_lab_error.png")));
    }
};

QTEST_MAIN(SingleLabScreenshotTest)
#include "test_singlelab_screenshot.moc"
