// A write on one screen reaches the screens that show the record, against the demo backend: each
// row makes the screens that read a record, loads them, writes the record through the writing
// screen's own action, and waits until every reader shows what the write left, without a refresh.

#include "backend/api/laborderapi.h"
#include "backend/api/ordereventendpoint.h"
#include "backend/providercontainer.h"
#include "catalogue/labtestsscreenstate.h"
#include "catalogue/singletestscreenstate.h"
#include "labs/labformstate.h"
#include "labs/labsscreenstate.h"
#include "labs/singlelabscreenstate.h"
#include "orders/list/labordersscreenstate.h"
#include "orders/page/singleorderscreenstate.h"
#include "sales/labsettlementdashboardscreenstate.h"
#include "sales/labsettlementdetailscreenstate.h"
#include "sales/labsettlementlistscreenstate.h"

#include "awaittask.h"
#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>

#include <functional>
#include <memory>
#include <vector>

using namespace halvo;
using test::DemoBackend;

namespace {

const QString kLab = QStringLiteral("lab_3f9a");

// What a reader shows of the written record, as text.
using Shows = std::function<QString()>;

// The screens of one row: the readers (loaded before the write) with what each shows, and the
// write, which answers what the readers must show after it.
struct Row {
    // Owned here, while the functions below hold plain pointers to these screens. Each screen sits
    // behind a unique_ptr, so those pointers stay good when the vector grows or the row is moved.
    std::vector<std::unique_ptr<ScreenState>> readers;
    std::vector<Shows> shows;
    // The answers are matched to "shows" by index. An empty text means that the reader must merely
    // show something other than before. A row with no write function at all means that the record
    // it needs was not found.
    std::function<QStringList()> write;
};

// started() is needed because a screen that has not begun to load is neither loading nor busy and
// would otherwise pass as settled.
bool settled(const ScreenState &state)
{
    return state.started() && !state.loading() && !state.busy();
}

// Loads a screen as its view does and waits until it has settled.
bool loaded(ScreenState &state)
{
    // A list screen is started with an empty set of parameters, and the lab page has to be marked
    // as shown before its start. Every other screen has a plain load().
    if (auto *list = qobject_cast<ListScreenState *>(&state))
        list->start(QVariantMap());
    else if (auto *lab = qobject_cast<SingleLabScreenState *>(&state)) {
        lab->setShown(true);
        lab->start();
    } else
        state.load();
    // A screen that ends in an error never meets the condition, so it uses up the ten seconds and
    // then gives false.
    return QTest::qWaitFor(
        [&state] {
            return settled(state) && !state.hasError();
        },
        10000);
}

template <class T> T *add(Row &row, std::unique_ptr<T> state)
{
    // Taken before the move below, which leaves "state" empty. The caller gets a pointer to use in
    // its lambdas, and the row keeps the ownership.
    T *raw = state.get();
    // Decided at compile time: a screen type without setLabId() skips the call, so one helper
    // serves both kinds of screen.
    if constexpr (requires { state->setLabId(kLab); })
        state->setLabId(kLab);
    row.readers.push_back(std::move(state));
    return raw;
}

template <class R> QString json(const std::optional<R> &record)
{
    return record ? QString::fromStdString(record->toJson().dump()) : QStringLiteral("none");
}

// Runs the writer's action and waits for its message: none on a success, else what it said.
QString written(ViewState &writer, const std::function<void()> &act)
{
    // The spy is in place before the action runs, so a message shown during act() itself is caught
    // too.
    QSignalSpy shown(&writer, &ViewState::messageShown);
    act();
    if (!QTest::qWaitFor(
            [&shown] {
                return !shown.isEmpty();
            },
            10000))
        return QStringLiteral("no answer");
    const auto kind = shown.first().at(1).value<ViewState::MessageKind>();
    // An empty result stands for success, so callers treat any text as the reason for a failure.
    return kind == ViewState::MessageKind::Success ? QString() : shown.first().at(0).toString();
}

// The order's row in the list: its status label and its events.
QString orderRow(const LabOrdersScreenState &list, const QString &id)
{
    // Gives the status label, a bar and the event codes joined by commas. An order that is no
    // longer in the list gives "none", which matches no order's text.
    for (const LabOrderListItem &row : list.rows()) {
        if (row->id != id)
            continue;
        QStringList events;
        for (const LabOrderEvent &event : row->allowedEvents.value_or(List<LabOrderEvent>()))
            events << event->event;
        return row->statusLabel + u'|' + events.join(u',');
    }
    return QStringLiteral("none");
}

// The same format as orderRow(), so that the order a write returns can be compared directly with
// the row that the list shows.
QString orderText(const LabOrderItem &order)
{
    QStringList events;
    for (const LabOrderEvent &event : order->allowedEvents.value_or(List<LabOrderEvent>()))
        events << event->event;
    return order->statusLabel + u'|' + events.join(u',');
}

// The first order of the lab that offers the event.
std::optional<LabOrderItem> orderOffering(const QString &code, const QString &service = QString())
{
    LabOrderApi api;
    // Only the first page of up to 100 orders is searched.
    const ApiResponse<SearchResponse> page = test::await(
        api.getLabOrders({{"labId", kLab.toStdString()}, {"pageNumber", 1}, {"pageSize", 100}}));
    if (!page.data || !(*page.data)->rows)
        return std::nullopt;
    for (const JsonValue &raw : *(*page.data)->rows) {
        const LabOrderListItem row = LabOrderListItem::fromJson(raw.json());
        // An empty service means that any service will do.
        if (!service.isEmpty() && row->serviceType->value != service)
            continue;
        for (const LabOrderEvent &event : row->allowedEvents.value_or(List<LabOrderEvent>())) {
            if (event->event == code)
                return test::await(api.getLabOrder(kLab, row->id)).data;
        }
    }
    return std::nullopt;
}

// The order page of an order, loaded; the event sent as its cards send it, and the answer handed
// to the page as a card hands it. The order as the page then holds it.
QString workOnPage(const LabOrderItem &order, const QString &code)
{
    // The page lives only inside this function. The readers are other screens, so what they show
    // afterwards has to reach them by way of takeUpdatedOrder() and not through this page.
    SingleOrderScreenState page;
    page.setLabId(kLab);
    page.setOrderId(order->id);
    if (!loaded(page))
        return QStringLiteral("the order page did not load");
    LabOrderApi api;
    // Completing a service sends the sample's id and type along with it; the other events have no
    // body, and their path is derived from the event code.
    const ApiResponse<LabOrderItem> answer = code == u"COMPLETE_SERVICE"
        ? test::await(api.callTypedEndpoint(kLab, order->id, QStringLiteral("complete"), std::nullopt,
            JsonObject(Json{{"sampleId", "S-1001"}, {"sampleType", "Blood"}})))
        : test::await(
            api.callTypedEndpoint(kLab, order->id, OrderEventEndpoint::pathFor(code), std::nullopt));
    // The collection rows look for the word "refused" at the start, so the prefix has to stay as
    // it is.
    if (!answer.success || !answer.data)
        return QStringLiteral("refused: ") + answer.message;
    page.takeUpdatedOrder(OrderRecord(*answer.data));
    return orderText(*answer.data);
}

} // namespace

