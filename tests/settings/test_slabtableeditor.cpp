// The slab table under both rule sets, as tables of cases: a starting table, the steps taken on
// it, and what they came to (each step's outcome, the table with its texts, the changed slabs).
//
// A starting table is "name from to fee [off]; ..." (priorities 1, 2, ... in that order). Steps,
// separated by " / ": add, from|to|fee k text (typed into card k's field), name k text (typed and
// submitted; quotes keep spaces), type k text, submit k, toggle k, remove k, validate. A table is
// "[name] from-text to-text fee-text | from-to @fee pN on|off" per slab, "; " between slabs.

#include "settings/fees/slabtableeditor.h"

#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Tests the slab table editor by writing tables, steps and results as short texts. For each row,
// check() builds the slabs with startingTable(), loads them into an editor, plays the steps with
// run(), and compares the outcomes, the table and the changed names as text. The Rules parameter
// picks the cart value or the distance rules throughout. This template has no body, so a further
// rule set needs its own specialization, because the JSON field names differ.
template <class Rules>
Json slabJson(const QString &name, double from, double to, double fee, int priority, bool active);

// The id comes from the priority, so ids are unique within a starting table. A braced list of
// string and value pairs becomes a JSON object here, not an array.
template <>
Json slabJson<CartValueSlabRules>(
    const QString &name, double from, double to, double fee, int priority, bool active)
{
    return {{"id", "cv-" + std::to_string(priority)}, {"labId", "lab-7"}, {"slabName", name.toStdString()},
        {"fromAmount", from}, {"toAmount", to}, {"fee", fee}, {"priority", priority}, {"active", active},
        {"serviceType", "HOME_COLLECTION"}};
}

// Distances use their own names for the two ends and have no service type; the other fields match
// the cart value slab.
template <>
Json slabJson<DistanceSlabRules>(
    const QString &name, double from, double to, double fee, int priority, bool active)
{
    return {{"id", "ds-" + std::to_string(priority)}, {"labId", "lab-7"}, {"slabName", name.toStdString()},
        {"fromDistance", from}, {"toDistance", to}, {"fee", fee}, {"priority", priority}, {"active", active}};
}

template <class Rules> QList<typename Rules::Slab> startingTable(const QString &spec)
{
    QList<typename Rules::Slab> slabs;
    // Counts entries as written and not by their start: in "B 1000 1999 80; A 0 999 50", B gets 1
    // and A gets 2. Nothing is sorted here, which leaves the sorting to load().
    int priority = 0;
    for (const QString &entry : spec.split(u';', Qt::SkipEmptyParts)) {
        // Names in a starting table cannot hold spaces, since each entry is split on them, and the
        // first four words are required.
        const QStringList p = entry.split(u' ', Qt::SkipEmptyParts);
        // A slab is active unless its fifth word is "off".
        const bool active = p.size() < 5 || p.at(4) != u"off";
        slabs.append(Rules::Slab::fromJson(slabJson<Rules>(
            p.at(0), p.at(1).toDouble(), p.at(2).toDouble(), p.at(3).toDouble(), ++priority, active)));
    }
    return slabs;
}

QString number(double value)
{
    // Twelve significant digits print 1000000 in full, where the default of six would give 1e+06.
    // Trailing zeros are dropped, so 5.0 prints as 5.
    return QString::number(value, 'g', 12);
}

template <class Rules> QString tableText(const SlabTableEditor<Rules> &editor)
{
    QStringList out;
    const QList<typename Rules::Slab> slabs = editor.slabs();
    for (int k = 0; k < slabs.size(); ++k) {
        const auto &slab = slabs.at(k);
        // One arg() call with all nine values replaces the markers in a single pass, so a percent
        // sign in a name would not be taken for a marker.
        out.append(QStringLiteral("[%1] %2 %3 %4 | %5-%6 @%7 p%8 %9")
                       .arg(editor.text(k, SlabField::Name), editor.text(k, SlabField::From),
                           editor.text(k, SlabField::To), editor.text(k, SlabField::Fee),
                           number(Rules::from(slab)), number(Rules::to(slab)), number(Rules::fee(slab)),
                           slab->priority ? QString::number(*slab->priority) : QStringLiteral("-"),
                           Rules::active(slab) ? QStringLiteral("on") : QStringLiteral("off")));
    }
    return out.join(QStringLiteral("; "));
}

