// The demo world's bulk mapping through the real catalogue client: an uploaded workbook is read
// row by row; "Validate Only" answers each refused row with its reason and changes nothing, "Import
// Data" maps the prices the file holds; a file that is no workbook, or has no sheet of the
// department, is refused with why; the department's exports, as downloaded, read back.

#include "backend/api/catalogapi.h"

#include "awaittask.h"
#include "demobackend.h"
#include "loopbacksession.h"
#include "workbook.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// Sends workbooks built in memory to an in-process demo backend and checks both what the import
// answers and what the catalogue holds afterwards. A data row's bytes go through upload(), which
// writes them to a file and imports it for RADIOLOGY; countsOf and errorsOf flatten the answer
// into plain text to compare. pricesOf then reads the test back with a request of its own, so a
// wrong answer and a wrong change are caught separately. init() gives each data row a new backend,
// so no import is seen by the next row.
const QString kLab = QStringLiteral("lab_3f9a");

// The default name is the department upload() asks for; another name makes a workbook the import
// cannot match. The columns listed in without are left out of the sheet.
QByteArray sheetOf(const QList<QVariantMap> &rows, const QString &name = QStringLiteral("RADIOLOGY"),
    const QStringList &without = {})
{
    return test::mappingWorkbook(name, rows, without);
}

// The ID is inserted last, so it wins over a testId already among the values.
QVariantMap row(const char *testId, const QVariantMap &values = {})
{
    QVariantMap out = values;
    out.insert(QStringLiteral("testId"), QString::fromLatin1(testId));
    return out;
}

QVariantMap labVisit(const QVariant &price)
{
    return {{QStringLiteral("LAB_VISIT"), price}};
}

// The counts of an answer ("total passed failed created updated skipped") and its row errors.
QString countsOf(const ImportResult &result)
{
    // Joined into one string, so that a mismatch shows the six numbers together. For example, "2 1
    // 1 1 0 1" is two rows, one passed and one failed, one mapping created, none updated, one row
    // skipped.
    return QStringList{QString::number(result->totalRecords), QString::number(result->validationPassedCount),
        QString::number(result->validationFailedCount), QString::number(result->createdCount),
        QString::number(result->updatedCount), QString::number(result->skippedCount)}
        .join(u' ');
}

// Flattens the sheets in order and loses their names, which is why readsEveryRow checks the sheet
// separately. An error without a row number reads as "Row 0".
QStringList errorsOf(const ImportResult &result)
{
    QStringList out;
    for (const SheetResult &sheet : result->results)
        for (const ImportError &error : sheet->errors)
            out << QStringLiteral("Row %1: %2").arg(error->row.value_or(0)).arg(error->errorMessage);
    return out;
}

} // namespace

class DemoBulkMappingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::DemoBackend> m_demo;
    test::LoopbackSession m_session{test::DemoBackend::demoFixture(QStringLiteral("appconfig.json"))};
    QTemporaryDir m_dir;

    ApiResponse<ImportResult> upload(const QByteArray &bytes, bool validateOnly)
    {
        const QString path = m_dir.filePath(QStringLiteral("upload.xlsx"));
        QFile file(path);
        // WriteOnly truncates, so a shorter workbook leaves no tail of an earlier upload at the
        // same path. A short write counts as a failure.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        // Closed before the client opens the path, so that no bytes are still in the buffer.
        file.close();
        return test::await(
            CatalogApi().importMappings(kLab, QStringLiteral("RADIOLOGY"), path, validateOnly));
    }

    // A test's prices for the lab as the catalogue serves them: "TYPE base/effective", or none.
    QString pricesOf(const QString &testId)
    {
        // A failed read gives "unreadable" rather than "none", so that it cannot pass for an
        // unmapped test.
        const ApiResponse<LabTest> test = test::await(CatalogApi().getLabTest(kLab, testId));
        if (!test.data)
            return QStringLiteral("unreadable");
        // A missing mapping becomes null here, and null is no object, so an absent and a null
        // mapping both end as "none".
        const Json mapping = (*test.data).toJson().value("mapping", Json());
        if (!mapping.is_object())
            return QStringLiteral("none");
        QStringList out;
        // QString::number drops the needless decimals of a double, so 2600.0 reads "2600". A
        // missing price reads as 0.
        for (const auto &[type, price] : mapping.at("pricing").items())
            out << QString::fromStdString(type) + u' ' + QString::number(price.value("basePrice", 0.0)) + u'/'
                    + QString::number(price.value("effectivePrice", 0.0));
        return out.join(QStringLiteral(", "));
    }

