// The file client: base64 contents and multipart uploads against the loopback backend.

#include "backend/api/fileapi.h"

#include "clientcase.h"

#include <QTest>

using namespace halvo;
using namespace halvo::test;

namespace {

// Service path, inner path and file id are joined in that order, so reading file_81 goes to
// /file/v1/base64/file_81.
const Json kTable = Json::parse(R"({"endpoints": {"file": {"serviceEndpoint": "/file/v1",
    "endpoints": {"getBase64": "/base64", "upload": "/upload"}}}})");

Json envelopeOf(const Json &data)
{
    return {{"success", true}, {"message", "OK"}, {"data", data}};
}

// Builds a new form for each call. The names and values here are repeated in calls(), which
// searches the sent body for them, so change both together.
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

// The upload accepts any body at this point, since a multipart body isn't compared as JSON;
// calls() looks into it afterwards.
const ClientCalls<FileApi> &clientCalls()
{
    static const ClientCalls<FileApi> table = {
        {"base64",
            {"GET", "/file/v1/base64/file_81", noBody(),
                [](FileApi &api) {
                    return envelope(api.getFileBase64("file_81"), [](const FileBase64 &f) {
                        return f->mimeType + u' ' + f->base64;
                    });
                }}},
        {"upload",
            {"POST", "/file/v1/upload", anyBody(),
                [](FileApi &api) {
                    return envelope(api.upload(reportForm()), fileSummary);
                }}},
    };
    return table;
}

} // namespace

class TestFileApi : public QObject {
    Q_OBJECT

    LoopbackSession m_session{kTable, {.slashAfterBase = true}};

private slots:
    void calls_data()
    {
        addClientColumns();
        clientRow("base64", 200,
            QByteArray::fromStdString(
                envelopeOf({{"mimeType", "application/pdf"}, {"base64", "JVBERi0x"}}).dump()),
            "ok OK application/pdf JVBERi0x");
        // The fixture supplies only the data part and is wrapped in an envelope here. The expected
        // id and size, file_81 and 48213, come from that fixture.
        clientRow("upload", 200,
            "{\"success\": true, \"message\": \"Uploaded\", \"data\": " + readFixture("files/file.json")
                + "}",
            "ok Uploaded file_81 48213");
        clientRow("base64 500", "base64", 500, "{}", "failed Error fetching data -");
        // Success is claimed but the base64 field is missing, so the answer counts as a failed
        // fetch.
        clientRow("base64 without text", "base64", 200,
            R"({"success": true, "message": "OK", "data": {"mimeType": "x"}})",
            "failed Error fetching data -");
        clientRow("upload 500", "upload", 500, "{}", "failed Error posting data -");
        // A refusal sent with status 200 keeps the server's own message, whereas the 500 rows get
        // the client's fixed text.
        clientRow("upload refused", "upload", 200, R"({"success": false, "message": "Too large"})",
            "failed Too large -");
    }
    void calls()
    {
        QFETCH(QString, call);
        checkClientRow(m_session, clientCalls());
        // A failed check inside checkClientRow returns only from that function, so the failure has
        // to be asked for here before going on. The upload rows with a 500 or a refusal go on too,
        // as their form was sent all the same.
        if (QTest::currentTestFailed() || call != "upload")
            return;
        const RecordedRequest sent = m_session.server().lastRequest();
        // Only the start is compared, because the boundary follows the media type.
        QVERIFY(sent.header("Content-Type").startsWith("multipart/form-data"));
        for (const char *part :
            {"name=\"file\"; filename=\"report.pdf\"", "%PDF-1.4 test", "name=\"uploadType\"", "LAB_REPORT",
                "name=\"entity\"", "LAB_ORDER", "name=\"entityId\"", "LO-42"})
            QVERIFY2(sent.body.contains(part), part);
    }

    // Without its path the upload throws and sends nothing; the base64 read goes to "null".
    void missingPaths()
    {
        m_session.newCase(
            Json::parse(R"({"endpoints": {"file": {"serviceEndpoint": "/file/v1", "endpoints": {}}}})"));
        FileApi api;
        // "threw Exception:" is 16 characters long, so the cut leaves the rest of the message
        // open.
        QCOMPARE(outcome(api.upload(reportForm()),
                     [](const ApiResponse<File> &) {
                         return QString("answered");
                     })
                     .left(16),
            QString("threw Exception:"));
        // This count has to come before the base64 read below, which does send a request.
        QCOMPARE(m_session.server().requests().size(), 0);
        QCOMPARE(envelope(api.getFileBase64("file_81"),
                     [](const FileBase64 &f) {
                         return f->base64;
                     }),
            QString("failed Error fetching data -"));
        // The service path is gone as well: the whole prefix becomes "null", not just the missing
        // inner part.
        QCOMPARE(m_session.server().lastRequest().path, QString("/null/file_81"));
    }
};

QTEST_GUILESS_MAIN(TestFileApi)
#include "test_fileapi.moc"
