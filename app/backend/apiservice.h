#pragma once

#include "backend/apiresponse.h"
#include "backend/multipartform.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace halvo {

// The error thrown by getList, getAny and postAny; shown to people as text().
class ApiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    QString text() const { return QStringLiteral("Exception: ") + QString::fromUtf8(what()); }

    // The server refused the call (403) and said why, in `words`.
    static ApiError refusal(const QString &words)
    {
        ApiError error(words.toStdString());
        error.m_refused = true;
        return error;
    }
    // The server's words when it refused the call; empty for any other failure.
    QString refusal() const { return m_refused ? QString::fromUtf8(what()) : QString(); }

private:
    bool m_refused = false;
};

// The one HTTP choke point of the backend: base URL from "API_BASE_URL", connect and receive
// time-outs, the bearer token (except on the paths that need no session), the device headers,
// logging with secrets masked, and every failure turned into the operation's fixed result.
// (Coroutine calls are made into named locals before co_await: GCC 12 destroys some temporaries
// of a co_await expression twice.)
// Instances send through the backend session's network manager (BackendSession), so that
// requests reuse connections; without a session each owns one. A request keeps its manager alive
// until it ends, so the service may be dropped while requests run.
class ApiService {
public:
    using Json = nlohmann::ordered_json;

    // Throws std::runtime_error when "API_BASE_URL" has no value.
    ApiService();
    ~ApiService();
    ApiService(const ApiService &) = delete;
    ApiService &operator=(const ApiService &) = delete;

    // Envelope operations; never throw. Failure: {false, "Error fetching data"} for get,
    // {false, "Error posting data"} for post, put, del and uploadFile; a refusal (403) whose body
    // says why gives that message instead.
    template <typename T> QCoro::Task<ApiResponse<T>> get(QString path, JsonReader<T> reader)
    {
        return envelope<T>(Method::Get, std::move(path), nullptr, std::move(reader));
    }
    QCoro::Task<ApiResponse<Json>> get(QString path);

    template <typename T> QCoro::Task<ApiResponse<T>> post(QString path, Json data, JsonReader<T> reader)
    {
        return envelope<T>(Method::Post, std::move(path), share(std::move(data)), std::move(reader));
    }
    QCoro::Task<ApiResponse<Json>> post(QString path, Json data);

    template <typename T> QCoro::Task<ApiResponse<T>> put(QString path, Json data, JsonReader<T> reader)
    {
        return envelope<T>(Method::Put, std::move(path), share(std::move(data)), std::move(reader));
    }
    QCoro::Task<ApiResponse<Json>> put(QString path, Json data);

    template <typename T> QCoro::Task<ApiResponse<T>> del(QString path, JsonReader<T> reader)
    {
        return envelope<T>(Method::Delete, std::move(path), nullptr, std::move(reader));
    }
    QCoro::Task<ApiResponse<Json>> del(QString path);

    // POST of a multipart form. A body with "data" is read as an envelope; one with "success"
    // and "message" but no "data" gives those flags; any other object is the payload itself.
    template <typename T>
    QCoro::Task<ApiResponse<T>> uploadFile(QString path, MultipartForm form, JsonReader<T> reader)
    {
        std::optional<T> data;
        Sink sink = [&data, &reader](const Json &value) {
            data = reader(value);
        };
        auto call = uploadCall(m_context, std::move(path), std::move(form), std::move(sink));
        const Outcome outcome = co_await std::move(call);
        co_return ApiResponse<T>{outcome.success, outcome.message,
            outcome.read ? std::move(data) : std::nullopt, outcome.status, outcome.serverMessage};
    }

    // GET of raw bytes; query parameters with a non-null value are merged into the path's
    // query, replacing equal names. Empty on any failure.
    QCoro::Task<QByteArray> downloadFile(QString path, QVariantMap queryParameters = {});

    // The elements of a JSON array body (status exactly 200). Throws ApiError
    // "Error fetching data" on any failure, or the words of a refusal (403) that says why.
    template <typename T> QCoro::Task<QList<T>> getList(QString path, JsonReader<T> reader)
    {
        QList<T> items;
        Sink sink = [&items, &reader](const Json &value) {
            items.append(reader(value));
        };
        auto call = listCall(m_context, std::move(path), std::move(sink));
        co_await std::move(call);
        co_return items;
    }

    // The whole body read by the reader (or the body itself). Throw ApiError
    // "Error fetching data from <path>: <cause>" / "Error posting data to <path>: <cause>", or the
    // words of a refusal (403) that says why.
    template <typename T> QCoro::Task<T> getAny(QString path, JsonReader<T> reader)
    {
        std::optional<T> value;
        Sink sink = [&value, &reader](const Json &body) {
            value = reader(body);
        };
        auto call = anyCall(m_context, Method::Get, std::move(path), nullptr, std::move(sink));
        co_await std::move(call);
        co_return std::move(*value);
    }
    QCoro::Task<Json> getAny(QString path);

    template <typename T> QCoro::Task<T> postAny(QString path, Json data, JsonReader<T> reader)
    {
        std::optional<T> value;
        Sink sink = [&value, &reader](const Json &body) {
            value = reader(body);
        };
        auto call
            = anyCall(m_context, Method::Post, std::move(path), share(std::move(data)), std::move(sink));
        co_await std::move(call);
        co_return std::move(*value);
    }

    QString baseUrl() const;
    // The access token read before the last request (absent when none was stored).
    std::optional<QString> accessToken() const;

    // Time-outs of this instance; new instances take the defaults (10 s each).
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds receive);
    static void setDefaultTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds receive);

    // The paths that are sent without a bearer token (exact match, query included).
    static const QList<QString> &noBearerPaths();

    enum class Method { Get, Post, Put, Delete };
    struct Context;

private:
    struct Outcome {
        bool read = false; // the body was read (else success/message hold the failure)
        bool success = false;
        QString message;
        int status = 0; // an error status, and the message its body gave
        QString serverMessage;
    };
    using Sink = std::function<void(const Json &)>;

    static std::shared_ptr<const Json> share(Json data);

    template <typename T>
    QCoro::Task<ApiResponse<T>> envelope(
        Method method, QString path, std::shared_ptr<const Json> body, JsonReader<T> reader)
    {
        std::optional<T> data;
        Sink sink = [&data, &reader](const Json &value) {
            data = reader(value);
        };
        auto call = envelopeCall(m_context, method, std::move(path), std::move(body), std::move(sink));
        const Outcome outcome = co_await std::move(call);
        co_return ApiResponse<T>{outcome.success, outcome.message,
            outcome.read ? std::move(data) : std::nullopt, outcome.status, outcome.serverMessage};
    }

    static QCoro::Task<Outcome> envelopeCall(std::shared_ptr<Context> context, Method method, QString path,
        std::shared_ptr<const Json> body, Sink sink);
    static QCoro::Task<ApiResponse<Json>> rawCall(
        std::shared_ptr<Context> context, Method method, QString path, std::shared_ptr<const Json> body);
    static QCoro::Task<Outcome> uploadCall(
        std::shared_ptr<Context> context, QString path, MultipartForm form, Sink sink);
    static QCoro::Task<> listCall(std::shared_ptr<Context> context, QString path, Sink sink);
    static QCoro::Task<> anyCall(std::shared_ptr<Context> context, Method method, QString path,
        std::shared_ptr<const Json> body, Sink sink);

    std::shared_ptr<Context> m_context;
};

} // namespace halvo
