// The filter-panel kit through a small panel made from it: what a tap does in each kind of
// section, the change rule, the chips of what changed and their close marks, "Reset All", the
// sort summary and what "Apply" hands back.

#include "shell/common/filterpanelstate.h"
#include "shell/icons/iconhelper.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;

namespace {

// A panel of every kind of section: "state" one choice with "all" for none, "level" one choice
// that stays chosen, "tags" many, "when" kept by "Reset All", the sort field and order.
class KitPanel final : public FilterPanelState {
public:
    void open(const Selection &picks) { start(picks); }

protected:
    QList<Section> sections() const override
    {
        // The options differ in label and value alone. Whether one is selected, and which section
        // it belongs to, is checked on what choices() returns.
        const auto option = [](const char *label, const char *value) {
            return FilterChoice{QString::fromLatin1(label), QString::fromLatin1(value), false, Qt::red, {}};
        };
        return {
            {QStringLiteral("state"), Kind::Single,
                {option("All", "all"), option("Open", "open"), option("Shut", "shut")},
                {.none = QStringLiteral("all"),
                    .chip = labelled(QStringLiteral("State: "), Qt::blue,
                        [](const QString &v) {
                            // Upper case shows that chip text passes through this function while
                            // the pick does not: "open" gives the chip "State: OPEN" but is still
                            // applied as "open".
                            return v.toUpper();
                        })}},
            {QStringLiteral("level"), Kind::Single, {option("Low", "low"), option("High", "high")},
                {.sticky = true,
                    .chip = labelled(QStringLiteral("Level: "), Qt::green,
                        [](const QString &v) {
                            return v;
                        })}},
            {QStringLiteral("tags"), Kind::Multiple, {option("A", "a"), option("B", "b"), option("C", "c")},
                {.chip = labelled(QString(), Qt::gray,
                     [](const QString &v) {
                         // With no prefix and the value unchanged, a tag's chip reads just "c".
                         // Its close key is "tags:c", because a section of many must say which
                         // value to remove.
                         return v;
                     })}},
            {QStringLiteral("when"), Kind::Single, {option("Any", "all"), option("Today", "today")},
                {.none = QStringLiteral("all"), .keepOnReset = true}},
            {QStringLiteral("sortField"), Kind::SortField, {option("Name", "name"), option("Date", "date")},
                {}},
            {QStringLiteral("sortOrder"), Kind::SortOrder,
                {option("Ascending", "asc"), option("Descending", "desc")},
                {.reset = {QStringLiteral("asc")}}},
        };
    }
    QVariant appliedValue() const override
    {
        QStringList out;
        // Every section is written in this fixed order, even with nothing picked ("when="), so one
        // string comparison in steps() also catches a change in a section that the step should
        // have left alone.
        for (const char *key : {"state", "level", "tags", "when", "sortField", "sortOrder"})
            out << QString::fromLatin1(key) + u'=' + picked(QString::fromLatin1(key)).join(',');
        return out.join(';');
    }
};

// "state=open;tags=a,b" as picks; the sort order is "asc" unless given.
FilterPanelState::Selection picksOf(const QString &text)
{
    // Seeded first so that a "sortOrder=desc" in the text replaces it. The value equals the
    // section's reset value, so a panel opened with no text is already in its reset state.
    FilterPanelState::Selection picks{{QStringLiteral("sortOrder"), {QStringLiteral("asc")}}};
    for (const QString &part : text.split(';', Qt::SkipEmptyParts)) {
        const QString value = part.section('=', 1);
        // "tags=a,b" becomes the key "tags" with the list a, b. An empty value is handled apart
        // because splitting an empty string would give a list holding one empty string, which is a
        // pick and not the lack of one.
        picks[part.section('=', 0, 0)] = value.isEmpty() ? QStringList() : value.split(',');
    }
    return picks;
}

// Joined in the order of the options, not the order they were picked, since it walks the section's
// choices.
QString selected(const KitPanel &panel, const QString &section)
{
    QStringList out;
    for (const FilterChoice &choice : panel.choices(section))
        if (choice.selected)
            out << choice.value;
    return out.join(',');
}

} // namespace

