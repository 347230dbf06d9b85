// The floating messages of the lab and catalogue screens: green with a success icon, the theme's
// error colour with an alert icon, rounded and floating.

#include "shell/common/floatingmessage.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/contrast.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/semanticcolors.h"

#include <QtTest>

using namespace halvo;

class FloatingMessageTest : public QObject {
    Q_OBJECT

private slots:
    void look_data()
    {
        QTest::addColumn<bool>("success");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("icon");
        QTest::newRow("success light") << true << false << "check-circle";
        QTest::newRow("success dark") << true << true << "check-circle";
        QTest::newRow("failure light") << false << false << "alert-circle";
        QTest::newRow("failure dark") << false << true << "alert-circle";
    }
    void look()
    {
        QFETCH(bool, success);
        QFETCH(bool, dark);
        QFETCH(QString, icon);
        const SemanticColors &colors = dark ? darkThemeColors() : lightThemeColors();
        const Toast toast = FloatingMessage::toast(QStringLiteral("Saved"), success, colors);
        QCOMPARE(toast.message, QStringLiteral("Saved"));
        // Green or the error colour, in the shade that the white text reads on.
        QCOMPARE(
            toast.background, Contrast::readable(success ? FixedColors::green : colors.error, Qt::white));
        QCOMPARE(toast.icon, AppIconData(IconHelper::getLucideIcon(icon)));
        QVERIFY(toast.hasIcon);
        QVERIFY(toast.floating);
        QCOMPARE(toast.radius, Toast::floatingRadius);
        QCOMPARE(toast.foreground, QColor(Qt::white));
    }
};

QTEST_MAIN(FloatingMessageTest)
#include "test_floatingmessage.moc"