// Entries are known by slab name, so a slab renamed after a change can appear twice, as in
// "A,Low". An empty name shows up only as a bare comma.
template <class Rules> QString changedText(const SlabTableEditor<Rules> &editor)
{
    QStringList names;
    for (const auto &entry : editor.changedSlabs())
        names.append(entry.first);
    return names.join(u',');
}

QString argument(const QString &rest)
{
    // Strips one pair of quotes, so that "  Low  " keeps its spaces and "" stands for an empty
    // text. The size check keeps a lone quote from counting as both ends.
    if (rest.size() >= 2 && rest.startsWith(u'"') && rest.endsWith(u'"'))
        return rest.mid(1, rest.size() - 2);
    return rest;
}

QString outcomeText(const SlabEditOutcome &outcome)
{
    // An outcome without a message is just "ok" or "no", with no trailing space.
    return (outcome.accepted ? QStringLiteral("ok") : QStringLiteral("no"))
        + (outcome.message.isEmpty() ? QString() : QStringLiteral(" ") + outcome.message);
}

// Runs the steps; the outcomes of the steps that have one, " / " between them.
template <class Rules> QString run(SlabTableEditor<Rules> &editor, const QString &steps)
{
    QStringList outcomes;
    // The separator includes its spaces, so "fee 0  / fee 0 7" with two spaces gives "fee 0 "
    // first: a step with an empty text, which clears the field.
    for (const QString &step : steps.split(QStringLiteral(" / "), Qt::SkipEmptyParts)) {
        const QString op = step.section(u' ', 0, 0);
        // Steps without an index, such as add and validate, get 0 here and do not use it.
        const int k = step.section(u' ', 1, 1).toInt();
        // Takes everything from the third word on, so a name may hold spaces.
        const QString text = argument(step.section(u' ', 2));
        if (op == u"add") {
            // Like type, toggle and remove, this adds nothing to the outcomes; its effect shows
            // only in the table and the changed names.
            editor.addSlab();
        } else if (op == u"from" || op == u"to" || op == u"fee") {
            const SlabField field = op == u"from" ? SlabField::From
                : op == u"to"                     ? SlabField::To
                                                  : SlabField::Fee;
            outcomes.append(outcomeText(editor.editNumber(k, field, text)));
        } else if (op == u"name") {
            // Typing and submitting are separate calls on the editor. "type" stops after the
            // first, so a row can leave a bad name in the field while another field is edited.
            editor.setNameText(k, text);
            outcomes.append(outcomeText(editor.updateSlab(k)));
        } else if (op == u"type") {
            editor.setNameText(k, text);
        } else if (op == u"submit") {
            outcomes.append(outcomeText(editor.updateSlab(k)));
        } else if (op == u"toggle") {
            editor.toggleActive(k);
        } else if (op == u"remove") {
            editor.removeSlab(k);
        } else if (op == u"validate") {
            const std::optional<QString> problem = editor.validate();
            // An empty optional means the table has no problem; otherwise it holds the message.
            outcomes.append(problem ? QStringLiteral("broken ") + *problem : QStringLiteral("unbroken"));
        } else {
            // Aborts the run, so a misspelt step cannot pass as one that does nothing.
            qFatal("unknown step %s", qPrintable(step));
        }
    }
    return outcomes.join(QStringLiteral(" / "));
}

void addColumns()
{
    // Both row helpers stream their five texts in this order.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("outcomes");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("changed");
}

