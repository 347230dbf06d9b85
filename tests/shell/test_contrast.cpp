// Every text colour of the themes against what it is drawn on, in both themes: text styles,
// text shades (plain and on their own tint), status chips of every colour token (outlined and
// filled), filled buttons (hovered too), buttons, inputs, bars, toasts and floating messages reach
// WCAG AA (4.5:1, 3:1 for large text); the keyboard's focus ring reaches 3:1 against the grounds.
#include "shell/common/floatingmessage.h"
#include "shell/feedback/toast.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/colortheme.h"
#include "shell/theme/contrast.h"
#include "shell/theme/themecontroller.h"
#include "shell/theme/themedata.h"

#include <QMetaProperty>
#include <QtTest>

using namespace halvo;

class ContrastTest : public QObject {
    Q_OBJECT
private slots:
    void ratios_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<double>("expected");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on white") << QColor(Qt::white) << QColor(Qt::white) << 1.0;
        QTest::newRow("grey on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        // Text at an opacity is blended over its ground first.
        QTest::newRow("black at half on white") << QColor(0, 0, 0, 128) << QColor(Qt::white) << 4.0;
    }
    void ratios()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, ground);
        QFETCH(double, expected);
        QCOMPARE(qRound(Contrast::ratio(text, ground) * 100), qRound(expected * 100));
        QCOMPARE(qRound(Contrast::ratio(ground, text.alpha() == 255 ? text : ground) * 100),
            qRound((text.alpha() == 255 ? expected : 1.0) * 100));
    }

    // A colour that reads is kept; one that does not keeps its hue and moves its lightness away
    // from the ground only as far as needed.
    void readableKeepsTheHue_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<bool>("kept");
        QTest::newRow("navy on white") << QColor(0x0F, 0x1F, 0x3D) << QColor(Qt::white) << true;
        QTest::newRow("amber on white") << QColor(0xFF, 0xB7, 0x4D) << QColor(Qt::white) << false;
        QTest::newRow("green on white") << QColor(0x66, 0xBB, 0x6A) << QColor(Qt::white) << false;
        QTest::newRow("navy on dark card") << QColor(0x3A, 0x6B, 0x9E) << QColor(0x1F, 0x2A, 0x3A) << false;
        QTest::newRow("grey on dark") << QColor(0x5A, 0x5A, 0x5A) << QColor(0x12, 0x18, 0x26) << false;
        QTest::newRow("amber fill for white text") << QColor(0xF0, 0xB8, 0x4D) << QColor(Qt::white) << false;
    }
    void readableKeepsTheHue()
    {
        QFETCH(QColor, color);
        QFETCH(QColor, ground);
        QFETCH(bool, kept);
        const QColor shade = Contrast::readable(color, ground);
        QVERIFY(Contrast::ratio(shade, ground) >= Contrast::normalText);
        QCOMPARE(shade == color, kept);
        if (color.hslHue() >= 0)
            QVERIFY2(std::abs(shade.hslHue() - color.hslHue()) <= 3, qPrintable(shade.name()));
        // Not further than needed: a step back towards the colour no longer reads.
        if (!kept) {
            const double back = shade.lightnessF() + (shade.lightnessF() < color.lightnessF() ? 0.02 : -0.02);
            const QColor nearer = QColor::fromHslF(shade.hslHueF(), shade.hslSaturationF(), back);
            QVERIFY(Contrast::ratio(nearer, ground) < Contrast::normalText);
        }
    }

    void themePairs_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<double>("minimum");
        addThemeRows(buildLightTheme());
        addThemeRows(buildDarkTheme());
    }
    void themePairs()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, ground);
        QFETCH(double, minimum);
        QCOMPARE(ground.alpha(), 255);
        const double ratio = Contrast::ratio(text, ground);
        QVERIFY2(ratio >= minimum,
            qPrintable(QStringLiteral("%1 on %2: %3:1")
                           .arg(text.name(QColor::HexArgb), ground.name())
                           .arg(ratio, 0, 'f', 2)));
    }

