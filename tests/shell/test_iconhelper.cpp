/*
 * Checks what IconHelper returns for pairs of icon name and family, then checks the tables behind
 * it against the fonts and the drawn icon set. Each lookup row goes through describe(), which
 * gives glyphs and drawn icons one string form, so a column can expect either kind. The later
 * cases loop over the tables themselves, so a new entry is checked against its font or drawing
 * without a new row, but the expected sizes must change with it.
 */
#include "shell/icons/iconhelper.h"
#include "shell/theme/themefonts.h"

#include "messagecapture.h"

#include <QFile>
#include <QGuiApplication>
#include <QRawFont>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

using Text = std::optional<QString>;
// Typed as Text because QTest matches a streamed value to the type of its column; a bare
// std::nullopt would not match.
const Text none = std::nullopt;
Text t(const char *s)
{
    return QString::fromLatin1(s);
}

// "glyph:<family>:<code>" or "health:<icon>", to compare every kind in one column.
QString describe(const AppIconData &icon)
{
    // The code point is written in base 16, lower case and without a prefix, so 0xe887 ends the
    // string as "e887".
    if (icon.isGlyph())
        return QStringLiteral("glyph:%1:%2").arg(icon.fontFamily()).arg(icon.codePoint(), 0, 16);
    return QStringLiteral("health:") + icon.widgetIcon()->name;
}

// A file that can't be opened gives a default QRawFont, whose isValid() is false;
// fontsCarryTheTableGlyphs() checks for that before it uses the font.
QRawFont rawFont(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QRawFont(f.readAll(), 24);
}

} // namespace

class IconHelperTest : public QObject {
    Q_OBJECT
private slots:
    void lookups_data()
    {
        QTest::addColumn<Text>("name");
        QTest::addColumn<Text>("family");
        QTest::addColumn<QString>("glyph"); // getIcon
        QTest::addColumn<QString>("appIcon"); // getAppIconData
        QTest::addColumn<QString>("lucide"); // getLucideIcon(name)

        // The two fallbacks: which help glyph a failed lookup gives depends on the family, not on
        // the name.
        const QString helpM = QStringLiteral("glyph:Material Icons:e887");
        const QString helpL = QStringLiteral("glyph:Lucide:e082");
        QTest::newRow("lucide shared glyph")
            << t("calendar-arrow-right-2") << t("Lucide") << "glyph:Lucide:e304"
            << "glyph:Lucide:e304"
            << "e304";
        QTest::newRow("lucide calendar-clock") << t("calendar-clock") << t("Lucide") << "glyph:Lucide:e304"
                                               << "glyph:Lucide:e304"
                                               << "e304";
        // Names match exactly, with no case folding and no trimming, so this row and the next get
        // the fallback.
        QTest::newRow("lucide capitals") << t("Calendar-Clock") << t("Lucide") << helpL << helpL << "e082";
        QTest::newRow("lucide leading space")
            << t(" calendar-clock") << t("Lucide") << helpL << helpL << "e082";
        QTest::newRow("lucide absent name") << none << t("Lucide") << helpL << helpL << "e082";
        QTest::newRow("lucide unknown name") << t("no-such") << t("Lucide") << helpL << helpL << "e082";
        // The family is matched with its case too: "lucide" counts as unknown and gives the
        // Material help glyph. The last column takes no family, so it still finds e304.
        QTest::newRow("lucide family in lower case")
            << t("calendar-clock") << t("lucide") << helpM << helpM << "e304";
        QTest::newRow("material user is person") << t("user") << t("Material") << "glyph:Material Icons:e7fd"
                                                 << "glyph:Material Icons:e7fd"
                                                 << "e19f";
        QTest::newRow("material shopping_cart")
            << t("shopping_cart") << t("Material") << "glyph:Material Icons:e8cc"
            << "glyph:Material Icons:e8cc"
            << "e082";
        QTest::newRow("material outlined status icon is the plain glyph")
            << t("cancel_outlined") << t("Material") << "glyph:Material Icons:e5c9"
            << "glyph:Material Icons:e5c9"
            << "e082";
        QTest::newRow("material outside the table")
            << t("calendar-clock") << t("Material") << helpM << helpM << "e304";
        QTest::newRow("material absent name") << none << t("Material") << helpM << helpM << "e082";
        // For Health, getIcon() gives the Material help glyph even for a known name; the drawn
        // icon comes from getAppIconData() alone.
        QTest::newRow("health heart") << t("heart") << t("Health") << helpM << "health:heart_organ"
                                      << "e0f2";
        // This name is in both tables, and the health table wins over the Lucide glyph e0b5.
        QTest::newRow("health name also lucide")
            << t("droplets") << t("Health") << helpM << "health:blood_drop"
            << "e0b5";
        QTest::newRow("health x-ray") << t("x-ray") << t("Health") << helpM << "health:radiology"
                                      << "e082";
        // A Health name without a drawing falls back to its Lucide glyph, and a name in neither
        // table ends at Lucide's help glyph, not Material's.
        QTest::newRow("health without icon")
            << t("alarm-clock") << t("Health") << helpM << "glyph:Lucide:e03a"
            << "e03a";
        QTest::newRow("health in no table") << t("no-such") << t("Health") << helpM << helpL << "e082";
        QTest::newRow("health absent name") << none << t("Health") << helpM << helpL << "e082";
        // An unknown family is treated like an absent one: the name is not looked up, though
        // "heart" has a Lucide glyph.
        QTest::newRow("other family") << t("heart") << t("Feather") << helpM << helpM << "e0f2";
        QTest::newRow("absent family") << t("heart") << none << helpM << helpM << "e0f2";
    }