template <class Rules> void check()
{
    QFETCH(QString, start);
    QFETCH(QString, steps);
    QFETCH(QString, outcomes);
    QFETCH(QString, table);
    QFETCH(QString, changed);
    SlabTableEditor<Rules> editor;
    editor.load(startingTable<Rules>(start));
    // The steps must run before the table and the changed names are read, as they alter the
    // editor.
    QCOMPARE(run(editor, steps), outcomes);
    QCOMPARE(tableText(editor), table);
    QCOMPARE(changedText(editor), changed);
    // Works the expected count out from the commas: "A,Low" has one comma and so two entries, and
    // an empty text has none. A slab name with a comma in it would upset this.
    QCOMPARE(editor.changedCount(), changed.isEmpty() ? 0 : changed.count(u',') + 1);
    // A slab must be reported as changed exactly when its present name is among the changed
    // entries. After a rename the old name stays listed, but no slab in the table answers to it.
    for (int k = 0; k < editor.count(); ++k)
        QCOMPARE(editor.isChanged(k),
            editor.changedSlabs().end()
                != std::find_if(
                    editor.changedSlabs().begin(), editor.changedSlabs().end(), [&](const auto &e) {
                        return e.first == Rules::name(editor.slabs().at(k));
                    }));
}

// The tables just below are what these starts look like untouched: loaded numbers get one decimal
// in their texts, while typed ones stay as typed.
const char *const kCartAB = "A 0 999 50; B 1000 1999 80";
const char *const kCartABTable
    = "[A] 0.0 999.0 50.0 | 0-999 @50 p1 on; [B] 1000.0 1999.0 80.0 | 1000-1999 @80 p2 on";
// Distance slabs meet at the same number, 5 here, while cart value slabs run on from 999 to 1000.
const char *const kDistAB = "A 0 5 20; B 5 10 40";
const char *const kDistABTable = "[A] 0.0 5.0 20.0 | 0-5 @20 p1 on; [B] 5.0 10.0 40.0 | 5-10 @40 p2 on";

} // namespace

