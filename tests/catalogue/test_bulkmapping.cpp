// The bulk mapping page's state against the loopback backend and a scripted file picker: what
// reacts by department, file, running operation and capability; the export file names and the
// save; the upload's path, query and form; the results by action; what forgets or keeps the last
// result; the completion action; and every failure with what it keeps.

#include "catalogue/bulkmappingresults.h"
#include "catalogue/bulkmappingscreenstate.h"

#include "backend/capabilities/capabilityservice.h"
#include "backend/environment.h"
#include "platform/pluginregistry.h"
#include "shell/routing/pageaction.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

#include "loopbacksession.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvo;
using test::FakeRoute;
using test::RecordedRequest;
using Json = nlohmann::ordered_json;
using Export = BulkMappingScreenState::Export;
using Action = BulkMappingResults::Action;

namespace {

// Drives the bulk mapping page's state through picking, exporting, validating and importing, with
// HTTP answered by the loopback backend and dialogs answered by a handler on the file picker's
// channel. That handler records its calls in m_calls and replies with m_pick or m_save, which a
// case sets before it acts. init() restores the default answers, the workbook on disk, the routes
// and both capabilities. A case starts an operation, waits until busy() is false, and then reads
// messages, requests and results. The summary figures are checked directly on BulkMappingResults,
// without a request.
const Json kEndpoints
    = {{"endpoints", {{"catalog", {{"serviceEndpoint", "/catalog/v1"}, {"endpoints", Json::object()}}}}}};
// A well-formed configuration that has another service but no catalog, so the lookup fails
// although endpoints are loaded.
const Json kNoCatalog
    = {{"endpoints", {{"labs", {{"serviceEndpoint", "/labs/v1"}, {"endpoints", Json::object()}}}}}};

// The {lab} part stands for whatever lab id a case uses, including ids that are percent-encoded in
// the real path.
const QString kImport = QStringLiteral("/catalog/v1/lab-test/mapping/import/{lab}");
const QString kTemplate = QStringLiteral("/catalog/v1/lab-test/mapping/export/template/{lab}");
const QString kFilled = QStringLiteral("/catalog/v1/lab-test/mapping/export/filled/{lab}");
const QString kAll = QStringLiteral("/catalog/v1/lab-test/mapping/export/all/{lab}");
// exportAndSave() compares the saved file with these bytes one for one. The space after \x04 is
// needed: the "d" of "demo" is a hex digit and would otherwise be read as part of the escape.
const QByteArray kSheet = QByteArrayLiteral("PK\x03\x04 demo workbook bytes");

// Replaces the authorizer in the shared container, where it stays until the next call; init()
// therefore sets both capabilities again for each row.
void setCapabilities(const QStringList &capabilities)
{
    ProviderContainer::instance()
        ->read(capabilityAuthorizerProvider)
        ->setState(CapabilityAuthorizer(capabilities));
}

// An import reads this as 4 created plus 3 updated, 7 of 10, with 3 skipped. The single sheet
// carries one row error, which gives forgetsOrKeeps() something to open and close.
Json importAnswer()
{
    return {{"success", true}, {"message", "Done"},
        {"data",
            {{"totalRecords", 10}, {"validationPassedCount", 9}, {"validationFailedCount", 1},
                {"createdCount", 4}, {"updatedCount", 3}, {"skippedCount", 3},
                {"results",
                    {{{"sheet", "PATHOLOGY"}, {"totalRecords", 10}, {"validationPassedCount", 9},
                        {"createdCount", 4}, {"updatedCount", 3},
                        {"errors", {{{"row", 4}, {"errorMessage", "Bad price"}}}}}}}}}};
}

ImportResult resultOf(const Json &json)
{
    return ImportResult::fromJson(json);
}

// Turns each tile into text such as "Success=7", so a row can check captions, values and their
// order in one comparison.
QStringList statTexts(const QVariantList &stats)
{
    QStringList out;
    for (const QVariant &v : stats) {
        const auto stat = v.value<BulkMappingStat>();
        out << stat.caption + u'=' + stat.value;
    }
    return out;
}

} // namespace

class BulkMappingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The handler looks up m_pick and m_save when it is called, not when it is registered, so
        // a case can change an answer at any time before the dialog opens. Any method other than
        // "pickFiles" gets the save answer.
        m_registry.registrarFor(QStringLiteral("file_picker"))
            ->channel(QString::fromLatin1(FileSaver::channel))
            ->setHandler([this](QString method, QVariantMap arguments) -> QCoro::Task<ChannelReply> {
                m_calls.append({method, arguments});
                co_return method == u"pickFiles" ? m_pick : m_save;
            });
        PluginRegistry::setCurrent(&m_registry);
    }
    // The registry is a member of this object, so the global pointer to it is withdrawn before the
    // object is destroyed.
    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    void init()
    {
        m_session.newCase();
        // The "throw" rows of failures() reset the environment, so the base address has to be set
        // again before the next row.
        m_session.useBaseUrl(m_server.baseUrl());
        m_calls.clear();
        QVERIFY(m_dir.isValid());
        m_workbook = m_dir.filePath(QStringLiteral("filled.xlsx"));
        // The upload reads a real file, and uploadRequest() looks for this very text in the body
        // that was sent.
        QFile file(m_workbook);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("filled workbook");
        file.close();
        m_pick = ChannelReply::success(QStringList{m_workbook});
        m_save = ChannelReply::success(QStringList{m_dir.filePath(QStringLiteral("saved.xlsx"))});
        m_server.on("POST", kImport).reply(200, importAnswer());
        for (const QString &path : {kTemplate, kFilled, kAll})
            m_server.on("GET", path).replyRaw(200, kSheet, "application/vnd.ms-excel");
        setCapabilities({"FACILITY:VIEW", "FACILITY:UPDATE"});
    }

    // Exports need a department; uploads a department and a file; an import also "FACILITY:UPDATE".
    void reactions_data()
    {
        // The first three columns are the situation, the last three what must react in it.
        QTest::addColumn<bool>("department");
        QTest::addColumn<bool>("file");
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("exports");
        QTest::addColumn<bool>("validate");
        QTest::addColumn<bool>("import");
        QTest::newRow("nothing") << false << false << true << false << false << false;
        QTest::newRow("file only") << false << true << true << false << false << false;
        QTest::newRow("department only") << true << false << true << true << false << false;
        QTest::newRow("both") << true << true << true << true << true << true;
        // Validation changes no data and so needs no update right; only the import is switched off
        // here.
        QTest::newRow("both, view only") << true << true << false << true << true << false;
    }
    void reactions()
    {
        QFETCH(bool, department);
        QFETCH(bool, file);
        QFETCH(bool, update);
        QFETCH(bool, exports);
        QFETCH(bool, validate);
        QFETCH(bool, import);
        // Set before the state is created, so it sees the row's capabilities from the start.
        setCapabilities(
            update ? QStringList{"FACILITY:VIEW", "FACILITY:UPDATE"} : QStringList{"FACILITY:VIEW"});
        BulkMappingScreenState state;
        state.setLabId(QStringLiteral("lab 1"));
        if (department)
            state.chooseDepartment(1);
        if (file)
            pick(state);
        for (const BulkMappingExportRow &row : state.exportRows()) {
            QCOMPARE(row.enabled, exports);
            QVERIFY(!row.busy);
        }
        QCOMPARE(state.canValidate(), validate);
        QCOMPARE(state.canImport(), import);
        // Taps on what does not react send nothing.
        m_server.clearRequests();
        // Picking a file has gone through the dialog already; the counts below must cover only the
        // taps that follow.
        m_calls.clear();
        // Tapped in every row, although it may act in just one of them.
        state.importData();
        // Where exports are enabled this tap would start a real download, so it is made only in
        // the rows that expect it to be ignored.
        if (!exports)
            state.exportRow(0);
        // Read before the event loop runs: an accepted import is busy at once, and an ignored tap
        // never is.
        QCOMPARE(state.busy(), import);
        QTRY_VERIFY(!state.busy());
        QCOMPARE(m_server.requests().size(), import ? 1 : 0);
    }

    // While one operation runs the export rows, both buttons and every tap are inert.
    void oneOperationAtATime()
    {
        BulkMappingScreenState state;
        state.setLabId(QStringLiteral("lab_1"));
        state.chooseDepartment(0);
        pick(state);
        m_server.clearRequests();
        // The template export is the one operation let through; it is still running during all
        // checks up to the wait, since nothing in between returns to the event loop.
        state.exportRow(0);
        QVERIFY(state.busy());
        for (const BulkMappingExportRow &row : state.exportRows()) {
            QVERIFY(!row.enabled);
            // All three rows report busy, not just the one that was tapped.
            QVERIFY(row.busy);
        }
        QVERIFY(!state.canValidate());
        QVERIFY(!state.canImport());
        // These four taps must be dropped and not queued. The request count of 1 after the wait
        // shows it, and the path shows that the survivor is the template export.
        state.exportRow(1);
        state.exportRow(2);
        state.validate();
        state.importData();
        QTRY_VERIFY(!state.busy());
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests().at(0).path,
            QStringLiteral("/catalog/v1/lab-test/mapping/export/template/lab_1"));
        // Finishing releases the page again, with department and file still in place, so nothing
        // has to be chosen anew.
        QVERIFY(state.exportRows().at(0).enabled);
        QVERIFY(state.canImport());
    }

    void fileNames_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("department");
        QTest::addColumn<QString>("name");
        // The name is a prefix for the kind, the department's upper-case name and ".xlsx". The
        // numbers are positions in ELabDepartment: 0 is PATHOLOGY, 3 NEUROLOGY and 5
        // GASTROENTEROLOGY.
        QTest::newRow("template, pathology")
            << int(Export::Template) << 0 << "lab_test_template_PATHOLOGY.xlsx";
        QTest::newRow("filled, neurology")
            << int(Export::Filled) << 3 << "lab_mappings_filled_NEUROLOGY.xlsx";
        QTest::newRow("all, gastroenterology")
            << int(Export::All) << 5 << "lab_mappings_all_GASTROENTEROLOGY.xlsx";
    }
    void fileNames()
    {
        QFETCH(int, kind);
        QFETCH(int, department);
        QFETCH(QString, name);
        // Kind and department travel through the table as plain ints and are cast back to their
        // enums here.
        QCOMPARE(BulkMappingScreenState::exportFileName(Export(kind), ELabDepartment(department)), name);
    }

    // Each row downloads its sheet for the department and saves it where the dialog says.
    void exportAndSave_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("suggested");
        // The row index picks the sheet: 0 template, 1 filled, 2 all. The space in "lab 1" must
        // reach the server as %20.
        QTest::newRow("template") << 0 << "/catalog/v1/lab-test/mapping/export/template/lab%201"
                                  << "lab_test_template_CARDIOLOGY.xlsx";
        QTest::newRow("filled") << 1 << "/catalog/v1/lab-test/mapping/export/filled/lab%201"
                                << "lab_mappings_filled_CARDIOLOGY.xlsx";
        QTest::newRow("all") << 2 << "/catalog/v1/lab-test/mapping/export/all/lab%201"
                             << "lab_mappings_all_CARDIOLOGY.xlsx";
    }
    void exportAndSave()
    {
        QFETCH(int, row);
        QFETCH(QString, path);
        QFETCH(QString, suggested);
        const QString target = m_dir.filePath(QStringLiteral("export-%1.xlsx").arg(row));
        // Removes a leftover file first, so the content read below must come from this export.
        QFile::remove(target);
        m_save = ChannelReply::success(QStringList{target});
        BulkMappingScreenState state;
        QSignalSpy messages(&state, &BulkMappingScreenState::messageShown);
        state.setLabId(QStringLiteral("lab 1"));
        state.chooseDepartment(2);
        state.exportRow(row);
        QTRY_VERIFY(!state.busy());
        QCOMPARE(m_server.requests().size(), 1);
        QCOMPARE(m_server.requests().at(0).path, path);
        QCOMPARE(m_server.requests().at(0).rawQuery, QStringLiteral("department=CARDIOLOGY"));
        // One dialog per export: had the state asked twice, the checks on call 0 would miss it.
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls.at(0).first, QStringLiteral("saveFile"));
        const QVariantMap args = m_calls.at(0).second;
        QCOMPARE(args.value("title").toString(), QStringLiteral("Save Excel file"));
        QCOMPARE(args.value("suggestedName").toString(), suggested);
        QCOMPARE(args.value("allowedExtensions").toStringList(), QStringList{"xlsx"});
        // The scripted dialog merely returns a path, so a file found there was written by the
        // export itself.
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), kSheet);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0),
            (QVariantList{
                QStringLiteral("Saved to: ") + target, QVariant::fromValue(ViewState::kindOf(true))}));
    }

    // A cancelled dialog says nothing; a file that cannot be written or a failed dialog says so.
    void saveOutcomes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled") << "cancel"
                                   << "";
        // Only the start of the message is fixed; the rest is the write error.
        QTest::newRow("no folder") << "unwritable"
                                   << "Failed to export filled data: ";
        QTest::newRow("dialog failed") << "fail"
                                       << "Failed to export filled data: No dialog here";
    }
    void saveOutcomes()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        // The parent folders do not exist, so a file cannot be created at this path.
        const QString unwritable = m_dir.filePath(QStringLiteral("missing/folder/out.xlsx"));
        // Cancelling is a successful reply with an empty list, which is different from the failure
        // reply used for a broken dialog.
        if (answer == u"cancel")
            m_save = ChannelReply::success(QStringList{});
        else if (answer == u"unwritable")
            m_save = ChannelReply::success(QStringList{unwritable});
        else
            m_save = ChannelReply::failure(QStringLiteral("dialog"), QStringLiteral("No dialog here"));
        BulkMappingScreenState state;
        QSignalSpy messages(&state, &BulkMappingScreenState::messageShown);
        state.setLabId(QStringLiteral("lab_1"));
        state.chooseDepartment(0);
        // Row 1 is the filled export, which is why the expected messages speak of "filled data".
        state.exportRow(1);
        QTRY_VERIFY(!state.busy());
        QVERIFY(!QFile::exists(unwritable));
        if (message.isEmpty()) {
            QCOMPARE(messages.size(), 0);
            return;
        }
        QCOMPARE(messages.size(), 1);
        const QString shown = messages.at(0).at(0).toString();
        QCOMPARE(messages.at(0).at(1).toBool(), false);
        if (answer == u"fail")
            QCOMPARE(shown, message);
        else // the write error follows
            QVERIFY2(shown.startsWith(message) && shown.size() > message.size(), qPrintable(shown));
    }

    // The upload: the path, the query and the file under the form field "file".
    void uploadRequest_data()
    {
        QTest::addColumn<bool>("validateOnly");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("action");
        // Both actions post to the same path, and only the validateOnly flag in the query tells
        // the server whether to store anything.
        QTest::newRow("validate") << true << "department=PULMONOLOGY&validateOnly=true"
                                  << "Validation completed"
                                  << "validate";
        QTest::newRow("import") << false << "department=PULMONOLOGY&validateOnly=false"
                                << "Import completed successfully"
                                << "import";
    }
    void uploadRequest()
    {
        QFETCH(bool, validateOnly);
        QFETCH(QString, query);
        QFETCH(QString, message);
        QFETCH(QString, action);
        BulkMappingScreenState state;
        QSignalSpy messages(&state, &BulkMappingScreenState::messageShown);
        // The slash belongs to the id. Unless it is encoded as %2F it would split the path into
        // one segment more and reach another route.
        state.setLabId(QStringLiteral("lab/1"));
        state.chooseDepartment(4);
        pick(state);
        // init() has emptied m_calls, so call 0 is the pick made on the line above. Opening
        // accepts xls as well as xlsx, whereas saving offers xlsx alone.
        QCOMPARE(m_calls.at(0).first, QStringLiteral("pickFiles"));
        QCOMPARE(
            m_calls.at(0).second.value("allowedExtensions").toStringList(), (QStringList{"xlsx", "xls"}));
        QCOMPARE(m_calls.at(0).second.value("allowMultiple").toBool(), false);
        QCOMPARE(state.fileName(), QStringLiteral("filled.xlsx"));
        QCOMPARE(state.fileSubtitle(), QStringLiteral("Tap to change file"));
        validateOnly ? state.validate() : state.importData();
        QVERIFY(state.busy());
        QTRY_VERIFY(!state.busy());
        QCOMPARE(m_server.requests().size(), 1);
        const RecordedRequest request = m_server.requests().at(0);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QStringLiteral("/catalog/v1/lab-test/mapping/import/lab%2F1"));
        QCOMPARE(request.rawQuery, query);
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data"));
        // Looks into the raw multipart body: the server needs the field name "file", and the file
        // name must come without its folder.
        QVERIFY(request.body.contains("name=\"file\"; filename=\"filled.xlsx\""));
        QVERIFY(request.body.contains("filled workbook"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0), (QVariantList{message, QVariant::fromValue(ViewState::kindOf(true))}));
        // The action is remembered with the result, and the title of the summary follows from it.
        QCOMPARE(state.lastAction(), action);
        QVERIFY(state.hasResult());
        QCOMPARE(state.results().title,
            validateOnly ? QStringLiteral("Validation Summary") : QStringLiteral("Import Summary"));
        // The file stays for the next run.
        QVERIFY(state.hasFile());
    }

    // The counts of an answer by action: tiles, rate, bar and badges.
    void results_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("validate");
        QTest::addColumn<QStringList>("stats");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QStringList>("sheetBadges");
        // With a total of 0 the rate must be 0.0% and the bar empty instead of the outcome of a
        // division by zero.
        QTest::newRow("validation of nothing")
            << QByteArray(R"({"totalRecords": 0})") << true << QStringList{"Total=0", "Success=0", "Failed=0"}
            << "0.0%" << 0.0 << "Successful" << QStringList{};
        // An import counts created plus updated: 4 + 3 = 7 of 10 gives 70.0%. The passed count of
        // 1 plays no part, and the third tile shows the skipped records where a validation shows
        // the failed ones.
        QTest::newRow("import 4 + 3 of 10")
            << QByteArray(R"({"totalRecords": 10, "createdCount": 4, "updatedCount": 3, "skippedCount": 3,
                             "validationPassedCount": 1})")
            << false << QStringList{"Total=10", "Success=7", "Skipped=3"} << "70.0%" << 0.7 << "Successful"
            << QStringList{};
        // The overall badge goes by listed row errors, not by the failed count, so two failures
        // without error entries still read "Successful". The sheet's own badge compares counts: 1
        // of 3 is "Partial".
        QTest::newRow("failed counts without row errors")
            << QByteArray(R"({"totalRecords": 3, "validationPassedCount": 1, "validationFailedCount": 2,
                             "results": [{"sheet": "A", "totalRecords": 3, "validationPassedCount": 1,
                                          "validationFailedCount": 2}]})")
            << true << QStringList{"Total=3", "Success=1", "Failed=2"} << "33.3%" << 1.0 / 3 << "Successful"
            << QStringList{"Partial"};
        // 9 passed of 8 shows as 112.5% in the text, while the bar stops at 1.0. An empty sheet, 0
        // of 0, is "Complete"; 3 of 5 is "Partial"; 3 of 3 with an error listed is "Has Errors",
        // and that one sheet is enough to mark the whole summary.
        QTest::newRow("sheets: empty, partial, with errors")
            << QByteArray(R"({"totalRecords": 8, "validationPassedCount": 9,
                             "results": [{"sheet": "Empty"},
                                         {"sheet": "Five", "totalRecords": 5, "validationPassedCount": 3},
                                         {"sheet": "Bad", "totalRecords": 3, "validationPassedCount": 3,
                                          "errors": [{"errorMessage": "x"}]}]})")
            << true << QStringList{"Total=8", "Success=9", "Failed=0"} << "112.5%" << 1.0 << "Has Errors"
            << QStringList{"Complete", "Partial", "Has Errors"};
        // The sheet is judged by the same sum as the total: 1 created plus 1 updated covers its 2
        // records.
        QTest::newRow("import of a complete sheet")
            << QByteArray(R"({"totalRecords": 2, "createdCount": 2,
                             "results": [{"sheet": "S", "totalRecords": 2, "createdCount": 1, "updatedCount": 1}]})")
            << false << QStringList{"Total=2", "Success=2", "Skipped=0"} << "100.0%" << 1.0 << "Successful"
            << QStringList{"Complete"};
    }
    void results()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, validate);
        QFETCH(QStringList, stats);
        QFETCH(QString, rate);
        QFETCH(double, fraction);
        QFETCH(QString, badge);
        QFETCH(QStringList, sheetBadges);
        const SemanticColors colors = ThemeController::instance()->colors();
        const BulkMappingSummary summary
            = BulkMappingResults::summary(resultOf(Json::parse(answer.toStdString())),
                validate ? Action::Validate : Action::Import, {}, colors);
        QCOMPARE(statTexts(summary.stats), stats);
        QCOMPARE(summary.rateText, rate);
        // Compared with a tolerance, because values such as 0.7 and 1/3 have no exact double.
        QVERIFY(qAbs(summary.fraction - fraction) < 1e-9);
        QCOMPARE(summary.badge.text, badge);
        // The tint is the error colour as soon as errors are listed, and otherwise simply the
        // colour of the badge.
        QCOMPARE(summary.tint, badge == u"Has Errors" ? colors.error : summary.badge.color);
        QStringList badges;
        for (const QVariant &sheet : summary.sheets)
            badges << sheet.value<BulkMappingSheet>().badge.text;
        QCOMPARE(badges, sheetBadges);
    }

    void errorLines()
    {
        // A missing row and a row that is null must both read "N/A". A missing message becomes
        // empty text, which leaves the space after the colon in the last line.
        const ImportResult result = resultOf(Json::parse(R"({"results": [{"sheet": "S", "errors": [
            {"row": 12, "errorMessage": "Unknown test"}, {"errorMessage": "Missing price"},
            {"row": null}]}]})"));
        const BulkMappingSheet sheet = BulkMappingResults::sheet(
            result->results.at(0), Action::Import, false, ThemeController::instance()->colors());
        QCOMPARE(sheet.errorCountText, QStringLiteral("3 error(s) found"));
        QCOMPARE(
            sheet.errorLines, (QStringList{"Row 12: Unknown test", "Row N/A: Missing price", "Row N/A: "}));
        // The sheet was built with false as its open flag, so having errors does not unfold the
        // list by itself.
        QVERIFY(!sheet.open);
    }

    // A new or cleared file forgets the result; a change of department keeps it; a sheet's
    // errors open and close.
    void forgetsOrKeeps()
    {
        BulkMappingScreenState state;
        state.setLabId(QStringLiteral("lab_1"));
        state.chooseDepartment(0);
        pick(state);
        state.validate();
        QTRY_VERIFY(!state.busy());
        QVERIFY(state.hasResult());
        // Index 0 is the only sheet in the default answer; a second toggle must bring it back to
        // closed.
        state.toggleSheetErrors(0);
        QVERIFY(state.results().sheets.at(0).value<BulkMappingSheet>().open);
        state.toggleSheetErrors(0);
        QVERIFY(!state.results().sheets.at(0).value<BulkMappingSheet>().open);
        // There is no sheet 7, so this toggle must pass without effect.
        state.toggleSheetErrors(7);
        state.chooseDepartment(5);
        QVERIFY(state.hasResult());
        QVERIFY(state.hasFile());
        // A cancelled dialog changes nothing.
        m_pick = ChannelReply::success(QStringList{});
        pick(state);
        QVERIFY(state.hasResult());
        QCOMPARE(state.fileName(), QStringLiteral("filled.xlsx"));
        // The file has to exist but may be empty, as here just its name is checked.
        QFile other(m_dir.filePath(QStringLiteral("other.xls")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        m_pick = ChannelReply::success(QStringList{other.fileName()});
        pick(state);
        QCOMPARE(state.fileName(), QStringLiteral("other.xls"));
        QVERIFY(!state.hasResult());
        // Validates again so that clearFile() has a result to forget; the earlier one went with
        // the new file.
        state.validate();
        QTRY_VERIFY(!state.busy());
        QVERIFY(state.hasResult());
        state.clearFile();
        QVERIFY(!state.hasFile());
        QVERIFY(!state.hasResult());
        QCOMPARE(state.fileTitle(), QStringLiteral("Select Excel file"));
        QCOMPARE(state.fileSubtitle(), QStringLiteral("Supported formats: .xlsx, .xls"));
        // Still the department chosen before the second file: neither picking nor clearing a file
        // touches it.
        QCOMPARE(state.departmentIndex(), 5);
    }

    // The completion action runs once per successful import, never after a validation or a failure.
    void completionAction()
    {
        int runs = 0;
        // The state gets a pointer to this action, so it is declared first and destroyed after the
        // state.
        PageAction action([&runs] {
            ++runs;
        });
        BulkMappingScreenState state;
        state.setLabId(QStringLiteral("lab_1"));
        state.setCompletion(&action);
        state.chooseDepartment(0);
        pick(state);
        state.validate();
        QTRY_VERIFY(!state.busy());
        QCOMPARE(runs, 0);
        state.importData();
        QTRY_VERIFY(!state.busy());
        QCOMPARE(runs, 1);
        // The HTTP status is 200, so the action must depend on the success flag inside the answer
        // and not on the transport.
        m_server.on("POST", kImport).reply(200, {{"success", false}, {"message", "Sheet missing"}});
        state.importData();
        QTRY_VERIFY(!state.busy());
        QCOMPARE(runs, 1);
        m_server.on("POST", kImport).reply(200, importAnswer());
        // The count goes up to 2, so a failure in between does not disarm the action, and it is
        // not used up by its first run.
        state.importData();
        QTRY_VERIFY(!state.busy());
        QCOMPARE(runs, 2);
    }

    // Every failure shows its message, clears the busy flag and keeps the department, the file
    // and the last result.
    void failures_data()
    {
        // The setup column names the trouble to arrange, and requests is how many calls reach the
        // server afterwards: 0 where the operation must stop before sending.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("requests");
        QTest::newRow("export, empty bytes") << "export"
                                             << "empty"
                                             << "Export failed or empty response" << 1;
        QTest::newRow("export, 500") << "export"
                                     << "500"
                                     << "Export failed or empty response" << 1;
        // An export reports a missing catalog with the same text as an empty answer, while an
        // import names the missing endpoint.
        QTest::newRow("export, no catalog") << "export"
                                            << "no catalog"
                                            << "Export failed or empty response" << 0;
        // An exception is shown behind the operation's own prefix, here that of the export of all
        // data.
        QTest::newRow("export, thrown")
            << "export"
            << "throw"
            << "Failed to export all data: Exception: API_BASE_URL is not configured" << 0;
        // The reason sent with an error status, "Sheet missing", is not shown. In the next row the
        // status is 200, and there the server's own text is.
        QTest::newRow("validate, refused") << "validate"
                                           << "refused"
                                           << "Error posting data" << 1;
        QTest::newRow("import, success false") << "import"
                                               << "success false"
                                               << "Workbook is locked" << 1;
        QTest::newRow("import, 500") << "import"
                                     << "500"
                                     << "Error posting data" << 1;
        QTest::newRow("validate, not JSON") << "validate"
                                            << "text"
                                            << "Error posting data" << 1;
        QTest::newRow("import, no catalog") << "import"
                                            << "no catalog"
                                            << "Catalog endpoint not configured" << 0;
        // The button is active because a file has been chosen; that it has no local path comes out
        // only on the tap.
        QTest::newRow("validate, no path") << "validate"
                                           << "no path"
                                           << "Please select a file to validate" << 0;
        QTest::newRow("import, no path") << "import"
                                         << "no path"
                                         << "Please select a file to import" << 0;
        QTest::newRow("validate, thrown")
            << "validate"
            << "throw"
            << "Validation failed: Exception: API_BASE_URL is not configured" << 0;
        QTest::newRow("import, thrown") << "import"
                                        << "throw"
                                        << "Import failed: Exception: API_BASE_URL is not configured" << 0;
    }
    void failures()
    {
        QFETCH(QString, operation);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(int, requests);
        BulkMappingScreenState state;
        state.setLabId(QStringLiteral("lab_1"));
        state.chooseDepartment(1);
        pick(state);
        // This first run gives the state a result, so that the failure can be shown to leave it
        // alone.
        state.validate();
        QTRY_VERIFY(!state.busy());
        QVERIFY(state.hasResult());
        const QString fileBefore = state.fileName();

        if (setup == u"no path") {
            // A picker that names the file but gives no local path.
            m_pick = ChannelReply::success(QVariantList{QVariantMap{{"name", "cloud.xlsx"}}});
            pick(state);
            QCOMPARE(state.fileName(), QStringLiteral("cloud.xlsx"));
            QVERIFY(state.canValidate());
        }
        // Taken after the setup, not before, because picking the file without a path has already
        // forgotten the result in those rows.
        const bool hasResult = state.hasResult();
        const QString file = state.fileName();
        FakeRoute &upload = m_server.on("POST", kImport);
        FakeRoute &sheet = m_server.on("GET", kAll);
        if (setup == u"empty")
            sheet.replyRaw(200, {}, "application/vnd.ms-excel");
        else if (setup == u"500") {
            // Both routes fail in this setup, as the export row and the import row share it.
            sheet.reply(500, {{"success", false}, {"message", "Server"}});
            upload.reply(500, {{"success", false}, {"message", "Server"}});
        } else if (setup == u"refused")
            upload.reply(422, {{"success", false}, {"message", "Sheet missing"}});
        else if (setup == u"success false")
            upload.reply(200, {{"success", false}, {"message", "Workbook is locked"}});
        else if (setup == u"text")
            upload.replyText(200, "<html>oops</html>");
        else if (setup == u"no catalog")
            m_session.useEndpoints(kNoCatalog);
        else if (setup == u"throw")
            Environment::reset();

        // Created after the first validation, so its success message is not counted and exactly
        // one message is expected.
        QSignalSpy messages(&state, &BulkMappingScreenState::messageShown);
        m_server.clearRequests();
        // Row 2 is the export of all mappings, which matches the kAll route scripted above.
        if (operation == u"export")
            state.exportRow(2);
        else if (operation == u"validate")
            state.validate();
        else
            state.importData();
        QTRY_VERIFY(!state.busy());
        QTRY_COMPARE(messages.size(), 1);
        // Puts back the address that the "throw" setup removed, ahead of the comparisons, since a
        // failing one leaves the function at once.
        m_session.useBaseUrl(m_server.baseUrl());
        QCOMPARE(messages.at(0), (QVariantList{message, QVariant::fromValue(ViewState::kindOf(false))}));
        QCOMPARE(m_server.requests().size(), requests);
        QCOMPARE(state.departmentIndex(), 1);
        QCOMPARE(state.fileName(), file);
        QCOMPARE(state.hasResult(), hasResult);
        // Stays "validate" even after a failed import, because the action belongs to the result
        // that was kept. Without a result it is empty.
        QCOMPARE(state.lastAction(), hasResult ? QStringLiteral("validate") : QString());
        QVERIFY(!fileBefore.isEmpty());
    }

    // An answer that is not wrapped in the envelope is the result itself.
    void bareAnswer()
    {
        // Has neither a success flag nor data, so the counts must be read from the top level: 2
        // passed of 2 gives 100.0%.
        m_server.on("POST", kImport).reply(200, {{"totalRecords", 2}, {"validationPassedCount", 2}});
        BulkMappingScreenState state;
        QSignalSpy messages(&state, &BulkMappingScreenState::messageShown);
        state.setLabId(QStringLiteral("lab_1"));
        state.chooseDepartment(0);
        pick(state);
        state.validate();
        QTRY_VERIFY(!state.busy());
        QCOMPARE(messages.at(0),
            (QVariantList{
                QStringLiteral("Validation completed"), QVariant::fromValue(ViewState::kindOf(true))}));
        QCOMPARE(state.results().rateText, QStringLiteral("100.0%"));
    }

private:
    // Picks through the dialog and returns once the state has taken in the reply. It waits for one
    // call more than before and not for a fixed count, as some cases pick several times without
    // emptying m_calls.
    void pick(BulkMappingScreenState &state)
    {
        const qsizetype before = m_calls.size();
        state.pickFile();
        QTRY_COMPARE(m_calls.size(), before + 1);
        // The handler has been called by now, but the state may still have to resume with its
        // reply; running the pending events lets it do so.
        QCoreApplication::processEvents();
    }

    QTemporaryDir m_dir;
    QString m_workbook;
    test::LoopbackSession m_session{kEndpoints};
    test::FakeBackend &m_server = m_session.server();
    PluginRegistry m_registry;
    // The method name and arguments of the dialog calls, in the order made.
    QList<QPair<QString, QVariantMap>> m_calls;
    // A reply holds a list of paths, an empty list for a cancelled dialog, or a map with just a
    // name for a file that has no local path.
    ChannelReply m_pick;
    ChannelReply m_save;
};

QTEST_MAIN(BulkMappingTest)
#include "test_bulkmapping.moc"
