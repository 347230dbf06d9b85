// The order filter's fixed tables row by row: the colour and glyph of every status, stage,
// department and service type (glyphs shared exactly where the tables share a letter), the
// fallbacks, the archive, service-level and appointment chips, and the active-filter chip texts
// and colours.

#include "orders/list/laborderfilterstate.h"
#include "orders/orderlooks.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/themecontroller.h"

#include <QtTest>

using namespace halvo;

namespace {

// Colours given by value for the rows below that do not use a FixedColors entry.
const QColor blueGrey(0x60, 0x7D, 0x8B);
const QColor amber(0xFF, 0xC1, 0x07);
const QColor lightBlue(0x03, 0xA9, 0xF4);
const QColor cyan(0x00, 0xBC, 0xD4);
const QColor lightGreen(0x8B, 0xC3, 0x4A);

// A row's glyph: a letter shared between rows, or "=name" for a named icon.
struct Row {
    const char *code;
    QColor color;
    // Letters are only labels that say which rows must look alike; the real glyph is learned from
    // the first row that uses the letter.
    const char *glyph;
};

const QList<Row> kStatuses = {
    {"INITIATED", blueGrey, "A"},
    {"PENDING_PAYMENT", amber, "=credit-card"},
    {"PAYMENT_FAILED", FixedColors::red, "B"},
    {"PENDING_SLOT_SELECTION", FixedColors::orange, "C"},
    {"SLOT_SELECTED", lightBlue, "D"},
    {"PENDING_PROVIDER_CONFIRMATION", FixedColors::orange, "E"},
    {"PROVIDER_CONFIRMED", FixedColors::green, "F"},
    {"PENDING_PHLEBOTOMIST_ASSIGNMENT", FixedColors::orange, "=user-plus"},
    {"PHLEBOTOMIST_ASSIGNED", FixedColors::green, "=user-check"},
    {"PENDING_TECHNICIAN_ASSIGNMENT", FixedColors::orange, "=user-plus"},
    {"TECHNICIAN_ASSIGNED", FixedColors::green, "=user-check"},
    {"OUT_FOR_SERVICE", FixedColors::green, "G"},
    {"SERVICE_IN_PROGRESS", FixedColors::purple, "H"},
    {"SERVICE_COMPLETED", FixedColors::teal, "D"},
    {"SAMPLE_RECEIVED_AT_LAB", FixedColors::teal, "J"},
    {"SAMPLE_REJECTED", FixedColors::red, "=package-x"},
    {"PROCESSING_IN_PROGRESS", FixedColors::purple, "=loader"},
    {"QUALITY_CHECK", FixedColors::purple, "K"},
    {"REPORT_PENDING", amber, "A"},
    {"REPORT_PARTIALLY_GENERATED", FixedColors::purple, "A"},
    {"REPORT_GENERATED", cyan, "=file-check"},
    {"REPORT_REVIEWED", lightGreen, "L"},
    {"REPORT_DELIVERED", lightGreen, "M"},
    {"COMPLETED", cyan, "F"},
    {"CANCELLED", FixedColors::red, "B"},
    {"ARCHIVED", FixedColors::grey, "N"},
};

// "J" is the same letter as SAMPLE_RECEIVED_AT_LAB in the status table, so the two tables are tied
// together by it; P to T occur only here.
const QList<Row> kDepartments = {
    {"PATHOLOGY", FixedColors::purple, "J"},
    {"RADIOLOGY", FixedColors::blue, "P"},
    {"CARDIOLOGY", FixedColors::red, "Q"},
    {"NEUROLOGY", FixedColors::indigo, "R"},
    {"PULMONOLOGY", FixedColors::teal, "S"},
    {"GASTROENTEROLOGY", FixedColors::orange, "T"},
};

// "G" ties the equipment visit to OUT_FOR_SERVICE of the status table. A letter added here also
// changes the count of 20 that is checked in tables().
const QList<Row> kServiceTypes = {
    {"HOME_COLLECTION", FixedColors::green, "U"},
    {"LAB_VISIT", FixedColors::blue, "V"},
    {"HOME_VISIT_WITH_EQUIPMENT", FixedColors::orange, "G"},
};

// Marks the selected choice with a star, as in "All Orders*", so that one comparison covers texts,
// order and selection.
QStringList labels(const QList<FilterChoice> &choices)
{
    QStringList out;
    for (const FilterChoice &c : choices)
        out << c.label + (c.selected ? "*" : "");
    return out;
}

// The values behind the labels, in the same order; these are what choose() is given.
QStringList values(const QList<FilterChoice> &choices)
{
    QStringList out;
    for (const FilterChoice &c : choices)
        out << c.value;
    return out;
}

} // namespace