class SlabTableEditorTest : public QObject {
    Q_OBJECT

private slots:
    void cartValue_data()
    {
        addColumns();
        // The texts go through fromUtf8 because some hold the rupee sign.
        const auto row = [](const char *name, const char *start, const char *steps, const char *outcomes,
                             const char *table, const char *changed) {
            QTest::newRow(name) << QString::fromUtf8(start) << QString::fromUtf8(steps)
                                << QString::fromUtf8(outcomes) << QString::fromUtf8(table)
                                << QString::fromUtf8(changed);
        };
        // Adding and loading.
        row("loaded out of order are sorted", "B 1000 1999 80; A 0 999 50", "", "",
            "[A] 0.0 999.0 50.0 | 0-999 @50 p2 on; [B] 1000.0 1999.0 80.0 | 1000-1999 @80 p1 on", "");
        row("large numbers have no exponent", "A 0 99999 50; B 100000 1000000 80", "validate", "unbroken",
            "[A] 0.0 99999.0 50.0 | 0-99999 @50 p1 on; [B] 100000.0 1000000.0 80.0 | 100000-1000000 @80 p2 "
            "on",
            "");
        // The first slab gets 0 to 999 and a fee of 50. The next starts at 999 + 1 = 1000 and ends
        // 999 further on, at 1999. Their texts are whole numbers, unlike those of loaded slabs.
        row("added to an empty table", "", "add / add / validate", "unbroken",
            "[Below ₹1000] 0 999 50 | 0-999 @50 p1 on; [₹1000-₹1999] 1000 1999 50 | 1000-1999 @50 p2 on",
            "Below ₹1000,₹1000-₹1999");
        row("added to a loaded table", kCartAB, "add", "",
            "[A] 0.0 999.0 50.0 | 0-999 @50 p1 on; [B] 1000.0 1999.0 80.0 | 1000-1999 @80 p2 on; "
            "[₹2000-₹2999] 2000 2999 50 | 2000-2999 @50 p3 on",
            "₹2000-₹2999");
        // The new slab runs from 999.5 + 1 = 1000.5 to 1999.5 and is stored that way; only its
        // texts and its name are rounded, to 1001 and 2000.
        row("added after a fraction: whole texts, rounded", "A 0 999.5 50", "add", "",
            "[A] 0.0 999.5 50.0 | 0-999.5 @50 p1 on; [₹1001-₹2000] 1001 2000 50 | 1000.5-1999.5 @50 p2 on",
            "₹1001-₹2000");
        // The edit checks, in their order.
        row("an accepted edit", kCartAB, "fee 1 99.5", "ok Slab updated",
            "[A] 0.0 999.0 50.0 | 0-999 @50 p1 on; [B] 1000.0 1999.0 99.5 | 1000-1999 @99.5 p2 on", "B");
        // The refused step empties the text but leaves the stored fee at 50; the accepted 7 then
        // replaces it.
        row("a cleared field, then a digit", kCartAB, "fee 0  / fee 0 7",
            "no Invalid number format / ok Slab updated",
            "[A] 0.0 999.0 7 | 0-999 @7 p1 on; [B] 1000.0 1999.0 80.0 | 1000-1999 @80 p2 on", "A");
        // A point gets through the input filter and stays in the field, but it is no number, so
        // 999 is kept and nothing is marked.
        row("a lone point", kCartAB, "to 0 .", "no Invalid number format",
            "[A] 0.0 . 50.0 | 0-999 @50 p1 on; [B] 1000.0 1999.0 80.0 | 1000-1999 @80 p2 on", "");
        // The name and the number are both bad here, and the message shows which check comes
        // first.
        row("numbers are checked before the name", kCartAB, "type 0 \"\" / to 0 ", "no Invalid number format",
            "[] 0.0  50.0 | 0-999 @50 p1 on; [B] 1000.0 1999.0 80.0 | 1000-1999 @80 p2 on", "");
        row("a blank name", kCartAB, "name 0 \"   \"", "no Slab name cannot be empty",
            "[   ] 0.0 999.0 50.0 | 0-999 @50 p1 on; [B] 1000.0 1999.0 80.0 | 1000-1999 @80 p2 on", "");
        // The stored name is "Low", as the changed list shows, while the field keeps its spaces. A
        // is not listed because it had no earlier change.
        row("a name is trimmed", kCartAB, "name 0 \"  Low  \"", "ok Slab updated",
            "[  Low  ] 0.0 999.0 50.0 | 0-999 @50 p1 on; [B] 1000.0 1999.0 80.0 | 1000-1999 @80 p2 on",
            "Low");
        // A submit without any edit still checks the loaded values, and loading itself accepted
        // the negative number.
        row("a negative from", "A -5 999 50", "submit 0", "no From amount cannot be negative",
            "[A] -5.0 999.0 50.0 | -5-999 @50 p1 on", "");
        row("to not above from", kCartAB, "to 0 0", "no To amount must be greater than from amount",
            "[A] 0.0 0 50.0 | 0-999 @50 p1 on; [B] 1000.0 1999.0 80.0 | 1000-1999 @80 p2 on", "");
        row("a negative fee", "A 0 999 -1", "submit 0", "no Fee cannot be negative",
            "[A] 0.0 999.0 -1.0 | 0-999 @-1 p1 on", "");
        // Both ends belong to a cart value slab, so 1000 would lie in A and in B.
        row("to equal to the next from overlaps", kCartAB, "to 0 1000", "no Slab overlaps with 'B'",
            "[A] 0.0 1000 50.0 | 0-999 @50 p1 on; [B] 1000.0 1999.0 80.0 | 1000-1999 @80 p2 on", "");
        // The new end reaches into B and C, but the check stops at B.
        row("only the first overlap is told", "A 0 999 50; B 1000 1999 80; C 2000 2999 90", "to 0 2500",
            "no Slab overlaps with 'B'",
            "[A] 0.0 2500 50.0 | 0-999 @50 p1 on; [B] 1000.0 1999.0 80.0 | 1000-1999 @80 p2 on; "
            "[C] 2000.0 2999.0 90.0 | 2000-2999 @90 p3 on",
            "");
        // "12a3" is cut to 12 and "9.9.9" to 9.9, and both are accepted. "-4" is cut before its
        // first character, which leaves an empty text, so the fee stays at 50.
        row("the filter cuts at the first misfit", kCartAB, "to 0 12a3 / to 0 9.9.9 / fee 0 -4",
            "ok Slab updated / ok Slab updated / no Invalid number format",
            "[A] 0.0 9.9  | 0-9.9 @50 p1 on; [B] 1000.0 1999.0 80.0 | 1000-1999 @80 p2 on", "A");
        // The toggle lists A, and the rename then adds Low without dropping it.
        row("a rename keeps the old entry", kCartAB, "toggle 0 / name 0 Low", "ok Slab updated",
            "[Low] 0.0 999.0 50.0 | 0-999 @50 p1 off; [B] 1000.0 1999.0 80.0 | 1000-1999 @80 p2 on", "A,Low");
        // The slab is back as it was loaded, yet it still counts as changed.
        row("toggled twice", kCartAB, "toggle 1 / toggle 1", "", kCartABTable, "B");
        // The whole-table check.
        row("an unbroken run", kCartAB, "validate", "unbroken", kCartABTable, "");
        row("ends shared overlap", "A 0 999 50; B 999 1999 80", "validate",
            "broken Slabs overlap: A (₹0-₹999) and B (₹999-₹1999)",
            "[A] 0.0 999.0 50.0 | 0-999 @50 p1 on; [B] 999.0 1999.0 80.0 | 999-1999 @80 p2 on", "");
        // A step of 1 from 999 to 1000 joins two slabs, but the step of 2 here is a gap.
        row("a gap", "A 0 999 50; B 1001 2000 80", "validate",
            "broken Gap between slabs: A ends at ₹999 but B starts at ₹1001",
            "[A] 0.0 999.0 50.0 | 0-999 @50 p1 on; [B] 1001.0 2000.0 80.0 | 1001-2000 @80 p2 on", "");
        // The step here is only 0.5, and it needs no exact match.
        row("a fraction joins within a rupee", "A 0 999.5 50; B 1000 1999 80", "validate", "unbroken",
            "[A] 0.0 999.5 50.0 | 0-999.5 @50 p1 on; [B] 1000.0 1999.0 80.0 | 1000-1999 @80 p2 on", "");
        row("inactive slabs count", "A 0 999 50; B 1001 2000 80 off", "validate",
            "broken Gap between slabs: A ends at ₹999 but B starts at ₹1001",
            "[A] 0.0 999.0 50.0 | 0-999 @50 p1 on; [B] 1001.0 2000.0 80.0 | 1001-2000 @80 p2 off", "");
        row("the first slab starts at 0", "A 100 999 50", "validate", "broken First slab must start from 0",
            "[A] 100.0 999.0 50.0 | 100-999 @50 p1 on", "");
        row("no slabs", "", "validate", "broken At least one cart value slab must be configured", "", "");
        // The first edit is refused because 3000 is above the old end of 999, but its text stays
        // in the field. The second edit reads both texts, 3000 and 3999, and is accepted. A then
        // moves behind B with its texts and keeps priority 1, so sorting does not renumber.
        row("sorting moves the texts", kCartAB, "from 0 3000 / to 0 3999 / validate",
            "no To amount must be greater than from amount / ok Slab updated / "
            "broken Gap between slabs: B ends at ₹1999 but A starts at ₹3000",
            "[B] 1000.0 1999.0 80.0 | 1000-1999 @80 p2 on; [A] 3000 3999 50.0 | 3000-3999 @50 p1 on", "A");
        // Removing.
        row("removal renumbers and marks", "A 0 999 50; B 1000 1999 80; C 2000 2999 90",
            "toggle 1 / remove 1", "",
            "[A] 0.0 999.0 50.0 | 0-999 @50 p1 on; [C] 2000.0 2999.0 90.0 | 2000-2999 @90 p2 on", "A,C");
        // Removing the only slab does nothing, and nothing is marked as changed.
        row("the last slab stays", "A 0 999 50", "remove 0", "", "[A] 0.0 999.0 50.0 | 0-999 @50 p1 on", "");
    }
    void cartValue() { check<CartValueSlabRules>(); }

