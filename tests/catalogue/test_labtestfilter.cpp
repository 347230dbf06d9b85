// The test filter panel: working copies, the chips of what changed, "Reset All", the values that
// "Apply" hands back, the sort summary and the department label's fallback.

#include "catalogue/catalogueoptions.h"
#include "catalogue/labtestfilterstate.h"

#include <QtTest>

using namespace halvo;

namespace {

// No chips give an empty string, which is what the rows with an empty chips column compare
// against.
QString chipTexts(const LabTestFilterState &filter)
{
    QStringList out;
    for (const FilterChoice &chip : filter.chips())
        out << chip.label;
    return out.join('|');
}

} // namespace

class LabTestFilterTest : public QObject {
    Q_OBJECT

private slots:
    // Steps on a panel opened with the given values: the chips after them and whether anything
    // changed.
    void chipsAndChanges_data()
    {
        // A small notation drives the rows: "opened" is empty, "types:" with a comma list, or
        // "dept:" with a code; "steps" are verb:argument pairs separated by "|", applied from left
        // to right; "chips" are the expected labels joined the same way.
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("chips");
        QTest::newRow("nothing changed") << ""
                                         << ""
                                         << "";
        QTest::newRow("mapped") << ""
                                << "map:true"
                                << "Mapped";
        QTest::newRow("mapped, then all again") << ""
                                                << "map:true|map:all"
                                                << "";
        // Choosing the current mapping again keeps it, unlike departments and service types, where
        // a second choice takes the first one back. "map:all" is the way to clear it.
        QTest::newRow("chosen mapping stays chosen") << ""
                                                     << "map:false|map:false"
                                                     << "Unmapped";
        // Home Collection is taken out and put back, so the list may end up in another order; the
        // comparison with the opened values must ignore that and report no change.
        QTest::newRow("types in another order are no change") << "types:HOME_COLLECTION,LAB_VISIT"
                                                              << "type:HOME_COLLECTION|type:HOME_COLLECTION"
                                                              << "";
        // The chip names the type that remains chosen, not the one taken away.
        QTest::newRow("a type removed") << "types:HOME_COLLECTION,LAB_VISIT"
                                        << "type:LAB_VISIT"
                                        << "Home Collection";
        QTest::newRow("department twice clears it") << ""
                                                    << "dept:RADIOLOGY|dept:RADIOLOGY"
                                                    << "";
        QTest::newRow("everything")
            << ""
            << "map:false|dept:NEUROLOGY|type:HOME_VISIT_WITH_EQUIPMENT|type:LAB_VISIT|sort:price"
            << "Unmapped|Dept: Neurology|Home Visit with Equipment|Lab Visit|Sort: Price";
        // The order has no chip of its own, so this is the row where something changed while the
        // chip list stays empty.
        QTest::newRow("only the order changed") << ""
                                                << "order:desc"
                                                << "";
        // The department is as it was opened, yet it gets a chip once the sort differs: chips list
        // the values now set, not just the altered ones. A code outside the table is labelled
        // Pathology.
        QTest::newRow("unknown department code") << "dept:XRAY"
                                                 << "sort:status"
                                                 << "Dept: Pathology|Sort: Status";
        // A chip is removed by its field's name, the same key that choose() takes, and the other
        // choices stay.
        QTest::newRow("chip removal") << ""
                                      << "map:true|dept:CARDIOLOGY|chip:department"
                                      << "Mapped";
    }
    void chipsAndChanges()
    {
        QFETCH(QString, opened);
        QFETCH(QString, steps);
        QFETCH(QString, chips);
        LabTestFilterValues initial;
        // mid(6) cuts off "types:". The looked-up type is dereferenced directly, so these rows
        // must use known service type codes.
        if (opened.startsWith("types:"))
            for (const QString &wire : opened.mid(6).split(','))
                initial.serviceTypes.append(*CatalogueOptions::serviceTypeOf(wire));
        if (opened.startsWith("dept:"))
            initial.department = opened.mid(5);
        LabTestFilterState filter;
        // Sets the working values and the baseline together, so the steps below are measured
        // against what the panel was opened with.
        filter.setInitial(initial);
        // Splitting an empty string would otherwise yield one empty step; skipping empty parts
        // means no steps at all.
        for (const QString &step : steps.split('|', Qt::SkipEmptyParts)) {
            const QString verb = step.section(':', 0, 0);
            // Takes everything after the first colon, so "dept:RADIOLOGY" gives the verb "dept"
            // and the argument "RADIOLOGY".
            const QString arg = step.section(':', 1);
            if (verb == u"map")
                filter.choose("mapped", arg);
            else if (verb == u"type")
                filter.choose("serviceType", arg);
            else if (verb == u"dept")
                filter.choose("department", arg);
            else if (verb == u"sort")
                filter.choose("sort", arg);
            else if (verb == u"order")
                filter.choose("sortOrder", arg);
            else if (verb == u"chip")
                filter.removeChip(arg);
        }
        QCOMPARE(chipTexts(filter), chips);
        // Elsewhere in the table a change and a visible chip go together; the order-only row is
        // recognised by its steps text and must report a change without one.
        if (steps != u"order:desc")
            QCOMPARE(filter.hasChanges(), !chips.isEmpty());
        else
            QVERIFY(filter.hasChanges());
    }