class OrderFilterTablesTest : public QObject {
    Q_OBJECT

private slots:
    // Every row's colour (the same in both themes) and glyph; the stage table repeats the status
    // table; letters name one glyph each.
    void tables()
    {
        // Maps each letter to the code point first seen for it. It lives outside the loops, so a
        // letter must keep its glyph across all tables and in both themes.
        QHash<QString, int> glyphOf;
        // Returns an empty string when the row fits, otherwise a text that names the row and the
        // difference, which QCOMPARE then prints. The test macros cannot be used inside, because
        // on failure they would return from the lambda without a value.
        const auto check = [&glyphOf](const Row &row, QColor color, const AppIconData &icon) -> QString {
            const QString code = QString::fromLatin1(row.code);
            if (color != row.color)
                return code + ": colour " + color.name();
            const QString glyph = QString::fromLatin1(row.glyph);
            if (glyph.startsWith(u'=')) {
                // A named icon is compared directly and never enters glyphOf; the + 1 skips the
                // equals sign.
                if (icon.codePoint() != lucideIcon(row.glyph + 1).codePoint())
                    return code + ": not the named icon";
                return QString();
            }
            // A code point of 0 counts as no glyph. It must be caught before the letter is
            // recorded, or two rows without a glyph would seem to agree.
            if (icon.codePoint() == 0)
                return code + ": no glyph";
            // contains() is asked first because value() gives 0 for a letter not yet seen, which
            // would look like a difference.
            if (glyphOf.contains(glyph) && glyphOf.value(glyph) != icon.codePoint())
                return code + ": glyph " + glyph + " differs";
            glyphOf.insert(glyph, icon.codePoint());
            return QString();
        };
        ThemeController *theme = ThemeController::instance();
        // The theme controller is shared by the whole process, so the choice is remembered here
        // and put back after the loops for the tests that follow.
        const int choice = theme->choice();
        for (int look : {0, 1}) {
            theme->setChoice(look);
            for (const Row &row : kStatuses) {
                const QString code = QString::fromLatin1(row.code);
                QCOMPARE(check(row, LabOrderFilterState::statusTileColor(code),
                             LabOrderFilterState::statusTileIcon(code)),
                    QString());
                // The same row is checked against the stage functions, so a status and a stage
                // with the same code must have the same colour and glyph.
                QCOMPARE(check(row, LabOrderFilterState::stageTileColor(code),
                             LabOrderFilterState::stageTileIcon(code)),
                    QString());
            }
            for (const Row &row : kDepartments) {
                const QString code = QString::fromLatin1(row.code);
                QCOMPARE(check(row, LabOrderFilterState::departmentTileColor(code),
                             LabOrderFilterState::departmentTileIcon(code)),
                    QString());
            }
            for (const Row &row : kServiceTypes) {
                const QString code = QString::fromLatin1(row.code);
                QCOMPARE(check(row, LabOrderFilterState::serviceTypeTileColor(code),
                             LabOrderFilterState::serviceTypeTileIcon(code)),
                    QString());
            }
        }
        theme->setChoice(choice);
        // Guards the table itself: a row lost from it would otherwise just go unchecked.
        QCOMPARE(kStatuses.size(), 26);
        // Different letters, different glyphs; none is one of the named icons.
        QSet<int> distinct;
        // Looping over a QHash gives its values, here the code points. If two letters had the same
        // glyph, the set would be smaller than the map.
        for (int codePoint : glyphOf)
            distinct.insert(codePoint);
        QCOMPARE(distinct.size(), glyphOf.size());
        // 13 letters come from the statuses, P to T from the departments, and U and V from the
        // service types: 13 + 5 + 2 = 20.
        QCOMPARE(glyphOf.size(), 20); // A to V without I and O
        // "building-2" is no row's glyph but the departments' default, so a department missing
        // from the table cannot be mistaken for one that is in it.
        for (const char *name :
            {"credit-card", "user-plus", "user-check", "loader", "file-check", "building-2"})
            QVERIFY2(!distinct.contains(lucideIcon(name).codePoint()), name);
        // The panel's headings that share letters: C the appointments, G the service types, N the
        // archive; G is also the service types' fallback.
        QCOMPARE(glyphOf.value("C"), lucideIcon("calendar").codePoint());
        QCOMPARE(glyphOf.value("G"), lucideIcon("truck").codePoint());
        QCOMPARE(glyphOf.value("N"), lucideIcon("archive").codePoint());
        // TELE is not in the service type table, so this looks at the default glyph.
        QCOMPARE(LabOrderFilterState::serviceTypeTileIcon("TELE").codePoint(), glyphOf.value("G"));
    }

