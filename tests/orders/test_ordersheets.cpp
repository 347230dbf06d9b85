// The complete-service and report sheets' states against the loopback backend: the texts and
// fields by workflow type, the payload of each type as sent, validation, the readings and the
// collection time's picker; the report's test selection, hints, the upload through a fake file
// selector, the payload, and the failures of every request keeping what was entered.

#include "orders/sheets/completeservicebottomsheetstate.h"
#include "orders/sheets/generatereportbottomsheetstate.h"
#include "platform/pluginregistry.h"

#include "ordertestworld.h"
#include "testpaths.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// nlohmann reads a brace list made up of pairs that start with a string as an object, so the
// nesting of the braces matters here: one pair of braces too few or too many turns an object into
// an array.
Json sheetEndpoints()
{
    return {{"endpoints",
        {{"labOrder", {{"serviceEndpoint", "/order/v1/lab-order"}, {"endpoints", {{"getOrder", "/get"}}}}},
            {"file", {{"serviceEndpoint", "/file/v1"}, {"endpoints", {{"upload", "/upload"}}}}}}}};
}

// The lab and order ids in these two paths are those of the order the sheets are given, so they
// have to match the order fixture. The action comes last, after the service's base path and the
// ids.
const QString kComplete = QStringLiteral("/order/v1/lab-order/lab_3f9a/LO-240301-0042/complete");
const QString kReport = QStringLiteral("/order/v1/lab-order/lab_3f9a/LO-240301-0042/report");
// The file service's base path and its upload endpoint from sheetEndpoints() joined together, so a
// change to either one there has to be made here too.
const QString kUpload = QStringLiteral("/file/v1/upload");

// Starts from the shared order fixture and replaces only what a case needs. A null items argument
// keeps the fixture's tests, while an empty array is not null and replaces them, giving an order
// without tests, as reportHints() needs.
Json orderOfType(const std::string &workflowType, const Json &items = Json())
{
    Json order = test::orderFixture();
    order["workflowType"] = workflowType;
    if (!items.is_null())
        order["items"] = items;
    return order;
}

// One test of an order. The two ids differ on purpose of the checks: for "a" the labTestId is "a"
// and the testId is "t_a", so an expected readyTestIds of "a" proves that the labTestId is the one
// selected and sent.
Json lineItem(const std::string &id, const std::string &name)
{
    return {{"labTestId", id}, {"testId", "t_" + id}, {"testName", name}, {"basePrice", 100},
        {"effectivePrice", 100}};
}

// The file record the fake server gives back for an upload. Its content comes back in two places:
// as the file name on the sheet and as the "file" object of the report payload.
Json fileJson()
{
    const QByteArray bytes = test::readFixture(QStringLiteral("files/file.json"));
    return Json::parse(bytes.constBegin(), bytes.constEnd());
}

// The envelope of a successful answer. The message matters as well as the data: payload() expects
// it to be shown word for word.
Json ok(const Json &data, const std::string &message = "Done")
{
    return {{"success", true}, {"message", message}, {"data", data}};
}

// Keeps the order of the list, so that comparing the joined keys checks the sequence of the fields
// as well as their presence.
QStringList fieldKeys(const QVariantList &fields)
{
    QStringList keys;
    for (const QVariant &field : fields)
        keys << field.toMap().value(QStringLiteral("key")).toString();
    return keys;
}

// How the server answers a failed request.
enum class Failure { Status500, NotJson, Dropped, Refusal };

// Sets the route's answer for one kind of failure. Only Refusal is a well-formed answer with
// status 200, and only its message is expected to reach the user; the "Internal" of the 500 answer
// is expected to be replaced by a general text.
void failWith(test::FakeRoute &route, Failure failure)
{
    switch (failure) {
    case Failure::Status500:
        route.reply(500, {{"success", false}, {"message", "Internal"}});
        break;
    case Failure::NotJson:
        route.replyText(200, "<<not json>>");
        break;
    case Failure::Dropped:
        route.drop();
        break;
    case Failure::Refusal:
        route.reply(200, {{"success", false}, {"message", "Order is not in service"}});
        break;
    }
}

} // namespace

