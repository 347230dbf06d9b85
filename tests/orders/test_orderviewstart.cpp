// What the order views' states hold when they are created, before any start-up: one table of
// view, value and starting value; then what the order list asks for first and the values a
// view completes at start (the slot picker's given date and slot, the note's text, the one empty
// device reading).

#include "orders/events/orderactionscardstate.h"
#include "orders/list/labordercardstate.h"
#include "orders/list/labordersscreenstate.h"
#include "orders/page/orderaddresscardstate.h"
#include "orders/page/orderagentcardstate.h"
#include "orders/page/orderappointmentcardstate.h"
#include "orders/page/orderpatientcardstate.h"
#include "orders/page/singleorderscreenstate.h"
#include "orders/sheets/collectpaymentbottomsheetstate.h"
#include "orders/sheets/completeservicebottomsheetstate.h"
#include "orders/sheets/generatereportbottomsheetstate.h"
#include "orders/sheets/internalnotebottomsheetstate.h"
#include "orders/sheets/slotwidgetstate.h"
#include "shell/common/fileviewer/fileviewerstate.h"

#include "ordertestworld.h"

#include <QtTest>

using namespace halvo;

namespace {

// Looks the name up in the table and gives the caller ownership of the new object. An unknown name
// yields a null pointer, which startingValues() checks before it reads a property.
std::unique_ptr<QObject> make(const QString &view)
{
    // Built once, on the first call. The entries are functions rather than objects, so nothing is
    // constructed until a row asks for its view, and every call returns a fresh, untouched state.
    static const QHash<QString, std::function<QObject *()>> factories = {
        {"LabOrdersScreen",
            [] {
                return new LabOrdersScreenState;
            }},
        {"SingleOrderScreen",
            [] {
                return new SingleOrderScreenState;
            }},
        {"OrderActionsCard",
            [] {
                return new OrderActionsCardState;
            }},
        {"LabOrderCardWidget",
            [] {
                return new LabOrderCardState;
            }},
        {"SlotWidget",
            [] {
                return new SlotWidgetState;
            }},
        {"FileViewer",
            [] {
                return new FileViewerState;
            }},
        {"CollectPaymentBottomSheet",
            [] {
                return new CollectPaymentBottomSheetState;
            }},
        {"CompleteServiceBottomSheet",
            [] {
                return new CompleteServiceBottomSheetState;
            }},
        {"GenerateReportBottomSheet",
            [] {
                return new GenerateReportBottomSheetState;
            }},
        {"InternalNoteBottomSheet",
            [] {
                return new InternalNoteBottomSheetState;
            }},
        {"OrderAddressCard",
            [] {
                return new OrderAddressCardState;
            }},
        {"OrderAgentCard",
            [] {
                return new OrderAgentCardState;
            }},
        {"OrderAppointmentCard",
            [] {
                return new OrderAppointmentCardState;
            }},
        {"OrderPatientCard",
            [] {
                return new OrderPatientCardState;
            }},
    };
    // For a missing key QHash::value() returns an empty std::function. Calling that would throw,
    // so the next line tests it first and falls back to null.
    const auto factory = factories.value(view);
    return std::unique_ptr<QObject>(factory ? factory() : nullptr);
}

} // namespace

// Runs the table through startingValues() by property name, so a new property needs one more row
// and no new code. Values that can't be read as properties are checked by hand in
// valuesBeyondTheProperties().
class OrderViewStartTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{test::orderEndpoints()};

