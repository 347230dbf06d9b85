#pragma once

// The console lines of ApiService, secrets masked in every line. Request and response bodies
// carry personal and patients' data: they print only under the category "halvo.http.body",
// whose debug lines are on by default in development builds and off in release builds (NDEBUG).
// A logging rule turns them on in any build: QT_LOGGING_RULES="halvo.http.body.debug=true"
// (scripts/run sets it). The other lines print in every build, without the bodies.

#include "backend/multipartform.h"

#include <QByteArray>
#include <QList>
#include <QLoggingCategory>
#include <QPair>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <exception>

namespace halvo::http {

struct Answer;

enum class Build { Development, Release };
#ifdef NDEBUG
inline constexpr Build kBuild = Build::Release;
#else
inline constexpr Build kBuild = Build::Development;
#endif

// The least severity the body category prints when no rule names it.
constexpr QtMsgType bodyThreshold(Build build)
{
    return build == Build::Release ? QtInfoMsg : QtDebugMsg;
}

inline constexpr const char *kBodyCategory = "halvo.http.body";
const QLoggingCategory &bodyCategory();
// Whether bodies print now (the category's debug lines are on). Other bodies with personal data,
// such as the real-time channel's messages, follow the same switch.
bool bodiesPrint();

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
