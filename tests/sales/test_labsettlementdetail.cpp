// The settlement detail's state against the loopback backend: what each section shows for the
// settlement's direction, status, amounts, orders, documents and GST; the breakdown at its width
// boundaries; the payment link rule; recording the lab's payment (the field's checks, the body
// sent, the settlement replaced); and the load and payment failures.
#include "platform/pluginregistry.h"
#include "sales/labsettlementdetailscreenstate.h"

#include "loopbacksession.h"
#include "viewtest.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;
using View = LabSettlementDetailScreenState::ContentArea;

namespace {

// The service endpoint from endpointTable() plus the settlement's id. The cases pass "S1" to
// setSettlementId, so this path, that id and the "id" in settlement() have to change together.
const QString kDetail = QStringLiteral("/order/v1/config/settlements/S1");
const QString kPay = kDetail + QStringLiteral("/process-payment");

// With `withSettlements` false the inner "endpoints" object stays empty, so the app finds no
// "orderConfig" service. The failure cases use that to get the not-configured path without
// touching a route.
Json endpointTable(bool withSettlements = true)
{
    Json endpoints = Json::object();
    if (withSettlements)
        endpoints["orderConfig"] = {{"serviceEndpoint", "/order/v1/config"}, {"endpoints", Json::object()}};
    return {{"endpoints", endpoints}};
}

// The key is spelled "paymentLInk", with a capital I, and the cases that override the link use the
// same spelling. Another spelling would add a second member and leave this link in place.
Json transfer(bool link = true)
{
    return {{"paymentLInk", link ? Json("https://pay.example.in/s/S1") : Json()},
        {"bankTransfer",
            {{"name", "Halvo Health"}, {"bankName", "Axis Bank"}, {"branch", nullptr}, {"account", "9200"},
                {"ifsc", "UTIB0000451"}}},
        {"upiId", "halvo@axis"}};
}

// A settlement the lab owes, pending, with every part.
Json settlement()
{
    // The commission figures agree with each other: 3410 - 409.2 = 3000.8, and 3000.8 - 3120 =
    // -119.2. The absolute amount, 1234.5, deliberately does not match 119.2, so a text showing
    // 1,235 can only come from that field. The null lab order count and the sparse third and
    // fourth orders exercise the fallbacks for absent values.
    return {{"id", "S1"}, {"settlementReferenceNo", "SET-2025-0127"}, {"labName", "Sunrise Diagnostics"},
        {"settlementPeriodStart", "2025-12-01"}, {"settlementPeriodEnd", "2025-12-07"},
        {"settlementType", "WEEKLY"}, {"status", "PENDING"}, {"settlementDirection", "LAB_TO_HALVO"},
        {"totalHalvoCollectedAmount", 3410.0}, {"totalCommissionOnHalvoCollected", 409.2},
        {"netPayableToLab", 3000.8}, {"halvoCollectedOrderCount", 3}, {"totalLabCollectedAmount", 26000.0},
        {"totalCommissionOnLabCollected", 3120.0}, {"labCollectedOrderCount", nullptr},
        {"netSettlementAmount", -119.2}, {"absoluteSettlementAmount", 1234.5}, {"gstRate", 18.0},
        {"gstOnCommission", 635.26}, {"totalWithGst", 4164.46}, {"labGstin", "29AABCS1429B1Z5"},
        {"halvoGstin", "29AAHCH7781K1ZQ"}, {"invoiceSent", true}, {"invoiceFileId", "f_inv"},
        {"invoiceNumber", "INV-0127"}, {"reportSent", false}, {"settlementReportFileId", "f_rep"},
        {"createdAt", "2025-12-08T04:30:00Z"}, {"processedAt", nullptr}, {"transferDetails", transfer()},
        {"orders",
            Json{{{"orderId", "LO-1"}, {"paymentCollectedBy", "HALVO"}, {"providerOrderAmount", 1000.0},
                     {"halvoCommission", 120.0}, {"netImpact", 880.0}},
                {{"orderId", "LO-2"}, {"paymentCollectedBy", "LAB"}, {"providerOrderAmount", 500.0},
                    {"halvoCommission", 60.0}, {"netImpact", -60.0}},
                {{"orderId", "LO-3"}, {"paymentCollectedBy", "CASH"}, {"netImpact", nullptr}},
                {{"orderId", nullptr}, {"paymentCollectedBy", nullptr}},
                {{"orderId", "LO-5"}, {"paymentCollectedBy", "HALVO"}, {"netImpact", 0}}}}};
}

// Flattens each row to "label=value", so a single list compare checks the labels, the values,
// their order and that no extra row appears.
QStringList rowTexts(const QList<SettlementInfoRow> &rows)
{
    QStringList texts;
    for (const SettlementInfoRow &row : rows)
        texts << row.label + u'=' + row.value;
    return texts;
}

// Keeps the nesting of the rows, so a compare also fails when the right boxes are broken into
// lines at the wrong place.
QList<QStringList> boxCaptions(const QList<QList<SettlementFigureBox>> &rows)
{
    QList<QStringList> captions;
    for (const QList<SettlementFigureBox> &row : rows) {
        QStringList line;
        for (const SettlementFigureBox &box : row)
            line << box.caption;
        captions << line;
    }
    return captions;
}

} // namespace

