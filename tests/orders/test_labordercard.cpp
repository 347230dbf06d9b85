// The order card: chip texts, colours and icons with and without the display configuration,
// amounts, order times at the day boundaries, the tests box, origin labels, the event chips; and
// every road of running an event in the real window (its confirmation and remarks dialogs)
// against the loopback backend.

#include "backend/api/ordereventendpoint.h"
#include "backend/helpers/datahelper.h"
#include "backend/providercontainer.h"
#include "orders/list/labordercardstate.h"
#include "orders/orderlooks.h"
#include "orders/orderoriginhelper.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/feedback/widgetpresenterstate.h"
#include "shell/icons/iconhelper.h"
#include "shell/routing/router.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using test::FakeRoute;
using test::RecordedRequest;

namespace {

// Only "getOrder" is listed, but the event calls in the tests start from the same service path,
// followed by the lab id, the order id and the event's segment.
const Json kEndpoints = {{"endpoints",
    {{"labOrder", {{"serviceEndpoint", "/order/v1/lab-order"}, {"endpoints", {{"getOrder", "/get"}}}}}}}};

// One allowed event as the backend sends it. The label is "Do " plus the code, so chips and dialog
// titles can be traced to their event. Confirmation and remarks are off unless a test asks for
// them.
Json eventJson(const char *code, const char *kind, bool confirm = false, bool remarks = false)
{
    return {{"event", code}, {"targetScope", "PROVIDER"}, {"label", std::string("Do ") + code},
        {"icon", "truck"}, {"color", "primary"}, {"actionType", kind}, {"requiresRemarks", remarks},
        {"displayOrder", 1}, {"requiresConfirmation", confirm}};
}

// The base row that tests alter. Its id holds a blank and a slash, so a path built without
// encoding it would miss the scripted routes. The balance of 1249.6 tests rounding, and the order
// of allowedEvents fixes the indexes used on the event chips.
Json rowJson()
{
    return {{"id", "LO 1/2"}, {"labName", "Lab"}, {"labId", "lab_3f9a"},
        {"department", {{"label", "Clinical Pathology"}, {"value", "PATHOLOGY"}}},
        {"serviceType", {{"label", "Home Collection"}, {"value", "HOME_COLLECTION"}}},
        {"channel", "CONSUMER"}, {"checkoutSource", "WHATSAPP_FLOW"}, {"partnerType", "AGENT"},
        {"patientName", "P"}, {"status", "S"}, {"stage", "COLLECTION"}, {"statusLabel", "Collecting"},
        {"total", 1500.0}, {"paid", 250.4}, {"balance", 1249.6},
        {"paymentOption", {{"label", "Prepaid"}, {"value", "PREPAID"}}},
        {"createdAt", "2025-03-01T09:12:44Z"}, {"appointmentDate", "2025-03-02"},
        {"appointmentSlot", "07:00 - 08:00"}, {"items", {"CBC", "Lipid", "HbA1c", "TSH", "LFT"}},
        {"archived", false}, {"slaBreached", true},
        {"allowedEvents",
            {eventJson("RECEIVE_SAMPLE", "PRIMARY_BUTTON"), eventJson("START_PROCESSING", "OUTLINED_BUTTON"),
                eventJson("FLAG_FOR_REVIEW", "OUTLINED_BUTTON")}}};
}

LabOrderRow rowOf(const Json &json)
{
    return LabOrderRow{LabOrderListItem::fromJson(json)};
}

QStringList labels(const QList<OrderCardChip> &chips)
{
    QStringList out;
    for (const OrderCardChip &c : chips)
        out << c.label;
    return out;
}

// The full order from the fixture, given the row's id and a chosen status. A test recognises the
// order handed back by that status.
Json fullOrder(const char *status)
{
    const QByteArray full = test::readFixture(QStringLiteral("orders/order_full.json"));
    Json order = Json::parse(full.constBegin(), full.constEnd());
    order["id"] = "LO 1/2";
    order["status"] = status;
    return order;
}

} // namespace