    // Codes missing from a table: the section's colour and default glyph. The stage default is
    // the stage heading's glyph, the status default the icon table's.
    void fallbacks_data()
    {
        // The fallback colours come from the current theme, unlike the fixed colours of the
        // tables. The rows copy them now, so the theme must not change before fallbacks()
        // compares.
        const SemanticColors &colors = ThemeController::instance()->colors();
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<AppIconData>("icon");
        QTest::newRow("status") << "status"
                                << "AWAITING_COURIER" << colors.primary << lucideIcon("help-circle");
        // ON_HOLD gets no look of its own: it is treated like any other code missing from the
        // table.
        QTest::newRow("status on hold") << "status"
                                        << "ON_HOLD" << colors.primary << lucideIcon("help-circle");
        // The colour is the same as for an unknown status, but the glyph is another one, so the
        // two sections cannot share one fallback.
        QTest::newRow("stage") << "stage"
                               << "AWAITING_COURIER" << colors.primary << OrderLooks::lucideGlyph(0xE0E2);
        QTest::newRow("stage on hold") << "stage"
                                       << "ON_HOLD" << colors.primary << OrderLooks::lucideGlyph(0xE0E2);
        QTest::newRow("department") << "department"
                                    << "DERMATOLOGY" << colors.info << lucideIcon("building-2");
        QTest::newRow("service type") << "serviceType"
                                      << "TELE" << colors.warning << lucideIcon("truck");
    }
    void fallbacks()
    {
        QFETCH(QString, section);
        QFETCH(QString, code);
        QFETCH(QColor, color);
        QFETCH(AppIconData, icon);
        using Tile = std::pair<QColor (*)(const QString &), AppIconData (*)(const QString &)>;
        // The tile functions are static, so plain function pointers are enough. The section names
        // in the data must match these keys: value() would give a pair of null pointers for an
        // unknown one.
        const QHash<QString, Tile> tiles = {
            {"status", {LabOrderFilterState::statusTileColor, LabOrderFilterState::statusTileIcon}},
            {"stage", {LabOrderFilterState::stageTileColor, LabOrderFilterState::stageTileIcon}},
            {"department",
                {LabOrderFilterState::departmentTileColor, LabOrderFilterState::departmentTileIcon}},
            {"serviceType",
                {LabOrderFilterState::serviceTypeTileColor, LabOrderFilterState::serviceTypeTileIcon}},
        };
        const Tile tile = tiles.value(section);
        QCOMPARE(tile.first(code), color);
        // Compares the whole icon and not just its code point, which is stricter than the check in
        // tables().
        QCOMPARE(tile.second(code), icon);
    }

