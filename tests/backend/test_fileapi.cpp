// The file client: base64 contents and multipart uploads against the loopback backend.

#include "backend/api/fileapi.h"

#include "clientharness.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

const Json kTable = Json::parse(R"({"endpoints": {"file": {"serviceEndpoint": "/file/v1",
    "endpoints": {"getBase64": "/base64", "upload": "/upload"}}}})");

Json envelopeOf(const Json &data)
{
    return {{"success", true}, {"message", "OK"}, {"data", data}};
}

MultipartForm reportForm()
{
    return MultipartForm()
        .addFile("file", "report.pdf", "%PDF-1.4 test", "application/pdf")
        .addField("uploadType", "LAB_REPORT")
        .addField("entity", "LAB_ORDER")
        .addField("entityId", "LO-42");
}

QString fileSummary(const File &f)
{
    return f->id + u' ' + QString::number(f->size);
}

} // namespace

class TestFileApi : public QObject {
    Q_OBJECT

    ClientHarness h;

private slots:
    void initTestCase() { h.start(); }
    void init() { h.reset(kTable); }

    void base64()
    {
        h.server->on("GET", "/file/v1/base64/file_81")
            .reply(200, envelopeOf({{"mimeType", "application/pdf"}, {"base64", "JVBERi0x"}}));
        FileApi api;
        QCOMPARE(envelope(api.getFileBase64("file_81"),
                     [](const FileBase64 &f) {
                         return f->mimeType + u' ' + f->base64;
                     }),
            QString("ok OK application/pdf JVBERi0x"));
        QCOMPARE(h.server->lastRequest().method, QByteArray("GET"));
    }

    void upload()
    {
        h.server->on("POST", "/file/v1/upload")
            .replyRaw(200,
                "{\"success\": true, \"message\": \"Uploaded\", \"data\": " + readFixture("files/file.json")
                    + "}");
        FileApi api;
        QCOMPARE(envelope(api.upload(reportForm()), fileSummary), QString("ok Uploaded file_81 48213"));
        const RecordedRequest sent = h.server->lastRequest();
        QCOMPARE(sent.method, QByteArray("POST"));
        QVERIFY(sent.header("Content-Type").startsWith("multipart/form-data"));
        for (const char *part :
            {"name=\"file\"; filename=\"report.pdf\"", "%PDF-1.4 test", "name=\"uploadType\"", "LAB_REPORT",
                "name=\"entity\"", "LAB_ORDER", "name=\"entityId\"", "LO-42"})
            QVERIFY2(sent.body.contains(part), part);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("result");
        QTest::newRow("base64 500") << "base64" << 500 << QByteArray("{}") << "failed Error fetching data -";
        QTest::newRow("base64 without text")
            << "base64" << 200
            << QByteArray(R"({"success": true, "message": "OK", "data": {"mimeType": "x"}})")
            << "failed Error fetching data -";
        QTest::newRow("upload 500") << "upload" << 500 << QByteArray("{}") << "failed Error posting data -";
        QTest::newRow("upload refused")
            << "upload" << 200 << QByteArray(R"({"success": false, "message": "Too large"})")
            << "failed Too large -";
    }
    void failures()
    {
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, result);
        h.server->on("GET", "/file/v1/base64/file_81").replyRaw(status, answer, "application/json");
        h.server->on("POST", "/file/v1/upload").replyRaw(status, answer, "application/json");
        FileApi api;
        const QString got = call == "base64" ? envelope(api.getFileBase64("file_81"),
                                [](const FileBase64 &f) {
                                    return f->base64;
                                })
                                             : envelope(api.upload(reportForm()), fileSummary);
        QCOMPARE(got, result);
        QCOMPARE(h.server->requests().size(), 1);
    }

    // Without its path the upload throws and sends nothing; the base64 read goes to "null".
    void missingPaths()
    {
        h.reset(Json::parse(R"({"endpoints": {"file": {"serviceEndpoint": "/file/v1", "endpoints": {}}}})"));
        FileApi api;
        QCOMPARE(outcome(api.upload(reportForm()),
                     [](const ApiResponse<File> &) {
                         return QString("answered");
                     })
                     .left(16),
            QString("threw Exception:"));
        QCOMPARE(h.server->requests().size(), 0);
        QCOMPARE(envelope(api.getFileBase64("file_81"),
                     [](const FileBase64 &f) {
                         return f->base64;
                     }),
            QString("failed Error fetching data -"));
        QCOMPARE(h.server->lastRequest().path, QString("/null/file_81"));
    }
};

QTEST_GUILESS_MAIN(TestFileApi)
#include "test_fileapi.moc"
