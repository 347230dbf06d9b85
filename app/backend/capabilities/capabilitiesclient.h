#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace halvo {

class ApiService;

// Fetches the signed-in user's capability strings.
class CapabilitiesClient {
public:
    CapabilitiesClient(std::shared_ptr<ApiService> http, QString path);

    // GET of the path; a failed request (connection, time-out, a status outside 200-299, a
    // body that is not JSON) gives an empty list.
    QCoro::Task<QStringList> fetchCapabilities();

    // The body's "data" array, each element as text (5 gives "5"); empty for a null body, a
    // body that is not an object or a "data" that is not an array.
    static QStringList parseCapabilities(const nlohmann::ordered_json &body);

private:
    std::shared_ptr<ApiService> m_http;
    QString m_path;
};

} // namespace halvo