    // "Reset All" clears the working values only; "Apply" hands an empty set over as none.
    void resetAndApply()
    {
        // Each filter and both sort values start away from their defaults, so a field that the
        // reset missed would show in the comparison with a fresh LabTestFilterValues.
        LabTestFilterValues initial;
        initial.mapped = false;
        initial.department = QStringLiteral("RADIOLOGY");
        initial.serviceTypes = {ELabServiceType::LAB_VISIT};
        initial.sortField = QStringLiteral("name");
        initial.sortOrder = QStringLiteral("desc");
        LabTestFilterState filter;
        filter.setInitial(initial);
        QVERIFY(!filter.hasChanges());
        QCOMPARE(filter.sortSummary(), QStringLiteral("Sorting by Name (DESC)"));
        filter.resetFilters();
        QCOMPARE(filter.values(), LabTestFilterValues());
        // The baseline has to survive the reset, because changes are judged against it.
        QCOMPARE(filter.initial(), initial);
        // The opened order was DESC, so ASC shows that the reset returned the order to its default
        // as well; "Name" reads the same for an unset field.
        QCOMPARE(filter.sortSummary(), QStringLiteral("Sorting by Name (ASC)"));
        QVERIFY(filter.values().serviceTypes.isEmpty());
        QCOMPARE(filter.values().serviceTypeWires(), QStringList());
    }

    void sortSummary_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("summary");
        // An unset field is summarised as Name, but the given order is still honoured.
        QTest::newRow("none, descending") << ""
                                          << "desc"
                                          << "Sorting by Name (DESC)";
        QTest::newRow("date") << "dateCreated"
                              << "asc"
                              << "Sorting by Date Created (ASC)";
        // A field missing from the sort table falls back to Name instead of showing its raw code.
        QTest::newRow("unknown field") << "rank"
                                       << "asc"
                                       << "Sorting by Name (ASC)";
    }
    void sortSummary()
    {
        QFETCH(QString, field);
        QFETCH(QString, order);
        QFETCH(QString, summary);
        LabTestFilterValues initial;
        // An empty column leaves the field unset, which is a different case from a field holding
        // an empty string.
        if (!field.isEmpty())
            initial.sortField = field;
        initial.sortOrder = order;
        LabTestFilterState filter;
        filter.setInitial(initial);
        QCOMPARE(filter.sortSummary(), summary);
    }

    // The fixed tables in order, the chosen rows marked.
    void tables()
    {
        // One mapping and one department are preselected, so exactly two of the rows below should
        // carry a star.
        LabTestFilterValues initial;
        initial.department = QStringLiteral("PULMONOLOGY");
        initial.mapped = true;
        LabTestFilterState filter;
        filter.setInitial(initial);
        QStringList rows;
        for (const FilterChoice &c : filter.choices("mapped"))
            rows << c.label + (c.selected ? "*" : "");
        for (const FilterChoice &c : filter.choices("department"))
            rows << c.label + (c.selected ? "*" : "");
        // Service types and sort fields are listed without the selection mark, and the sort rows
        // use their values instead of their labels.
        for (const FilterChoice &c : filter.choices("serviceType"))
            rows << c.label;
        for (const FilterChoice &c : filter.choices("sort"))
            rows << c.value;
        // 3 mapping choices, 6 departments, 3 service types and 5 sort fields make 17 rows; a
        // reordered, added or dropped entry breaks this one comparison.
        QCOMPARE(rows.join('|'),
            QStringLiteral(
                "All Tests|Mapped Tests*|Unmapped Tests|Pathology|Radiology|Cardiology|Neurology|"
                "Pulmonology*|Gastroenterology|Home Collection|Lab Visit|Home Visit with Equipment|"
                "name|category|dateCreated|price|status"));
        QCOMPARE(CatalogueOptions::departmentLabel(QStringLiteral("GASTROENTEROLOGY")),
            QStringLiteral("Gastroenterology"));
        // No department at all gets the same Pathology fallback as an unknown code.
        QCOMPARE(CatalogueOptions::departmentLabel(std::nullopt), QStringLiteral("Pathology"));
    }
};

QTEST_MAIN(LabTestFilterTest)
#include "test_labtestfilter.moc"