// The table in steps() covers the tap rules through the values handed back by applyValue(), while
// the other tests read what a view would show: choices, lists, the sort summary and its icon. Each
// test makes its own KitPanel, so no picks carry over from row to row.
class FilterPanelTest : public QObject {
    Q_OBJECT

private slots:
    // Steps ("choose:section:value", "remove:key", "reset") on a panel opened with picks: what
    // "Apply" hands back, whether anything changed, and the chips (text and close key).
    void steps_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("applied");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("chips");
        // What a panel opened with no picks hands back. Rows that end here differ in the "changed"
        // flag, which depends on what the panel was opened with and not on whether anything is
        // picked now.
        const QString none = QStringLiteral("state=;level=;tags=;when=;sortField=;sortOrder=asc");
        QTest::newRow("opened") << ""
                                << "" << none << false << "";
        QTest::newRow("one choice") << ""
                                    << "choose:state:open"
                                    << "state=open;level=;tags=;when=;sortField=;sortOrder=asc" << true
                                    << "State: OPEN>state";
        // The first tap picks "open" and the second removes it, which leads back to the opening
        // picks, so nothing counts as changed.
        QTest::newRow("a second tap clears") << ""
                                             << "choose:state:open|choose:state:open" << none << false << "";
        // Tapping "all" empties the section and does not store the word: "state=" is handed back.
        // It still counts as a change, because the panel was opened with "shut".
        QTest::newRow("the none option clears") << "state=shut"
                                                << "choose:state:all" << none << true << "";
        QTest::newRow("another replaces")
            << "state=shut"
            << "choose:state:open"
            << "state=open;level=;tags=;when=;sortField=;sortOrder=asc" << true << "State: OPEN>state";
        // The same two taps that clear "state" leave "level" at "high", since its section is
        // marked sticky.
        QTest::newRow("a sticky choice stays")
            << ""
            << "choose:level:high|choose:level:high"
            << "state=;level=high;tags=;when=;sortField=;sortOrder=asc" << true << "Level: high>level";
        // The picks keep the order of the taps, c before a, both in the applied value and in the
        // chips, although the options are listed a, b, c.
        QTest::newRow("many in the order chosen")
            << ""
            << "choose:tags:c|choose:tags:a"
            << "state=;level=;tags=c,a;when=;sortField=;sortOrder=asc" << true << "c>tags:c|a>tags:a";
        // The first tap takes a out and leaves b; the second adds it at the end, giving b,a. The
        // lists differ but the sets are equal, so there is no change and there are no chips.
        QTest::newRow("the same set in another order is no change")
            << "tags=a,b"
            << "choose:tags:a|choose:tags:a"
            << "state=;level=;tags=b,a;when=;sortField=;sortOrder=asc" << false << "";
        // A chip of a section of many is closed by section and value, so only a goes and b stays.
        QTest::newRow("a chip's mark removes its value")
            << ""
            << "choose:tags:a|choose:tags:b|remove:tags:a"
            << "state=;level=;tags=b;when=;sortField=;sortOrder=asc" << true << "b>tags:b";
        // A chip of a one-choice section is closed by the section's key alone.
        QTest::newRow("a chip's mark clears its section")
            << "state=open"
            << "choose:level:low|remove:state"
            << "state=;level=low;tags=;when=;sortField=;sortOrder=asc" << true << "Level: low>level";
        // The sort order adds no chip of its own, but changing it makes the panel count as
        // changed, and the chip of the "state" picked at opening then shows, although that pick
        // itself was not touched.
        QTest::newRow("only the sort order: no chips")
            << "state=open"
            << "choose:sortOrder:desc"
            << "state=open;level=;tags=;when=;sortField=;sortOrder=desc" << true << "State: OPEN>state";
        // A sort field behaves as a sticky choice without being marked as one: the second tap on
        // "date" does not clear it.
        QTest::newRow("a sort field stays chosen")
            << ""
            << "choose:sortField:date|choose:sortField:date"
            << "state=;level=;tags=;when=;sortField=date;sortOrder=asc" << true << "";
        // "state", "tags" and the sort field are emptied, "when" keeps "today" because of
        // keepOnReset, and the sort order returns to its reset value "asc" instead of becoming
        // empty.
        QTest::newRow("reset keeps what it keeps")
            << "state=open;tags=a;when=today;sortField=date;sortOrder=desc"
            << "reset"
            << "state=;level=;tags=;when=today;sortField=;sortOrder=asc" << true << "";
        QTest::newRow("an unknown section is no tap") << ""
                                                      << "choose:colour:red" << none << false << "";
    }
    void steps()
    {
        QFETCH(QString, opened);
        QFETCH(QString, steps);
        QFETCH(QString, applied);
        QFETCH(bool, changed);
        QFETCH(QString, chips);
        KitPanel panel;
        panel.open(picksOf(opened));
        // Made after open(), so that only the signals of the steps are counted.
        QSignalSpy changes(&panel, &FilterPanelState::changed);
        for (const QString &step : steps.split('|', Qt::SkipEmptyParts)) {
            const QString verb = step.section(':', 0, 0);
            // "choose:state:open" splits into the verb, the section "state" and, as everything
            // after the second colon, the value "open". For "remove", the whole rest is the close
            // key, so "tags:a" arrives in one piece.
            if (verb == u"choose")
                panel.choose(step.section(':', 1, 1), step.section(':', 2));
            else if (verb == u"remove")
                panel.removeChip(step.section(':', 1));
            else if (verb == u"reset")
                panel.resetFilters();
        }
        QCOMPARE(panel.applyValue().toString(), applied);
        QCOMPARE(panel.hasChanges(), changed);
        QStringList shown;
        for (const FilterChoice &chip : panel.chips())
            shown << chip.label + u'>' + chip.value;
        QCOMPARE(shown.join('|'), chips);
        // Every tap on a section tells the view; a tap on no section does not.
        QCOMPARE(changes.size(), steps.contains(u"colour") ? 0 : steps.split('|', Qt::SkipEmptyParts).size());
    }

    // The choices carry their section and show the working picks; the none option stands for
    // none; the lists QML reads are keyed by section.
    void choicesShowThePicks()
    {
        KitPanel panel;
        panel.open(picksOf("tags=b,c"));
        // Nothing is picked in "state", yet its none option "all" shows as selected. "level" has
        // no none option, so nothing in it is selected.
        QCOMPARE(selected(panel, "state"), QStringLiteral("all"));
        QCOMPARE(selected(panel, "tags"), QStringLiteral("b,c"));
        QCOMPARE(selected(panel, "level"), QString());
        QCOMPARE(selected(panel, "sortOrder"), QStringLiteral("asc"));
        QCOMPARE(panel.choices("tags").at(0).section, QStringLiteral("tags"));
        QVERIFY(panel.choices("colour").isEmpty());
        const QVariantMap lists = panel.choiceLists();
        // QVariantMap keeps its keys sorted, so this is alphabetical order and not the order of
        // sections().
        QCOMPARE(lists.keys(), (QStringList{"level", "sortField", "sortOrder", "state", "tags", "when"}));
        // Index 2 is the option c, one of the two tags picked at opening.
        QCOMPARE(lists.value("tags").toList().at(2).value<FilterChoice>().selected, true);
    }

    // "Sorting by <field> (<ORDER>)", the first field's label when none or another is set.
    void sortSummary_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("icon");
        QTest::newRow("none") << ""
                              << "Sorting by Name (ASC)"
                              << "arrow-up";
        QTest::newRow("date, descending") << "sortField=date;sortOrder=desc"
                                          << "Sorting by Date (DESC)"
                                          << "arrow-down";
        // "rank" is none of the field options, so the summary falls back to the first one, Name,
        // just as it does with no field set.
        QTest::newRow("unknown field") << "sortField=rank"
                                       << "Sorting by Name (ASC)"
                                       << "arrow-up";
    }
    void sortSummary()
    {
        QFETCH(QString, opened);
        QFETCH(QString, summary);
        QFETCH(QString, icon);
        KitPanel panel;
        panel.open(picksOf(opened));
        QCOMPARE(panel.sortSummary(), summary);
        QCOMPARE(panel.sortSummaryIcon(), lucideIcon(icon.toLatin1().constData()));
    }

    void helpers()
    {
        QVERIFY(FilterPanelState::sameSet({"a", "b"}, {"b", "a"}));
        QVERIFY(!FilterPanelState::sameSet({"a"}, {"a", "b"}));
        // A set flag of false is a pick of its own, "false"; an optional without a value gives an
        // empty list.
        QCOMPARE(FilterPanelState::picksOf(std::optional<bool>(false)), QStringList{"false"});
        QCOMPARE(FilterPanelState::picksOf(std::optional<QString>()), QStringList());
        QCOMPARE(FilterPanelState::flagOf("true"), std::optional<bool>(true));
        // A word that is neither true nor false, such as "all", means no flag at all, and an empty
        // text likewise reads as not set.
        QCOMPARE(FilterPanelState::flagOf("all"), std::nullopt);
        QCOMPARE(FilterPanelState::textOf(QString()), std::nullopt);
    }
};

QTEST_MAIN(FilterPanelTest)
#include "test_filterpanel.moc"