    void lookups()
    {
        QFETCH(Text, name);
        QFETCH(Text, family);
        QFETCH(QString, glyph);
        QFETCH(QString, appIcon);
        QFETCH(QString, lucide);
        // Made before the first lookup, so that the check at the end covers them all: falling back
        // must log nothing.
        test::MessageCapture capture;
        QCOMPARE(describe(AppIconData(IconHelper::getIcon(name, family))), glyph);
        QCOMPARE(describe(IconHelper::getAppIconData(name, family)), appIcon);
        QCOMPARE(QString::number(IconHelper::getLucideIcon(name).codePoint, 16), lucide);
        // An icon description gives the same as its two fields.
        const CustomIcon icon(CustomIconFields{.name = name, .iconFamily = family});
        QCOMPARE(describe(AppIconData(IconHelper::getIcon(icon))), glyph);
        QCOMPARE(describe(IconHelper::getAppIconData(icon)), appIcon);
        QVERIFY(capture.all().isEmpty());
    }

    void iconDescriptionsCompareByNameAndFamily()
    {
        const CustomIcon a(CustomIconFields{.name = QString("heart"), .iconFamily = QString("Health")});
        const CustomIcon b(CustomIconFields{.name = QString("heart"), .iconFamily = QString("Health")});
        const CustomIcon other(CustomIconFields{.name = QString("heart"), .iconFamily = QString("Lucide")});
        QVERIFY(a == b);
        // Equal descriptions must hash alike, or a hashed container would miss one when asked with
        // the other.
        QCOMPARE(a.hashCode(), b.hashCode());
        QVERIFY(!(a == other));
        QCOMPARE(a.toString(),
            QString("CustomIcon(name: heart, codePoint: null, iconFamily: Health, size: null)"));
        // Compared as text, so the key order counts: it is not alphabetical, which is what
        // nlohmann's default object type would write.
        QCOMPARE(QString::fromStdString(a.toJson().dump()),
            QString("{\"name\":\"heart\",\"codePoint\":null,\"iconFamily\":\"Health\",\"size\":null}"));
    }

    void tablesHaveTheirSizes()
    {
        QCOMPARE(IconHelper::lucideTable().size(), std::size_t(149));
        QCOMPARE(IconHelper::materialTable().size(), std::size_t(12));
        QCOMPARE(IconHelper::healthIconsMap().size(), 161);
        // Several names may share one drawing; the set drops the repeats and leaves the 81
        // distinct icons.
        QSet<QString> icons;
        for (const auto &[name, icon] : IconHelper::healthTable())
            icons.insert(icon);
        QCOMPARE(icons.size(), 81);
    }

    // The fonts that the module carries draw every code point of the tables.
    void fontsCarryTheTableGlyphs()
    {
        const QRawFont lucide = rawFont(ThemeFonts::lucideFile());
        const QRawFont material = rawFont(ThemeFonts::materialFile());
        // Checked before the loops, since an invalid font supports no character and the failure
        // would then blame the first name of the table.
        QVERIFY2(lucide.isValid(), "the Lucide font is missing from the resources");
        QVERIFY2(material.isValid(), "the Material Icons font is missing from the resources");
        // Families match without regard to case ("lucide" in the font's own name table).
        QCOMPARE(lucide.familyName().toLower(), ThemeFonts::lucideFamily().toLower());
        QCOMPARE(material.familyName().toLower(), ThemeFonts::materialFamily().toLower());
        for (const auto &[name, code] : IconHelper::lucideTable())
            QVERIFY2(lucide.supportsCharacter(uint(code)), qPrintable(name));
        // The fallback is a constant of its own, so the loop over the table need not have covered
        // it.
        QVERIFY(lucide.supportsCharacter(uint(IconHelper::lucideFallback)));
        for (const auto &[name, code] : IconHelper::materialTable())
            QVERIFY2(material.supportsCharacter(uint(code)), qPrintable(name));
        QVERIFY(material.supportsCharacter(uint(IconHelper::materialHelp)));
    }

    // Every health icon of the table is in the set, in the drawing format the renderer expects.
    void healthIconsAreInTheSet()
    {
        for (const auto &[name, icon] : IconHelper::healthTable()) {
            const HalvoIconData *data = HalvoIconData::find(icon);
            // A failed check returns from the test here, so the null pointer is not read below.
            QVERIFY2(data, qPrintable(icon));
            for (const QByteArray &svg : {data->outlineSvg, data->filledSvg, data->twoToneTemplate}) {
                QVERIFY2(
                    svg.startsWith("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" "
                                   "viewBox=\"0 0 48 48\" fill=\"none\">"),
                    qPrintable(icon));
                // Searches the whole text, so the word may not appear even as part of an attribute
                // such as stroke-width.
                QVERIFY2(!svg.contains("stroke"), qPrintable(icon));
            }
            // The template must hold both colour placeholders, while the outline may have no
            // double underscore left in it.
            QVERIFY(data->twoToneTemplate.contains("__PRIMARY__"));
            QVERIFY(data->twoToneTemplate.contains("__SECONDARY__"));
            QVERIFY(!data->outlineSvg.contains("__"));
            HalvoIcon drawn;
            drawn.icon = data;
            drawn.size = 16;
            const QImage image = drawn.render();
            // A drawing that renders to nothing leaves each pixel transparent; the scan stops at
            // the first pixel with some alpha.
            bool anyPixel = false;
            for (int y = 0; y < image.height() && !anyPixel; ++y) {
                for (int x = 0; x < image.width() && !anyPixel; ++x)
                    anyPixel = qAlpha(image.pixel(x, y)) > 0;
            }
            QVERIFY2(anyPixel, qPrintable(icon));
        }
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    IconHelperTest test;
    // qExec() returns the number of failures, so the exit code is 0 only when the cases pass.
    return QTest::qExec(&test, argc, argv);
}
#include "test_iconhelper.moc"