// Each case builds a sheet's state directly, without a window, drives it as the sheet would, and
// then checks both the state's signals and the requests the loopback server recorded. The session,
// the registry and the file selector's script are shared by all cases, so init() resets the
// session and the script before each one.
class OrderSheetsTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session{sheetEndpoints()};
    // Made the current registry by address in initTestCase(), so it has to stay in place until
    // cleanupTestCase() has taken it out again.
    PluginRegistry m_registry;
    // What the file selector answers next: the chosen paths (empty: cancelled).
    QStringList m_picked;
    // How often the file selector was asked, counting calls it refused. It lets a case tell a
    // cancelled selection from one that was never opened.
    int m_picks = 0;

    test::FakeBackend &server() { return m_session.server(); }

    // Matches the path exactly and ignores the method. The requests stay in the order the server
    // lists them, so first() and last() can be used to tell a first send from a repeated one.
    QList<test::RecordedRequest> requestsTo(const QString &path)
    {
        QList<test::RecordedRequest> list;
        for (const test::RecordedRequest &r : server().requests())
            if (r.path == path)
                list << r;
        return list;
    }

    // The clock is fixed at 5 March 2026, 10:30 local time. The days that can be picked, the
    // picker's starting hour and minute and the time in the payload all follow from it, so
    // changing it means changing the expectations of payload() and collectionTimePicker().
    std::unique_ptr<CompleteServiceBottomSheetState> completeSheet(const Json &order)
    {
        auto state = std::make_unique<CompleteServiceBottomSheetState>();
        state->setOrder(OrderRecord(test::orderItem(order)));
        state->setClock([] {
            return QDateTime(QDate(2026, 3, 5), QTime(10, 30), Qt::LocalTime);
        });
        return state;
    }

    std::unique_ptr<GenerateReportBottomSheetState> reportSheet(const Json &order)
    {
        auto state = std::make_unique<GenerateReportBottomSheetState>();
        state->setOrder(OrderRecord(test::orderItem(order)));
        return state;
    }

    // A real file on disk, since the upload reads its bytes: uploadForm() looks for the PDF header
    // in what is sent.
    static QString pdf() { return test::fixturesDir() + QStringLiteral("/orders/report_sample.pdf"); }

    // A report sheet of three tests with the fixture's PDF uploaded.
    std::unique_ptr<GenerateReportBottomSheetState> uploadedReportSheet()
    {
        // The ids "a", "b" and "c" are what the cases pass to toggleTest(). No test is selected
        // yet when the sheet is returned.
        auto state = reportSheet(orderOfType("SAMPLE_BASED",
            Json::array({lineItem("a", "CBC"), lineItem("b", "Lipid Profile"), lineItem("c", "HbA1c")})));
        // The route and the selector's answer both have to be set before the pick, which runs
        // through selection and upload in one go. Afterwards m_picks stands at 1 and the server
        // has recorded one upload, which callers have to allow for in their counts.
        server().on("POST", kUpload).reply(200, ok(fileJson(), "Uploaded"));
        m_picked = {pdf()};
        test::await(state->pickAndUploadFile());
        return state;
    }

