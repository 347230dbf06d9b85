// The figures kit of the report screens: the money format, the trend badge and the card tokens.
#include "shell/common/figures/figureformat.h"
#include "shell/common/figures/reporttokens.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/themedata.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace halvo;

// QtTest pairs each slot with the _data slot of the same name and runs it once for every row;
// themeWithoutSemanticSet() has no table and runs once.
class ReportFiguresTest : public QObject {
    Q_OBJECT
private slots:
    // Rounding is half away from zero, not the half-even default of printf or ICU.
    void money_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "₹0";
        QTest::newRow("below a thousand") << 999.0 << "₹999";
        QTest::newRow("thousand") << 1000.0 << "₹1,000";
        QTest::newRow("half up") << 1234.5 << "₹1,235";
        QTest::newRow("just below half") << 1234.49 << "₹1,234";
        // Half-even would give ₹2 here, while 3.5 in the next row gives ₹4 under both rules.
        QTest::newRow("even half") << 2.5 << "₹3";
        QTest::newRow("odd half") << 3.5 << "₹4";
        QTest::newRow("half a rupee") << 0.5 << "₹1";
        QTest::newRow("negative") << -2500.0 << "-₹2,500";
        QTest::newRow("negative half") << -2.5 << "-₹3";
        QTest::newRow("negative half of a thousand") << -1234.5 << "-₹1,235";
        // The sign depends on the rounded amount: -0.4 rounds to zero, so no minus is left in
        // front of it.
        QTest::newRow("negative below half shows no sign") << -0.4 << "₹0";
        QTest::newRow("negative zero") << -0.0 << "₹0";
        QTest::newRow("lakh") << 123456.0 << "₹123,456";
        QTest::newRow("million") << 1234567.0 << "₹1,234,567";
        QTest::newRow("crore with a half") << 98765432.5 << "₹98,765,433";
        // This is 2^53, up to which a double holds every whole number exactly, so all sixteen
        // digits must appear.
        QTest::newRow("large") << 9007199254740992.0 << "₹9,007,199,254,740,992";
        // 1e20 lies past the signed 64-bit range of about 9.2e18, so the digits cannot come from a
        // cast to such an integer.
        QTest::newRow("beyond 64 bits") << 1e20 << "₹100,000,000,000,000,000,000";
        // NaN and infinity have no digits to group; both become a plain zero, and the minus of the
        // infinity is dropped too.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "₹0";
        QTest::newRow("infinite") << -std::numeric_limits<double>::infinity() << "₹0";
    }
    void money()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(figures::formatMoney(amount), text);
    }

    void trendBadge_data()
    {
        QTest::addColumn<double>("trend");
        QTest::addColumn<bool>("upward");
        QTest::addColumn<QString>("text");
        QTest::newRow("12.34") << 12.34 << true << "12.3%";
        // 12.25 is exact in binary, so this is a real tie; half-even would give 12.2%.
        QTest::newRow("tie rounds up") << 12.25 << true << "12.3%";
        QTest::newRow("0.05") << 0.05 << true << "0.1%";
        QTest::newRow("zero") << 0.0 << true << "0.0%";
        // -0.0 is not less than zero, so it counts as upward.
        QTest::newRow("negative zero") << -0.0 << true << "0.0%";
        QTest::newRow("-5") << -5.0 << false << "5.0%";
        QTest::newRow("-3.25") << -3.25 << false << "3.3%";
        // The direction comes from the trend itself and the text from its rounded size: -0.01
        // shows 0.0% and still points down.
        QTest::newRow("tiny negative") << -0.01 << false << "0.0%";
        QTest::newRow("large") << 1234.56 << true << "1234.6%";
    }
    void trendBadge()
    {
        QFETCH(double, trend);
        QFETCH(bool, upward);
        QFETCH(QString, text);
        // The badge takes its colour from the tokens passed in, so each row runs with the tokens
        // of both themes.
        for (const ThemeData &theme : {buildLightTheme(), buildDarkTheme()}) {
            const ReportTokens tokens = ReportTokens::of(theme);
            const TrendBadge badge = figures::trendBadge(tokens, trend);
            QCOMPARE(badge.upward, upward);
            QCOMPARE(badge.text, text);
            QCOMPARE(badge.color, upward ? tokens.colors.success : tokens.colors.error);
            QCOMPARE(badge.icon,
                AppIconData(IconHelper::getLucideIcon(
                    upward ? QStringLiteral("arrow-up") : QStringLiteral("arrow-down"))));
        }
    }

    void cardFrame_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<double>("borderOpacity");
        QTest::addColumn<double>("shadowOpacity");
        QTest::newRow("light") << false << 0.18 << 0.05;
        QTest::newRow("dark") << true << 0.50 << 0.22;
    }
    void cardFrame()
    {
        QFETCH(bool, dark);
        QFETCH(double, borderOpacity);
        QFETCH(double, shadowOpacity);
        const ThemeData theme = dark ? buildDarkTheme() : buildLightTheme();
        const ReportTokens t = ReportTokens::of(theme);
        QCOMPARE(t.light, !dark);
        QCOMPARE(t.colors, theme.semanticColors->colors());
        QCOMPARE(t.cardFill, t.colors.surface);
        // rgb() leaves the alpha out, so the base colour is compared here and the opacity on the
        // next line.
        QCOMPARE(t.cardBorder.rgb(), t.colors.border.rgb());
        // The tolerance covers the rounding of a stored alpha: in 8 bits 0.18 becomes 46/255,
        // about 0.1804.
        QVERIFY(std::abs(t.cardBorder.alphaF() - borderOpacity) < 0.01);
        QCOMPARE(t.cardShadow.rgb(), t.colors.shadow.rgb());
        QVERIFY(std::abs(t.cardShadow.alphaF() - shadowOpacity) < 0.01);
        QCOMPARE(t.cardRadius, 14);
        QCOMPARE(t.shadowOffset, 2);
        QCOMPARE(t.shadowBlur, 8);
    }

    // A theme without a semantic set takes the constant set of its brightness.
    void themeWithoutSemanticSet()
    {
        ThemeData theme = buildDarkTheme();
        // Copied before reset(), after which the theme has no semantic set to read it from.
        const SemanticColors expected = theme.semanticColors->colors();
        theme.semanticColors.reset();
        const ReportTokens t = ReportTokens::of(theme);
        QVERIFY(!t.light);
        QCOMPARE(t.colors, expected);
    }
};

QTEST_MAIN(ReportFiguresTest)
#include "test_reportfigures.moc"
