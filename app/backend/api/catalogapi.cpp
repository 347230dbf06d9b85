/*
 * Builds catalogue paths, sends them through a shared ApiService and hands back typed envelopes or
 * raw bytes. Single-test and mapping calls take their path from a named operation, where a missing
 * entry becomes the text null; bulk calls append fixed paths to the service base and stop early
 * when there is none. Each request coroutine copies m_api into its own frame, so the service
 * survives a suspension even if the CatalogApi object is destroyed meanwhile. The two log reads
 * fetch an untyped body and parse it here, turning failures into envelopes.
 */
#include "backend/api/catalogapi.h"

#include "backend/api/clientpaths.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

namespace halvo {

using clientpaths::segments;

namespace {

const QString kNotConfigured = QStringLiteral("Catalog endpoint not configured");

// The flags of a body read by the log operations; throws on a body of the wrong shape.
struct LogAnswer {
    bool success = false;
    std::optional<QString> message;
    // Points into the body given to readLogAnswer, so that body must outlive the LogAnswer.
    const nlohmann::ordered_json *data = nullptr; // absent or null: nullptr
};

// Missing or null members keep their defaults, while a value of another type throws:
// {"success":"yes"} ends in an exception, {} in success false with no message and no data.
LogAnswer readLogAnswer(const nlohmann::ordered_json &body)
{
    if (!body.is_object())
        throw std::runtime_error("the answer is not a JSON object");
    LogAnswer answer;
    const auto success = body.find("success");
    if (success != body.end() && !success->is_null())
        answer.success = success->get<bool>();
    const auto message = body.find("message");
    if (message != body.end() && !message->is_null())
        answer.message = QString::fromStdString(message->get<std::string>());
    const auto data = body.find("data");
    if (data != body.end() && !data->is_null()) {
        if (!data->is_object())
            throw std::runtime_error("\"data\" is not a JSON object");
        answer.data = &*data;
    }
    return answer;
}

} // namespace

CatalogApi::CatalogApi()
    : m_api(std::make_shared<ApiService>())
{
}

QString CatalogApi::operationPath(const char *operation)
{
    return clientpaths::operation(AppConfig::instance(), kService, operation);
}

// Empty when the service is absent, unlike operationPath, so bulk callers can refuse before
// sending.
std::optional<QString> CatalogApi::bulkBase() const
{
    return AppConfig::instance().getEndpoint(QLatin1String(kService));
}

QCoro::Task<ApiResponse<SearchResponse>> CatalogApi::getLabTests(Json searchBody)
{
    auto api = m_api;
    auto call = api->post<SearchResponse>(
        operationPath("searchLabTest"), std::move(searchBody), SearchResponse::reader());
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<LabTest>> CatalogApi::getLabTest(QString labId, QString testId)
{
    auto api = m_api;
    auto call = api->get<LabTest>(operationPath("getLabTest") + segments({labId, testId}), LabTest::reader());
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<CatalogApi::Json>> CatalogApi::toggleLabTestMapping(QString labId, QString mappingId)
{
    auto api = m_api;
    // The toggle sends an empty JSON object; both ids travel in the path.
    auto call = api->put(operationPath("toggleMapping") + segments({labId, mappingId}), Json::object());
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<CatalogApi::Json>> CatalogApi::deleteLabTestMapping(QString labId, QString mappingId)
{
    auto api = m_api;
    auto call = api->del(operationPath("deleteLabTestMapping") + segments({labId, mappingId}));
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<CatalogApi::Json>> CatalogApi::mapLabTest(Json mapping)
{
    auto api = m_api;
    auto call = api->post(operationPath("mapLabTest"), std::move(mapping));
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<ImportResult>> CatalogApi::importMappings(
    QString labId, QString department, QString filePath, bool validateOnly)
{
    auto api = m_api;
    // The endpoint is checked before the file is opened, so a missing one is reported even if the
    // file is unreadable too.
    const std::optional<QString> base = bulkBase();
    if (!base)
        co_return ApiResponse<ImportResult>::failure(kNotConfigured);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "Could not read the spreadsheet" << filePath << "-" << file.errorString();
        co_return ApiResponse<ImportResult>::failure(
            QStringLiteral("Could not read the file %1").arg(QFileInfo(filePath).fileName()));
    }
    MultipartForm form;
    // The whole file is read into memory here, which is why it can be closed before the upload is
    // awaited.
    form.addFile(QStringLiteral("file"), QFileInfo(filePath).fileName(), file.readAll());
    file.close();
    // Lab "7", department "BIO" and validateOnly true give
    // /lab-test/mapping/import/7?department=BIO&validateOnly=true after the base.
    const QString path = *base + QStringLiteral("/lab-test/mapping/import") + segments({labId})
        + QStringLiteral("?department=") + apipath::queryValue(department) + QStringLiteral("&validateOnly=")
        + (validateOnly ? QStringLiteral("true") : QStringLiteral("false"));
    auto call = api->uploadFile<ImportResult>(path, std::move(form), &ImportResult::fromJson);
    co_return co_await std::move(call);
}

// The pointer kind is used without copying its text, so it must stay valid until the path is
// built; the wrappers pass string literals. With no endpoint the result is empty bytes plus a
// logged warning, as a QByteArray has no room for a message.
QCoro::Task<QByteArray> CatalogApi::exportSheet(
    const char *kind, QString labId, std::optional<QString> department)
{
    auto api = m_api;
    const std::optional<QString> base = bulkBase();
    if (!base) {
        qWarning().noquote() << kNotConfigured;
        co_return QByteArray();
    }
    QVariantMap query;
    // An absent department still enters the map, as an invalid QVariant rather than an empty
    // string.
    query.insert(QStringLiteral("department"), department ? QVariant(*department) : QVariant());
    auto call = api->downloadFile(
        *base + QStringLiteral("/lab-test/mapping/export/") + QLatin1String(kind) + segments({labId}),
        std::move(query));
    co_return co_await std::move(call);
}

QCoro::Task<QByteArray> CatalogApi::exportAllData(QString labId, std::optional<QString> department)
{
    // Hands back exportSheet's task directly. The three wrappers differ in one path segment: "all"
    // for lab "7" gives /lab-test/mapping/export/all/7 after the base.
    return exportSheet("all", std::move(labId), std::move(department));
}

QCoro::Task<QByteArray> CatalogApi::exportFilledData(QString labId, std::optional<QString> department)
{
    return exportSheet("filled", std::move(labId), std::move(department));
}

QCoro::Task<QByteArray> CatalogApi::exportEmptyTemplate(QString labId, std::optional<QString> department)
{
    return exportSheet("template", std::move(labId), std::move(department));
}

QCoro::Task<ApiResponse<BulkDiscountResult>> CatalogApi::applyBulkDiscount(BulkDiscountRequest request)
{
    auto api = m_api;
    const std::optional<QString> base = bulkBase();
    if (!base)
        co_return ApiResponse<BulkDiscountResult>::failure(kNotConfigured);
    auto call = api->post<BulkDiscountResult>(*base + QStringLiteral("/lab-test/map/bulk-discount"),
        request.toJson(), BulkDiscountResult::reader());
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<DiscountLogPage>> CatalogApi::getDiscountLogs(QString labId, int page)
{
    auto api = m_api;
    const std::optional<QString> base = bulkBase();
    if (!base)
        co_return ApiResponse<DiscountLogPage>::failure(kNotConfigured);
    // arg applies to the query literal before + joins the parts, so a percent sign in an encoded
    // lab id is never taken for a placeholder. Page 3 gives ?page=3&pageSize=20.
    const QString path = *base + QStringLiteral("/lab-test/map/discount-logs") + segments({labId})
        + QStringLiteral("?page=%1&pageSize=%2").arg(page).arg(kLogPageSize);
    // Declared outside the try so the failure return after the handlers can still read it; it
    // stays empty for errors other than ApiError.
    QString refusal;
    try {
        auto call = api->getAny(path);
        // A named local keeps the JSON alive while answer.data points into it.
        const Json body = co_await std::move(call);
        const LogAnswer answer = readLogAnswer(body);
        // An answer without "data" holds no page: the caller tells it from an empty one.
        std::optional<DiscountLogPage> logs;
        if (answer.data)
            logs = DiscountLogPage::fromJson(*answer.data);
        // The server's success flag is passed on as received, so an unsuccessful answer can still
        // carry a page.
        co_return ApiResponse<DiscountLogPage>{
            answer.success, answer.message.value_or(QString()), std::move(logs)};
    } catch (const ApiError &error) {
        qWarning().noquote() << "Discount logs:" << error.text();
        refusal = error.refusal();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Discount logs could not be read:" << error.what();
    }
    // A refusal says why the role may not see them.
    co_return ApiResponse<DiscountLogPage>::failure(
        refusal.isEmpty() ? QStringLiteral("Failed to load discount logs") : refusal);
}

QCoro::Task<ApiResponse<DiscountLogDetail>> CatalogApi::getDiscountLog(QString labId, QString logId, int page)
{
    auto api = m_api;
    const std::optional<QString> base = bulkBase();
    if (!base)
        co_return ApiResponse<DiscountLogDetail>::failure(kNotConfigured);
    const QString path = *base + QStringLiteral("/lab-test/map/discount-logs") + segments({labId, logId})
        + QStringLiteral("?page=%1&pageSize=%2").arg(page).arg(kLogPageSize);
    QString refusal;
    try {
        auto call = api->getAny(path);
        const Json body = co_await std::move(call);
        const LogAnswer answer = readLogAnswer(body);
        // Without data there is nothing to normalise; the server's own message wins over "No
        // data".
        if (!answer.data)
            co_return ApiResponse<DiscountLogDetail>{
                answer.success, answer.message.value_or(QStringLiteral("No data")), std::nullopt};
        // Normalising first lets fromJson read one shape, whether the run came flat or nested.
        DiscountLogDetail detail = DiscountLogDetail::fromJson(normalizeDiscountLogDetail(*answer.data));
        co_return ApiResponse<DiscountLogDetail>{
            answer.success, answer.message.value_or(QString()), std::move(detail)};
    } catch (const ApiError &error) {
        qWarning().noquote() << "Discount log:" << error.text();
        refusal = error.refusal();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Discount log could not be read:" << error.what();
    }
    // A refusal says why the role may not see them.
    co_return ApiResponse<DiscountLogDetail>::failure(
        refusal.isEmpty() ? QStringLiteral("Failed to load discount log") : refusal);
}

// Expects an object, which readLogAnswer has already ensured for getDiscountLog. A flat
// {"id":5,"items":[],"page":1} becomes
// {"summary":{"id":5},"items":[],"page":1,"pageSize":null,"totalItems":null,"totalPages":null}.
CatalogApi::Json CatalogApi::normalizeDiscountLogDetail(const Json &data)
{
    const auto summary = data.find("summary");
    // A null summary counts as absent, so such data is rebuilt from its flat keys.
    if (summary != data.end() && !summary->is_null())
        return data;
    static const char *const runKeys[] = {"id", "labId", "providerId", "discountType", "department",
        "serviceTypes", "testSubTypes", "testIds", "mappingIds", "appliedDiscounts", "totalMappings",
        "updatedMappings", "skippedMappings", "errors", "dateCreated"};
    Json run = Json::object();
    // Absent run keys stay absent, and top-level keys in neither list are dropped.
    for (const char *key : runKeys) {
        const auto it = data.find(key);
        if (it != data.end())
            run[key] = *it;
    }
    // Unlike the run keys, a missing paging key comes out as null, so nested always has it.
    const auto member = [&data](const char *key) {
        const auto it = data.find(key);
        return it == data.end() ? Json() : *it;
    };
    Json nested = Json::object();
    nested["summary"] = std::move(run);
    for (const char *key : {"items", "page", "pageSize", "totalItems", "totalPages"})
        nested[key] = member(key);
    return nested;
}

} // namespace halvo