// Most tests build a card from rowJson() and read what it derives. The event tests also call
// dispatchEvent() and look at the requests the loopback server recorded, the notices, and the
// dialogs in the shared window.
class LabOrderCardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::holdSplash();
        // loadRoot() returns an error text, so an empty string means the root was loaded.
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
    }

    void init()
    {
        m_session.newCase();
        // The container outlives a single test, and chipsWithResolver() leaves its configuration
        // there. Without this reset later tests would see configured colours in place of the
        // fallbacks.
        ProviderContainer::instance()->read(uiConfigResolverProvider)->setState(std::nullopt);
    }

    // Without the display configuration: the fallback colours and icons.
    void chipsWithoutResolver()
    {
        LabOrderCardState card;
        card.setRow(rowOf(rowJson()));
        const QList<OrderCardChip> chips = card.infoChips();
        // The chips come in a fixed order: department, service, payment, channel, checkout source,
        // partner. "Clinical Pathology" is shortened to "Clinical", and the open balance of 1249.6
        // is shown as ₹1250.
        QCOMPARE(
            labels(chips), (QStringList{"Clinical", "Home", "₹1250", "Consumer", "Whatsapp Flow", "Agent"}));
        const SemanticColors &colors = ThemeController::instance()->colors();
        QCOMPARE(chips[0].color, colors.info);
        QCOMPARE(chips[0].icon, lucideIcon("building-2"));
        QCOMPARE(chips[1].color, colors.success);
        QCOMPARE(chips[1].icon, lucideIcon("home"));
        // An open balance takes the warning colour; chipsWithResolver() covers the settled case.
        QCOMPARE(chips[2].color, colors.warning);
        QCOMPARE(chips[2].icon, lucideIcon("credit-card"));
        QCOMPARE(chips[3].color, colors.primary);
        QCOMPARE(chips[3].icon, lucideIcon("user"));
        QCOMPARE(chips[4].icon, lucideIcon("message-circle"));
        QCOMPARE(chips[5].color, colors.accent);
        QCOMPARE(chips[5].icon, lucideIcon("user-check"));
        QCOMPARE(card.stageColor(), QColor(DataHelper::getLabOrderStatusColor(QStringLiteral("COLLECTION"))));
        QCOMPARE(card.idText(), QStringLiteral("#LO 1/2"));
        QCOMPARE(card.accessibleName(), QStringLiteral("#LO 1/2, P, Collecting"));
        QVERIFY(card.slaBreached());
        // The card of a row with a breached SLA is tinted at five percent opacity. The alpha is
        // rounded to whole percent, since a stored colour does not hold 0.05 exactly.
        QCOMPARE(qRound(card.cardColor().alphaF() * 100), 5);
    }

    void chipsWithResolver()
    {
        const Json config = test::DemoBackend::demoFixture(QStringLiteral("laborderuiconfig.json"));
        const UIConfigResolver resolver(LabOrderUIConfig::fromJson(config));
        // The card is given no resolver directly: it is put in the provider, where the card finds
        // it.
        ProviderContainer::instance()->read(uiConfigResolverProvider)->setState(resolver);
        Json json = rowJson();
        json["serviceType"] = {{"label", "Lab Visit"}, {"value", "LAB_VISIT"}};
        // A zero balance turns the payment chip into "Paid" with the check icon.
        json["balance"] = 0;
        json["channel"] = "KIOSK";
        // The null checkout source and partner give no chip at all, so four chips remain of the
        // six.
        json["checkoutSource"] = nullptr;
        json["partnerType"] = nullptr;
        LabOrderCardState card;
        card.setRow(rowOf(json));
        const QList<OrderCardChip> chips = card.infoChips();
        QCOMPARE(labels(chips), (QStringList{"Clinical", "Lab", "Paid", "Kiosk"}));
        const ThemeData &theme = ThemeController::instance()->current();
        // The expected looks come from the resolver, asked with the codes such as "PATHOLOGY". The
        // checks therefore show that the card passes the value and not the label.
        QCOMPARE(chips[0].color, resolver.getDepartmentColor(QStringLiteral("PATHOLOGY"), theme));
        QCOMPARE(chips[0].icon, resolver.getDepartmentIcon(QStringLiteral("PATHOLOGY")));
        QCOMPARE(chips[1].color, resolver.getServiceTypeColor(QStringLiteral("LAB_VISIT"), theme));
        QCOMPARE(chips[2].icon, lucideIcon("check-circle"));
        QCOMPARE(chips[3].icon, OrderLooks::lucideGlyph(0xE0E2));
        QCOMPARE(card.stageColor(), resolver.getStageColor(QStringLiteral("COLLECTION"), theme));
    }

    // The service chip says "Home" for a home collection only; an equipment home visit is "Lab"
    // in the list, however the order's page names it.
    void serviceChip_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("text");
        QTest::newRow("home collection") << "HOME_COLLECTION"
                                         << "Home";
        QTest::newRow("lab visit") << "LAB_VISIT"
                                   << "Lab";
        QTest::newRow("home visit with equipment") << "HOME_VISIT_WITH_EQUIPMENT"
                                                   << "Lab";
    }
    void serviceChip()
    {
        QFETCH(QString, service);
        QFETCH(QString, text);
        Json json = rowJson();
        json["serviceType"] = {{"label", "Service"}, {"value", service.toStdString()}};
        LabOrderCardState card;
        card.setRow(rowOf(json));
        const QList<OrderCardChip> chips = card.infoChips();
        // Checked first, because an index past the end of the list would stop the whole run.
        QVERIFY(chips.size() > 1);
        // The chip keeps the full service code as its value, whatever its short text says.
        QCOMPARE(chips[1].value, service);
        QCOMPARE(chips[1].label, text);
    }

    void orderTimes_data()
    {
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("text");
        // The fixed "now" is local time while at() writes UTC text, so the expected hours hold
        // only if the card converts back to local time. A negative argument gives a time ahead of
        // now.
        const QDateTime now(QDate(2025, 3, 10), QTime(12, 0));
        const auto at = [&](qint64 secondsAgo) {
            return now.addSecs(-secondsAgo).toUTC().toString(Qt::ISODate);
        };
        QTest::newRow("just now") << at(0) << "Today, 12:00";
        // 86399 seconds earlier is 9 March, 12:00:01, and still counts as today. Days are full
        // spans of 24 hours, not calendar dates.
        QTest::newRow("23 h 59") << at(86399) << "Today, 12:00";
        QTest::newRow("one day") << at(86400) << "Yesterday, 12:00";
        // 30 hours make one full day, and the clock time is that of the order: 06:00 on 9 March.
        QTest::newRow("30 hours") << at(30 * 3600) << "Yesterday, 06:00";
        QTest::newRow("two days") << at(2 * 86400) << "2 days ago";
        // One second short of seven days is six full days, the last count this table expects in
        // the "days ago" form.
        QTest::newRow("six days") << at(7 * 86400 - 1) << "6 days ago";
        // Eight days back falls on 2 March, written as day, month and year without leading zeros.
        QTest::newRow("eight days") << at(8 * 86400) << "2/3/2025, 12:00";
        // Less than a full day ahead counts as zero days, hence "Today" with the later hour.
        QTest::newRow("an hour ahead") << at(-3600) << "Today, 13:00";
        // Two full days ahead is not "today" and has no "days ago" form, so the date is written
        // out.
        QTest::newRow("two days ahead") << at(-2 * 86400) << "12/3/2025, 12:00";
        // Text that is not a date is returned unchanged.
        QTest::newRow("unreadable") << "yesterday"
                                    << "yesterday";
    }
    void orderTimes()
    {
        QFETCH(QString, created);
        QFETCH(QString, text);
        QCOMPARE(
            LabOrderCardState::formatOrderTime(created, QDateTime(QDate(2025, 3, 10), QTime(12, 0))), text);
    }

    // The plural starts at two, so none reads "0 Test". At most two names are shown in these rows:
    // five tests give two names and "+3 more".
    void testsBox_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("names");
        QTest::addColumn<QString>("more");
        QTest::newRow("none") << 0 << "0 Test" << 0 << "";
        QTest::newRow("one") << 1 << "1 Test" << 1 << "";
        QTest::newRow("five") << 5 << "5 Tests" << 2 << "+3 more";
    }
    void testsBox()
    {
        QFETCH(int, count);
        QFETCH(QString, title);
        QFETCH(int, names);
        QFETCH(QString, more);
        Json json = rowJson();
        Json items = Json::array();
        for (int i = 0; i < count; ++i)
            items.push_back("Test " + std::to_string(i));
        json["items"] = items;
        // rowJson() still supplies the date, so only the slot is missing for the appointment check
        // at the end.
        json["appointmentSlot"] = nullptr;
        LabOrderCardState card;
        card.setRow(rowOf(json));
        QCOMPARE(card.testsCountText(), title);
        QCOMPARE(card.testNames().size(), names);
        QCOMPARE(card.moreTestsText(), more);
        // No slot: no appointment line even with a date.
        QCOMPARE(card.appointmentText(), QString());
    }

    // The code is split at underscores, empty parts are dropped, and each word gets one capital
    // with the rest in small letters: "_PARTNER__APP_" gives "Partner App".
    void originLabels_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("two words") << "CONSUMER_APP"
                                   << "Consumer App";
        QTest::newRow("mixed case") << "whatsApp_FLOW"
                                    << "Whatsapp Flow";
        QTest::newRow("stray underscores") << "_PARTNER__APP_"
                                           << "Partner App";
        QTest::newRow("empty") << ""
                               << "";
    }
    void originLabels()
    {
        QFETCH(QString, code);
        QFETCH(QString, label);
        QCOMPARE(OrderOriginHelper::pretty(code), label);
        // An empty code gives a label that is present but empty. Only a missing code gives no
        // label.
        QCOMPARE(OrderOriginHelper::channelLabel(code), std::optional<QString>(label));
        QVERIFY(!OrderOriginHelper::channelLabel(std::nullopt));
    }

    // The chips follow the order of allowedEvents. The PRIMARY_BUTTON kind is filled and the
    // OUTLINED_BUTTON kind is not.
    void eventChips()
    {
        LabOrderCardState card;
        card.setRow(rowOf(rowJson()));
        const QList<OrderCardChip> chips = card.eventChips();
        QCOMPARE(
            labels(chips), (QStringList{"Do RECEIVE_SAMPLE", "Do START_PROCESSING", "Do FLAG_FOR_REVIEW"}));
        QVERIFY(chips[0].filled);
        QVERIFY(!chips[1].filled);
        QCOMPARE(chips[0].color,
            ColorHelper::parseColor(QStringLiteral("primary"), ThemeController::instance()->current()));
        QCOMPARE(chips[0].icon, AppIconData(IconHelper::getLucideIcon(QStringLiteral("truck"))));
    }

    // The three kinds that need the order page open it and call nothing.
    void pageKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("sheet") << "BOTTOM_SHEET";
        QTest::newRow("detail") << "NAVIGATE_TO_DETAIL";
        QTest::newRow("payment") << "PAYMENT_SHEET";
    }
    void pageKinds()
    {
        QFETCH(QString, kind);
        // Starting from the list makes the location checked below the result of the dispatch.
        Router::instance()->go(QStringLiteral("/labs/lab_3f9a/orders"));
        Json json = rowJson();
        json["allowedEvents"] = Json::array({eventJson("COLLECT_PAYMENT", kind.toLatin1().constData())});
        LabOrderCardState card;
        card.setRow(rowOf(json));
        card.dispatchEvent(QStringLiteral("COLLECT_PAYMENT"));
        // The order id is encoded in the address: the blank becomes %20 and the slash %2F, which
        // would otherwise split the path.
        QTRY_COMPARE(
            Router::instance()->currentLocation(), QStringLiteral("/labs/lab_3f9a/orders/LO%201%2F2"));
        QCOMPARE(posts(), 0);
    }

    // Typed events go to their segment, others to the generic transition; the returned order
    // goes to the list; the chip is busy while the call runs and a second tap sends nothing.
    void typedAndGenericCalls_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("typed") << "START_PROCESSING"
                               << "/order/v1/lab-order/lab_3f9a/LO%201%2F2/start-processing"
                               << QByteArray("{}");
        // The generic body carries the ids as they are, while the path carries them encoded. The
        // body is compared byte for byte, so the order of its keys counts too.
        QTest::newRow("generic")
            << "FLAG_FOR_REVIEW"
            << "/order/v1/lab-order/lab_3f9a/LO%201%2F2/transition"
            << QByteArray(R"({"event":"FLAG_FOR_REVIEW","labId":"lab_3f9a","orderId":"LO 1/2"})");
    }
    void typedAndGenericCalls()
    {
        QFETCH(QString, code);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        // The delay of 200 ms keeps the call open long enough for the busy state and the second
        // tap to be checked.
        m_session.server()
            .on("POST", path)
            .reply(200, {{"success", true}, {"message", "Moved on"}, {"data", fullOrder("NEXT")}})
            .delay(200);
        LabOrderCardState card;
        card.setRow(rowOf(rowJson()));
        QSignalSpy toasts(&card, &LabOrderCardState::messageShown);
        std::optional<LabOrderItem> returned;
        card.setOnUpdated([&](const LabOrderItem &order) {
            returned = order;
        });
        card.dispatchEvent(code);
        // No waiting here: the event has to be marked as running by the time dispatchEvent()
        // returns.
        QVERIFY(card.isRunning(code));
        // The index follows rowJson(): START_PROCESSING is the second allowed event and
        // FLAG_FOR_REVIEW the third.
        QVERIFY(card.eventChips().at(code == u"START_PROCESSING" ? 1 : 2).busy);
        // The second tap comes while the first call is open; the single request counted below
        // shows that it was dropped.
        card.dispatchEvent(code);
        QTRY_VERIFY(!card.isRunning(code));
        QCOMPARE(posts(), 1);
        QCOMPARE(m_session.server().lastRequest().path, path);
        QCOMPARE(m_session.server().lastRequest().body, body);
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("Moved on"));
        QCOMPARE(toasts.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Success);
        // Checked before the order is read, since reading an empty optional is undefined.
        QVERIFY(returned);
        QCOMPARE((*returned)->status, QStringLiteral("NEXT"));
    }

    // A refusal and a failed call: an error toast, nothing handed back.
    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("toast");
        // A refusal comes with status 200 and shows the server's own words. The 500 row shows a
        // general text instead of the server's "boom".
        QTest::newRow("refusal") << "refusal"
                                 << "Not now";
        QTest::newRow("500") << "500"
                             << "Error posting data";
    }
    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, toast);
        FakeRoute &route
            = m_session.server().on("POST", "/order/v1/lab-order/lab_3f9a/LO%201%2F2/start-processing");
        if (kind == u"refusal")
            route.reply(200, {{"success", false}, {"message", "Not now"}});
        else
            route.reply(500, {{"message", "boom"}});
        LabOrderCardState card;
        card.setRow(rowOf(rowJson()));
        QSignalSpy toasts(&card, &LabOrderCardState::messageShown);
        bool handedBack = false;
        card.setOnUpdated([&](const LabOrderItem &) {
            handedBack = true;
        });
        card.dispatchEvent(QStringLiteral("START_PROCESSING"));
        // The notice marks the end of the call. Only after it do the checks that nothing was
        // handed back and nothing is running mean anything.
        QTRY_COMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(), toast);
        QCOMPARE(toasts.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Error);
        QVERIFY(!handedBack);
        QVERIFY(!card.isRunning(QStringLiteral("START_PROCESSING")));
    }

    // Confirmation (its default texts), then remarks for the codes that always need them.
    void confirmationAndRemarks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("remarks");
        QTest::addColumn<QString>("answer");
        QTest::newRow("confirmed") << "RECEIVE_SAMPLE" << true << false << "confirm";
        QTest::newRow("confirmation refused") << "RECEIVE_SAMPLE" << true << false << "cancel";
        // These six codes ask for remarks by themselves: confirmationAndRemarks() sends their
        // events with requiresRemarks off.
        for (const char *code :
            {"PROVIDER_REJECT", "REJECT_SAMPLE", "FAIL_ATTEMPT", "NO_SHOW", "ON_HOLD", "CANCEL"})
            QTest::newRow(code) << code << false << true << "remarks";
        QTest::newRow("remarks asked by the event") << "RECEIVE_SAMPLE" << false << true << "remarks";
        // Both dialogs appear in turn: the confirmation is accepted, then the remarks are
        // cancelled, and nothing may be sent.
        QTest::newRow("remarks dropped") << "CANCEL" << true << true << "dropRemarks";
    }
    void confirmationAndRemarks()
    {
        QFETCH(QString, code);
        QFETCH(bool, confirm);
        QFETCH(bool, remarks);
        QFETCH(QString, answer);
        // The segment comes from the same table the event call uses, so one scripted route serves
        // every code.
        const QString segment = OrderEventEndpoint::pathFor(code);
        m_session.server()
            .on("POST", "/order/v1/lab-order/lab_3f9a/LO%201%2F2/" + segment)
            .reply(200, {{"success", true}, {"message", "Done"}, {"data", fullOrder("NEXT")}});
        Json json = rowJson();
        // The requiresRemarks flag is set only for RECEIVE_SAMPLE. For the other codes the remarks
        // dialog has to come from the code itself.
        json["allowedEvents"] = Json::array({eventJson(
            code.toLatin1().constData(), "OUTLINED_BUTTON", confirm, remarks && code == u"RECEIVE_SAMPLE")});
        LabOrderCardState card;
        // Ties the card to the test window, where the dialogs are searched for below.
        card.setView(m_view.rootObject());
        card.setRow(rowOf(json));
        QSignalSpy toasts(&card, &LabOrderCardState::messageShown);
        card.dispatchEvent(code);
        QQuickItem *root = m_view.rootObject();
        if (confirm) {
            QTRY_VERIFY(test::popupOpened(test::popupNamed(root, "confirmDialog")));
            QObject *dialog = test::popupNamed(root, "confirmDialog");
            QCOMPARE(dialog->property("title").toString(), "Do " + code);
            QCOMPARE(
                dialog->property("message").toString(), QStringLiteral("Are you sure you want to proceed?"));
            // Any answer but "cancel" presses confirm, so the "dropRemarks" row gets past this
            // dialog to the next one.
            QObject *button
                = dialog->findChild<QObject *>(answer == u"cancel" ? "confirmCancel" : "confirmConfirm");
            QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        }
        if (remarks) {
            QTRY_VERIFY(test::popupOpened(test::popupNamed(root, "orderRemarksDialog")));
            QObject *dialog = test::popupNamed(root, "orderRemarksDialog");
            QQuickItem *field = test::findItem(test::popupItem(dialog), QStringLiteral("orderRemarksField"));
            QVERIFY(field);
            QCOMPARE(field->property("placeholderText").toString(), QStringLiteral("Add a reason…"));
            QObject *confirmButton = dialog->findChild<QObject *>("orderRemarksConfirm");
            // Spaces only: the dialog stays.
            field->setProperty("text", QStringLiteral("   "));
            QVERIFY(QMetaObject::invokeMethod(confirmButton, "clicked"));
            // Gives a dialog that wrongly accepted the spaces time to close before it is checked
            // to be still open.
            QTest::qWait(100);
            QVERIFY(test::popupOpened(dialog));
            if (answer == u"dropRemarks") {
                QVERIFY(
                    QMetaObject::invokeMethod(dialog->findChild<QObject *>("orderRemarksCancel"), "clicked"));
            } else {
                // The blanks around the text must be gone from the request, which is checked for
                // "patient away" exactly.
                field->setProperty("text", QStringLiteral("  patient away "));
                QVERIFY(QMetaObject::invokeMethod(confirmButton, "clicked"));
            }
        }
        // Waits until the window's presenter has nothing open, so the requests are counted after
        // the last dialog is answered.
        QTRY_VERIFY(!WidgetPresenterState::forWindow(&m_view)->open());
        const bool sent = answer == u"confirm" || answer == u"remarks";
        if (sent) {
            QTRY_COMPARE(toasts.size(), 1);
            QCOMPARE(posts(), 1);
            const QByteArray body = m_session.server().lastRequest().body;
            // Compared both ways: the trimmed remarks must be in the body when they were asked
            // for, and must not be there after a plain confirmation.
            QCOMPARE(body.contains("\"remarks\":\"patient away\""), remarks);
        } else {
            // There is no signal to wait for when nothing is sent, so a wrongly sent request gets
            // 200 ms to arrive.
            QTest::qWait(200);
            QCOMPARE(posts(), 0);
        }
    }

private:
    // The requests that ran an event (the shell around may load its own things).
    int posts()
    {
        // Counting only POST leaves out whatever the shell fetches by GET while the test runs.
        int n = 0;
        for (const RecordedRequest &r : m_session.server().requests())
            n += r.method == "POST";
        return n;
    }

    // Declared before the window and so destroyed after it: the backend is still there while the
    // view is taken down.
    test::LoopbackSession m_session{kEndpoints};
    test::ViewWindow m_view{QSize(1000, 700)};
};

QTEST_MAIN(LabOrderCardTest)
#include "test_labordercard.moc"