private slots:
    void startingValues_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("value");
        // Takes the value as a QVariant so that bools, numbers, strings and lists share one
        // column. The row is named after view and property, for example "SlotWidget datesLoading",
        // so a failure names the exact value.
        const auto row = [](const char *view, const char *property, const QVariant &value) {
            QTest::addRow("%s %s", view, property) << view << property << value;
        };
        row("LabOrdersScreen", "loading", false);
        row("LabOrdersScreen", "loadingMore", false);
        row("LabOrdersScreen", "hasError", false);
        row("LabOrdersScreen", "errorMessage", QString());
        row("LabOrdersScreen", "totalCount", qint64(0));
        row("LabOrdersScreen", "showsClearButton", false);
        row("LabOrdersScreen", "searchText", QString());
        row("LabOrdersScreen", "appliedFilterCount", 0);
        row("SingleOrderScreen", "currentUserId", QString());
        row("SingleOrderScreen", "fadedIn", false);
        row("OrderActionsCard", "expanded", false);
        // The slot widget reports its dates as loading from the moment it exists, while its slots
        // are not. This and the file viewer's "loading" are the two rows that expect true.
        row("SlotWidget", "datesLoading", true);
        row("SlotWidget", "slotsLoading", false);
        row("SlotWidget", "selectedDate", QString());
        row("SlotWidget", "shownPickedSlotId", QString());
        row("SlotWidget", "dateChips", QVariantList());
        row("FileViewer", "loading", true);
        row("FileViewer", "downloading", false);
        row("FileViewer", "fadeDuration", 500);
        row("CollectPaymentBottomSheet", "busy", false);
        row("CompleteServiceBottomSheet", "busy", false);
        row("CompleteServiceBottomSheet", "biopsyTaken", false);
        row("CompleteServiceBottomSheet", "hasCollectionTime", false);
        row("GenerateReportBottomSheet", "remarks", QString());
        row("GenerateReportBottomSheet", "fileName", QString());
        row("GenerateReportBottomSheet", "uploading", false);
        row("GenerateReportBottomSheet", "uploadError", QString());
        row("GenerateReportBottomSheet", "busy", false);
        row("InternalNoteBottomSheet", "note", QString());
        row("InternalNoteBottomSheet", "busy", false);
        row("OrderAddressCard", "busy", false);
        row("OrderAgentCard", "callBusy", false);
        row("OrderAgentCard", "reassignBusy", false);
        row("OrderAppointmentCard", "rescheduling", false);
        row("OrderAppointmentCard", "reminding", false);
        row("OrderPatientCard", "callBusy", false);
        row("OrderPatientCard", "messageBusy", false);
    }
    void startingValues()
    {
        QFETCH(QString, view);
        QFETCH(QString, property);
        QFETCH(QVariant, value);
        // Declared before the state, so it is destroyed after it: the view never outlives the
        // world it was created in.
        test::OrderWorld world(m_session);
        const std::unique_ptr<QObject> state = make(view);
        // QVERIFY leaves the function on failure, so a view name without a factory ends here
        // instead of dereferencing null below.
        QVERIFY(state);
        // QObject::property() returns an invalid QVariant for a name the object doesn't have. The
        // check that follows reports a misspelt or removed property by name, apart from a property
        // with a wrong value.
        const QVariant held = state->property(qPrintable(property));
        QVERIFY2(held.isValid(), qPrintable(property));
        QCOMPARE(held, value);
    }

    // The values not shown as properties.
    void valuesBeyondTheProperties()
    {
        test::OrderWorld world(m_session);
        LabOrdersScreenState list;
        QVERIFY(list.rows().empty());
        // With nothing loaded the list is about to ask for page 1 and counts one page in total,
        // even though totalCount starts at 0 in the table above.
        QCOMPARE(list.paging().nextPage(), qint64(1));
        QCOMPARE(list.paging().totalPages(), qint64(1));
        QVERIFY(!list.query());
        // Only the two sort fields are set, and the whole object is compared. The other filter
        // fields must therefore still equal their defaults, including fields added to the
        // comparison later.
        LabOrderFilterValues none;
        none.sortField = QStringLiteral("dateCreated");
        none.sortOrder = QStringLiteral("desc");
        QCOMPARE(list.filters(), none);

        OrderActionsCardState actions;
        // Running is tracked per action code, so the question needs a code; this one stands for an
        // action that was never started.
        QVERIFY(!actions.isRunning(QStringLiteral("RECEIVE_SAMPLE")));

        CompleteServiceBottomSheetState complete;
        // The list starts with one entry, not empty. Only the number is checked here, not the
        // reading's content.
        QCOMPARE(complete.readings().size(), 1);
    }
};

// The test class is defined in a .cpp file with Q_OBJECT, so the .moc include below is needed to
// bring in its meta-object code.
QTEST_MAIN(OrderViewStartTest)
#include "test_orderviewstart.moc"
