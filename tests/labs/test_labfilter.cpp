// The lab filter panel's state: working copies, the summary and its chips, the labels, the
// status colours and icons, reset and what "Apply" hands back.

#include "labs/labfilterstate.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"

#include <QtTest>

using namespace halvo;

namespace {

// Puts the four values in one expression. The first three may be absent, while sortOrder is a
// plain string that falls back to "asc" when a test leaves it out.
LabFilterValues values(std::optional<bool> active, std::optional<QString> status,
    std::optional<QString> sortField, QString order = QStringLiteral("asc"))
{
    LabFilterValues v;
    v.active = active;
    v.status = std::move(status);
    v.sortField = std::move(sortField);
    v.sortOrder = std::move(order);
    return v;
}

// Keeps the labels in the order chips() gives them, so a comparison checks the order of the chips
// as well as their text.
QStringList chipTexts(const LabFilterState &state)
{
    QStringList out;
    for (const FilterChoice &chip : state.chips())
        out << chip.label;
    return out;
}

// Joins the labels of all selected choices instead of stopping at the first one, so two choices
// selected together would show up as "All,Inactive" and fail the comparison.
QString selectedAccount(const LabFilterState &state)
{
    QStringList out;
    for (const FilterChoice &choice : state.choices("active"))
        if (choice.selected)
            out << choice.label;
    return out.join(',');
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the slot of the same name. Each test builds its own LabFilterState, so no test depends on
// another having run.
class LabFilterTest : public QObject {
    Q_OBJECT

private slots:
    // Opening with the directory's values shows no summary; a change shows it and changing it
    // back hides it again.
    void summaryFollowsChanges()
    {
        LabFilterState state;
        state.setInitial(
            values(true, QStringLiteral("ACTIVE"), QStringLiteral("email"), QStringLiteral("desc")));
        // All four values are set here and there is still no change: hasChanges() compares the
        // working copies with the initial values, not with an empty filter.
        QVERIFY(!state.hasChanges());
        QVERIFY(state.chips().isEmpty());
        state.choose("sortOrder", QStringLiteral("asc"));
        QVERIFY(state.hasChanges());
        // Only the sort order changed, yet both filters get a chip. Any change brings up chips for
        // all the working filters that are set, and sorting has no chip of its own.
        QCOMPARE(chipTexts(state), (QStringList{"Status: Active", "Verification: Active"}));
        state.choose("sortOrder", QStringLiteral("desc"));
        QVERIFY(!state.hasChanges());
        QVERIFY(state.chips().isEmpty());

        state.choose("active", QStringLiteral("false"));
        QCOMPARE(chipTexts(state), (QStringList{"Status: Inactive", "Verification: Active"}));
        // The verification chip takes the colour of its status code, here "ACTIVE" and so green,
        // although the account chip beside it says "Inactive".
        QCOMPARE(state.chips().at(1).color, FixedColors::green);
        // A chip's close mark clears its value.
        state.removeChip(QStringLiteral("status"));
        // The key "status" belongs to the chip labelled "Verification", and the key "active" to
        // the one labelled "Status". Removing "status" therefore leaves "Status: Inactive"
        // standing.
        QCOMPARE(chipTexts(state), QStringList{"Status: Inactive"});
        state.removeChip(QStringLiteral("active"));
        // With both filters cleared there is nothing left to show as a chip, but the state still
        // differs from the initial true and "ACTIVE". An empty chip list does not mean that
        // nothing changed.
        QVERIFY(state.hasChanges());
        QVERIFY(state.chips().isEmpty());
    }

    // Tapping "Inactive" twice leaves no account status, with "All" selected.
    void accountChips()
    {
        LabFilterState state;
        state.setInitial(values(std::nullopt, std::nullopt, std::nullopt));
        QCOMPARE(selectedAccount(state), QStringLiteral("All"));
        state.choose("active", QStringLiteral("false"));
        QCOMPARE(state.working().active, std::optional(false));
        QCOMPARE(selectedAccount(state), QStringLiteral("Inactive"));
        // A second tap on the selected value takes it back to no value, which is what "All" stands
        // for.
        state.choose("active", QStringLiteral("false"));
        QCOMPARE(state.working().active, std::nullopt);
        QCOMPARE(selectedAccount(state), QStringLiteral("All"));
        state.choose("active", QStringLiteral("true"));
        // "all" is turned into an absent value and not kept as a third state, so it ends the same
        // way as tapping the selected choice twice.
        state.choose("active", QStringLiteral("all"));
        QCOMPARE(state.working().active, std::nullopt);
        // Only the exact lower-case texts count, so "TRUE" gives no value instead of true.
        QCOMPARE(LabFilterState::accountValue(QStringLiteral("TRUE")), std::nullopt);
    }

    // Six cells (no "All"); the selected one stays selected when tapped again.
    void verificationGrid()
    {
        LabFilterState state;
        // The cells are available without setInitial(), because the list of choices does not
        // depend on the values.
        const QList<FilterChoice> cells = state.choices("status");
        QStringList codes;
        for (const FilterChoice &cell : cells)
            codes << cell.value;
        QCOMPARE(codes,
            (QStringList{"PENDING_VERIFICATION", "VERIFICATION_IN_PROGRESS", "VERIFICATION_FAILED", "ACTIVE",
                "INACTIVE", "ARCHIVE"}));
        // Unlike the account choice, choosing the same status twice does not clear it. The value
        // goes away through its chip or through a reset.
        state.choose("status", QStringLiteral("ARCHIVE"));
        state.choose("status", QStringLiteral("ARCHIVE"));
        QCOMPARE(state.working().status, std::optional<QString>(QStringLiteral("ARCHIVE")));
        // Index 5 is "ARCHIVE" in the order checked above.
        QVERIFY(state.choices("status").at(5).selected);
        QCOMPARE(state.choices("status").at(5).label, QStringLiteral("Archived"));
    }

    void statusLook_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("icon");
        QTest::newRow("pending") << "PENDING_VERIFICATION" << FixedColors::orange << "clock";
        QTest::newRow("in progress") << "VERIFICATION_IN_PROGRESS" << FixedColors::blue << "loader";
        QTest::newRow("failed") << "VERIFICATION_FAILED" << FixedColors::red << "alert-circle";
        QTest::newRow("active") << "ACTIVE" << FixedColors::green << "check-circle";
        QTest::newRow("inactive") << "INACTIVE" << FixedColors::grey << "pause-circle";
        QTest::newRow("archive") << "ARCHIVE" << FixedColors::brown << "archive";
        // A code outside the six gets grey, as "INACTIVE" does, but no icon. The empty text in the
        // icon column stands for that.
        QTest::newRow("unknown") << "ON_HOLD" << FixedColors::grey << "";
        QTest::newRow("lower case is unknown here") << "active" << FixedColors::grey << "";
    }
    void statusLook()
    {
        QFETCH(QString, code);
        QFETCH(QColor, color);
        QFETCH(QString, icon);
        QCOMPARE(LabFilterState::statusColor(code), color);
        // An empty column asks for the glyph without a name, which is a different request from
        // looking up an icon called "".
        const IconGlyph expected
            = icon.isEmpty() ? IconHelper::getLucideIcon(std::nullopt) : IconHelper::getLucideIcon(icon);
        QCOMPARE(LabFilterState::statusIcon(code).codePoint(), int(expected.codePoint));
    }

    void labels_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("label");
        // A variant made from nullptr reports isNull(), which is how the row says "no status" and
        // not "a status with empty text".
        QTest::newRow("none") << QVariant::fromValue(nullptr) << "All";
        QTest::newRow("pending") << QVariant("PENDING_VERIFICATION") << "Pending Verification";
        QTest::newRow("archive") << QVariant("ARCHIVE") << "Archived";
        QTest::newRow("the all option") << QVariant("all") << "All";
        QTest::newRow("unknown") << QVariant("ON_HOLD") << "Unknown";
    }
    void labels()
    {
        QFETCH(QVariant, code);
        QFETCH(QString, label);
        QCOMPARE(LabFilterState::statusLabel(code.isNull() ? std::nullopt : std::optional(code.toString())),
            label);
    }