    void distance_data()
    {
        addColumns();
        const auto row = [](const char *name, const char *start, const char *steps, const char *outcomes,
                             const char *table, const char *changed) {
            QTest::newRow(name) << QString::fromUtf8(start) << QString::fromUtf8(steps)
                                << QString::fromUtf8(outcomes) << QString::fromUtf8(table)
                                << QString::fromUtf8(changed);
        };
        // New distance slabs are 5 wide, cost 0 and are named by their position.
        row("added to an empty table", "", "add / add / validate", "unbroken",
            "[Slab 1] 0.0 5.0 0.0 | 0-5 @0 p1 on; [Slab 2] 5.0 10.0 0.0 | 5-10 @0 p2 on", "Slab 1,Slab 2");
        // The new slab starts exactly where the last one ends, at 12.5, and runs to 17.5.
        row("added to a loaded table", "A 0 5 20; B 5 12.5 40", "add", "",
            "[A] 0.0 5.0 20.0 | 0-5 @20 p1 on; [B] 5.0 12.5 40.0 | 5-12.5 @40 p2 on; "
            "[Slab 3] 12.5 17.5 0.0 | 12.5-17.5 @0 p3 on",
            "Slab 3");
        // The edit checks, in their order.
        row("an accepted edit says nothing", kDistAB, "fee 1 45", "ok",
            "[A] 0.0 5.0 20.0 | 0-5 @20 p1 on; [B] 5.0 10.0 45 | 5-10 @45 p2 on", "B");
        row("a cleared field", kDistAB, "to 0 ", "no Invalid number format",
            "[A] 0.0  20.0 | 0-5 @20 p1 on; [B] 5.0 10.0 40.0 | 5-10 @40 p2 on", "");
        // Names are neither trimmed nor refused when blank here. The expected " Near ," is two
        // entries, " Near " and the empty name.
        row("a name as typed, even empty", kDistAB, "name 0 \" Near \" / name 1 \"\"", "ok / ok",
            "[ Near ] 0.0 5.0 20.0 | 0-5 @20 p1 on; [] 5.0 10.0 40.0 | 5-10 @40 p2 on", " Near ,");
        row("a negative from", "A -1 5 20", "submit 0", "no From distance cannot be negative",
            "[A] -1.0 5.0 20.0 | -1-5 @20 p1 on", "");
        row("to not above from", kDistAB, "to 0 0", "no To distance must be greater than from distance",
            "[A] 0.0 0 20.0 | 0-5 @20 p1 on; [B] 5.0 10.0 40.0 | 5-10 @40 p2 on", "");
        row("a negative fee", "A 0 5 -2", "submit 0", "no Fee cannot be negative",
            "[A] 0.0 5.0 -2.0 | 0-5 @-2 p1 on", "");
        // An end equal to the next start is accepted, unlike for cart values. 5.5 goes past it and
        // is refused, so the text says 5.5 while 5 stays stored.
        row("to at the next from joins, one step further overlaps", "A 0 4 20; B 5 10 40",
            "to 0 5 / to 0 5.5", "ok / no Slab overlaps with 'B'",
            "[A] 0.0 5.5 20.0 | 0-5 @20 p1 on; [B] 5.0 10.0 40.0 | 5-10 @40 p2 on", "A");
        row("the filter cuts at the first misfit", kDistAB, "to 0 3km / fee 0 1.5.0", "ok / ok",
            "[A] 0.0 3 1.5 | 0-3 @1.5 p1 on; [B] 5.0 10.0 40.0 | 5-10 @40 p2 on", "A");
        // The whole-table check.
        row("an unbroken run", kDistAB, "validate", "unbroken", kDistABTable, "");
        row("an overlap", "A 0 6 20; B 5 10 40", "validate",
            "broken Slabs overlap: A (0.0-6.0) and B (5.0-10.0)",
            "[A] 0.0 6.0 20.0 | 0-6 @20 p1 on; [B] 5.0 10.0 40.0 | 5-10 @40 p2 on", "");
        // A step of 1 is a gap here, though it joins two cart value slabs.
        row("a gap", "A 0 5 20; B 6 10 40", "validate",
            "broken Gap between slabs: A ends at 5.0km but B starts at 6.0km",
            "[A] 0.0 5.0 20.0 | 0-5 @20 p1 on; [B] 6.0 10.0 40.0 | 6-10 @40 p2 on", "");
        row("inactive slabs count", "A 0 5 20 off; B 6 10 40", "validate",
            "broken Gap between slabs: A ends at 5.0km but B starts at 6.0km",
            "[A] 0.0 5.0 20.0 | 0-5 @20 p1 off; [B] 6.0 10.0 40.0 | 6-10 @40 p2 on", "");
        row("no slabs", "", "validate", "broken At least one distance slab must be configured", "", "");
        // As with cart values, the refused 20 waits in its field until the end of 25 makes the
        // pair valid, and then A moves behind B.
        row("sorting moves the texts", kDistAB, "from 0 20 / to 0 25 / validate",
            "no To distance must be greater than from distance / ok / "
            "broken Gap between slabs: B ends at 10.0km but A starts at 20.0km",
            "[B] 5.0 10.0 40.0 | 5-10 @40 p2 on; [A] 20 25 20.0 | 20-25 @20 p1 on", "A");
        // Removing.
        row("removal renumbers and marks", "A 0 5 20; B 5 10 40; C 10 15 60", "remove 0", "",
            "[B] 5.0 10.0 40.0 | 5-10 @40 p1 on; [C] 10.0 15.0 60.0 | 10-15 @60 p2 on", "B,C");
    }
    void distance() { check<DistanceSlabRules>(); }

