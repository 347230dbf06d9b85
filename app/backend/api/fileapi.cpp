/*
 * Reads a stored file as base64 and uploads a form; the read lets a missing endpoint become null
 * in the path, while the upload refuses to send without one.
 */
#include "backend/api/fileapi.h"

#include "backend/api/clientpaths.h"
#include "backend/apiservice.h"

namespace halvo {

using namespace clientpaths;

FileApi::FileApi()
    : FileApi(AppConfig::instance())
{
}

FileApi::FileApi(AppConfig &config)
    : m_api(std::make_unique<ApiService>())
    , m_config(config)
{
}

FileApi::~FileApi() = default;

QCoro::Task<ApiResponse<FileBase64>> FileApi::getFileBase64(QString fileId)
{
    return m_api->get<FileBase64>(
        operation(m_config, "file", "getBase64") + segments({fileId}), FileBase64::reader());
}

QCoro::Task<ApiResponse<File>> FileApi::upload(MultipartForm form)
{
    const std::optional<QString> path
        = m_config.getFullEndpoint(QStringLiteral("file"), QStringLiteral("upload"));
    // The throw sits inside a coroutine so the error reaches the caller on co_await, not from the
    // call to upload itself.
    if (!path)
        return [](MultipartForm) -> QCoro::Task<ApiResponse<File>> {
            throw ApiError("No upload path for \"file\" in the endpoint table");
            // Never reached; its co_return is what makes the lambda a coroutine.
            co_return ApiResponse<File>();
        }(std::move(form));
    return m_api->uploadFile<File>(*path, std::move(form), File::reader());
}

} // namespace halvo
