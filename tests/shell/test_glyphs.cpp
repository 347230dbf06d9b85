// Every icon name the demo world serves and the views and state classes name finds its icon:
// none falls back to the help glyph, every glyph named by code point is in its font, and every
// emoji of the application's texts draws in the text font's fallback (no empty box). Every code
// the demo world gives a label for reads as words where the views name it, never as the code.

#include "catalogue/catalogueoptions.h"
#include "catalogue/discountlogtext.h"
#include "catalogue/testlabels.h"
#include "dashboards/labsummarycards.h"
#include "domain/laborderuiconfig.h"
#include "domain/salesreport.h"
#include "labs/labfilterstate.h"
#include "orders/list/laborderfilterstate.h"
#include "orders/sheets/slastatusbottomsheetstate.h"
#include "sales/salesreportrows.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/themefonts.h"

#include "testpaths.h"

#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// One icon name and where it was found. `family` is the icon family the name is looked up in
// ("Lucide" for a plain name).
struct NamedIcon {
    QString where;
    QString name;
    QString family;
};

QString readText(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList filesUnder(const QString &dir, const QStringList &patterns)
{
    QStringList files;
    QDirIterator it(dir, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QString appDir()
{
    return QDir(test::testsDir() + QStringLiteral("/../app")).absolutePath();
}

// The icon names of a JSON document: "icon" and "iconName" texts, in the family of their object's
// "iconFamily" (a timeline step without one is Lucide).
void collectJson(const Json &value, const QString &where, QList<NamedIcon> &out)
{
    if (value.is_array()) {
        for (const Json &element : value)
            collectJson(element, where, out);
        return;
    }
    if (!value.is_object())
        return;
    const auto family = value.find("iconFamily");
    const QString familyText = family != value.end() && family->is_string()
        ? QString::fromStdString(family->get<std::string>())
        : QStringLiteral("Lucide");
    for (const char *key : {"icon", "iconName"}) {
        const auto name = value.find(key);
        if (name != value.end() && name->is_string())
            out.append({where, QString::fromStdString(name->get<std::string>()), familyText});
    }
    for (const auto &[key, member] : value.items())
        collectJson(member, where, out);
}

// The string literals inside the balanced parentheses that open at `open` in `text`.
QStringList literalsOfCall(const QString &text, qsizetype open)
{
    int depth = 0;
    qsizetype end = open;
    for (; end < text.size(); ++end) {
        if (text[end] == u'(')
            ++depth;
        else if (text[end] == u')' && --depth == 0)
            break;
    }
    // A u"" literal is a compared text, not a name.
    static const QRegularExpression literal(QStringLiteral("(?<!u)\"([a-z0-9-]+)\""));
    QStringList names;
    for (const QRegularExpressionMatch &m : literal.globalMatch(text.mid(open, end - open)))
        names << m.captured(1);
    return names;
}

// The names written into the Lucide look-ups of the sources: Icons.lucide(...) in the views,
// getLucideIcon(...) and the lucide(...) helpers in the state classes.
QList<NamedIcon> sourceNames(const QStringList &patterns, const QRegularExpression &call)
{
    QList<NamedIcon> out;
    for (const QString &file : filesUnder(appDir(), patterns)) {
        const QString text = readText(file);
        for (const QRegularExpressionMatch &m : call.globalMatch(text)) {
            const QString where = QDir(appDir()).relativeFilePath(file) + u':'
                + QString::number(text.left(m.capturedStart()).count(u'\n') + 1);
            for (const QString &name : literalsOfCall(text, m.capturedEnd() - 1))
                out.append({where, name, QStringLiteral("Lucide")});
        }
    }
    return out;
}

bool isFallback(const AppIconData &icon, const QString &name)
{
    const AppIconData lucideHelp(IconGlyph{IconHelper::lucideFallback, ThemeFonts::lucideFamily()});
    const AppIconData materialHelp(IconGlyph{IconHelper::materialHelp, ThemeFonts::materialFamily()});
    return (icon == lucideHelp && name != u"help-circle") || (icon == materialHelp && name != u"help");
}

// A code's text as a view names it.
using CodeLabel = std::function<QString(const QString &)>;

// The codes the demo world gives a label for, each with it: the options' "value"/"label" pairs
// of its answers and the display configuration's "key"/"label" pairs. Codes whose label is the
// code itself ("CT", "UPI") are left out.
QHash<QString, QString> demoLabels()
{
    QHash<QString, QString> labels;
    const std::function<void(const Json &)> walk = [&](const Json &value) {
        if (value.is_array()) {
            for (const Json &element : value)
                walk(element);
            return;
        }
        if (!value.is_object())
            return;
        const auto label = value.find("label");
        if (label != value.end() && label->is_string()) {
            for (const char *key : {"value", "key"}) {
                const auto code = value.find(key);
                if (code != value.end() && code->is_string() && *code != *label)
                    labels.insert(QString::fromStdString(code->get<std::string>()),
                        QString::fromStdString(label->get<std::string>()));
            }
        }
        for (const auto &[key, member] : value.items())
            walk(member);
    };
    for (const QString &file : filesUnder(test::fixturesDir() + QStringLiteral("/demo"), {"*.json"}))
        walk(Json::parse(readText(file).toStdString(), nullptr, false));
    return labels;
}

// The values of the demo order options' list `name`.
QStringList orderOptions(const char *name)
{
    QStringList values;
    const Json options
        = Json::parse(readText(test::fixturesDir() + "/demo/order-options.json").toStdString());
    for (const Json &list : options) {
        if (list.at("name") == name)
            for (const Json &option : list.at("options"))
                values << QString::fromStdString(option.at("value").get<std::string>());
    }
    return values;
}

// The codes the demo files `files` give the key `key`, each once, sorted.
QStringList fixtureCodes(const char *key, const QStringList &files)
{
    const QRegularExpression pattern(QStringLiteral("\"%1\": *\"([A-Z_]+)\"").arg(QLatin1String(key)));
    QStringList codes;
    for (const QString &file : files) {
        for (const QRegularExpressionMatch &m :
            pattern.globalMatch(readText(test::fixturesDir() + "/demo/" + file)))
            codes << m.captured(1);
    }
    codes.sort();
    codes.removeDuplicates();
    return codes;
}

// The label of the enumeration value whose wire string is `code`; empty when none has it.
template <EnumType E> CodeLabel enumLabel(QString (*label)(E))
{
    return [label](const QString &code) {
        for (const E value : allValues<E>())
            if (wireString(value) == code)
                return label(value);
        return QString();
    };
}

QRawFont rawFont(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QRawFont(f.readAll(), 24) : QRawFont();
}

} // namespace

class GlyphsTest : public QObject {
    Q_OBJECT

private slots:
    void namesFindTheirIcons_data()
    {
        QTest::addColumn<QList<NamedIcon>>("icons");

        QList<NamedIcon> demo;
        for (const QString &folder : {QStringLiteral("demo"), QStringLiteral("orders")}) {
            for (const QString &file : filesUnder(test::fixturesDir() + u'/' + folder, {"*.json"})) {
                // The display configuration goes through its resolver (displayConfiguration).
                if (file.endsWith(u"/laborderuiconfig.json"))
                    continue;
                const Json json = Json::parse(readText(file).toStdString(), nullptr, false);
                QVERIFY2(!json.is_discarded(), qPrintable(file));
                collectJson(json, QDir(test::fixturesDir()).relativeFilePath(file), demo);
            }
        }
        QVERIFY(demo.size() > 100);
        QTest::newRow("demo fixtures") << demo;

        // Names the demo world writes into its answers itself.
        QList<NamedIcon> world;
        static const QRegularExpression pair(QStringLiteral("\\{\"icon(?:Name)?\", \"([a-z0-9-]+)\"\\}"));
        for (const QString &file :
            filesUnder(test::testsDir() + QStringLiteral("/support/demo"), {"*.cpp"})) {
            for (const QRegularExpressionMatch &m : pair.globalMatch(readText(file)))
                world.append({QFileInfo(file).fileName(), m.captured(1), QStringLiteral("Lucide")});
        }
        QVERIFY(!world.isEmpty());
        QTest::newRow("demo world") << world;

        const QList<NamedIcon> views
            = sourceNames({"*.qml"}, QRegularExpression(QStringLiteral("\\bIcons\\.lucide\\(")));
        QVERIFY(views.size() > 300);
        QTest::newRow("views") << views;

        const QList<NamedIcon> states = sourceNames({"*.cpp"},
            QRegularExpression(
                QStringLiteral("\\b(?:getLucideIcon|lucide|lucideIcon)\\((?!const|char32_t)")));
        QVERIFY(states.size() > 100);
        QTest::newRow("state classes") << states;
    }
    void namesFindTheirIcons()
    {
        QFETCH(QList<NamedIcon>, icons);
        QStringList fallbacks;
        for (const NamedIcon &icon : icons) {
            if (isFallback(IconHelper::getAppIconData(icon.name, icon.family), icon.name))
                fallbacks << QStringLiteral("%1: %2 (%3)").arg(icon.where, icon.name, icon.family);
        }
        QVERIFY2(fallbacks.isEmpty(), qPrintable(fallbacks.join(u'\n')));
    }

    // The demo display configuration's icons through the look-ups the views use; departments name
    // health icons.
    void displayConfiguration()
    {
        const Json json
            = Json::parse(readText(test::fixturesDir() + "/demo/laborderuiconfig.json").toStdString());
        const UIConfigResolver resolver(LabOrderUIConfig::fromJson(json));
        const LabOrderUIConfig &config = resolver.config();
        QStringList fallbacks;
        int seen = 0;
        const std::pair<const EntityUIConfigBlock *, bool> blocks[]
            = {{&config->stage, false}, {&config->status, false}, {&config->department, true},
                {&config->serviceType, false}, {&config->workflowType, false}};
        for (const auto &[block, department] : blocks) {
            for (const UIConfigItem &item : (*block)->configs) {
                ++seen;
                const AppIconData icon = department ? resolver.getDepartmentIcon(item->key)
                                                    : AppIconData(IconHelper::getLucideIcon(item->icon));
                if (isFallback(icon, item->icon))
                    fallbacks << item->key + QStringLiteral(": ") + item->icon;
            }
        }
        QCOMPARE(seen, 21);
        QVERIFY2(fallbacks.isEmpty(), qPrintable(fallbacks.join(u'\n')));
        for (const char *department : {"PATHOLOGY", "RADIOLOGY", "CARDIOLOGY"})
            QVERIFY2(!resolver.getDepartmentIcon(QString::fromLatin1(department)).isGlyph(), department);
    }

    // Every department, order status and payment method the demo world names draws its own
    // glyph where the views show it.
    void demoCodesFindTheirGlyphs_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("kind");
        const auto fixture = [](const char *name) {
            return Json::parse(readText(test::fixturesDir() + "/demo/" + name).toStdString());
        };
        const QStringList sortedDepartments
            = fixtureCodes("department", {"catalogue.json", "lab-orders.json", "bulk-discounts.json"});
        QCOMPARE(sortedDepartments.size(), 6);
        QTest::newRow("departments") << sortedDepartments << "department";
        QStringList statuses;
        const Json options = fixture("order-options.json");
        for (const Json &list : options) {
            if (list.at("name") == "labOrderStatuses")
                for (const Json &option : list.at("options"))
                    statuses << QString::fromStdString(option.at("value").get<std::string>());
        }
        // The status table does not hold ON_HOLD: its tile takes the default glyph.
        QVERIFY(statuses.removeAll(QStringLiteral("ON_HOLD")) == 1);
        QVERIFY(statuses.size() > 10);
        QTest::newRow("order statuses") << statuses << "status";
        QStringList methods;
        const Json sales = fixture("sales.json");
        for (const Json &method : sales.at("paymentMethods"))
            methods << QString::fromStdString(method.at("method").get<std::string>());
        QVERIFY(methods.contains(QStringLiteral("UPI")));
        QTest::newRow("payment methods") << methods << "payment";
    }
    void demoCodesFindTheirGlyphs()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, kind);
        const UIConfigResolver resolver(LabOrderUIConfig::fromJson(
            Json::parse(readText(test::fixturesDir() + "/demo/laborderuiconfig.json").toStdString())));
        QStringList fallbacks;
        for (const QString &code : codes) {
            const AppIconData icon = kind == u"department" ? resolver.getDepartmentIcon(code)
                : kind == u"status"
                ? LabOrderFilterState::statusTileIcon(code)
                : paymentMethodIcon(
                    *PaymentMethodSales::fromJson({{"method", code.toStdString()}})->iconName);
            if (isFallback(icon, QString()))
                fallbacks << code;
        }
        QVERIFY2(fallbacks.isEmpty(), qPrintable(fallbacks.join(u' ')));
    }

    // The codes of the demo world that have a label read as words where the views name them by
    // themselves (without the server's label at hand): none shows as the code.
    void demoCodesShowLabels_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<CodeLabel>("label");
        const QStringList stages = orderOptions("labOrderStages");
        QVERIFY(stages.contains(QStringLiteral("COLLECTION")));
        QTest::newRow("SLA stages") << stages << CodeLabel(&SlaStatusBottomSheetState::stageLabel);
        QTest::newRow("lab page order statuses")
            << orderOptions("labOrderStatuses") << CodeLabel(&RecentOrderRowData::statusLabelOf);
        QTest::newRow("catalogue departments")
            << orderOptions("labDepartments") << CodeLabel(&CatalogueOptions::departmentLabel);
        QTest::newRow("discount log service types")
            << orderOptions("labServiceTypes") << enumLabel(&DiscountLogText::serviceTypeLabel);
        QStringList subTypes;
        const Json discounts
            = Json::parse(readText(test::fixturesDir() + "/demo/bulk-discounts.json").toStdString());
        for (const Json &list : discounts.at("options"))
            if (list.at("name") == "testSubTypes")
                for (const Json &option : list.at("options"))
                    subTypes << QString::fromStdString(option.at("value").get<std::string>());
        QVERIFY(subTypes.contains(QStringLiteral("USG")));
        QTest::newRow("test page sub types") << subTypes << enumLabel<ETestSubType>(&TestLabels::label);
        const QStringList workflows = fixtureCodes("workflowType", {"catalogue.json", "lab-orders.json"});
        QVERIFY(workflows.contains(QStringLiteral("IMAGING")));
        QTest::newRow("test page workflow types")
            << workflows << enumLabel<ELabOrderWorkflowType>(&TestLabels::label);
        const QStringList labStatuses = fixtureCodes("status", {"labs.json"});
        QVERIFY(labStatuses.contains(QStringLiteral("VERIFICATION_IN_PROGRESS")));
        QTest::newRow("labs filter statuses") << labStatuses << CodeLabel([](const QString &code) {
            return LabFilterState::statusLabel(code);
        });
    }
    void demoCodesShowLabels()
    {
        QFETCH(QStringList, codes);
        QFETCH(CodeLabel, label);
        static const QHash<QString, QString> labels = demoLabels();
        QVERIFY(!codes.isEmpty());
        QStringList shownAsCodes;
        for (const QString &code : codes) {
            const QString shown = label(code);
            if (shown.isEmpty() || shown == u"Unknown" || (labels.contains(code) && shown == code))
                shownAsCodes << QStringLiteral("%1 shows \"%2\" (the demo world's label: \"%3\")")
                                    .arg(code, shown, labels.value(code));
        }
        QVERIFY2(shownAsCodes.isEmpty(), qPrintable(shownAsCodes.join(u'\n')));
    }

    // Glyphs the sources name by code point are in the fonts the module carries.
    void codePointsAreInTheirFonts()
    {
        const QRawFont lucide = rawFont(ThemeFonts::lucideFile());
        const QRawFont material = rawFont(ThemeFonts::materialFile());
        QVERIFY(lucide.isValid() && material.isValid());
        static const QRegularExpression lucideCode(QStringLiteral(
            "(?:lucideGlyph|lucide)\\((0x[0-9A-Fa-f]+)\\)|\\{(0x[0-9A-Fa-f]+), ThemeFonts::lucideFamily"));
        static const QRegularExpression materialCode(
            QStringLiteral("\\{(0x[0-9A-Fa-f]+), ThemeFonts::materialFamily"));
        QStringList missing;
        int seen = 0;
        for (const QString &file : filesUnder(appDir(), {"*.qml", "*.cpp"})) {
            const QString text = readText(file);
            for (const auto &[pattern, font] :
                {std::pair(&lucideCode, &lucide), std::pair(&materialCode, &material)}) {
                for (const QRegularExpressionMatch &m : pattern->globalMatch(text)) {
                    const QString code = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
                    ++seen;
                    if (!font->supportsCharacter(code.toUInt(nullptr, 16)))
                        missing << QDir(appDir()).relativeFilePath(file) + QStringLiteral(": ") + code;
                }
            }
        }
        QVERIFY(seen > 40);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    // The emoji of the texts (toasts such as "✅ Download complete!") draw with the text font:
    // each finds a glyph in a fallback font.
    void emojiDraw()
    {
        ThemeFonts::ensureLoaded();
        static const QRegularExpression emoji(
            QStringLiteral("[\\x{2600}-\\x{27BF}\\x{2B00}-\\x{2BFF}\\x{1F000}-\\x{1FAFF}]\\x{FE0F}?"));
        QSet<QString> found;
        for (const QString &file : filesUnder(appDir(), {"*.qml", "*.cpp"})) {
            for (const QRegularExpressionMatch &m : emoji.globalMatch(readText(file)))
                found.insert(m.captured());
        }
        QVERIFY(found.contains(QStringLiteral("✅")));
        QStringList boxes;
        for (const QString &text : found) {
            QTextLayout layout(text, QFont(ThemeFonts::textFamily()));
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            const bool drawn
                = !runs.isEmpty() && std::all_of(runs.begin(), runs.end(), [](const QGlyphRun &run) {
                      const QList<quint32> glyphs = run.glyphIndexes();
                      return !glyphs.isEmpty() && !glyphs.contains(0);
                  });
            if (!drawn)
                boxes << text;
        }
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(u' ')));
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    GlyphsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_glyphs.moc"