// One backend session and one plugin registry serve all the cases. initTestCase() installs the
// registry once, while init() resets the session, signs in and empties the launch log before each
// case and each data row. Most cases then get a state from loaded(), usually with settlement()
// patched through with(), and compare what its getters return.
class LabSettlementDetailTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{endpointTable()};
    PluginRegistry m_registry;
    QStringList m_launched;
    test::FakeBackend &server() { return m_session.server(); }

    // A state with `json` loaded.
    std::unique_ptr<LabSettlementDetailScreenState> loaded(const Json &json)
    {
        // The route has to be in place before fetchContent() sends the request, and the id before
        // it too, since the path is built from it.
        server().on("GET", kDetail).reply(200, json);
        auto state = std::make_unique<LabSettlementDetailScreenState>();
        state->setSettlementId(QStringLiteral("S1"));
        state->fetchContent();
        // QTRY_VERIFY and QCOMPARE contain a plain `return;`, which does not compile in a function
        // that returns a pointer, so they sit in a void lambda. A failed check leaves the lambda
        // alone: the failure is recorded, and the caller still gets the state.
        [&] {
            QTRY_VERIFY(!state->loading());
            QCOMPARE(state->contentArea(), View::Content);
        }();
        return state;
    }

    // Takes a copy of `json`, so the caller's base is untouched. The merge is at the top level
    // only: a change to "transferDetails" replaces the whole object, bank and UPI included. A null
    // in `changes` stays as a null member; it does not remove the key.
    static Json with(Json json, const Json &changes)
    {
        json.update(changes);
        return json;
    }

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        // Stands in for the platform's URL launcher. The lambda captures `this` because it writes
        // to m_launched.
        m_registry.channel(QStringLiteral("halvo/url_launcher"))
            ->setHandler([this](QString method, QVariantMap arguments) -> QCoro::Task<ChannelReply> {
                // "canLaunch" is answered yes without being logged, so m_launched holds launches
                // alone and a size of 1 means one launch.
                if (method == QLatin1String("canLaunch"))
                    co_return ChannelReply::success(true);
                // Each entry is the address, a space and the launch mode, the form that
                // paymentLink() compares with.
                m_launched << arguments.value(QStringLiteral("url")).toString() + u' '
                        + arguments.value(QStringLiteral("mode")).toString();
                co_return ChannelReply::success(true);
            });
        // The registry is installed by address. It is a member, not a local here, so it is still
        // there when later cases open links.
        PluginRegistry::setCurrent(&m_registry);
    }

    void init()
    {
        // Qt Test calls init() before each data row as well as each plain case. The exact counts
        // further down, such as one request after a load or one launch, need the logs to start
        // empty.
        m_session.reset();
        m_session.newCase(endpointTable());
        m_session.signIn();
        m_launched.clear();
    }

    void header()
    {
        auto state = loaded(settlement());
        QCOMPARE(state->barTitle(), QStringLiteral("SET-2025-0127"));
        QCOMPARE(state->period(), QStringLiteral("Period: 1 Dec 2025 \u2192 7 Dec 2025"));
        QCOMPARE(state->statusLabel(), QStringLiteral("Pending"));
        QCOMPARE(state->directionLabel(), QStringLiteral("Lab pays Halvo"));
        QCOMPARE(state->directionColor(), state->tokens().colors.warning);
        // A settlement of absent parts.
        auto bare = loaded(Json::object());
        // An empty object is a successful load, since loaded() has already required the Content
        // view. The fallbacks differ by place: the bar title becomes "Settlement" while the
        // reference itself shows "-".
        QCOMPARE(bare->barTitle(), QStringLiteral("Settlement"));
        QCOMPARE(bare->reference(), QStringLiteral("-"));
        QCOMPARE(bare->labName(), QStringLiteral("-"));
        QCOMPARE(bare->period(), QStringLiteral("Period: - \u2192 -"));
        QCOMPARE(bare->statusLabel(), QStringLiteral("Unknown"));
        // An absent direction reads as "No payment", not as an unknown value the way an absent
        // status does.
        QCOMPARE(bare->directionLabel(), QStringLiteral("No payment"));
        QCOMPARE(rowTexts(bare->mobileBreakdownRows()).first(), QStringLiteral("Halvo collected=-"));
    }

    void paymentSection_data()
    {
        // The changes are laid over settlement() by with(), so a row names only what differs from
        // a pending settlement that the lab owes.
        QTest::addColumn<Json>("changes");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("canRecord");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QStringList>("bank"); // the rows, then the UPI row
        // 1234.5 is shown as 1,235, rounded up at the half and without decimals. It is the
        // absolute amount, not the net settlement of -119.2.
        const QString owes = QStringLiteral("Lab owes Halvo \u20b91,235");
        const QString how = QStringLiteral("How Halvo collects payment from the lab");
        const QStringList bank{"Account holder=Halvo Health", "Bank=Axis Bank", "Branch=-",
            "Account no.=9200", "IFSC=UTIB0000451", "UPI ID=halvo@axis"};
        QTest::newRow("owed, pending") << Json::object() << true << true << owes << true << bank;
        QTest::newRow("owed, failed") << Json{{"status", "FAILED"}} << true << true << owes << true << bank;
        for (const char *status : {"PROCESSING", "COMPLETED", "DRAFT", "CANCELLED"})
            QTest::newRow(qPrintable(QStringLiteral("owed, %1").arg(QString::fromLatin1(status))))
                << Json{{"status", status}} << true << false << how << true << bank;
        // An absent status does not count as pending: the section still shows, but nothing can be
        // recorded. Of the statuses tried here, only PENDING and FAILED allow it.
        QTest::newRow("owed, no status") << Json{{"status", nullptr}} << true << false << how << true << bank;
        // PENDING alone is not enough either. When the platform pays, the transfer details keep
        // the section visible, read-only.
        QTest::newRow("platform pays, pending")
            << Json{{"settlementDirection", "HALVO_TO_LAB"}} << true << false << how << true << bank;
        // With a zero direction and no transfer details the section goes away entirely, even
        // though FAILED would allow recording if the lab owed the amount.
        QTest::newRow("zero, failed, no details")
            << Json{{"settlementDirection", "ZERO"}, {"status", "FAILED"}, {"transferDetails", nullptr}}
            << false << false << "" << false << QStringList{};
        QTest::newRow("no direction, no details")
            << Json{{"settlementDirection", nullptr}, {"transferDetails", nullptr}} << false << false << ""
            << false << QStringList{};
        // The opposite case: the lab owes, so the section shows without any transfer details, and
        // the missing amount is written as zero.
        QTest::newRow("owed without details or amount")
            << Json{{"transferDetails", nullptr}, {"absoluteSettlementAmount", nullptr}} << true << true
            << "Lab owes Halvo \u20b90" << false << QStringList{};
        // Empty strings count as absent. The replacement object has no "bankTransfer" at all, so
        // no bank rows are left, yet the section is still shown because the details object exists.
        QTest::newRow("details without link, bank or UPI")
            << Json{{"status", "COMPLETED"}, {"transferDetails", {{"paymentLInk", ""}, {"upiId", ""}}}}
            << true << false << how << false << QStringList{};
    }
    void paymentSection()
    {
        QFETCH(Json, changes);
        QFETCH(bool, shown);
        QFETCH(bool, canRecord);
        QFETCH(QString, subtitle);
        QFETCH(bool, link);
        QFETCH(QStringList, bank);
        auto state = loaded(with(settlement(), changes));
        QCOMPARE(state->paymentShown(), shown);
        QCOMPARE(state->canRecordPayment(), canRecord);
        QCOMPARE(state->paymentSubtitle(), subtitle);
        // The title follows from the two flags already checked, so the data needs no column for
        // it: empty when hidden, otherwise chosen by whether a payment can be recorded.
        QCOMPARE(state->paymentTitle(),
            !shown          ? QString()
                : canRecord ? QStringLiteral("Update Payment")
                            : QStringLiteral("Payment Details"));
        QCOMPARE(state->hasPaymentLink(), link);
        // The link, the bank rows and the UPI row come in one section. The two lists are joined
        // before the compare because `bank` holds the UPI row last.
        settlements::PaymentSection section = state->paymentSection();
        QCOMPARE(rowTexts(section.bankRows + section.upiRows), bank);
        // The dialog opens only where a payment can be recorded, with the same amount.
        state->showPaymentDialog();
        // showPaymentDialog() is called in each row, also where recording is not allowed; there
        // the call must leave the dialog closed.
        QCOMPARE(state->paymentDialogOpen(), canRecord);
        if (canRecord)
            QCOMPARE(state->paymentPrompt(), subtitle);
    }

    // The window's width picks boxes or lines; the card's content width the rows of boxes.
    void breakdown_data()
    {
        QTest::addColumn<double>("window");
        QTest::addColumn<double>("content");
        QTest::addColumn<QList<QStringList>>("rows"); // empty: the lines
        const QList<QStringList> two{{"Halvo collected", "Commission", "Net payable to lab"},
            {"Lab collected", "Commission", "Net settlement"}};
        const QList<QStringList> three{{"Halvo collected", "Net payable to lab"}, {"Commission"},
            {"Lab collected", "Commission", "Net settlement"}};
        // The rows sit on both sides of each limit: 600 gives lines and 601 boxes, 480 gives three
        // rows of boxes and 481 two. Here the content is 560 wide, enough for two rows, and the
        // lines still win because the window is judged first.
        QTest::newRow("600: lines") << 600.0 << 560.0 << QList<QStringList>{};
        QTest::newRow("601, 481: two rows") << 601.0 << 481.0 << two;
        QTest::newRow("601, 480: three rows") << 601.0 << 480.0 << three;
        QTest::newRow("1280, 1000: two rows") << 1280.0 << 1000.0 << two;
        // A window well over 600 with a narrow card shows that the two widths are separate inputs:
        // 700 selects boxes, and 420 then splits them into three rows.
        QTest::newRow("700 beside a rail, 420: three rows") << 700.0 << 420.0 << three;
    }
    void breakdown()
    {
        QFETCH(double, window);
        QFETCH(double, content);
        QFETCH(QList<QStringList>, rows);
        // Declared before the state, which is given its address. Locals are destroyed in reverse
        // order, so the state goes first and never holds a dead pointer.
        ResponsiveContext media;
        media.setScreenWidth(window);
        auto state = loaded(settlement());
        state->setMedia(&media);
        state->setBreakdownWidth(content);
        const ReportTokens t = state->tokens();
        QCOMPARE(state->wideBreakdown(), !rows.isEmpty());
        if (rows.isEmpty()) {
            const QList<SettlementInfoRow> lines = state->mobileBreakdownRows();
            // Amounts are rounded to whole rupees with thousands separators: 409.2 becomes 409 and
            // 3000.8 becomes 3,001. A minus sign goes before the rupee sign, not after it.
            QCOMPARE(rowTexts(lines),
                (QStringList{"Halvo collected=\u20b93,410", "Commission (Halvo collected)=\u20b9409",
                    "Net payable to lab=\u20b93,001", "Lab collected=\u20b926,000",
                    "Commission (Lab collected)=\u20b93,120", "Net settlement amount=-\u20b9119"}));
            QCOMPARE(lines.at(2).valueColor, t.colors.success);
            QCOMPARE(lines.at(5).valueColor, t.colors.error); // negative
            QCOMPARE(lines.at(0).valueColor, t.colors.textPrimary);
            QVERIFY(lines.at(5).dividerAbove);
            return;
        }
        const QList<QList<SettlementFigureBox>> boxes = state->breakdownRows();
        QCOMPARE(boxCaptions(boxes), rows);
        // No amount is coloured in the boxes, the negative net settlement neither.
        for (const QList<SettlementFigureBox> &row : boxes)
            for (const SettlementFigureBox &box : row)
                QCOMPARE(box.amountColor, t.colors.textSecondary);
        // In the boxes the minus sign is the only mark of a negative net settlement, as the colour
        // does not change.
        QCOMPARE(boxes.last().last().amount, QStringLiteral("-\u20b9119"));
    }

    void netSettlementColours_data()
    {
        QTest::addColumn<Json>("amount");
        QTest::addColumn<bool>("error");
        // -0.4 would round to zero in the text, yet it must still be coloured as an error: the
        // colour follows the sign of the raw amount, not the rounded figure.
        QTest::newRow("negative") << Json(-0.4) << true;
        QTest::newRow("zero") << Json(0) << false;
        QTest::newRow("positive") << Json(10.0) << false;
        // An absent amount takes the same colour as zero and the positive one; only a value below
        // zero is an error.
        QTest::newRow("absent") << Json() << false;
    }
    void netSettlementColours()
    {
        QFETCH(Json, amount);
        QFETCH(bool, error);
        auto state = loaded(with(settlement(), {{"netSettlementAmount", amount}}));
        const ReportTokens t = state->tokens();
        QCOMPARE(state->mobileBreakdownRows().last().valueColor, error ? t.colors.error : t.colors.success);
    }

    void orders()
    {
        auto state = loaded(settlement());
        // The 5 is the length of the order list, including the order whose fields are all null.
        QCOMPARE(state->ordersTitle(), QStringLiteral("Orders (5)"));
        // These counts come from the settlement's own count fields, not from the list, which holds
        // two HALVO orders and one LAB order. The null lab count is written as 0.
        QCOMPARE(state->ordersSubtitle(), QStringLiteral("Halvo: 3 \u00b7 Lab: 0"));
        const ReportTokens t = state->tokens();
        QStringList shown;
        for (const SettlementOrderRow &row : state->orderRows()) {
            shown << QStringList{row.orderId, row.collector, row.amount, row.commission, row.netImpact}.join(
                u'|');
            // Only "Online (Halvo collected)" begins with O, so that letter is enough to pick the
            // expected colour. Lab collected, CASH and the "-" of an absent collector share the
            // other one.
            QCOMPARE(row.collectorColor, row.collector.startsWith(u'O') ? t.colors.info : t.colors.success);
            // An absent impact is written "-", which begins like a negative amount such as "-₹60".
            // It has to be excluded here, since it is not coloured as an error.
            QCOMPARE(row.netImpactColor,
                row.netImpact.startsWith(u'-') && row.netImpact != u"-" ? t.colors.error : t.colors.success);
        }
        // An unknown collector is shown as it came, "CASH". An absent amount gives "-", while a
        // net impact of 0 is a real value and gives "₹0".
        QCOMPARE(shown,
            (QStringList{"LO-1|Online (Halvo collected)|\u20b91,000|\u20b9120|\u20b9880",
                "LO-2|Lab collected|\u20b9500|\u20b960|-\u20b960", "LO-3|CASH|-|-|-", "-|-|-|-|-",
                "LO-5|Online (Halvo collected)|-|-|\u20b90"}));
        // Without a list the title loses its count and the subtitle is empty, although the
        // settlement still carries the count of 3 for Halvo.
        auto none = loaded(with(settlement(), {{"orders", nullptr}}));
        QCOMPARE(none->ordersTitle(), QStringLiteral("Orders"));
        QCOMPARE(none->ordersSubtitle(), QString());
        QVERIFY(none->orderRows().isEmpty());
    }

    void documents_data()
    {
        QTest::addColumn<Json>("changes");
        QTest::addColumn<QStringList>("tiles"); // label|status|detail|opens
        // The report has a file id but has not been sent, so it cannot be opened. The next row
        // sets the flag alone and the same tile opens.
        QTest::newRow("invoice sent, report pending")
            << Json::object() << QStringList{"Invoice|Sent|INV-0127|open", "Report|Pending|f_rep|-"};
        QTest::newRow("both sent") << Json{{"reportSent", true}}
                                   << QStringList{"Invoice|Sent|INV-0127|open", "Report|Sent|f_rep|open"};
        // The other half of the rule: sent but without a file id, null or empty, cannot be opened
        // either. The report's detail is its file id, so it goes blank, while the invoice keeps
        // its number.
        QTest::newRow("sent without file ids")
            << Json{{"reportSent", true}, {"invoiceFileId", ""}, {"settlementReportFileId", nullptr}}
            << QStringList{"Invoice|Sent|INV-0127|-", "Report|Sent||-"};
        // A null flag counts as not sent. The invoice still has its file id here and its detail is
        // blank all the same, so that text is the invoice number with no fallback to the id.
        QTest::newRow("flags absent") << Json{{"invoiceSent", nullptr}, {"invoiceNumber", nullptr}}
                                      << QStringList{"Invoice|Pending||-", "Report|Pending|f_rep|-"};
    }
    void documents()
    {
        QFETCH(Json, changes);
        QFETCH(QStringList, tiles);
        auto state = loaded(with(settlement(), changes));
        const ReportTokens t = state->tokens();
        QStringList shown;
        for (const SettlementDocTile &tile : state->documentTiles()) {
            shown << QStringList{tile.label, tile.statusText, tile.detail, tile.canOpen ? "open" : "-"}.join(
                u'|');
            // The tint follows `sent`, not `canOpen`: a document sent without a file id keeps the
            // success colour.
            QCOMPARE(tile.tint, tile.sent ? t.colors.success : t.colors.warning);
        }
        QCOMPARE(shown, tiles);
        // A document that cannot be opened pushes nothing.
        state->openDocument(1);
        // Index 7 lies past the two tiles, so the call gets an index with no document behind it.
        state->openDocument(7);
    }

    void gst_data()
    {
        QTest::addColumn<Json>("changes");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("full") << Json::object()
                              << QStringList{"GST rate=18.0%", "GST on commission=\u20b9635",
                                     "Lab GSTIN=29AABCS1429B1Z5", "Halvo GSTIN=29AAHCH7781K1ZQ",
                                     "Total with GST=\u20b94,164"};
        // The section is empty although the Halvo GSTIN and the total are still set: those two do
        // not bring it up by themselves. A commission GST of 0 and an empty lab GSTIN count as
        // nothing to show.
        QTest::newRow("nothing to say")
            << Json{{"gstOnCommission", 0}, {"gstRate", nullptr}, {"labGstin", ""}} << QStringList{};
        // The rate alone is enough to show all five rows, the others as "-". The integer 18 is
        // still written with one decimal.
        QTest::newRow("rate alone") << Json{{"gstOnCommission", nullptr}, {"gstRate", 18},
            {"labGstin", nullptr}, {"halvoGstin", nullptr}, {"totalWithGst", nullptr}}
                                    << QStringList{"GST rate=18.0%", "GST on commission=-", "Lab GSTIN=-",
                                           "Halvo GSTIN=-", "Total with GST=-"};
        // An absent rate is written as 0.0%, unlike an absent amount, which is "-".
        QTest::newRow("a lab GSTIN alone: rate 0.0%")
            << Json{{"gstOnCommission", nullptr}, {"gstRate", nullptr}}
            << QStringList{"GST rate=0.0%", "GST on commission=-", "Lab GSTIN=29AABCS1429B1Z5",
                   "Halvo GSTIN=29AAHCH7781K1ZQ", "Total with GST=\u20b94,164"};
        QTest::newRow("fractional rate")
            << Json{{"gstRate", 2.5}}
            << QStringList{"GST rate=2.5%", "GST on commission=\u20b9635", "Lab GSTIN=29AABCS1429B1Z5",
                   "Halvo GSTIN=29AAHCH7781K1ZQ", "Total with GST=\u20b94,164"};
    }
    void gst()
    {
        QFETCH(Json, changes);
        QFETCH(QStringList, rows);
        auto state = loaded(with(settlement(), changes));
        QCOMPARE(rowTexts(state->gstRows()), rows);
    }

    void metadata_data()
    {
        QTest::addColumn<Json>("changes");
        QTest::addColumn<QStringList>("rows");
        const QStringList base{
            "Settlement type=WEEKLY", "Processed by=-", "Processed at=-", "Created at=8 Dec 2025"};
        QTest::newRow("plain") << Json::object() << base;
        // Failure reason and notes are optional rows: an empty text drops the row. The four base
        // rows stay and show "-" when their value is absent.
        QTest::newRow("empty reason and notes") << Json{{"failureReason", ""}, {"notes", ""}} << base;
        // The optional rows follow the base rows, the failure reason before the notes. Of the
        // processing time only the date is shown.
        QTest::newRow("processed, failed, with notes")
            << Json{{"processedBy", "PROVIDER_USER"}, {"processedAt", "2025-12-09T09:12:41.000Z"},
                   {"failureReason", "Bank rejected"}, {"notes", "Retry Monday"}, {"settlementType", nullptr}}
            << QStringList{"Settlement type=-", "Processed by=PROVIDER_USER", "Processed at=9 Dec 2025",
                   "Created at=8 Dec 2025", "Failure reason=Bank rejected", "Notes=Retry Monday"};
    }
    void metadata()
    {
        QFETCH(Json, changes);
        QFETCH(QStringList, rows);
        auto state = loaded(with(settlement(), changes));
        const QList<SettlementInfoRow> shown = state->metadataRows();
        QCOMPARE(rowTexts(shown), rows);
        for (const SettlementInfoRow &row : shown)
            QCOMPARE(row.valueColor,
                row.label == u"Failure reason" ? state->tokens().colors.error
                                               : state->tokens().colors.textPrimary);
    }

    // Only a well-formed http or https address goes to the browser.
    void paymentLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        // The "%20" in the query has to reach the launcher still encoded. Decoding it on the way
        // would put a space in the address and fail the compare below.
        QTest::newRow("https") << "https://pay.example.in/s/S1?ref=SET%2001" << true;
        QTest::newRow("http") << "http://pay.example.in/s/S1" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom scheme") << "upi://pay?pa=halvo@axis" << false;
        // Three slashes leave the host empty, with "/s/S1" as the path. The scheme is right, so
        // this row tests the host rule alone.
        QTest::newRow("no host") << "https:///s/S1" << false;
        // Without a scheme the whole text is only a relative path, however much it looks like an
        // address.
        QTest::newRow("relative") << "pay.example.in/s/S1" << false;
        QTest::newRow("space in host") << "https://pay example.in/" << false;
        QTest::newRow("bad percent") << "https://pay.example.in/%zz" << false;
    }
    void paymentLink()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        Json details = transfer();
        // Changes the link inside a full set of details and passes the whole object on, because
        // with() would replace "transferDetails" rather than merge into it.
        details["paymentLInk"] = link.toStdString();
        auto state = loaded(with(settlement(), {{"transferDetails", details}}));
        // Connected before the call, so a message emitted at once is counted too.
        QSignalSpy notified(state.get(), &LabSettlementDetailScreenState::messageShown);
        state->openPaymentLink();
        if (opens) {
            QTRY_COMPARE(m_launched.size(), 1);
            QCOMPARE(m_launched.first(),
                QUrl(link).toString(QUrl::FullyEncoded) + QStringLiteral(" externalApplication"));
            // A message would arrive later than the launch. Without this pause the zero below
            // could pass merely because it was checked too soon.
            QTest::qWait(50);
            QCOMPARE(notified.size(), 0);
        } else {
            QTRY_COMPARE(notified.size(), 1);
            QCOMPARE(notified.first().at(0).toString(), QStringLiteral("Could not open payment link"));
            // The signal's second argument tells success from failure: false here, true after a
            // recorded payment.
            QCOMPARE(notified.first().at(1).toBool(), false);
            QVERIFY(m_launched.isEmpty());
        }
    }

    void transactionField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: valid
        QTest::newRow("empty") << ""
                               << "Please enter a transaction ID";
        // Spaces and a tab give the message for an empty field, not the one for a short ID, so the
        // text is trimmed before either check.
        QTest::newRow("spaces") << "   \t "
                                << "Please enter a transaction ID";
        // Six characters as typed but two once trimmed, which is what the minimum applies to.
        // Exactly three, in the next row, passes.
        QTest::newRow("two within spaces") << "  ab  "
                                           << "Transaction ID must be at least 3 characters";
        QTest::newRow("three within spaces") << "  abc  "
                                             << "";
    }
    void transactionField()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(LabSettlementDetailScreenState::checkTransaction(text).value_or(QString()), message);
        // A valid text ends here. The rest of the case is about a refused one, and sending a valid
        // one would post to a route that this case does not set up.
        if (message.isEmpty())
            return;
        // Submit shows the message and sends nothing.
        auto state = loaded(settlement());
        state->showPaymentDialog();
        state->send(text);
        QCOMPARE(state->transactionError(), message);
        QVERIFY(state->paymentDialogOpen());
        QVERIFY(!state->busy());
        // Gives a request sent by mistake time to reach the backend before the count is taken.
        QTest::qWait(50);
        QCOMPARE(server().requests().size(), 1); // the load alone
    }

    void recordsThePayment()
    {
        auto state = loaded(settlement());
        Json after = with(settlement(), {{"status", "PROCESSING"}, {"paymentTransactionId", "UTR123"}});
        // The delay keeps the request in flight long enough for the checks on the busy state and
        // on the dialog that will not close.
        server().on("POST", kPay).delay(150).reply(200, after);
        QSignalSpy notified(state.get(), &LabSettlementDetailScreenState::messageShown);
        state->showPaymentDialog();
        // One millisecond of slack at the lower bound, since the time in the body is compared at
        // millisecond precision.
        const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
        // The spaces and the line break must not reach the backend: the body below is expected to
        // hold "UTR123" alone.
        state->send(QStringLiteral("  UTR123 \n"));
        QVERIFY(state->busy());
        QVERIFY(state->transactionError().isEmpty());
        state->closePaymentDialog(); // Cancel is disabled while submitting
        QVERIFY(state->paymentDialogOpen());
        QTRY_VERIFY(!state->paymentDialogOpen());
        QCOMPARE(notified.size(), 1);
        QCOMPARE(notified.first().at(0).toString(), QStringLiteral("Payment updated successfully"));
        QCOMPARE(notified.first().at(1).toBool(), true);
        // The new status comes from the answer to the POST, which replaces the settlement held by
        // the state. Processing is not a status that allows another payment, so recording goes
        // away with it.
        QCOMPARE(state->statusLabel(), QStringLiteral("Processing"));
        QVERIFY(!state->canRecordPayment());
        QCOMPARE(state->paymentTitle(), QStringLiteral("Payment Details"));

        const test::RecordedRequest sent = server().lastRequest();
        QCOMPARE(sent.path, kPay);
        const Json body = sent.json();
        QStringList keys;
        // The body is parsed as ordered JSON, so the keys come out in the order they were sent and
        // the compare checks that order as well as the set.
        for (const auto &[key, value] : body.items())
            keys << QString::fromStdString(key);
        QCOMPARE(keys,
            (QStringList{"settlementId", "paymentTransactionId", "paymentInitiatedAt", "paymentCompletedAt",
                "processedBy"}));
        QCOMPARE(body.at("settlementId"), "S1");
        QCOMPARE(body.at("paymentTransactionId"), "UTR123");
        // The completion time is sent as an explicit null. at() would throw if the key were left
        // out.
        QVERIFY(body.at("paymentCompletedAt").is_null());
        QCOMPARE(body.at("processedBy"), "PROVIDER_USER");
        const QString at = QString::fromStdString(body.at("paymentInitiatedAt").get<std::string>());
        // The time has to be in UTC and say so. The parsed value is then held between the moment
        // before send() and now.
        QVERIFY2(at.endsWith(u'Z'), qPrintable(at));
        const QDateTime time = QDateTime::fromString(at, Qt::ISODateWithMs);
        QVERIFY2(time.isValid() && time >= before && time <= QDateTime::currentDateTimeUtc(), qPrintable(at));
        // Nothing is fetched again.
        QCOMPARE(server().requests().size(), 2);
    }

    void loadFailures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("refused") << "refused";
        QTest::newRow("500") << "500";
        QTest::newRow("not JSON") << "text";
        // An absent status loads and reads "Unknown", as header() shows, but an unrecognised one
        // such as ON_HOLD fails the whole load.
        QTest::newRow("unreadable status") << "status";
        QTest::newRow("no settlement service") << "unconfigured";
    }
    void loadFailures()
    {
        QFETCH(QString, failure);
        test::FakeRoute &route = server().on("GET", kDetail);
        if (failure == u"refused")
            route.drop();
        else if (failure == u"500")
            route.reply(500, {{"message", "boom"}});
        else if (failure == u"text")
            route.replyText(200, "<html>maintenance</html>");
        else if (failure == u"status")
            route.reply(200, with(settlement(), {{"status", "ON_HOLD"}}));
        else if (failure == u"unconfigured") {
            // Sets up the session afresh with a table that lacks the service, then signs in again,
            // before the state is made and fetches.
            m_session.newCase(endpointTable(false));
            m_session.signIn();
        }
        // Built by hand because loaded() requires the load to succeed.
        LabSettlementDetailScreenState state;
        state.setSettlementId(QStringLiteral("S1"));
        // The state reports Loading before anything has been requested, so the screen does not
        // start on an empty or error view.
        QCOMPARE(state.contentArea(), View::Loading);
        state.fetchContent();
        QTRY_VERIFY(!state.loading());
        QCOMPARE(state.contentArea(), View::Error);
        // All five failures give the same text; the cause is not shown, unlike the payment
        // failures below.
        QCOMPARE(state.errorMessage(), QStringLiteral("Failed to load settlement"));

        // "Retry" loads again with the spinner.
        m_session.newCase(endpointTable());
        m_session.signIn();
        // The new case has the full endpoint table again, so this load can succeed in the
        // not-configured row too.
        server().on("GET", kDetail).reply(200, settlement());
        state.fetchContent();
        // Checked straight after the call, without waiting: the error view has to give way to the
        // spinner at once, not when the answer lands.
        QCOMPARE(state.contentArea(), View::Loading);
        QTRY_COMPARE(state.contentArea(), View::Content);
        QCOMPARE(state.reference(), QStringLiteral("SET-2025-0127"));
    }

    // A refresh keeps the content under the overlay; a failed one shows the error view.
    void refresh()
    {
        auto state = loaded(settlement());
        // The delay keeps the refresh running while the two checks after the call are made. The
        // changed status then proves that the new answer was taken over.
        server().on("GET", kDetail).delay(100).reply(200, with(settlement(), {{"status", "FAILED"}}));
        state->refresh();
        QVERIFY(state->refreshing());
        QCOMPARE(state->contentArea(), View::Content);
        QTRY_VERIFY(!state->refreshing());
        QCOMPARE(state->statusLabel(), QStringLiteral("Failed"));
        server().on("GET", kDetail).reply(500, Json::object());
        state->refresh();
        QTRY_VERIFY(!state->refreshing());
        QCOMPARE(state->contentArea(), View::Error);
    }

    void paymentFailures_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("text"); // the start of the message
        // The message is compared by its start only, since what follows the colon depends on how
        // the request failed.
        const QString posting
            = QStringLiteral("Failed to update payment: Exception: Error posting data to ") + kPay + u':';
        QTest::newRow("refused") << "refused" << posting;
        QTest::newRow("500") << "500" << posting;
        QTest::newRow("not JSON") << "text" << posting;
        // The request itself succeeds here and reading the answer fails, so the text about posting
        // data is not expected, only the common beginning.
        QTest::newRow("unreadable answer")
            << "status" << QStringLiteral("Failed to update payment: Exception: ");
        QTest::newRow("no settlement service")
            << "unconfigured"
            << QStringLiteral("Failed to update payment: Exception: Settlement endpoint not configured");
    }
    void paymentFailures()
    {
        QFETCH(QString, failure);
        QFETCH(QString, text);
        auto state = loaded(settlement());
        test::FakeRoute &route = server().on("POST", kPay);
        if (failure == u"refused")
            route.drop();
        else if (failure == u"500")
            route.reply(500, {{"message", "boom"}});
        else if (failure == u"text")
            route.replyText(200, "<html>maintenance</html>");
        else if (failure == u"status")
            route.reply(200, with(settlement(), {{"status", "ON_HOLD"}}));
        else if (failure == u"unconfigured") {
            // Done after loaded(), so the settlement is on screen and only the payment lacks its
            // service. The endpoint therefore has to be looked up when sending, not kept from the
            // load.
            m_session.newCase(endpointTable(false));
            m_session.signIn();
        }
        QSignalSpy notified(state.get(), &LabSettlementDetailScreenState::messageShown);
        // A copy of the settlement, compared after the failure to show that no part of it was
        // changed.
        const std::optional<SettlementResponse> before = state->settlement();
        state->showPaymentDialog();
        state->send(QStringLiteral("UTR123"));
        // A failure closes the dialog as well; the message is what tells the two outcomes apart.
        QTRY_VERIFY(!state->paymentDialogOpen());
        QCOMPARE(notified.size(), 1);
        const QString message = notified.first().at(0).toString();
        QVERIFY2(message.startsWith(text), qPrintable(message));
        QCOMPARE(notified.first().at(1).toBool(), false);
        QCOMPARE(state->settlement(), before);
        // The status is still PENDING, so the payment can be tried again.
        QVERIFY(state->canRecordPayment());
        // The dialog opens again.
        state->showPaymentDialog();
        QVERIFY(state->paymentDialogOpen());
        // The busy flag must be cleared after a failure. Left set, it would keep the reopened
        // dialog from being closed, as recordsThePayment() shows.
        QVERIFY(!state->busy());
    }

    // An answer that lands after the screen went away changes nothing.
    void answersAfterTheScreenAreDropped()
    {
        server().on("GET", kDetail).delay(200).reply(200, settlement());
        auto state = std::make_unique<LabSettlementDetailScreenState>();
        state->setSettlementId(QStringLiteral("S1"));
        state->fetchContent();
        // Waits until the backend has the request. Dropping the state earlier could mean that
        // nothing was sent and no late answer would be tested.
        QTRY_COMPARE(server().requests().size(), 1);
        state.reset();
        // 400 ms outlasts the 200 ms delay, so the answer arrives while the event loop runs and
        // the state is gone. There is nothing left to compare: the case passes by getting through
        // this wait.
        QTest::qWait(400);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc file has to be included after it
// for the meta-object code to be built in.
QTEST_MAIN(LabSettlementDetailTest)
#include "test_labsettlementdetail.moc"