// seenFresh() runs once for each name in the data table. row() builds the readers and the write
// for that name; the test loads the readers, notes what they show, runs the write and then only
// waits. It never reloads a reader itself, so a changed text means that the news of the write
// reached that screen.
class FreshnessTest : public QObject {
    Q_OBJECT

    std::optional<test::DemoStateWorld> m_world;
    test::LoopbackSession m_session;

    // Picks the branch by name, so a name here has to match one in seenFresh_data() letter for
    // letter. The readers are made but not loaded; the test does that before it calls any of the
    // functions.
    Row row(const QString &name)
    {
        Row row;
        if (name == u"order page to order list") {
            auto *list = add(row, std::make_unique<LabOrdersScreenState>(m_world->container()));
            // The first order of the list that can be confirmed, picked when first shown.
            auto id = std::make_shared<QString>();
            // The id is shared by this function and the write. The first call, made before the
            // write, fills it in; later calls keep it, because the order may no longer offer
            // PROVIDER_CONFIRM once it has been confirmed and a new search would land on another
            // order.
            row.shows = {[list, id] {
                for (const LabOrderListItem &row : list->rows())
                    for (const LabOrderEvent &event : row->allowedEvents.value_or(List<LabOrderEvent>()))
                        if (id->isEmpty() && event->event == u"PROVIDER_CONFIRM")
                            *id = row->id;
                return orderRow(*list, *id);
            }};
            row.write = [id] {
                const std::optional<LabOrderItem> order
                    = test::await(LabOrderApi().getLabOrder(kLab, *id)).data;
                if (!order)
                    return QStringList{QStringLiteral("no order to confirm")};
                return QStringList{workOnPage(*order, QStringLiteral("PROVIDER_CONFIRM"))};
            };
        } else if (name == u"lab form to lab page and labs") {
            auto *labs = add(row, std::make_unique<LabsScreenState>());
            auto *page = add(row, std::make_unique<SingleLabScreenState>());
            row.shows = {[labs] {
                             for (const Lab &lab : labs->labs())
                                 if (lab->id == kLab)
                                     return lab->phone.value_or(QString());
                             return QStringLiteral("none");
                         },
                [page] {
                    return page->phone();
                }};
            row.write = [] {
                LabFormState form;
                form.setLabId(kLab);
                if (!loaded(form))
                    return QStringList{QStringLiteral("the form did not load")};
                // Only the last digit changes, to 7, or to 8 if it was 7 already. The new number
                // therefore always differs from the old one, and the readers cannot pass by
                // showing what they had before.
                const QString phone = form.phone().chopped(1) + (form.phone().endsWith(u'7') ? u'8' : u'7');
                form.setPhone(phone);
                if (const QString failed = written(form,
                        [&form] {
                            form.submit();
                        });
                    !failed.isEmpty())
                    return QStringList{failed};
                // Once for each reader: the list of labs and the lab page must both show the new
                // number.
                return QStringList{phone, phone};
            };
        } else if (name == u"test page to tests") {
            auto *tests = add(row, std::make_unique<LabTestsScreenState>());
            // Every mapped test's state.
            row.shows = {[tests] {
                // A plus or a minus after the id tells whether the mapping is active, so toggling
                // one test alters the text at a single sign, from "id-" to "id+" or back.
                QStringList mapped;
                for (const LabTestList &test : tests->tests())
                    if (test->mapping)
                        mapped << test->id + ((*test->mapping)->active.value_or(false) ? u'+' : u'-');
                return mapped.join(u',');
            }};
            row.write = [tests] {
                // The first mapped test, taken from the reader itself, so the write is sure to
                // touch a record that the list shows.
                QString id;
                for (const LabTestList &test : tests->tests())
                    if (test->mapping && id.isEmpty())
                        id = test->id;
                SingleTestScreenState page;
                page.setLabId(kLab);
                page.setTestId(id);
                if (!loaded(page))
                    return QStringList{QStringLiteral("the test page did not load")};
                if (const QString failed = written(page,
                        [&page] {
                            page.toggleMapping();
                        });
                    !failed.isEmpty())
                    return QStringList{failed};
                // Which way the toggle goes depends on the test's state, so the list is only
                // required to differ from before.
                return QStringList{QString()};
            };
        } else if (name == u"settlement payment to list and overview") {
            auto *list = add(row, std::make_unique<LabSettlementListScreenState>());
            auto *overview = add(row, std::make_unique<LabSettlementDashboardScreenState>());
            // One entry per settlement, with an empty one where the status is not set, so each
            // position stands for the same settlement as long as the order of the list does not
            // change.
            row.shows = {[list] {
                             QStringList statuses;
                             for (const SettlementListItem &item : list->items())
                                 statuses << (item->status ? QString::number(int(*item->status)) : QString());
                             return statuses.join(u',');
                         },
                [overview] {
                    return json(overview->statistics());
                }};
            row.write = [list] {
                // The first pending settlement of the loaded list; a paid one would leave nothing
                // to write.
                QString id;
                for (const SettlementListItem &item : list->items())
                    if (id.isEmpty() && item->status == ESettlementStatus::PENDING)
                        id = item->id.value_or(QString());
                LabSettlementDetailScreenState detail;
                detail.setSettlementId(id);
                if (id.isEmpty() || !loaded(detail))
                    return QStringList{QStringLiteral("no settlement to pay")};
                detail.showPaymentDialog();
                const QString failed = written(detail, [&detail] {
                    detail.send(QStringLiteral("TXN20251209001"));
                });
                if (!failed.isEmpty())
                    return QStringList{failed};
                // The list's statuses and the overview's figures must both change; no exact text
                // is expected of either.
                return QStringList{QString(), QString()};
            };
        } else if (name == u"collection to the lab's day") {
            const std::optional<LabOrderItem> order
                = orderOffering(QStringLiteral("COMPLETE_SERVICE"), QStringLiteral("HOME_COLLECTION"));
            // Returning the row without a write function makes the test fail with its line about a
            // missing record, instead of waiting for a change that cannot come.
            if (!order)
                return row;
            auto *page = add(row, std::make_unique<SingleLabScreenState>());
            // The day is read again, and shows the order as the collection left it.
            row.shows = {[this, page] {
                // The number of reads stands in front of the record, so the text changes as soon
                // as the day has been fetched again, even if the fetched record were the same as
                // before.
                return QString::number(dashboardReads()) + u' ' + json(page->dashboard());
            }};
            row.write = [order] {
                const QString after = workOnPage(*order, QStringLiteral("COMPLETE_SERVICE"));
                return QStringList{after.startsWith(u"refused") ? after : QString()};
            };
        } else if (name == u"collection to My Day") {
            // The phlebotomist's own collection out for service today, collected on its page.
            m_session.signIn(m_world->demo().issueToken("access", "usr_ph_21"));
            // This one visit is named by its id, and it must be out for service when the test
            // begins: in another state it would not be there to collect.
            const std::optional<LabOrderItem> order
                = test::await(LabOrderApi().getLabOrder(kLab, QStringLiteral("LO-240301-0051"))).data;
            if (!order || (*order)->status != u"OUT_FOR_SERVICE")
                return row;
            auto *page = add(row, std::make_unique<SingleLabScreenState>());
            // Today's count of collected visits, and the visit's card.
            row.shows = {[page] {
                const Json day = page->dashboard() ? page->dashboard()->toJson().at("dashboardData") : Json();
                QString card = QStringLiteral("none");
                for (const Json &task : day.value("todayCollections", Json::array()))
                    if (task.value("orderId", "") == "LO-240301-0051")
                        card = QString::fromStdString(task.value("label", ""));
                // The -1 stands for a count missing from the day, so it cannot be mistaken for a
                // real number of visits. A visit that is not listed shows as "none".
                return QString::number(day.value("collectionStats", Json::object()).value("completed", -1))
                    + u' ' + card;
            }};
            row.write = [order] {
                const QString after = workOnPage(*order, QStringLiteral("COMPLETE_SERVICE"));
                // Two completed visits and the label "Sample collected" on the card. The text is
                // exact, so a count without the new label, or the label without the count, does
                // not pass. A refusal is handed back instead and then shows up as the expected
                // text of the failed comparison.
                return QStringList{
                    after.startsWith(u"refused") ? after : QStringLiteral("2 Sample collected")};
            };
        }
        return row;
    }