    // A first slab above 0 is no fault for distances: a warning on the console only.
    void distanceFirstSlabAboveZeroIsWarned()
    {
        SlabTableEditor<DistanceSlabRules> editor;
        editor.load(startingTable<DistanceSlabRules>(QStringLiteral("A 2 5 20; B 5 10 40")));
        // Must be set before validate() runs. The test also fails if the warning never comes, so
        // this checks the message as well as silencing it.
        QTest::ignoreMessage(QtWarningMsg, "Warning: First slab starts from 2.0");
        QCOMPARE(editor.validate(), std::nullopt);
    }

    void defaultSlabNames_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 1 << 0.0 << 999.0 << QStringLiteral("Below ₹1000");
        // 499.4 + 1 = 500.4, which is rounded to 500 for the name.
        QTest::newRow("first, a fraction") << 1 << 0.0 << 499.4 << QStringLiteral("Below ₹500");
        // From the second position on, the name gives both ends of the range.
        QTest::newRow("second") << 2 << 1000.0 << 1999.0 << QStringLiteral("₹1000-₹1999");
    }
    void defaultSlabNames()
    {
        QFETCH(int, position);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(QString, name);
        QCOMPARE(CartValueSlabRules::defaultSlabName(position, from, to), name);
    }
};

// The editor needs no window, so this runs without a GUI application.
QTEST_GUILESS_MAIN(SlabTableEditorTest)
#include "test_slabtableeditor.moc"
