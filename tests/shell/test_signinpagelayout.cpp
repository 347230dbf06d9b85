// The layout of the sign-in pages: the width classes and the background of the theme in force.
#include "shell/signin/signinpagelayoutstate.h"
#include "shell/theme/themecontroller.h"

#include "isolatedsettings.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;

class SigninPageLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void backgroundFollowsTheTheme()
    {
        SigninPageLayoutState state;
        // Connected before the first setTheme(), so that no change goes uncounted; the check near
        // the end asks for at least one signal, not for an exact number.
        QSignalSpy changed(&state, &SigninPageLayoutState::themeChanged);
        ThemeController::instance()->setTheme(0);
        const QVariantList light = state.backgroundColors();
        QCOMPARE(light.size(), 3);
        QCOMPARE(light[2].value<QColor>(), QColor(Qt::white));
        ThemeController::instance()->setTheme(1);
        const QVariantList dark = state.backgroundColors();
        QCOMPARE(dark[0].value<QColor>(), ThemeController::instance()->colors().surface);
        QCOMPARE(dark[2].value<QColor>(), QColor(0x0f, 0x1f, 0x3d));
        QVERIFY(changed.count() >= 1);
        // The controller is one object for the whole process, so theme 0 is put back for the tests
        // that follow.
        ThemeController::instance()->setTheme(0);
    }

    void layoutByWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("illustration");
        QTest::addColumn<double>("maxWidth");
        // Both limits are exclusive: 901 still has the illustration and 900 has not, 601 still
        // gets 800 and 600 gets 0.0.
        QTest::newRow("901") << 901.0 << true << 1100.0;
        QTest::newRow("900") << 900.0 << false << 800.0;
        QTest::newRow("601") << 601.0 << false << 800.0;
        QTest::newRow("600") << 600.0 << false << 0.0;
    }

    void layoutByWidth()
    {
        QFETCH(double, width);
        QTEST(SigninPageLayoutState::showsIllustration(width), "illustration");
        QTEST(SigninPageLayoutState::maxContentWidth(width), "maxWidth");
    }

private:
    // A member, so that it is in place before the first test runs and goes only after the last.
    test::IsolatedSettings m_settings;
};

QTEST_MAIN(SigninPageLayoutTest)
#include "test_signinpagelayout.moc"
