// The lab users' filter panel: options from the server's lists, toggling rows, the sort rows and
// order, the summary, the status colours, "Reset All" and what "Apply" hands back.

#include "labs/users/userfilterstate.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

#include <QtTest>

#include <nlohmann/json.hpp>

using namespace halvo;

namespace {

// Builds the lists through JSON and EntityOption::fromJson. With withStatus false the "userStatus"
// list is absent altogether, which is not the same as present and empty.
List<EntityOption> options(bool withStatus = true)
{
    Json lists = Json::array();
    // In nlohmann's brace syntax a list made up of pairs that start with a string becomes an
    // object, and other lists become arrays. So this pushes one object whose "options" is an array
    // of two objects.
    lists.push_back({{"name", "roles"},
        {"options",
            {{{"label", "Lab Admin"}, {"value", "LAB_ADMIN"}},
                {{"label", "Phlebotomist"}, {"value", "PHLEBOTOMIST"}}}}});
    if (withStatus)
        lists.push_back({{"name", "userStatus"},
            {"options",
                {{{"label", "Active"}, {"value", "ACTIVE"}},
                    {{"label", "Pending Verification"}, {"value", "PENDING_VERIFICATION"}}}}});
    std::vector<EntityOption> out;
    for (const Json &l : lists)
        out.push_back(EntityOption::fromJson(l));
    return List<EntityOption>(std::move(out));
}

// Sets the role and status alone; the sort field and order keep the defaults of UserFilterValues,
// which the tests below rely on.
UserFilterSetup setup(std::optional<QString> role, std::optional<QString> status, bool withStatus = true)
{
    UserFilterSetup s;
    s.values.role = std::move(role);
    s.values.status = std::move(status);
    s.options = options(withStatus);
    return s;
}

// Collects the values of the marked rows, in row order, so one comparison shows both what is
// selected and that nothing else is.
QStringList selected(const QList<FilterChoice> &rows)
{
    QStringList out;
    for (const FilterChoice &row : rows)
        if (row.selected)
            out << row.value;
    return out;
}

QStringList texts(const QList<FilterChoice> &chips)
{
    QStringList out;
    for (const FilterChoice &chip : chips)
        out << chip.label;
    return out;
}

} // namespace

// Each test drives a UserFilterState as the panel would: setSetup brings the screen's values and
// options, choose, removeChip and resetFilters alter the panel's own copy, and choices, chips,
// values and hasChanges read the result. The steps inside a test build on each other, so their
// order matters.
class UserFilterTest : public QObject {
    Q_OBJECT

private slots:
    void rowsFromTheOptions()
    {
        UserFilterState panel;
        panel.setSetup(setup(QStringLiteral("LAB_ADMIN"), std::nullopt));
        QCOMPARE(panel.choices("role").size(), 2);
        QCOMPARE(panel.choices("role").at(1).label, QStringLiteral("Phlebotomist"));
        QCOMPARE(selected(panel.choices("role")), QStringList{"LAB_ADMIN"});
        QCOMPARE(panel.choices("status").size(), 2);
        QCOMPARE(selected(panel.choices("status")), QStringList());
        // The sort rows do not come from the server's lists: options() holds roles and statuses
        // only, yet four sort fields are there.
        QCOMPARE(panel.choices("sortField").size(), 4);
        QCOMPARE(panel.choices("sortField").at(0).value, QStringLiteral("firstName"));
        // setup() never sets an order, so "asc" is the default showing through.
        QCOMPARE(selected(panel.choices("sortOrder")), QStringList{"asc"});

        // Without a "userStatus" list there are no status rows.
        panel.setSetup(setup(std::nullopt, std::nullopt, false));
        QVERIFY(panel.choices("status").isEmpty());
        // The second setSetup replaces the first, so the role rows are still two and not four.
        QCOMPARE(panel.choices("role").size(), 2);
    }