    // The fixed chips with no filter set, and after choosing; un-choosing the chosen chip clears.
    void fixedChips()
    {
        LabOrderFilterState state;
        state.setInitial({});
        QCOMPARE(
            labels(state.choices("archived")), (QStringList{"All Orders*", "Archived Only", "Active Only"}));
        // "all" is the value of the chip that stands for no filter; "true" and "false" are real
        // choices.
        QCOMPARE(values(state.choices("archived")), (QStringList{"all", "true", "false"}));
        QCOMPARE(labels(state.choices("slaBreached")),
            (QStringList{"All Orders*", "SLA Breached Only", "SLA Not Breached Only"}));
        QCOMPARE(values(state.choices("slaBreached")), (QStringList{"all", "true", "false"}));
        QCOMPARE(labels(state.choices("appointment")),
            (QStringList{"All Appointments*", "Today", "Upcoming", "Completed", "Overdue"}));
        QCOMPARE(values(state.choices("appointment")),
            (QStringList{"all", "TODAY", "UPCOMING", "COMPLETED", "OVERDUE"}));
        // No field carries a star as none has been chosen, although the summary below already
        // names the default one.
        QCOMPARE(labels(state.choices("sortField")),
            (QStringList{"Order Placed", "Amount", "Collection Fee", "Status", "Stage"}));
        QCOMPARE(values(state.choices("sortField")),
            (QStringList{"dateCreated", "total", "collectionFee", "status", "stage"}));
        // No sort field: "Order Placed" is shown.
        QCOMPARE(state.sortSummary().left(24), QStringLiteral("Sorting by Order Placed "));

        state.choose("archived", "false");
        state.choose("slaBreached", "true");
        state.choose("appointment", "OVERDUE");
        QCOMPARE(
            labels(state.choices("archived")), (QStringList{"All Orders", "Archived Only", "Active Only*"}));
        // The text "true" given to choose() is stored as a real boolean.
        QCOMPARE(state.values().slaBreached, std::optional<bool>(true));
        QCOMPARE(state.values().appointment, std::optional<QString>("OVERDUE"));
        // Choosing the same value a second time takes the filter away again, the same as going
        // back to "all".
        state.choose("archived", "false");
        state.choose("appointment", "OVERDUE");
        // On an optional, ! asks whether it is empty and not whether it holds false. That matters
        // here, because "false" was the value chosen before.
        QVERIFY(!state.values().archived);
        QVERIFY(!state.values().appointment);
    }

    // Active-filter chips: texts, the value itself without an option, the tables' colours, grey
    // for a code missing from them, the fixed colours of archive, service level and payment.
    void activeFilterChips()
    {
        const SemanticColors &colors = ThemeController::instance()->colors();
        LabOrderFilterValues initial;
        // A sort order is set from the start, yet no chip for it is expected below: sorting does
        // not count as an active filter.
        initial.sortOrder = QStringLiteral("desc");
        LabOrderFilterState state;
        state.setInitial(initial);
        state.choose("archived", "true");
        state.choose("slaBreached", "false");
        // Statuses are toggled one by one and several can be on together; each gets a chip of its
        // own. ON_HOLD is there as a code missing from the table.
        state.toggleStatusSelection("CANCELLED");
        state.toggleStatusSelection("ON_HOLD");
        state.toggleStageSelection("REPORT_GENERATED");
        state.choose("department", "NEUROLOGY");
        state.choose("serviceType", "TELE");
        state.choose("paymentOption", "UPI");
        const QList<FilterChoice> chips = state.chips();
        QStringList texts;
        QList<QColor> tints;
        for (const FilterChoice &c : chips) {
            texts << c.label;
            tints << c.color;
        }
        // No options were loaded, so the chips fall back to the codes themselves, as in "Dept:
        // NEUROLOGY". The list also fixes the order of the chips.
        QCOMPARE(texts,
            (QStringList{"Archived: Yes", "SLA Breached: No", "Status: CANCELLED", "Status: ON_HOLD",
                "Stage: REPORT_GENERATED", "Dept: NEUROLOGY", "Service: TELE", "Payment: UPI"}));
        // Colours in the order of the texts above. An unknown code is grey on a chip, while its
        // tile uses a theme colour: ON_HOLD has primary and TELE has warning in fallbacks_data().
        QCOMPARE(tints,
            (QList<QColor>{colors.accent, colors.error, FixedColors::red, FixedColors::grey, cyan,
                FixedColors::indigo, FixedColors::grey, colors.success}));
    }
};

QTEST_MAIN(OrderFilterTablesTest)
#include "test_orderfiltertables.moc"