    // An unknown working status is labelled "Unknown" in its chip and drawn grey.
    void unknownStatusChip()
    {
        LabFilterState state;
        state.setInitial(values(std::nullopt, std::nullopt, std::nullopt));
        // choose() takes a code that is not among the choices and keeps it as it is; only the
        // label and the colour fall back.
        state.choose("status", QStringLiteral("ON_HOLD"));
        QCOMPARE(chipTexts(state), QStringList{"Verification: Unknown"});
        QCOMPARE(state.chips().at(0).color, FixedColors::grey);
    }

    void sortTab()
    {
        LabFilterState state;
        state.setInitial(values(std::nullopt, std::nullopt, std::nullopt));
        // Without a sort field the summary names "Name" as the field in use, but no choice is
        // marked as selected, as the loop below checks.
        QCOMPARE(state.sortSummary(), QStringLiteral("Sorting by Name (ASC)"));
        for (const FilterChoice &choice : state.choices("sortField"))
            QVERIFY(!choice.selected);
        state.choose("sortField", QStringLiteral("createdAt"));
        state.choose("sortOrder", QStringLiteral("desc"));
        QCOMPARE(state.sortSummary(), QStringLiteral("Sorting by Date Created (DESC)"));
        QCOMPARE(
            state.sortSummaryIcon(), AppIconData(IconHelper::getLucideIcon(QStringLiteral("arrow-down"))));
        // "createdAt" is the third field choice. In the order choices, index 0 is "asc" and index
        // 1 is "desc".
        QVERIFY(state.choices("sortField").at(2).selected);
        QVERIFY(state.choices("sortOrder").at(1).selected);
        QVERIFY(!state.choices("sortOrder").at(0).selected);
        // An unknown field gets the same label as an absent one.
        state.choose("sortField", QStringLiteral("rating"));
        QCOMPARE(state.sortFieldLabel(), QStringLiteral("Name"));
    }

    // "Reset All" changes only the working copies; "Apply" hands back the four values, also when
    // nothing changed.
    void resetAndApply()
    {
        LabFilterState state;
        // Every value differs from what a reset gives, so a value that the reset missed would show
        // in the comparison below.
        const LabFilterValues start
            = values(false, QStringLiteral("INACTIVE"), QStringLiteral("status"), QStringLiteral("desc"));
        state.setInitial(start);
        QCOMPARE(state.values(), start);
        state.resetFilters();
        // The initial values stay, which is why a reset of a filter that was set counts as a
        // change.
        QCOMPARE(state.initial(), start);
        // The sort order cannot be absent, so it goes back to "asc" while the other three are
        // cleared.
        QCOMPARE(state.values(), values(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("asc")));
        QVERIFY(state.hasChanges());
        QVERIFY(state.chips().isEmpty());
        // What QML reads of the values.
        const LabFilterValues applied = state.values();
        // An absent account status reaches QML as a null variant, so it can be told from false.
        QVERIFY(applied.activeValue().isNull());
        QCOMPARE(applied.statusText(), QString());
        QCOMPARE(applied.sortOrder, QStringLiteral("asc"));
    }
};

// Supplies main(). The moc output is included after it because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_MAIN(LabFilterTest)
#include "test_labfilter.moc"