    void togglesAndSorts()
    {
        UserFilterState panel;
        panel.setSetup(setup(QStringLiteral("LAB_ADMIN"), QStringLiteral("ACTIVE")));
        // Changes are counted against the values given by setSetup, so a panel just set up has
        // none, and its summary stays empty even though a role and a status are already active.
        QVERIFY(!panel.hasChanges());
        QVERIFY(panel.chips().isEmpty());

        // Only the order changed: the summary shows both chips.
        panel.choose("sortOrder", QStringLiteral("desc"));
        QVERIFY(panel.hasChanges());
        // Chips come as role, then status, and carry the option's label, not its value. The
        // changed order makes the summary appear but gets no chip of its own.
        QCOMPARE(texts(panel.chips()), (QStringList{"Role: Lab Admin", "Status: Active"}));

        // The selected status row, tapped again, clears the status; another role replaces the role.
        panel.choose("status", QStringLiteral("ACTIVE"));
        panel.choose("role", QStringLiteral("PHLEBOTOMIST"));
        panel.choose("sortField", QStringLiteral("email"));
        // Tapping the chosen sort field again keeps it, unlike a status row, which a second tap
        // clears.
        panel.choose("sortField", QStringLiteral("email"));
        const UserFilterValues v = panel.values();
        QCOMPARE(v.role, std::optional<QString>("PHLEBOTOMIST"));
        QCOMPARE(v.status, std::nullopt);
        QCOMPARE(v.sortField, std::optional<QString>("email"));
        // Still "desc" from the first step; the taps in between have not touched it.
        QCOMPARE(v.sortOrder, QStringLiteral("desc"));
        QCOMPARE(selected(panel.choices("sortField")), QStringList{"email"});

        // A status that no option carries is named by its value; a chip's mark clears it.
        panel.choose("status", QStringLiteral("ON_LEAVE"));
        QCOMPARE(texts(panel.chips()), (QStringList{"Role: Phlebotomist", "Status: ON_LEAVE"}));
        // removeChip takes the same group names as choose, so "role" clears the role and leaves
        // the status.
        panel.removeChip(QStringLiteral("role"));
        QCOMPARE(texts(panel.chips()), QStringList{"Status: ON_LEAVE"});

        // "Reset All" leaves nothing but ascending, and the screen's values stay as they were.
        panel.resetFilters();
        // Equal to a default-built UserFilterValues: no role, no status, no sort field, ascending
        // order.
        QCOMPARE(panel.values(), UserFilterValues());
        QCOMPARE(panel.setup().values.role, std::optional<QString>("LAB_ADMIN"));
        // Empty filters still count as a change here, because the setup held LAB_ADMIN and ACTIVE.
        QVERIFY(panel.hasChanges());
    }

    void statusColors_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("color");
        QTest::newRow("ACTIVE") << "ACTIVE"
                                << "success";
        QTest::newRow("pending") << "Pending"
                                 << "warning";
        QTest::newRow("pending verification") << "pending verification"
                                              << "warning";
        // Matching ignores case but not the underscore: "pending verification" gives the warning
        // colour, while this spelling, the very value options() uses, ends as "info".
        QTest::newRow("PENDING_VERIFICATION is not") << "PENDING_VERIFICATION"
                                                     << "info";
        QTest::newRow("suspended") << "SUSPENDED"
                                   << "error";
        QTest::newRow("archived") << "ARCHIVED"
                                  << "muted";
        QTest::newRow("other") << "INVITED"
                               << "info";
    }
    void statusColors()
    {
        QFETCH(QString, value);
        QFETCH(QString, color);
        const SemanticColors &c = lightThemeColors();
        // The last branch takes any other word, so a misspelt colour name in a row would quietly
        // be tested as "info".
        const QColor want = color == u"success" ? c.success
            : color == u"warning"               ? c.warning
            : color == u"error"                 ? c.error
            : color == u"muted"                 ? c.textMuted
                                                : c.info;
        QCOMPARE(UserFilterState::statusColor(value, c), want);
    }
};

QTEST_MAIN(UserFilterTest)
#include "test_userfilter.moc"