private:
    static void addThemeRows(const ThemeData &t)
    {
        const SemanticColors &c = ColorHelper::getSafeSemanticColors(t);
        const ComponentTheme &k = t.components;
        const QString theme = t.isDark() ? QStringLiteral("dark") : QStringLiteral("light");
        const auto row = [&theme](const QString &name, const QColor &text, const QColor &ground,
                             double minimum = Contrast::normalText) {
            QTest::newRow(qPrintable(theme + QStringLiteral(": ") + name)) << text << ground << minimum;
        };
        const QList<std::pair<QString, QColor>> grounds{{QStringLiteral("card"), c.card},
            {QStringLiteral("surface"), c.surface}, {QStringLiteral("background"), c.background},
            {QStringLiteral("soft background"), c.backgroundSoft}};

        // The text styles.
        for (int i = 0; i < textRoleCount; ++i) {
            const TextStyle &style = t.textTheme.at(static_cast<std::size_t>(i));
            for (const auto &[name, ground] : grounds)
                row(QStringLiteral("text style %1 on %2").arg(i).arg(name), style.color, ground,
                    Contrast::minimumFor(style.size, style.weight));
        }
        // The text shades, on the grounds and on their own colour's tint over them.
        const QMetaObject &meta = TextColors::staticMetaObject;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QString field = QString::fromLatin1(meta.property(i).name());
            const QColor text = meta.property(i).readOnGadget(&t.textColors).value<QColor>();
            const QColor tint = withOpacity(ThemeRef(&t).semantic(field), TextColors::maxTint);
            for (const auto &[name, ground] : grounds) {
                row(QStringLiteral("text %1 on %2").arg(field, name), text, ground);
                row(QStringLiteral("text %1 on its tint over %2").arg(field, name), text,
                    Contrast::over(tint, ground));
            }
        }
        // Status chips of every colour token: outlined (the token's text on its light tint) and
        // filled (white text on the token's fill).
        for (int i = 0; i < colorThemeCount; ++i) {
            const auto token = static_cast<ColorTheme>(i);
            const QColor color = ColorHelper::getColor(token, t);
            const QColor fill = withOpacity(color, 0.14);
            const QString name = colorThemeName(token);
            for (const auto &[groundName, ground] : grounds)
                row(QStringLiteral("chip %1 over %2").arg(name, groundName),
                    ThemeRef(&t).readable(color, fill), Contrast::over(fill, ground));
            row(QStringLiteral("filled chip %1").arg(name), Qt::white,
                ThemeRef(&t).readable(color, Qt::white));
            // A filled button of the token: its white label, and a dark one, at rest and under
            // the hover veil of the label's colour.
            for (const QColor &label : {QColor(Qt::white), QColor(0x0F, 0x1F, 0x3D)}) {
                const QColor fill = ThemeRef(&t).fill(color, label);
                const QString labelName
                    = label == Qt::white ? QStringLiteral("white") : QStringLiteral("navy");
                row(QStringLiteral("filled button %1, %2 label").arg(name, labelName), label, fill);
                row(QStringLiteral("filled button %1, %2 label, hovered").arg(name, labelName), label,
                    Contrast::over(withOpacity(label, Contrast::hoverVeil), fill));
            }
        }
        // Buttons, inputs, bars.
        row(QStringLiteral("app bar"), k.appBarForeground, k.appBarBackground);
        row(QStringLiteral("floating action button"), k.fabForeground, k.fabBackground);
        row(QStringLiteral("elevated button"), k.elevatedForeground, k.elevatedBackground);
        row(QStringLiteral("text button"), t.textColors.primary, k.dialogBackground);
        row(QStringLiteral("cancel button"), t.textColors.error, k.dialogBackground);
        row(QStringLiteral("dialog title"), c.textPrimary, k.dialogBackground);
        row(QStringLiteral("dialog content"), t.textColors.textSecondary, k.dialogBackground);
        row(QStringLiteral("input label"), k.inputLabel, k.inputFill);
        row(QStringLiteral("input floating label"), k.inputFloatingLabel, k.inputFill);
        row(QStringLiteral("input hint"), k.inputHint, k.inputFill);
        row(QStringLiteral("input error"), t.textColors.error, k.inputFill);
        row(QStringLiteral("chip label"), c.textPrimary, Contrast::over(k.chipBackground, c.card));
        row(QStringLiteral("snack bar text"), k.snackBarText, k.snackBarBackground);
        row(QStringLiteral("snack bar action"), k.snackBarAction, k.snackBarBackground);
        row(QStringLiteral("tooltip"), k.tooltipText, Contrast::over(k.tooltipBackground, c.background));
        row(QStringLiteral("tab selected"), k.tabSelectedLabel, c.surface);
        row(QStringLiteral("tab unselected"), k.tabUnselectedLabel, c.surface);
        row(QStringLiteral("navigation selected"), k.navigationSelected, k.navigationBackground);
        row(QStringLiteral("navigation unselected"), k.navigationUnselected, k.navigationBackground);
        row(QStringLiteral("date picker header"), Qt::white, c.primary);
        row(QStringLiteral("drawer"), Qt::white, k.drawerBackground);
        // Toasts of every type, and the floating messages.
        for (const char *type : {"success", "warning", "error", "info", "other"}) {
            const Toast toast = Toast::ofType(QStringLiteral("m"), QString::fromLatin1(type), t);
            row(QStringLiteral("toast %1").arg(QLatin1String(type)), toast.foreground, toast.background);
        }
        for (const bool success : {true, false}) {
            const Toast toast = FloatingMessage::toast(QStringLiteral("m"), success, c);
            row(QStringLiteral("floating message %1").arg(success ? "success" : "failure"), toast.foreground,
                toast.background);
        }
        // The focus ring is no text: 3:1 against the grounds.
        for (const auto &[name, ground] : grounds)
            row(QStringLiteral("focus ring on %1").arg(name), k.focusRing, ground, Contrast::largeText);
    }
};

QTEST_MAIN(ContrastTest)
#include "test_contrast.moc"
