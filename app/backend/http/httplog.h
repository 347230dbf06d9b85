#pragma once

// The console lines of ApiService, secrets masked in every line.

#include "backend/multipartform.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <exception>

namespace halvo::http {

struct Answer;

void logRequest(const char *method, const QString &address,
    const QList<QPair<QByteArray, QByteArray>> &headers, const nlohmann::ordered_json *body,
    const MultipartForm *form);
// "✅ Response: ..." or "❌ Error: ..." for the answer of one request.
void logAnswer(const Answer &answer, bool bytes);
// The one line of a failed download, by kind.
void logDownloadFailure(const Answer &answer);
void logUnreadable(const std::exception &error);
// A whole body on its own line ("🚨 Raw API Response: ", "Response: ").
void logBody(const char *label, const nlohmann::ordered_json &body);

} // namespace halvo::http
