// The order sheets' part of the demo world: "complete" checks the keys that the order's workflow
// type needs, "report" adds a report (partial when it covers fewer tests than the order has), the
// file service keeps uploaded files in memory for the run and hands their content to the viewer.

#include "demo/democontext.h"
#include "demo/orderbook.h"

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>

#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace halvo::test::demo {

namespace {

// The record is the description that the upload answered with, and the bytes are the content as
// received. The download takes its MIME type from the record and encodes the bytes anew for each
// request.
struct StoredFile {
    Json record;
    QByteArray bytes;
};

// One field of the form. A plain field has an empty fileName, and a part that names no type has an
// empty contentType; the upload handler tests for both.
struct Part {
    QString name;
    QString fileName;
    QByteArray contentType;
    QByteArray data;
};

// The parts of a multipart/form-data body; empty when it is not one.
QList<Part> multipartParts(const RecordedRequest &request)
{
    // The boundary may be quoted or bare; the capture ends at a quote or a semicolon, so further
    // parameters of the header are not taken in.
    const QRegularExpression boundaryPattern(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const auto match = boundaryPattern.match(QString::fromLatin1(request.header("Content-Type")));
    QList<Part> parts;
    if (!match.hasMatch())
        return parts;
    const QByteArray delimiter = "--" + match.captured(1).toLatin1();
    const QByteArray &body = request.body;
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        const qsizetype start = at + delimiter.size() + 2; // past "\r\n"
        // The line break before a delimiter belongs to the delimiter, so it is part of the search
        // and stays out of the data. Line breaks that the file itself ends with are kept.
        const qsizetype next = body.indexOf("\r\n" + delimiter, start);
        // Two dashes right after the delimiter mark the end of the body. A part with no delimiter
        // after it is dropped as incomplete.
        if (next < 0 || body.mid(at + delimiter.size(), 2) == "--")
            break;
        const QByteArray chunk = body.mid(start, next - start);
        // The first blank line parts the headers from the content; a chunk without one is skipped.
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        if (split >= 0) {
            const QString headers = QString::fromUtf8(chunk.left(split));
            Part part;
            const auto value = [&headers](const char *key) {
                const auto found
                    = QRegularExpression(QStringLiteral("%1=\"([^\"]*)\"").arg(QLatin1String(key)))
                          .match(headers);
                return found.hasMatch() ? found.captured(1) : QString();
            };
            part.name = value("name");
            part.fileName = value("filename");
            const auto type = QRegularExpression(
                QStringLiteral("Content-Type: ([^\r\n]+)"), QRegularExpression::CaseInsensitiveOption)
                                  .match(headers);
            part.contentType = type.hasMatch() ? type.captured(1).toLatin1() : QByteArray();
            // The 4 steps over "\r\n\r\n". Only the headers are decoded to text; the content is
            // cut as raw bytes, so binary files come through unchanged.
            part.data = chunk.mid(split + 4);
            parts.append(part);
        }
        // Skips the line break so that "at" stands on a delimiter again, as the loop expects. With
        // the boundary "X" the delimiter "--X" has 3 bytes: from at = 0 the part starts at 5, and
        // if next is 40 the loop goes on at 42.
        at = next + 2;
    }
    return parts;
}

// The keys a completion of the workflow type must carry as non-empty text.
std::vector<const char *> requiredKeys(const std::string &workflowType)
{
    // The comparisons are exact, so the type must come in upper case, as completeService passes
    // it. A type not named here needs no keys.
    if (workflowType == "SAMPLE_BASED")
        return {"sampleId", "sampleType"};
    if (workflowType == "IMAGING")
        return {"scanReferenceId", "scanType", "scanRegion"};
    if (workflowType == "DEVICE_BASED")
        return {"deviceId"};
    if (workflowType == "PROCEDURE")
        return {"procedureNotes"};
    return {};
}

std::string upper(std::string text)
{
    for (char &c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// What the completion sheet sent, checked and recorded; a sample goes to the lab, any other
// service's results wait for their report.
std::optional<std::string> completeService(Json &order, const Json &request, std::string &next)
{
    const std::string type = upper(text(order, "workflowType"));
    // Every check runs before the order or "next" is touched, so a refused completion changes
    // neither. Text returned is the refusal; nullopt means the completion was accepted.
    for (const char *key : requiredKeys(type))
        if (text(request, key).empty())
            return std::string("Missing ") + key + " for a " + type + " order";
    // Checked apart from the required keys because it is a boolean: false is a valid answer, and
    // only a missing or non-boolean value is refused.
    if (type == "PROCEDURE" && !request.value("biopsyTaken", Json()).is_boolean())
        return std::string("Missing biopsyTaken for a PROCEDURE order");
    next = type == "SAMPLE_BASED" ? "SERVICE_COMPLETED" : "REPORT_PENDING";
    // The request is const, so a copy is taken to leave the remarks out of the recorded
    // completion. A later completion replaces this record.
    Json completion = request;
    completion.erase("remarks");
    order["serviceCompletion"] = completion;
    return std::nullopt;
}

// A report of the tests it covers; the order is reported in full once every test has one.
std::optional<std::string> generateReport(Json &order, const Json &request, std::string &next)
{
    const Json &file = request.value("file", Json());
    const Json &ready = request.value("readyTestIds", Json());
    if (!file.is_object() || text(file, "id").empty())
        return std::string("A report file is required");
    if (!ready.is_array() || ready.empty())
        return std::string("Select at least one test");
    // A set, so a test that the order lists twice counts once in the comparisons below.
    std::set<std::string> known;
    for (const Json &item : order.value("items", Json::array()))
        known.insert(text(item, "labTestId"));
    // One unknown id refuses the whole report, before anything is added to the order.
    for (const Json &id : ready)
        if (!id.is_string() || !known.contains(id.get<std::string>()))
            return std::string("Unknown test in the report");
    Json reports = order.value("reports", Json());
    if (!reports.is_array())
        reports = Json::array();
    // This flag looks at the present report alone. If an order has three tests and two are already
    // reported, a report of the third is still partial, although it completes the order.
    const bool partial = ready.size() < known.size();
    reports.push_back(
        {{"id", "rep_" + text(file, "id")}, {"file", file}, {"items", ready}, {"partial", partial},
            {"dateCreated", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}});
    order["reports"] = reports;
    order["reportGeneratedDate"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    // Gathers the tests of all the order's reports, the new one included. With tests A, B and C, a
    // report of A and B gives 2 < 3, partially generated; a second report of C makes it 3, and the
    // order is fully reported.
    std::set<std::string> reported;
    for (const Json &report : reports)
        for (const Json &id : report.value("items", Json::array()))
            if (id.is_string())
                reported.insert(id.get<std::string>());
    next = reported.size() < known.size() ? "REPORT_PARTIALLY_GENERATED" : "REPORT_GENERATED";
    return std::nullopt;
}

} // namespace

void addOrderSheetRoutes(DemoContext &ctx)
{
    ctx.orders().onEvent("COMPLETE_SERVICE", completeService);
    ctx.orders().onEvent("GENERATE_REPORT", generateReport);
    // Both events share one handler: the tests covered, not the event's name, decide whether the
    // order counts as partly or fully reported.
    ctx.orders().onEvent("GENERATE_PARTIAL_REPORT", generateReport);
    // Shared by the upload and the download handler, which outlive this function; their copies of
    // the pointer keep the map alive.
    const auto stored = std::make_shared<std::map<std::string, StoredFile>>();
    ctx.guarded(
        "POST", ctx.endpoint("file", "upload"), [stored](const RecordedRequest &request, FakeRoute &route) {
            // Keyed by field name, so when a name is repeated the last part wins.
            std::map<QString, Part> fields;
            for (const Part &part : multipartParts(request))
                fields[part.name] = part;
            const auto file = fields.find(QStringLiteral("file"));
            if (file == fields.end() || file->second.fileName.isEmpty() || file->second.data.isEmpty()) {
                route.reply(200, refusal("No file in the upload"));
                return;
            }
            // Counting gives unique ids because files are only added, never removed: the first
            // upload is "file_demo_1", the next "file_demo_2".
            const std::string id = "file_demo_" + std::to_string(stored->size() + 1);
            const QString name = file->second.fileName;
            // Takes what follows the last dot, so "scan.tar.GZ" gives "gz". The test for a dot is
            // needed because section() would return the whole name without one.
            const QString ext = name.contains(u'.') ? name.section(u'.', -1).toLower() : QString();
            // A missing "uploadType" adds an empty part here, which leads to the folder "OTHER";
            // inserting into a std::map does not disturb the iterator to the file.
            const std::string kind = fields[QStringLiteral("uploadType")].data.toStdString();
            const std::string path = "uploads/" + (kind.empty() ? std::string("OTHER") : kind) + "/" + id
                + "/" + name.toStdString();
            Json record = {{"id", id},
                {"mime",
                    file->second.contentType.isEmpty() ? "application/octet-stream"
                                                       : file->second.contentType.toStdString()},
                {"name", name.toStdString()}, {"path", path}, {"provider", "DEMO"},
                {"url", "https://files.halvo.example/" + path}, {"ext", ext.toStdString()},
                {"size", file->second.data.size()}, {"formats", Json::array()}, {"width", nullptr},
                {"height", nullptr}};
            (*stored)[id] = {record, file->second.data};
            route.reply(200, envelope(record, "File uploaded"));
        });
    ctx.guarded("GET", ctx.endpoint("file", "getBase64") + QStringLiteral("/{id}"),
        [&ctx, stored](const RecordedRequest &request, FakeRoute &route) {
            const std::string id = request.param(QStringLiteral("id")).toStdString();
            const auto found = stored->find(id);
            if (found == stored->end()) {
                // Uploads of this run are looked up first, then the demo world's own files through
                // demoFile; only when both fail is the answer a 404.
                if (const auto file = demoFile(ctx, id)) {
                    route.reply(200,
                        envelope(
                            {{"mimeType", file->mimeType}, {"base64", file->bytes.toBase64().toStdString()}},
                            "File fetched"));
                    return;
                }
                route.reply(404, refusal("File not found"));
                return;
            }
            route.reply(200,
                envelope({{"mimeType", found->second.record.at("mime")},
                             {"base64", found->second.bytes.toBase64().toStdString()}},
                    "File fetched"));
        });
}

} // namespace halvo::test::demo