    // Counts the requests that the demo server recorded for this lab's dashboard, whichever screen
    // sent them. The total only means something when compared with an earlier one, as the row of
    // the lab's day does.
    int dashboardReads() const
    {
        int reads = 0;
        for (const test::RecordedRequest &request : m_world->demo().server().requests())
            reads += request.path.endsWith(QStringLiteral("/lab-dashboard/") + kLab) ? 1 : 0;
        return reads;
    }

private slots:
    void init()
    {
        m_session.newCase();
        m_session.clearStore();
        // Built anew for each row, after the store has been cleared, so that a record written by
        // one row is back in its first state for the next.
        m_world.emplace(m_session);
    }

    // The world was built on m_session, so it goes first, before the next init() resets that
    // session.
    void cleanup() { m_world.reset(); }

    void seenFresh_data()
    {
        QTest::addColumn<QString>("name");
        // Each name serves both as the label of the data row and as the key that row() compares
        // with.
        for (const char *name : {"order page to order list", "lab form to lab page and labs",
                 "test page to tests", "settlement payment to list and overview",
                 "collection to the lab's day", "collection to My Day"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void seenFresh()
    {
        QFETCH(QString, name);
        Row r = row(name);
        // Checked before anything is loaded, as calling an empty std::function would throw.
        QVERIFY2(r.write, "the demo world has no record to write");
        for (const std::unique_ptr<ScreenState> &reader : r.readers)
            QVERIFY2(loaded(*reader), reader->metaObject()->className());
        // Taken after all readers have loaded and before the write. It is the text that a reader
        // must move away from when the write gives no exact answer.
        QStringList before;
        for (const Shows &shows : r.shows)
            before << shows();
        const QStringList after = r.write();
        for (std::size_t i = 0; i < r.shows.size(); ++i) {
            // A write that fails gives a single text with the reason. It is compared with what the
            // first reader shows, so the comparison fails and prints the reason. Readers without
            // an answer of their own count as having an empty one.
            const QString expected = qsizetype(i) < after.size() ? after.at(qsizetype(i)) : QString();
            // No expected text: what the reader shows changes.
            if (expected.isEmpty())
                QTRY_VERIFY2_WITH_TIMEOUT(
                    r.shows.at(i)() != before.at(qsizetype(i)), qPrintable(before.at(qsizetype(i))), 10000);
            else
                QTRY_COMPARE_WITH_TIMEOUT(r.shows.at(i)(), expected, 10000);
        }
        // Showing the right text is not enough: a reader still marked as stale would have a reload
        // outstanding.
        for (const std::unique_ptr<ScreenState> &reader : r.readers)
            QVERIFY2(!reader->stale(), reader->metaObject()->className());
    }
};

QTEST_MAIN(FreshnessTest)
#include "test_freshness.moc"
