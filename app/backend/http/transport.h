#pragma once

// The sending half of ApiService: one request with the session's headers, its two-phase
// time-outs and its log lines, and the answer as a value. The call shapes (apiservice.cpp)
// read the answer.

#include "backend/apiservice.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace halvo {

struct ApiService::Context {
    std::shared_ptr<QNetworkAccessManager> manager;
    QString baseUrl;
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds receiveTimeout{10000};
    std::optional<QString> token;
};

namespace http {

enum class Failure { None, RefusedPath, ConnectTimeout, ReceiveTimeout, BadStatus, Cancelled, Other };

struct Request {
    ApiService::Method method = ApiService::Method::Get;
    QString path;
    std::shared_ptr<const nlohmann::ordered_json> body;
    std::optional<MultipartForm> form;
    bool bytes = false; // the answer is raw bytes, not JSON
};

struct Answer {
    Failure failure = Failure::None;
    int status = 0; // 0: no answer arrived
    QByteArray body;
    QString message;
    qint64 timeoutMs = 0;

    bool ok() const { return failure == Failure::None; }
    QString causeText() const;
};

const char *methodName(ApiService::Method method);

// Sends one request with the session's headers, logs it and its answer, and enforces the
// connect and receive time-outs. Never throws for network trouble.
QCoro::Task<Answer> transport(std::shared_ptr<ApiService::Context> context, Request request);

} // namespace http
} // namespace halvo