private slots:
    // Qt Test calls this before each data row. The session outlives the backends, so it has to be
    // pointed at the new one's address and signed in with a token that this backend issued.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_demo = std::make_unique<test::DemoBackend>();
        m_session.useBaseUrl(m_demo->baseUrl());
        m_session.signIn(m_demo->issueToken("access"));
    }

    // In these rows passed and failed add up to the total. After an import created, updated and
    // skipped do too; after a validation those three stay 0.
    void readsEveryRow_data()
    {
        QTest::addColumn<QByteArray>("workbook");
        QTest::addColumn<bool>("validateOnly");
        QTest::addColumn<QString>("counts"); // total passed failed created updated skipped
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QString>("testId");
        QTest::addColumn<QString>("prices"); // of that test afterwards

        const QString mri = QStringLiteral("tst_118");
        QTest::newRow("a new mapping at the file's price")
            << sheetOf({row("tst_118", labVisit(2600))}) << false << "1 1 0 1 0 0" << QStringList() << mri
            << "LAB_VISIT 2600/2600";
        QTest::newRow("validation changes nothing") << sheetOf({row("tst_118", labVisit(2600))}) << true
                                                    << "1 1 0 0 0 0" << QStringList() << mri << "none";
        // Row numbers are those of the sheet: the header is row 1, so the first test is row 2.
        QTest::newRow("abc as a price")
            << sheetOf({row("tst_118", labVisit(QStringLiteral("abc")))}) << false << "1 0 1 0 0 1"
            << QStringList{"Row 2: Lab Visit Price must be a number"} << mri << "none";
        // An import is not all or nothing: the good row is stored although its neighbour is
        // refused.
        QTest::newRow("a valid row beside a bad one")
            << sheetOf({row("tst_118", labVisit(2600)), row("tst_120", labVisit(QStringLiteral("abc")))})
            << false << "2 1 1 1 0 1" << QStringList{"Row 3: Lab Visit Price must be a number"} << mri
            << "LAB_VISIT 2600/2600";
        QTest::newRow("a price of 0")
            << sheetOf({row("tst_118", labVisit(0))}) << true << "1 0 1 0 0 0"
            << QStringList{"Row 2: Lab Visit Price must be a positive number"} << mri << "none";
        // Built by hand, because row() puts in a test ID.
        QTest::newRow("no test ID") << sheetOf(
            {{{QStringLiteral("testName"), QStringLiteral("MRI Brain")}, {"LAB_VISIT", 2600}}})
                                    << true << "1 0 1 0 0 0" << QStringList{"Row 2: Test ID is required"}
                                    << mri << "none";
        QTest::newRow("an unknown test") << sheetOf({row("tst_999", labVisit(2600))}) << true << "1 0 1 0 0 0"
                                         << QStringList{"Row 2: No test has the ID tst_999"} << mri << "none";
        // The price itself is fine, so the expected prices are the test's old ones, showing that
        // the refused row left them alone.
        QTest::newRow("another department's test")
            << sheetOf({row("tst_101", labVisit(250))}) << false << "1 0 1 0 0 1"
            << QStringList{"Row 2: The test belongs to PATHOLOGY, not RADIOLOGY"} << "tst_101"
            << "HOME_COLLECTION 350/315, LAB_VISIT 200/180";
        // One bad service refuses the whole row: the lab visit price, accepted on its own in the
        // first case, is not stored either.
        QTest::newRow("a service the test does not offer")
            << sheetOf({row("tst_118", {{"HOME_COLLECTION", 900}, {"LAB_VISIT", 2600}})}) << false
            << "1 0 1 0 0 1" << QStringList{"Row 2: The test does not offer HOME_COLLECTION"} << mri
            << "none";
        // The first listing wins: 2600 is stored and the 2700 of row 3 is refused.
        QTest::newRow("listed twice")
            << sheetOf({row("tst_118", labVisit(2600)), row("tst_118", labVisit(2700))}) << false
            << "2 1 1 1 0 1" << QStringList{"Row 3: The test tst_118 is listed more than once"} << mri
            << "LAB_VISIT 2600/2600";
        QTest::newRow("reporting time in words")
            << sheetOf(
                   {row("tst_118", {{"LAB_VISIT", 2600}, {"reportingTimeInHours", QStringLiteral("six")}})})
            << true << "1 0 1 0 0 0"
            << QStringList{"Row 2: Reporting Time (hours) must be a whole number of hours"} << mri << "none";
        // The test starts at 266/239, as the filled export below shows. The import replaces the
        // base price and leaves the effective price at 239, and the row counts as updated, not
        // created.
        QTest::newRow("a new base price over an offer") << sheetOf({row("tst_119", labVisit(300))}) << false
                                                        << "1 1 0 0 1 0" << QStringList() << "tst_119"
                                                        << "LAB_VISIT 300/239";
        QTest::newRow("a sheet without a column")
            << sheetOf({row("tst_118", labVisit(2600))}, QStringLiteral("RADIOLOGY"), {"LAB_VISIT"}) << false
            << "1 0 1 0 0 1" << QStringList{"Row 2: The sheet has no column Lab Visit Price"} << mri
            << "none";
        // Skipped does not mean failed: this row passes the validation but has nothing to store.
        QTest::newRow("an unmapped test without prices maps nothing")
            << sheetOf({row("tst_118")}) << false << "1 1 0 0 0 1" << QStringList() << mri << "none";
    }
    void readsEveryRow()
    {
        QFETCH(QByteArray, workbook);
        QFETCH(bool, validateOnly);
        QFETCH(QString, counts);
        QFETCH(QStringList, errors);
        QFETCH(QString, testId);
        QFETCH(QString, prices);
        const ApiResponse<ImportResult> answer = upload(workbook, validateOnly);
        // The checks below dereference the data, so a failed upload has to stop here, with the
        // server's message as the reason.
        QVERIFY2(answer.success && answer.data, qPrintable(answer.message));
        QCOMPARE(countsOf(*answer.data), counts);
        QCOMPARE(errorsOf(*answer.data), errors);
        QCOMPARE((*answer.data)->results.size(), qsizetype(1));
        QCOMPARE((*answer.data)->results.at(0)->sheet, QStringLiteral("RADIOLOGY"));
        QCOMPARE(pricesOf(testId), prices);
    }

    // The department's exports as downloaded (their parts deflated) read back: the mapped tests
    // come back as they are, every test passes, and the template holds no row.
    void exportsReadBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("validateOnly");
        QTest::addColumn<QString>("counts"); // total passed failed created updated skipped
        QTest::addColumn<QString>("testId");
        QTest::addColumn<QString>("prices"); // of that test afterwards
        // Rows equal to what is stored count as skipped, not as updated, and the prices stay at
        // 266/239.
        QTest::newRow("the filled export") << "filled" << false << "3 3 0 0 0 3"
                                           << "tst_119"
                                           << "LAB_VISIT 266/239";
        // Holds unmapped tests too, such as tst_118; their empty prices are no error.
        QTest::newRow("the export of every test") << "all" << true << "6 6 0 0 0 0"
                                                  << "tst_118"
                                                  << "none";
        // A sheet with no rows under its header is a successful import of nothing, not a refusal.
        QTest::newRow("the template") << "template" << false << "0 0 0 0 0 0"
                                      << "tst_118"
                                      << "none";
    }
    void exportsReadBack()
    {
        QFETCH(QString, kind);
        QFETCH(bool, validateOnly);
        QFETCH(QString, counts);
        QFETCH(QString, testId);
        QFETCH(QString, prices);
        const QString department = QStringLiteral("RADIOLOGY");
        const QByteArray workbook
            = test::await(kind == u"filled" ? CatalogApi().exportFilledData(kLab, department)
                    : kind == u"all"        ? CatalogApi().exportAllData(kLab, department)
                                            : CatalogApi().exportEmptyTemplate(kLab, department));
        QVERIFY(!workbook.isEmpty());
        const ApiResponse<ImportResult> answer = upload(workbook, validateOnly);
        QVERIFY2(answer.success && answer.data, qPrintable(answer.message));
        QCOMPARE(countsOf(*answer.data), counts);
        QCOMPARE(errorsOf(*answer.data), QStringList());
        QCOMPARE(pricesOf(testId), prices);
    }

    void refusesWhatIsNoWorkbook_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        // A real workbook, its parts deflated.
        const QByteArray real = test::mappingWorkbook(
            QStringLiteral("RADIOLOGY"), {row("tst_118", labVisit(2600))}, {}, test::ZipParts::Deflated);
        // Columns and values look right, and upload() names the file .xlsx, so the refusal has to
        // come from the content.
        QTest::newRow("text") << QByteArray("Test ID,Lab Visit Price\ntst_118,2600\n")
                              << "The file is not an Excel workbook (.xlsx): it is not a zip archive";
        // A zip archive keeps its directory at the end, so the first half alone is not recognised
        // as an archive.
        QTest::newRow("cut short") << real.left(real.size() / 2)
                                   << "The file is not an Excel workbook (.xlsx): it is not a zip archive";
        // A byte of the list of sheets changed (its local header comes first, its data after the name).
        QByteArray damaged = real;
        // The name is 15 characters long, so 20 past its start lies a few bytes into the part's
        // compressed data. The archive's directory stays intact, and the message can name the
        // part.
        const qsizetype at = damaged.indexOf("xl/workbook.xml") + 20;
        // XOR with a value other than 0 changes the byte whatever it was.
        damaged[at] = char(damaged.at(at) ^ 0x55);
        QTest::newRow("a damaged part")
            << damaged << "The file is not an Excel workbook (.xlsx): its part xl/workbook.xml is damaged";
        // The workbook itself is sound; without the department's sheet the upload is refused as a
        // whole instead of row by row.
        QTest::newRow("no sheet of the department") << sheetOf({row("tst_118", labVisit(2600))},
            QStringLiteral("Sheet1")) << "The workbook has no sheet named RADIOLOGY";
    }
    void refusesWhatIsNoWorkbook()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        // A real import, not a validation, so that the price check below would notice anything
        // stored before the refusal.
        const ApiResponse<ImportResult> answer = upload(file, false);
        QVERIFY(!answer.success);
        QCOMPARE(answer.message, message);
        QCOMPARE(pricesOf(QStringLiteral("tst_118")), QStringLiteral("none"));
    }
};

QTEST_MAIN(DemoBulkMappingTest)
#include "test_demobulkmapping.moc"
