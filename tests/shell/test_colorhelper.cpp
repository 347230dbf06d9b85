/*
 * Pins the colours that ColorHelper gives for free text and for the ColorTheme roles, in the light
 * and dark themes, together with the messages it logs on the way. The text cases come from a
 * table, the roles are walked by their enum index, and a last test removes the semantic colours to
 * reach the fallbacks. Each test builds its own themes and starts its own message capture, so the
 * tests do not depend on their order.
 */
#include "shell/theme/colorhelper.h"

#include "messagecapture.h"

#include <QtTest>

using namespace halvo;

namespace {

// The tests append the input to this prefix, so the log must quote the text exactly as it was
// given.
const QString failure = QStringLiteral("ColorHelper: Failed to parse color string: ");

// Builds a complete theme and drops only its semantic colours; the colour scheme and the card
// colour remain for the fallbacks to draw on.
ThemeData withoutExtension(Brightness brightness)
{
    ThemeData theme = brightness == Brightness::dark ? buildDarkTheme() : buildLightTheme();
    theme.semanticColors.reset();
    return theme;
}

} // namespace

class ColorHelperTest : public QObject {
    Q_OBJECT
private slots:
    void parseColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QRgb>("expected");
        QTest::addColumn<bool>("logged");

        // Null and empty text give the theme's primary colour and log nothing, as they count as no
        // colour and not as a bad one.
        QTest::newRow("null light") << QString() << false << 0xFF0F1F3Du << false;
        QTest::newRow("null dark") << QString() << true << 0xFF3A6B9Eu << false;
        QTest::newRow("empty") << QStringLiteral("") << false << 0xFF0F1F3Du << false;
        QTest::newRow("success lower") << QStringLiteral("success") << false << 0xFF66BB6Au << false;
        QTest::newRow("SUCCESS") << QStringLiteral("SUCCESS") << false << 0xFF66BB6Au << false;
        QTest::newRow("Success dark") << QStringLiteral("Success") << true << 0xFF4CAF7Au << false;
        QTest::newRow("WHITE light") << QStringLiteral("WHITE") << false << 0xFFFFFFFFu << false;
        QTest::newRow("WHITE dark") << QStringLiteral("white") << true << 0xFF0F1F3Du << false;
        QTest::newRow("BLACK light") << QStringLiteral("BLACK") << false << 0xFF0D1B33u << false;
        QTest::newRow("BLACK dark") << QStringLiteral("BLACK") << true << 0xFFF0F4FAu << false;
        QTest::newRow("DANGER dark") << QStringLiteral("danger") << true << 0xFFE57373u << false;
        // The name does not describe the result: this token gives the accent's rose.
        QTest::newRow("VIBRANT_GREEN is accent")
            << QStringLiteral("VIBRANT_GREEN") << false << 0xFFD95F7Eu << false;
        QTest::newRow("text_secondary") << QStringLiteral("text_secondary") << true << 0xFFC5D0E0u << false;
        // What is no token is tried as hexadecimal only at six or eight characters. " info" has
        // five and falls back silently, while " success" has eight, fails as a number and is
        // logged.
        QTest::newRow("leading space info") << QStringLiteral(" info") << false << 0xFF0F1F3Du << false;
        QTest::newRow("hyphenated token")
            << QStringLiteral("text-secondary") << false << 0xFF0F1F3Du << false;
        QTest::newRow("leading space success") << QStringLiteral(" success") << false << 0xFF0F1F3Du << true;
        QTest::newRow("six digits with sign") << QStringLiteral("#1A3A6B") << false << 0xFF1A3A6Bu << false;
        QTest::newRow("six digits lower") << QStringLiteral("1a3a6b") << true << 0xFF1A3A6Bu << false;
        // Eight digits carry their own alpha in front, here 1A; six digits get FF.
        QTest::newRow("eight digits") << QStringLiteral("#1A4A7FC1") << false << 0x1A4A7FC1u << false;
        QTest::newRow("three digits") << QStringLiteral("#FFF") << false << 0xFF0F1F3Du << false;
        // Only the first sign is removed, wherever it stands. "##4A7FC1" keeps seven characters
        // and falls back, while "4A#7FC1" becomes the six digits 4A7FC1.
        QTest::newRow("seven after one sign") << QStringLiteral("##4A7FC1") << false << 0xFF0F1F3Du << false;
        QTest::newRow("sign inside") << QStringLiteral("4A#7FC1") << false << 0xFF4A7FC1u << false;
        QTest::newRow("not hexadecimal") << QStringLiteral("#GGGGGG") << true << 0xFF3A6B9Eu << true;
        // This text and the next have eight characters, and a lenient number parser would accept
        // their prefix or plus sign. They must fail and be logged.
        QTest::newRow("0x prefix") << QStringLiteral("0x4A7FC1") << false << 0xFF0F1F3Du << true;
        QTest::newRow("signed digits") << QStringLiteral("+04A7FC1") << false << 0xFF0F1F3Du << true;
        QTest::newRow("hex that is no token") << QStringLiteral("0A1530") << false << 0xFF0A1530u << false;
    }

    void parseColor()
    {
        QFETCH(QString, text);
        QFETCH(bool, dark);
        QFETCH(QRgb, expected);
        QFETCH(bool, logged);
        const ThemeData theme = dark ? buildDarkTheme() : buildLightTheme();
        test::MessageCapture capture;
        QCOMPARE(ColorHelper::parseColor(text, theme).rgba(), expected);
        QCOMPARE(capture.contains(failure + text), logged);
        // The total is checked too, so an extra message of any kind fails the row.
        QCOMPARE(capture.all().size(), logged ? 1 : 0);
    }

    // Every role of the token table, in both themes.
    void tokenTable()
    {
        // The rows stand in the enum's order, light before dark, so a role added in the middle
        // needs its row at the same place. A row left out at the end would be zeros and fail the
        // comparison.
        const std::array<std::array<QRgb, 2>, colorThemeCount> expected{{
            {0xFF0F1F3D, 0xFF3A6B9E},
            {0xFF66BB6A, 0xFF4CAF7A},
            {0xFF4A7FC1, 0xFF8ABAE0},
            {0xFFFFB74D, 0xFFF0B84D},
            {0xFFEF5350, 0xFFE57373},
            {0xFFEF5350, 0xFFE57373},
            {0xFF42A5F5, 0xFF64B5F6},
            {0xFF1A3A6B, 0xFF5A8AB5},
            {0xFF607898, 0xFFC5D0E0},
            {0xFF607898, 0xFFC5D0E0},
            {0xFF0D1B33, 0xFFF0F4FA},
            {0xFFFFFFFF, 0xFF0F1F3D},
            {0xFFD95F7E, 0xFFE87A96},
            {0xFF0F1F3D, 0xFF3A6B9E},
            {0xFFDAEAF5, 0xFF1E2A3A},
            {0xFF0F1F3D, 0xFF3A6B9E},
            {0xFF0D1B33, 0xFFF0F4FA},
            {0xFFF5F7FA, 0xFF121826},
            {0xFF4A7FC1, 0xFF8ABAE0},
            {0xFF1A3A6B, 0xFF5A8AB5},
            {0xFF0D1B33, 0xFFF0F4FA},
            {0xFF9BAFB8, 0xFF7A8AA3},
            {0xFFF5F7FA, 0xFF121826},
            {0xFFFFFFFF, 0xFF1F2A3A},
            {0xFFDAEAF5, 0xFF1E2A3A},
            {0xFF0F1F3D, 0xFF3A6B9E},
            {0xFF1A3A6B, 0xFF5A8AB5},
            {0xFFD95F7E, 0xFFE87A96},
            {0xFFFFFFFF, 0xFF1A2232},
            {0xFFFFFFFF, 0xFF0F1F3D},
            {0xFFDAEAF5, 0xFF2A3A4A},
        }};
        const ThemeData light = buildLightTheme();
        const ThemeData dark = buildDarkTheme();
        for (int i = 0; i < colorThemeCount; ++i) {
            const auto role = static_cast<ColorTheme>(i);
            QVERIFY(colorThemeFromName(colorThemeName(role)) == role);
            QCOMPARE(ColorHelper::getColor(role, light).rgba(), expected[i][0]);
            QCOMPARE(ColorHelper::getColor(role, dark).rgba(), expected[i][1]);
        }
        QCOMPARE(toText(ColorTheme::TEXT_SECONDARY), QStringLiteral("ColorTheme.TEXT_SECONDARY"));
        // The lookup by name heeds case; accepting "success" in any case is parseColor's own
        // doing.
        QVERIFY(!colorThemeFromName(QStringLiteral("success")));
    }

    void themeWithoutExtension()
    {
        const ThemeData light = withoutExtension(Brightness::light);
        const ThemeData dark = withoutExtension(Brightness::dark);
        test::MessageCapture capture;
        // The fallback differs from the token table: WARNING is F57C00 here in the light theme,
        // against FFB74D with the semantic colours present.
        QCOMPARE(ColorHelper::getColor(ColorTheme::WARNING, light).rgba(), 0xFFF57C00u);
        QCOMPARE(ColorHelper::getColor(ColorTheme::WARNING, dark).rgba(), 0xFFFFB74Du);
        QCOMPARE(ColorHelper::getColor(ColorTheme::ERROR, light), light.colorScheme.error);
        QCOMPARE(ColorHelper::getColor(ColorTheme::SECONDARY, dark), dark.colorScheme.secondary);
        QCOMPARE(ColorHelper::getColor(ColorTheme::BACKGROUND_CARD, dark), dark.card);
        // A role without a fallback of its own takes the primary colour.
        QCOMPARE(ColorHelper::getColor(ColorTheme::TEXT_HINT, dark), dark.colorScheme.primary);
        // Six getColor calls give six warnings: each call warns anew, not just the first.
        QCOMPARE(capture.all().size(), 6);
        QVERIFY(capture.contains(
            QStringLiteral("Warning: SemanticColorsTheme not found in theme. Using fallback colors.")));

        // From here nothing may be logged: getSafeSemanticColors quietly picks the standard set by
        // the theme's brightness, and parseColor takes the primary colour for null text without
        // needing the semantic colours.
        capture.clear();
        QCOMPARE(ColorHelper::getSafeSemanticColors(light), lightThemeColors());
        QCOMPARE(ColorHelper::getSafeSemanticColors(dark), darkThemeColors());
        QCOMPARE(ColorHelper::parseColor(QString(), dark), dark.colorScheme.primary);
        QVERIFY(capture.all().isEmpty());
    }
};

// Colours and themes are plain values here, so the test runs without a GUI application or a
// display.
QTEST_GUILESS_MAIN(ColorHelperTest)
#include "test_colorhelper.moc"
