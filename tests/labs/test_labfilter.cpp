// The lab filter panel's state: working copies, the summary and its chips, the labels, the
// status colours and icons, reset and what "Apply" hands back.

#include "labs/labfilterstate.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"

#include <QtTest>

using namespace halvo;

namespace {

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

QStringList chipTexts(const LabFilterState &state)
{
    QStringList out;
    for (const LabSummaryChip &chip : state.summaryChips())
        out << chip.text;
    return out;
}

QString selectedAccount(const LabFilterState &state)
{
    QStringList out;
    for (const LabFilterChoice &choice : state.accountChoices())
        if (choice.selected)
            out << choice.label;
    return out.join(',');
}

} // namespace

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
        QVERIFY(!state.hasChanges());
        QVERIFY(state.summaryChips().isEmpty());
        state.selectSortOrder(QStringLiteral("asc"));
        QVERIFY(state.hasChanges());
        QCOMPARE(chipTexts(state), (QStringList{"Status: Active", "Verification: Active"}));
        state.selectSortOrder(QStringLiteral("desc"));
        QVERIFY(!state.hasChanges());
        QVERIFY(state.summaryChips().isEmpty());

        state.toggleAccountChoice(QStringLiteral("false"));
        QCOMPARE(chipTexts(state), (QStringList{"Status: Inactive", "Verification: Active"}));
        QCOMPARE(state.summaryChips().at(1).color, FixedColors::green);
        // A chip's close mark clears its value.
        state.removeSummaryChip(QStringLiteral("status"));
        QCOMPARE(chipTexts(state), QStringList{"Status: Inactive"});
        state.removeSummaryChip(QStringLiteral("active"));
        QVERIFY(state.hasChanges());
        QVERIFY(state.summaryChips().isEmpty());
    }

    // Tapping "Inactive" twice leaves no account status, with "All" selected.
    void accountChips()
    {
        LabFilterState state;
        state.setInitial(values(std::nullopt, std::nullopt, std::nullopt));
        QCOMPARE(selectedAccount(state), QStringLiteral("All"));
        state.toggleAccountChoice(QStringLiteral("false"));
        QCOMPARE(state.working().active, std::optional(false));
        QCOMPARE(selectedAccount(state), QStringLiteral("Inactive"));
        state.toggleAccountChoice(QStringLiteral("false"));
        QCOMPARE(state.working().active, std::nullopt);
        QCOMPARE(selectedAccount(state), QStringLiteral("All"));
        state.toggleAccountChoice(QStringLiteral("true"));
        state.toggleAccountChoice(QStringLiteral("all"));
        QCOMPARE(state.working().active, std::nullopt);
        QCOMPARE(LabFilterState::accountValue(QStringLiteral("TRUE")), std::nullopt);
    }

    // Six cells (no "All"); the selected one stays selected when tapped again.
    void verificationGrid()
    {
        LabFilterState state;
        const QList<LabStatusCell> cells = state.statusCells();
        QStringList codes;
        for (const LabStatusCell &cell : cells)
            codes << cell.code;
        QCOMPARE(codes,
            (QStringList{"PENDING_VERIFICATION", "VERIFICATION_IN_PROGRESS", "VERIFICATION_FAILED", "ACTIVE",
                "INACTIVE", "ARCHIVE"}));
        state.selectStatus(QStringLiteral("ARCHIVE"));
        state.selectStatus(QStringLiteral("ARCHIVE"));
        QCOMPARE(state.working().status, std::optional<QString>(QStringLiteral("ARCHIVE")));
        QVERIFY(state.statusCells().at(5).selected);
        QCOMPARE(state.statusCells().at(5).label, QStringLiteral("Archived"));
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
        QTest::newRow("unknown") << "ON_HOLD" << FixedColors::grey << "";
        QTest::newRow("lower case is unknown here") << "active" << FixedColors::grey << "";
    }
    void statusLook()
    {
        QFETCH(QString, code);
        QFETCH(QColor, color);
        QFETCH(QString, icon);
        QCOMPARE(LabFilterState::statusColor(code), color);
        const IconGlyph expected
            = icon.isEmpty() ? IconHelper::getLucideIcon(std::nullopt) : IconHelper::getLucideIcon(icon);
        QCOMPARE(LabFilterState::statusIcon(code).codePoint(), int(expected.codePoint));
    }

    void labels_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<QString>("label");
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
        state.selectStatus(QStringLiteral("ON_HOLD"));
        QCOMPARE(chipTexts(state), QStringList{"Verification: Unknown"});
        QCOMPARE(state.summaryChips().at(0).color, FixedColors::grey);
    }

    void sortTab()
    {
        LabFilterState state;
        state.setInitial(values(std::nullopt, std::nullopt, std::nullopt));
        QCOMPARE(state.sortSummary(), QStringLiteral("Sorting by Name (ASC)"));
        for (const LabFilterChoice &choice : state.sortFieldChoices())
            QVERIFY(!choice.selected);
        state.selectSortField(QStringLiteral("createdAt"));
        state.selectSortOrder(QStringLiteral("desc"));
        QCOMPARE(state.sortSummary(), QStringLiteral("Sorting by Date Created (DESC)"));
        QCOMPARE(
            state.sortSummaryIcon(), AppIconData(IconHelper::getLucideIcon(QStringLiteral("arrow-down"))));
        QVERIFY(state.sortFieldChoices().at(2).selected);
        QVERIFY(state.sortOrderChoices().at(1).selected);
        QVERIFY(!state.sortOrderChoices().at(0).selected);
        state.selectSortField(QStringLiteral("rating"));
        QCOMPARE(state.sortFieldLabel(), QStringLiteral("Name"));
    }

    // "Reset All" changes only the working copies; "Apply" hands back the four values, also when
    // nothing changed.
    void resetAndApply()
    {
        LabFilterState state;
        const LabFilterValues start
            = values(false, QStringLiteral("INACTIVE"), QStringLiteral("status"), QStringLiteral("desc"));
        state.setInitial(start);
        QCOMPARE(state.values(), start);
        state.resetFilters();
        QCOMPARE(state.initial(), start);
        QCOMPARE(state.values(), values(std::nullopt, std::nullopt, std::nullopt, QStringLiteral("asc")));
        QVERIFY(state.hasChanges());
        QVERIFY(state.summaryChips().isEmpty());
        // What QML reads of the values.
        const LabFilterValues applied = state.values();
        QVERIFY(applied.activeValue().isNull());
        QCOMPARE(applied.statusText(), QString());
        QCOMPARE(applied.sortOrder, QStringLiteral("asc"));
    }
};

QTEST_MAIN(LabFilterTest)
#include "test_labfilter.moc"