private slots:
    void initTestCase()
    {
        m_registry.channel(QString::fromLatin1(GenerateReportBottomSheetState::kFileSelectorChannel))
            ->setHandler([this](QString method, QVariantMap arguments) -> QCoro::Task<ChannelReply> {
                ++m_picks;
                // Answers only a request for a single PDF. Any other method, list of extensions or
                // a multiple selection gets a failure, so a sheet that asks wrongly never reaches
                // "uploaded" and the cases built on it fail.
                if (method != QLatin1String("pickFiles")
                    || arguments.value(QStringLiteral("allowedExtensions")).toStringList()
                        != QStringList{QStringLiteral("pdf")}
                    || arguments.value(QStringLiteral("allowMultiple")).toBool())
                    co_return ChannelReply::failure(QStringLiteral("bad"), QStringLiteral("Unexpected call"));
                // Cancelling is a success with an empty list, not a failure.
                // replaceThenCancelKeepsTheFile() depends on this.
                co_return ChannelReply::success(m_picked);
            });
        PluginRegistry::setCurrent(&m_registry);
    }

    // The registry is a member of this object, so the global pointer is cleared before the object
    // goes away.
    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    // Qt Test calls this before each row of a data-driven case too, not just once per function.
    // Checks such as "exactly one request" rely on every row starting with a new session.
    void init()
    {
        m_session.newCase(sheetEndpoints());
        m_picked.clear();
        m_picks = 0;
    }

    void texts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("submit");
        // The expected field keys in display order, separated by spaces.
        QTest::addColumn<QString>("keys");
        QTest::newRow("sample") << "SAMPLE_BASED"
                                << "Complete Sample Collection"
                                << "Record the collected sample details."
                                << "Mark Sample Collected"
                                << "sampleId sampleType sampleVolume collectionTime sampleHandlingNotes";
        QTest::newRow("imaging") << "IMAGING"
                                 << "Complete Scan"
                                 << "Record the scan reference and details."
                                 << "Mark Scan Complete"
                                 << "scanReferenceId scanType scanRegion";
        // Together with the mixed-case "Procedure" below, this row shows that the workflow type is
        // matched without regard to case.
        QTest::newRow("imaging, lower case") << "imaging"
                                             << "Complete Scan"
                                             << "Record the scan reference and details."
                                             << "Mark Scan Complete"
                                             << "scanReferenceId scanType scanRegion";
        QTest::newRow("device") << "DEVICE_BASED"
                                << "Complete Test"
                                << "Record device readings for this test."
                                << "Mark Test Complete"
                                << "deviceId deviceModel deviceReadings";
        QTest::newRow("procedure") << "Procedure"
                                   << "Complete Procedure"
                                   << "Record the procedure outcome."
                                   << "Mark Procedure Complete"
                                   << "procedureNotes biopsyTaken biopsySite";
        // A type the sheet has no form for still gets a title and a button, but no fields. Joining
        // its empty key list gives the empty string expected here.
        QTest::newRow("other") << "CONSULTATION"
                               << "Complete Service"
                               << "Record service completion details."
                               << "Complete Service"
                               << "";
    }

    void texts()
    {
        QFETCH(QString, type);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, submit);
        QFETCH(QString, keys);
        auto state = completeSheet(orderOfType(type.toStdString()));
        QCOMPARE(state->headerTitle(), title);
        QCOMPARE(state->headerSubtitle(), subtitle);
        QCOMPARE(state->submitLabel(), submit);
        QCOMPARE(fieldKeys(state->fieldList()).join(u' '), keys);
    }

    // The body sent to "complete" for what was entered, remarks included.
    void payload_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QVariantList>("readings"); // [key, value] pairs
        QTest::addColumn<bool>("biopsy");
        QTest::addColumn<bool>("pickTime");
        QTest::addColumn<QString>("body");
        // The result is a QVariantMap, which is sorted by key, so payload() enters the values in
        // alphabetical order and not as written in the row. The key order of the expected bodies
        // therefore has to come from the sheet.
        const auto map = [](std::initializer_list<std::pair<const char *, const char *>> pairs) {
            QVariantMap values;
            for (const auto &[key, value] : pairs)
                values.insert(QString::fromLatin1(key), QString::fromUtf8(value));
            return values;
        };
        // Text is trimmed at both ends before it is sent. The picked time is 09:07 on 5 March in
        // the zone main() sets, 5:30 ahead of UTC, which gives 03:37 UTC in the body.
        QTest::newRow("sample, everything")
            << "SAMPLE_BASED"
            << map({{"sampleId", " S-1 "}, {"sampleType", "Blood"}, {"sampleVolume", " 5ml "},
                   {"sampleHandlingNotes", " keep cold "}, {"remarks", "  done  "}})
            << QVariantList() << false << true
            << R"({"sampleId":"S-1","sampleType":"Blood","sampleVolume":"5ml","collectionTime":"2026-03-05T03:37:00.000Z","sampleHandlingNotes":"keep cold","remarks":"done"})";
        // Optional values that are blank after trimming are left out of the body altogether, not
        // sent as empty strings. The same goes for a collection time that was never picked.
        QTest::newRow("sample, optional keys blank")
            << "SAMPLE_BASED"
            << map({{"sampleId", "S-1"}, {"sampleType", "Urine"}, {"sampleVolume", "  "},
                   {"sampleHandlingNotes", ""}, {"remarks", "   "}})
            << QVariantList() << false << false << R"({"sampleId":"S-1","sampleType":"Urine"})";
        // A value entered under a key of another type's form is not sent: sampleId is set here but
        // is missing from the body.
        QTest::newRow("imaging, lower case")
            << "imaging"
            << map({{"scanReferenceId", "R9"}, {"scanType", " MRI"}, {"scanRegion", "Chest "},
                   {"sampleId", "ignored"}})
            << QVariantList() << false << false
            << R"({"scanReferenceId":"R9","scanType":"MRI","scanRegion":"Chest"})";
        // Rows with a blank key or a blank value are dropped, here " " and "BP". Keys are trimmed
        // before they are compared, so " HR " overwrites the 70 of "HR" with 72 while HR stays
        // ahead of SpO2.
        QTest::newRow("device, repeated key keeps its place")
            << "DEVICE_BASED" << map({{"deviceId", "D1"}, {"deviceModel", " "}})
            << QVariantList{QStringList{"HR", "70"}, QStringList{" ", "1"}, QStringList{"SpO2", " 98 "},
                   QStringList{" HR ", "72"}, QStringList{"BP", ""}}
            << false << false << R"({"deviceId":"D1","deviceReadings":{"HR":"72","SpO2":"98"}})";
        // When no row is complete, deviceReadings is left out entirely and not sent as an empty
        // object.
        QTest::newRow("device, only an incomplete row")
            << "DEVICE_BASED" << map({{"deviceId", "D1"}, {"deviceModel", "X200"}})
            << QVariantList{QStringList{"HR", ""}} << false << false
            << R"({"deviceId":"D1","deviceModel":"X200"})";
        // biopsyTaken is sent even when it is false, unlike blank text, which is left out.
        QTest::newRow("procedure, switch off keeps the site out")
            << "PROCEDURE" << map({{"procedureNotes", " ok "}, {"biopsySite", "Liver"}}) << QVariantList()
            << false << false << R"({"procedureNotes":"ok","biopsyTaken":false})";
        QTest::newRow("procedure, biopsy")
            << "PROCEDURE" << map({{"procedureNotes", "ok"}, {"biopsySite", " Liver "}}) << QVariantList()
            << true << false << R"({"procedureNotes":"ok","biopsyTaken":true,"biopsySite":"Liver"})";
        // Remarks belong to no type's field list, yet they are sent for every type, including one
        // without fields.
        QTest::newRow("other type: remarks only")
            << "CONSULTATION" << map({{"remarks", "seen"}}) << QVariantList() << false << false
            << R"({"remarks":"seen"})";
    }

    void payload()
    {
        QFETCH(QString, type);
        QFETCH(QVariantMap, values);
        QFETCH(QVariantList, readings);
        QFETCH(bool, biopsy);
        QFETCH(bool, pickTime);
        QFETCH(QString, body);
        const Json answered = orderOfType(type.toStdString());
        // The reply carries the same order the sheet was opened with, so the id that succeeded
        // hands over can be checked below.
        server().on("POST", kComplete).reply(200, ok(answered, "Service completed"));
        auto state = completeSheet(answered);
        QSignalSpy succeeded(state.get(), &CompleteServiceBottomSheetState::succeeded);
        QSignalSpy toasts(state.get(), &CompleteServiceBottomSheetState::messageShown);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            state->setValue(it.key(), it.value().toString());
        // A new sheet already has one empty reading row, so a row is added only from the second
        // pair on. Adding one for the first pair as well would shift nothing but leave an extra
        // blank row.
        for (int i = 0; i < readings.size(); ++i) {
            if (i > 0)
                state->addReading();
            state->setReadingKey(i, readings[i].toStringList().at(0));
            state->setReadingValue(i, readings[i].toStringList().at(1));
        }
        if (biopsy) {
            state->setBiopsyTaken(true);
        } else if (type == QLatin1String("PROCEDURE")) {
            // A site typed while the switch was on stays, unsent.
            state->setBiopsyTaken(true);
            // Switching on and off again, rather than leaving the switch alone, checks that
            // turning it off keeps the entered site. The last check of this case reads it back.
            state->setBiopsyTaken(false);
        }
        if (pickTime)
            state->pickCollectionTime(2026, 3, 5, 9, 7);
        test::await(state->send());
        const auto sent = requestsTo(kComplete);
        QCOMPARE(sent.size(), 1);
        // Comparing the dumped text checks the order of the keys and the absence of extra ones
        // along with the values. dump() without arguments writes no spaces, so the expected bodies
        // must have none outside their strings.
        QCOMPARE(QString::fromStdString(sent.first().json().dump()), body);
        QCOMPARE(succeeded.size(), 1);
        QCOMPARE(succeeded.first().first().value<OrderRecord>().id(), QStringLiteral("LO-240301-0042"));
        // The toast shows the message from the server's answer, as set on the route above, and not
        // a text of the sheet's own.
        QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("Service completed"));
        QCOMPARE(toasts.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Success);
        // The body compared above had no biopsySite for this row, yet the value is still in the
        // state, so switching back on would show it again.
        if (type == QLatin1String("PROCEDURE") && !biopsy)
            QCOMPARE(state->value(QStringLiteral("biopsySite")), QStringLiteral("Liver"));
    }

    void requiredFields_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<bool>("biopsy");
        // The keys in the order errors().keys() returns them. The lists are compared whole, so an
        // additional error fails the row as well as a missing one.
        QTest::addColumn<QStringList>("failing");
        // Two ways of being missing: sampleId holds only spaces and sampleType was never set. The
        // volume, the collection time and the handling notes are not reported, so they are
        // optional.
        QTest::newRow("sample blank") << "SAMPLE_BASED" << QVariantMap{{"sampleId", "  "}} << false
                                      << QStringList{"sampleId", "sampleType"};
        QTest::newRow("imaging one missing")
            << "IMAGING" << QVariantMap{{"scanReferenceId", "R"}, {"scanType", "CT"}} << false
            << QStringList{"scanRegion"};
        // Only the device id is required. The model and the readings may stay empty.
        QTest::newRow("device") << "DEVICE_BASED" << QVariantMap() << false << QStringList{"deviceId"};
        // The site is required only while the switch is on; payload() sends a procedure with the
        // switch off without any error.
        QTest::newRow("biopsy site while shown")
            << "PROCEDURE" << QVariantMap{{"procedureNotes", "n"}} << true << QStringList{"biopsySite"};
    }

    void requiredFields()
    {
        QFETCH(QString, type);
        QFETCH(QVariantMap, values);
        QFETCH(bool, biopsy);
        QFETCH(QStringList, failing);
        auto state = completeSheet(orderOfType(type.toStdString()));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            state->setValue(it.key(), it.value().toString());
        state->setBiopsyTaken(biopsy);
        test::await(state->send());
        QCOMPARE(state->errors().keys(), failing);
        for (const QString &key : failing)
            QCOMPARE(state->errors().value(key).toString(), QStringLiteral("Required"));
        // Validation stops the send before anything reaches the network, and the sheet must not
        // stay busy after it, or the user could not correct the fields and try again.
        QVERIFY(server().requests().isEmpty());
        QVERIFY(!state->busy());
    }

    void readingRows()
    {
        auto state = completeSheet(orderOfType("DEVICE_BASED"));
        QCOMPARE(state->readings().size(), 1);
        QVERIFY(!state->canRemoveReadings());
        // The last remaining row cannot be removed: the call is ignored, matching
        // canRemoveReadings(), which is false for a single row.
        state->removeReading(0);
        QCOMPARE(state->readings().size(), 1);
        state->addReading();
        state->setReadingKey(1, QStringLiteral("HR"));
        QVERIFY(state->canRemoveReadings());
        // Removes the blank first row, so the row filled in at index 1 moves up to index 0. Rows
        // are known by position only, so an index held from before a removal may point to another
        // row.
        state->removeReading(0);
        QCOMPARE(state->readings().size(), 1);
        QCOMPARE(state->readings().first().key, QStringLiteral("HR"));
    }

    void collectionTimePicker()
    {
        auto state = completeSheet(orderOfType("SAMPLE_BASED"));
        QCOMPARE(state->collectionTimeText(), QStringLiteral("Tap to select"));
        // With the clock at 5 March, only that day and the day before can be picked. Earlier and
        // later days are both refused.
        QVERIFY(state->isPickable(2026, 3, 4));
        QVERIFY(state->isPickable(2026, 3, 5));
        QVERIFY(!state->isPickable(2026, 3, 3));
        QVERIFY(!state->isPickable(2026, 3, 6));
        QCOMPARE(state->currentHour(), 10);
        QCOMPARE(state->currentMinute(), 30);
        QCOMPARE(state->today().value(QStringLiteral("day")).toInt(), 5);
        // Yesterday and today both fall in March, so one month is enough.
        QCOMPARE(state->pickerMonths().size(), 1);
        // A day outside the range is ignored without an error, and no collection time is set. The
        // picker's own limits are thus not the only guard.
        state->pickCollectionTime(2026, 3, 3, 9, 7);
        QVERIFY(!state->hasCollectionTime());
        state->pickCollectionTime(2026, 3, 5, 23, 59); // later than now is accepted
        // Day and month are written without leading zeros, while hour and minute have two digits,
        // as the 09:07 below shows. Two spaces separate the date from the time.
        QCOMPARE(state->collectionTimeText(), QStringLiteral("5/3/2026  23:59"));
        state->pickCollectionTime(2026, 3, 4, 9, 7);
        QCOMPARE(state->collectionTimeText(), QStringLiteral("4/3/2026  09:07"));
        // On the first of a month the picker offers the month before too.
        state->setClock([] {
            return QDateTime(QDate(2026, 4, 1), QTime(8, 0), Qt::LocalTime);
        });
        QCOMPARE(state->pickerMonths().size(), 2);
        // The month in pickerMonths() counts from zero, so 2 is March, whereas isPickable() and
        // pickCollectionTime() count from one and take March as 3. Mixing the two is off by a
        // month.
        QCOMPARE(state->pickerMonths().first().toMap().value(QStringLiteral("month")).toInt(), 2);
        QVERIFY(state->isPickable(2026, 3, 31));
    }

    void completeFailures_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("message");
        // The first three rows share one general text because none of them gives a usable answer.
        // Only a well-formed refusal shows the server's own words.
        QTest::newRow("500") << Failure::Status500 << "Error posting data";
        QTest::newRow("not JSON") << Failure::NotJson << "Error posting data";
        QTest::newRow("dropped") << Failure::Dropped << "Error posting data";
        QTest::newRow("success false") << Failure::Refusal << "Order is not in service";
    }

    void completeFailures()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, message);
        failWith(server().on("POST", kComplete), failure);
        auto state = completeSheet(orderOfType("IMAGING"));
        QSignalSpy succeeded(state.get(), &CompleteServiceBottomSheetState::succeeded);
        QSignalSpy toasts(state.get(), &CompleteServiceBottomSheetState::messageShown);
        // All three required imaging fields are filled in, since validation would otherwise end
        // the send before the failing route is reached.
        state->setValue(QStringLiteral("scanReferenceId"), QStringLiteral("R9"));
        state->setValue(QStringLiteral("scanType"), QStringLiteral("CT"));
        state->setValue(QStringLiteral("scanRegion"), QStringLiteral("Head"));
        test::await(state->send());
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(), message);
        QCOMPARE(toasts.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Error);
        QCOMPARE(succeeded.size(), 0);
        QVERIFY(!state->busy());
        QCOMPARE(state->value(QStringLiteral("scanRegion")), QStringLiteral("Head"));
        // The button works again.
        server().on("POST", kComplete).reply(200, ok(orderOfType("IMAGING")));
        // The same state is sent again without entering anything anew, which works only if the
        // failure kept all fields and cleared the busy state.
        test::await(state->send());
        QCOMPARE(succeeded.size(), 1);
    }

    void completeLateAnswerIsDropped()
    {
        // The delay leaves time to press the button again and close the sheet while the request is
        // still under way.
        server().on("POST", kComplete).delay(300).reply(200, ok(orderOfType("DEVICE_BASED")));
        auto state = completeSheet(orderOfType("DEVICE_BASED"));
        QSignalSpy succeeded(state.get(), &CompleteServiceBottomSheetState::succeeded);
        QSignalSpy toasts(state.get(), &CompleteServiceBottomSheetState::messageShown);
        QSignalSpy closing(state.get(), &CompleteServiceBottomSheetState::closeRequested);
        state->setValue(QStringLiteral("deviceId"), QStringLiteral("D1"));
        // The task is kept and not awaited, so the case can act in the middle of it. send() has
        // already set busy by the time it returns here.
        auto running = state->send();
        QVERIFY(state->busy());
        state->submit(); // a second press while one runs sends nothing
        state->close();
        QCOMPARE(closing.size(), 1);
        // Waits for the request to finish before the signals are counted. Checked earlier, the
        // zero counts would prove nothing, as no answer would have arrived yet.
        test::await(std::move(running));
        QCOMPARE(requestsTo(kComplete).size(), 1);
        QCOMPARE(succeeded.size(), 0);
        QCOMPARE(toasts.size(), 0);
    }

    void reportSelection()
    {
        auto state = reportSheet(orderOfType("SAMPLE_BASED",
            Json::array({lineItem("a", "CBC"), lineItem("b", "Lipid Profile"), lineItem("c", "HbA1c")})));
        QVERIFY(state->hasTests());
        QCOMPARE(state->toggleText(), QStringLiteral("Select all"));
        QCOMPARE(state->countText(), QString());
        state->toggleTest(QStringLiteral("b"));
        QCOMPARE(state->countText(), QStringLiteral("1 of 3 tests selected"));
        state->toggleAll();
        // Selecting all keeps what was already chosen in front and adds the missing tests in the
        // order's sequence: "b" was picked first, then "a" and "c" follow. Callers must not expect
        // the order of the list.
        QCOMPARE(state->readyTestIds(), (QStringList{"b", "a", "c"}));
        QCOMPARE(state->toggleText(), QStringLiteral("Clear all"));
        QCOMPARE(state->countText(), QStringLiteral("3 of 3 tests selected"));
        QVERIFY(state->testList().at(0).toMap().value(QStringLiteral("selected")).toBool());
        state->toggleAll();
        QVERIFY(state->readyTestIds().isEmpty());
        QCOMPARE(state->countText(), QString());
        state->toggleTest(QStringLiteral("c"));
        state->toggleTest(QStringLiteral("c"));
        QVERIFY(state->readyTestIds().isEmpty());

        // The plural follows the total and not the number selected: "1 of 3 tests" above, but "1
        // of 1 test" here. The toggle also turns to "Clear all" when the last test is selected by
        // hand.
        auto single = reportSheet(orderOfType("SAMPLE_BASED", Json::array({lineItem("a", "CBC")})));
        single->toggleTest(QStringLiteral("a"));
        QCOMPARE(single->countText(), QStringLiteral("1 of 1 test selected"));
        QCOMPARE(single->toggleText(), QStringLiteral("Clear all"));
    }

    void reportHints()
    {
        auto empty = reportSheet(orderOfType("SAMPLE_BASED", Json::array()));
        QVERIFY(!empty->hasTests());
        // The hints follow a fixed order. With both the file and the selection missing, the file
        // is asked for first; the request for a test appears only after the upload.
        QCOMPARE(empty->hint(), QStringLiteral("Please upload the report file first"));
        QCOMPARE(empty->uploadLook(), QStringLiteral("idle"));
        server().on("POST", kUpload).reply(200, ok(fileJson()));
        m_picked = {pdf()};
        test::await(empty->pickAndUploadFile());
        QCOMPARE(empty->uploadLook(), QStringLiteral("uploaded"));
        QCOMPARE(empty->hint(), QStringLiteral("Please select at least one test"));
        QVERIFY(!empty->canSubmit());

        auto state = uploadedReportSheet();
        // The picked file is called report_sample.pdf, so the name shown is not that of the local
        // file but the one that came with the upload's answer.
        QCOMPARE(state->fileName(), QStringLiteral("report.pdf"));
        QVERIFY(!state->submitEnabled());
        state->toggleTest(QStringLiteral("a"));
        QVERIFY(state->canSubmit());
        QCOMPARE(state->hint(), QString());
        QCOMPARE(state->submitText(), QStringLiteral("Generate Report"));
    }

    void uploadForm()
    {
        // The form can be built without a sheet or a server, from a path and an order id alone,
        // which allows an id here that differs from the fixture's.
        const MultipartForm form = GenerateReportBottomSheetState::uploadForm(pdf(), QStringLiteral("LO-1"));
        QStringList parts;
        for (const MultipartForm::Part &part : form.parts)
            parts << part.name + u'=' + (part.isFile ? part.fileName : part.value);
        QCOMPARE(parts,
            (QStringList{
                "file=report_sample.pdf", "uploadType=LAB_REPORT", "entity=LAB_ORDER", "entityId=LO-1"}));
        QVERIFY(form.parts.first().data.startsWith("%PDF"));

        // On the wire.
        auto state = uploadedReportSheet();
        const auto sent = requestsTo(kUpload);
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().header("Content-Type").startsWith("multipart/form-data"));
        const QByteArray body = sent.first().body;
        QVERIFY(body.contains("name=\"file\"; filename=\"report_sample.pdf\""));
        QVERIFY(body.contains("%PDF-1.4"));
        // The closing quote in the search text keeps "entity" from matching "entityId". indexOf()
        // gives -1 for a part that is missing, which fails the comparison where it stands on the
        // right; the file part, which never does, is covered by the check above.
        QVERIFY(body.indexOf("name=\"file\"") < body.indexOf("name=\"uploadType\""));
        QVERIFY(body.indexOf("name=\"uploadType\"") < body.indexOf("name=\"entity\""));
        QVERIFY(body.indexOf("name=\"entity\"") < body.indexOf("name=\"entityId\""));
        QVERIFY(body.contains("LO-240301-0042"));
    }

    void uploadFailures_data()
    {
        QTest::addColumn<QString>("path");
        // A null answer means that no route is set up, for the row whose file cannot be read.
        QTest::addColumn<Json>("answer");
        QTest::addColumn<QString>("error");
        // An empty message from the server is replaced by the general text, so the card never
        // shows a failure without a reason.
        QTest::newRow("empty message")
            << pdf() << Json{{"success", false}, {"message", ""}, {"data", nullptr}} << "Upload failed";
        QTest::newRow("refused") << pdf() << Json{{"success", false}, {"message", "Too large"}}
                                 << "Too large";
        // Fails while reading the file. The general text is followed by the reason the file could
        // not be opened.
        QTest::newRow("unreadable file") << QStringLiteral("/nonexistent/scan.pdf") << Json()
                                         << "Upload failed: No such file or directory";
    }

    void uploadFailures()
    {
        QFETCH(QString, path);
        QFETCH(Json, answer);
        QFETCH(QString, error);
        if (!answer.is_null())
            server().on("POST", kUpload).reply(200, answer);
        auto state = reportSheet(orderOfType("SAMPLE_BASED", Json::array({lineItem("a", "CBC")})));
        // Selected before the upload so that the last check can show that a failed upload leaves
        // the selection alone.
        state->toggleTest(QStringLiteral("a"));
        m_picked = {path};
        test::await(state->pickAndUploadFile());
        QCOMPARE(state->uploadLook(), QStringLiteral("failed"));
        QCOMPARE(state->uploadError(), error);
        QVERIFY(!state->uploading());
        QCOMPARE(state->readyTestIds(), QStringList{"a"});
    }

    void replaceThenCancelKeepsTheFile()
    {
        auto state = uploadedReportSheet();
        m_picked = {};
        test::await(state->pickAndUploadFile());
        // One pick from uploadedReportSheet() and one from this case. Without this count the
        // unchanged file below could also mean that the selector was never opened.
        QCOMPARE(m_picks, 2);
        QCOMPARE(state->uploadLook(), QStringLiteral("uploaded"));
        QCOMPARE(state->fileName(), QStringLiteral("report.pdf"));
        // A failed replacement leaves no file.
        server().on("POST", kUpload).reply(500, {{"success", false}});
        m_picked = {pdf()};
        test::await(state->pickAndUploadFile());
        QCOMPARE(state->uploadLook(), QStringLiteral("failed"));
        QCOMPARE(state->uploadError(), QStringLiteral("Error posting data"));
        // Unlike a cancelled selection, a replacement that gets as far as the upload gives up the
        // earlier file, so the old report cannot be submitted by mistake.
        QVERIFY(!state->uploadedFile());
    }

    void reportPayload()
    {
        auto state = uploadedReportSheet();
        // Selected as "c", then "a", against the order's own sequence, because the payload is
        // expected to list the ids as they were selected.
        state->toggleTest(QStringLiteral("c"));
        state->toggleTest(QStringLiteral("a"));
        state->setRemarks(QStringLiteral("  "));
        server().on("POST", kReport).reply(200, ok(orderOfType("SAMPLE_BASED"), "Report generated"));
        QSignalSpy succeeded(state.get(), &GenerateReportBottomSheetState::succeeded);
        test::await(state->send());
        const auto sent = requestsTo(kReport);
        QCOMPARE(sent.size(), 1);
        const Json body = sent.first().json();
        // Collects the keys in the order they were sent; ordered_json keeps that order, where the
        // library's default type would sort them.
        Json keys = Json::array();
        for (const auto &[key, _] : body.at("file").items())
            keys.push_back(key);
        QCOMPARE(QString::fromStdString(keys.dump()),
            QStringLiteral(
                R"(["id","mime","name","path","provider","url","ext","size","formats","width","height"])"));
        QCOMPARE(body.at("file").at("id").get<std::string>(), "file_81");
        // Empty members of the file record are sent as null and not left out, unlike blank
        // remarks, which are missing from the body altogether.
        QVERIFY(body.at("file").at("width").is_null());
        QCOMPARE(QString::fromStdString(body.at("readyTestIds").dump()), QStringLiteral(R"(["c","a"])"));
        QVERIFY(!body.contains("remarks"));
        QCOMPARE(succeeded.size(), 1);

        state->setRemarks(QStringLiteral(" signed off "));
        test::await(state->send());
        // The sheet was sent twice, so last() picks the second request. Its remarks are trimmed
        // like the fields of the other sheet.
        QCOMPARE(requestsTo(kReport).last().json().at("remarks").get<std::string>(), "signed off");
    }

    void reportFailures_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("500") << Failure::Status500 << "Error posting data";
        QTest::newRow("not JSON") << Failure::NotJson << "Error posting data";
        QTest::newRow("dropped") << Failure::Dropped << "Error posting data";
        QTest::newRow("success false") << Failure::Refusal << "Order is not in service";
    }

    void reportFailures()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, message);
        auto state = uploadedReportSheet();
        state->toggleTest(QStringLiteral("b"));
        state->setRemarks(QStringLiteral("r"));
        failWith(server().on("POST", kReport), failure);
        // The spies are created after the upload, so the single message counted below can only
        // come from the report request.
        QSignalSpy succeeded(state.get(), &GenerateReportBottomSheetState::succeeded);
        QSignalSpy toasts(state.get(), &GenerateReportBottomSheetState::messageShown);
        test::await(state->send());
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(), message);
        QCOMPARE(toasts.first().at(1).value<ViewState::MessageKind>(), ViewState::MessageKind::Error);
        QCOMPARE(succeeded.size(), 0);
        // The file, the selection and the remarks all survive each kind of failure, and the button
        // is enabled, so the user can send again without a new upload.
        QVERIFY(state->uploadedFile());
        QCOMPARE(state->readyTestIds(), QStringList{"b"});
        QCOMPARE(state->remarksText(), QStringLiteral("r"));
        QVERIFY(state->submitEnabled());
    }

    void reportLateAnswerIsDropped()
    {
        auto state = uploadedReportSheet();
        state->toggleTest(QStringLiteral("a"));
        server().on("POST", kReport).delay(300).reply(200, ok(orderOfType("SAMPLE_BASED")));
        QSignalSpy succeeded(state.get(), &GenerateReportBottomSheetState::succeeded);
        QSignalSpy toasts(state.get(), &GenerateReportBottomSheetState::messageShown);
        auto running = state->send();
        // Read before the event loop gets to run the delayed answer, so this is the look of the
        // sheet while the request is pending.
        QCOMPARE(state->submitText(), QStringLiteral("Generating…"));
        QVERIFY(!state->submitEnabled());
        state->close();
        // The state is still alive after close(), as the case owns it, so the answer does arrive.
        // The zero counts show that it is dropped because the sheet was closed.
        test::await(std::move(running));
        QCOMPARE(succeeded.size(), 0);
        QCOMPARE(toasts.size(), 0);
    }
};

// Written out instead of using QTEST_MAIN so that the time zone is set before the application and
// the test object exist and before any local time is converted.
int main(int argc, char **argv)
{
    // The collection time is sent as the UTC form of a fixed local time.
    qputenv("TZ", "Asia/Kolkata");
    QGuiApplication app(argc, argv);
    OrderSheetsTest test;
    // The exit code is the result of qExec(), which is zero only when no case failed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_ordersheets.moc"
