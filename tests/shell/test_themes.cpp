/*
 * Checks the theme layer from the stored choice to the pixels an icon draws. Built themes are
 * compared with fixed colour values, then ThemeNotifier is driven through QSettings and
 * ThemeController through the application palette, and the last cases render icons and read the
 * colours back from the image. The cases share process-wide state: the settings, which point at a
 * temporary folder and are cleared before each case, and the controller instance and palette,
 * which are not reset. A case using the controller therefore sets its own choice first.
 */
#include "shell/icons/halvoicon.h"
#include "shell/icons/iconhelper.h"
#include "shell/startup/appmodule.h"
#include "shell/theme/themecontroller.h"
#include "shell/theme/themenotifier.h"
#include "shell/theme/themepreference.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvo;

namespace {

// Pixels drawn (alpha > 0) and their distinct colours, alpha included.
QSet<QRgb> drawnColors(const QImage &image)
{
    QSet<QRgb> colors;
    // ARGB32 holds plain, not premultiplied, channels, so a pixel can be compared directly with a
    // literal such as 0xFF0F1F3D.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            // Only pixels with alpha 255 count. Outline edges blended into the transparent
            // background would otherwise add many in-between colours, and the exact one-colour
            // sets expected below would not match.
            if (qAlpha(argb.pixel(x, y)) == 255)
                colors.insert(argb.pixel(x, y));
        }
    }
    return colors;
}

} // namespace

class ThemesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_settings.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // Format, path and names must be set before the first default-constructed QSettings, which
        // takes its file from them. Otherwise the cases would read and clear settings outside the
        // temporary folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        QCoreApplication::setOrganizationName(QStringLiteral("HalvoTest"));
        QCoreApplication::setApplicationName(QStringLiteral("themes"));
    }

    // Runs before each data row too, so the "absent" row really finds no stored value.
    void init() { QSettings().clear(); }

    void builtThemes()
    {
        const ThemeData light = buildLightTheme();
        const ThemeData dark = buildDarkTheme();
        QCOMPARE(light.components.appBarBackground.rgba(), 0xFF0A1530u);
        QCOMPARE(light.components.appBarForeground.rgba(), 0xFFFFFFFFu);
        QCOMPARE(dark.components.appBarBackground.rgba(), 0xFF7790B8u);
        QCOMPARE(dark.components.appBarForeground.rgba(), 0xFF000000u);
        QCOMPARE(light.components.drawerBackground.rgba(), 0xFF0F1F3Du);
        QCOMPARE(dark.components.drawerBackground.rgba(), 0xFF0F1F3Du);
        QCOMPARE(light.fontFamily, QStringLiteral("Inter"));
        QVERIFY(!light.isDark() && dark.isDark());
        QCOMPARE(light.semanticColors->colors(), lightThemeColors());
        QCOMPARE(dark.semanticColors->colors(), darkThemeColors());
        // A colour at an opacity keeps its red, green and blue.
        QCOMPARE(dark.colorScheme.errorContainer, QColor::fromRgba(0x33E57373u));
        // 0x4D is 77 of 255, so this highlight is the colour FCE8EE at about 30 % opacity.
        QCOMPARE(light.highlight.rgba(), 0x4DFCE8EEu);
        QCOMPARE(dark.text(TextRole::bodySmall).color, darkThemeColors().textSecondary);
        QCOMPARE(darkThemeColors().primarySwatch.color.rgba(), 0xFF1E3A6Bu);
        QCOMPARE(darkThemeColors().primarySwatch.shade(300).rgba(), 0xFF7790B8u);
    }

    // Interpolating between two sets does not blend: whatever t is, even 1.0, the result is the
    // set lerp() was called on. A null other set is accepted as well.
    void lerpKeepsItsOwnSet()
    {
        const SemanticColorsTheme light(lightThemeColors());
        const SemanticColorsTheme dark(darkThemeColors());
        for (double t : {0.0, 0.5, 1.0}) {
            QCOMPARE(light.lerp(&dark, t).colors(), lightThemeColors());
            QCOMPARE(dark.lerp(&light, t).colors(), darkThemeColors());
        }
        QCOMPARE(light.lerp(nullptr, 0.7).colors(), lightThemeColors());
    }

    void storedChoice_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("state");
        // State 0 is light, 1 dark and 2 system. Numbers outside 0 to 2 and text fall back to
        // light, as an absent value does; the text "dark" is not read as a name.
        QTest::newRow("absent") << QVariant() << 0;
        QTest::newRow("light") << QVariant(0) << 0;
        QTest::newRow("dark") << QVariant(1) << 1;
        QTest::newRow("system") << QVariant(2) << 2;
        QTest::newRow("out of range") << QVariant(3) << 0;
        QTest::newRow("negative") << QVariant(-1) << 0;
        QTest::newRow("text") << QVariant(QStringLiteral("dark")) << 0;
    }

    void storedChoice()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, state);
        // An invalid QVariant marks the row that stores nothing, so the key stays absent instead
        // of holding an empty value.
        if (stored.isValid())
            QSettings().setValue(QStringLiteral("theme"), stored);
        QCOMPARE(static_cast<int>(ThemeNotifier().state()), state);
    }

    void choiceIsStoredAndSurvives()
    {
        ThemeNotifier first;
        QSignalSpy spy(&first, &ThemeNotifier::stateChanged);
        first.setTheme(ThemeState::dark);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(QSettings().value(QStringLiteral("theme")).toInt(), 1);
        // A second notifier, built while the first still lives, gets its state from the settings
        // alone.
        QVERIFY(ThemeNotifier().state() == ThemeState::dark); // a restart reads it back
        first.setTheme(ThemeState::system);
        QCOMPARE(QSettings().value(QStringLiteral("theme")).toInt(), 2);
        QCOMPARE(toText(ThemeState::system), QStringLiteral("ThemeState.system"));
    }

    // "system" follows the platform palette; the other choices ignore it.
    void systemFollowsThePalette()
    {
        // The controller is one shared instance, so the case selects "system" itself before it
        // touches the palette.
        ThemeController *theme = ThemeController::instance();
        QSignalSpy spy(theme, &ThemeController::changed);
        theme->setChoice(2);
        QPalette darkPalette;
        // A dark window with light text is what makes the platform count as dark here.
        darkPalette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        darkPalette.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
        QGuiApplication::setPalette(darkPalette);
        QVERIFY(theme->dark());
        QCOMPARE(theme->colors().primary.rgba(), 0xFF3A6B9Eu);
        QCOMPARE(theme->currentRef().parseColor(QStringLiteral("success")).rgba(), 0xFF4CAF7Au);
        // The palette is still dark at this point, so a light result shows that choice 0 overrides
        // it.
        theme->setChoice(0);
        QVERIFY(!theme->dark());
        QCOMPARE(theme->currentRef().parseColor(QStringLiteral("success")).rgba(), 0xFF66BB6Au);
        theme->setChoice(2);
        QGuiApplication::setPalette(QPalette(QColor(0xF0, 0xF0, 0xF0)));
        QVERIFY(!theme->systemDark());
        QVERIFY(!theme->dark());
        // A lower bound, not an exact count: the five choice and palette steps above must give at
        // least four signals.
        QVERIFY(spy.count() >= 4);
        theme->setChoice(7); // ignored
        QCOMPARE(theme->choice(), 2);
    }

    // Items that take no font from their window still draw in the application's text font.
    void plainTextItemsDrawInInter_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::newRow("Text") << QByteArray("import QtQuick\nText { text: \"Tests Booked\" }");
        QTest::newRow("TextEdit") << QByteArray("import QtQuick\nTextEdit { text: \"Order\" }");
        QTest::newRow("TextInput") << QByteArray("import QtQuick\nTextInput { text: \"Order\" }");
        QTest::newRow("bold Text") << QByteArray("import QtQuick\nText { text: \"Tools\"; font.bold: true }");
    }

    void plainTextItemsDrawInInter()
    {
        QFETCH(QByteArray, source);
        QQmlEngine engine;
        // The engine has to be prepared before the component creates its item, since the item's
        // default font is what is checked.
        AppModule::prepareEngine(engine);
        QQmlComponent component(&engine);
        component.setData(source, QUrl());
        // create() hands the item to the caller. Declared after the engine, it is destroyed before
        // it.
        std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        // QFontInfo reports the font actually matched, not the one asked for, so this fails when
        // Inter is requested but not loaded.
        QCOMPARE(QFontInfo(item->property("font").value<QFont>()).family(), QStringLiteral("Inter"));
    }

    void hexDropsAlpha()
    {
        QCOMPARE(hexColor(QColor::fromRgba(0xFF0F1F3Du)), QStringLiteral("#0f1f3d"));
        QCOMPARE(hexColor(QColor::fromRgba(0x33F07A98u)), QStringLiteral("#f07a98"));
    }

    void halvoIconDrawing()
    {
        HalvoIcon icon;
        icon.icon = HalvoIconData::find(QStringLiteral("heart_organ"));
        QVERIFY(icon.icon);
        icon.size = 48;

        // Untinted outline: black only.
        QCOMPARE(drawnColors(icon.render()), QSet<QRgb>{0xFF000000u});

        // One of the two colours only: still the outline, tinted with color.
        icon.primaryColor = QColor::fromRgba(0xFF0F1F3Du);
        icon.color = QColor::fromRgba(0xFFD95F7Eu);
        QCOMPARE(icon.svg(), icon.icon->outlineSvg);
        QCOMPARE(drawnColors(icon.render()), QSet<QRgb>{0xFFD95F7Eu});

        // Both colours: the template in those colours, alpha dropped, color not used.
        icon.secondaryColor = QColor::fromRgba(0x80FCE8EEu);
        QVERIFY(icon.svg().contains("#0f1f3d") && icon.svg().contains("#fce8ee"));
        // A "__" left in the SVG would mean a colour placeholder of the template was not filled
        // in.
        QVERIFY(!icon.svg().contains("__"));
        const QSet<QRgb> twoTone = drawnColors(icon.render());
        QVERIFY(twoTone.contains(0xFF0F1F3Du));
        QVERIFY(twoTone.contains(0xFFFCE8EEu));
        QVERIFY(!twoTone.contains(0xFFD95F7Eu));

        // The provider's address carries everything the drawing needs.
        const QString id = icon.source().toString().mid(QStringLiteral("image://halvoicon/").size());
        // fromSource() takes what follows the provider prefix, that is the icon name and its
        // query, and must rebuild the same icon, size and SVG.
        const HalvoIcon back = HalvoIcon::fromSource(id);
        QCOMPARE(back.icon, icon.icon);
        QCOMPARE(back.size, 48.0);
        QCOMPARE(back.svg(), icon.svg());
        // An unknown name with a size that is no number gives a HalvoIcon without an icon.
        QVERIFY(!HalvoIcon::fromSource(QStringLiteral("../etc?size=huge")).icon);
    }

    // An AppIcon of a health icon draws the tinted outline, never the two tones.
    void appIconOfHealthIconIsTintedOutline()
    {
        const AppIconData data
            = IconHelper::getAppIconData(QStringLiteral("heart"), QStringLiteral("Health"));
        const HalvoIcon icon = data.build(QColor::fromRgba(0x80D95F7Eu), 32);
        QCOMPARE(icon.icon->name, QStringLiteral("heart_organ"));
        QVERIFY(!icon.twoTone());
        QCOMPARE(icon.svg(), icon.icon->outlineSvg);
        const QImage image = icon.render();
        QCOMPARE(image.size(), QSize(32, 32));
        QVERIFY(!drawnColors(image).contains(0xFF000000u));
        // An invalid QColor means no tint: the address still names the icon but carries no color
        // entry.
        QVERIFY(data.imageSource(QColor(), 32)
                    .toString()
                    .startsWith(QStringLiteral("image://halvoicon/heart_organ")));
        QVERIFY(!data.imageSource(QColor(), 32).toString().contains(QStringLiteral("color")));
    }

private:
    QTemporaryDir m_settings;
};

// The test class is declared in a .cpp file, so the moc output has to be included after it for its
// slots to be found and linked.
QTEST_MAIN(ThemesTest)
#include "test_themes.moc"
