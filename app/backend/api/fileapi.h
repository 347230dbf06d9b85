#pragma once

#include "backend/apiresponse.h"
#include "backend/multipartform.h"
#include "domain/files.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace halvo {

class ApiService;
class AppConfig;

// Stored files: the base64 content of a file, and the upload of a multipart form.
class FileApi {
public:
    // Throws std::runtime_error when "API_BASE_URL" has no value.
    FileApi();
    explicit FileApi(AppConfig &config);
    ~FileApi();
    FileApi(const FileApi &) = delete;
    FileApi &operator=(const FileApi &) = delete;

    // GET file.getBase64 + "/" + fileId.
    QCoro::Task<ApiResponse<FileBase64>> getFileBase64(QString fileId);
    // The caller's form to file.upload; throws ApiError when the endpoint table has no such path.
    QCoro::Task<ApiResponse<File>> upload(MultipartForm form);

private:
    std::unique_ptr<ApiService> m_api;
    AppConfig &m_config;
};

} // namespace halvo
