// The call shapes of ApiService: what each operation sends and how it reads the answer. The
// sending itself (headers, time-outs, log lines) is in http/transport.cpp, the envelope readers
// in http/envelopereader.cpp.

#include "backend/apiservice.h"

#include "backend/apipath.h"
#include "backend/appconfig.h"
#include "backend/http/backendsession.h"
#include "backend/http/httplog.h"
#include "backend/http/transport.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QThread>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <atomic>

namespace halvo {

using Json = nlohmann::ordered_json;

namespace {

// The status of a request that the signed-in account's role may not make.
constexpr int kRefused = 403;

// Defaults for the whole process, atomic because services may be constructed on several threads.
// The constructor copies both values, so a later change reaches only services made after it.
std::atomic<qint64> g_connectTimeoutMs{10000};
std::atomic<qint64> g_receiveTimeoutMs{10000};

// The path parsed as a URI reference and written back in its normalised, encoded form.
QString normalisedPath(const QString &path)
{
    return QUrl(path, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
}

// Throws on malformed text, and an empty body counts as malformed, not as null. Callers therefore
// parse inside a try block.
Json parseJson(const QByteArray &body)
{
    return Json::parse(body.constBegin(), body.constEnd());
}

QString whatText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// Put and Delete share the "posting" text with Post; only Get has its own.
QString failureText(ApiService::Method method)
{
    return method == ApiService::Method::Get ? QStringLiteral("Error fetching data")
                                             : QStringLiteral("Error posting data");
}

// A failed answer's outcome: the operation's failure text and, for an error status, the status
// and the message the body gave ("message", or the meta form's "msg"). A refusal (403) that says
// why is its own message, so that a screen tells the user what the role may not do.
template <class Result> Result failed(const http::Answer &answer, QString failure)
{
    Result result{};
    result.message = std::move(failure);
    // For any other kind of failure the status stays 0 and serverMessage empty, so a caller can
    // tell a server's refusal from a call that got no usable answer.
    if (answer.failure != http::Failure::BadStatus)
        return result;
    result.status = answer.status;
    try {
        const Json json = parseJson(answer.body);
        if (!json.is_object())
            return result;
        const auto meta = json.find("meta");
        // {"meta": {"msg": "No rights"}} is read from inside "meta", {"message": "No rights"} from
        // the top level. A "meta" that is no object does not count as the meta form.
        const bool metaForm = meta != json.end() && meta->is_object();
        const Json &holder = metaForm ? *meta : json;
        const auto text = holder.find(metaForm ? "msg" : "message");
        if (text != holder.end() && text->is_string())
            result.serverMessage = QString::fromStdString(text->get<std::string>());
    } catch (const std::exception &) {
        // A body that is no JSON carries no message.
    }
    // A blank reason leaves the general failure text in place, so a screen is not handed an empty
    // message.
    if (result.status == kRefused && !result.serverMessage.trimmed().isEmpty())
        result.message = result.serverMessage;
    return result;
}

// The words of a refusal (403) that says why; empty for any other answer.
QString refusalWords(const http::Answer &answer)
{
    // The empty failure text is what makes this work: the message is filled only when a 403 gave a
    // reason that is not blank. A 403 without one returns empty, and the callers treat it as an
    // ordinary failure.
    const auto outcome = failed<ApiResponse<Json>>(answer, QString());
    return outcome.status == kRefused ? outcome.message : QString();
}

} // namespace

ApiService::ApiService()
{
    const auto base = AppConfig::instance().get(QStringLiteral("API_BASE_URL"));
    // An empty value counts as missing. Throwing here means no service exists without a base
    // address.
    if (!base || base->isEmpty())
        throw std::runtime_error("API_BASE_URL is not configured");
    // Calls receive their own reference to the context, so a request under way can outlive the
    // service that started it.
    m_context = std::make_shared<Context>();
    // The session's manager, on its thread; elsewhere (a worker thread, a test without a
    // session) one of this instance's own.
    m_context->manager = BackendSession::rest();
    // A QNetworkAccessManager may only be used from the thread it lives on, so the session's
    // manager is passed over when this service is constructed on another one.
    if (!m_context->manager || m_context->manager->thread() != QThread::currentThread())
        m_context->manager
            = std::shared_ptr<QNetworkAccessManager>(new QNetworkAccessManager, [](QNetworkAccessManager *m) {
                  // The last reference may be dropped while the manager is still delivering a
                  // signal, or on another thread. deleteLater leaves the deletion to the event
                  // loop of the manager's own thread.
                  m->deleteLater();
              });
    m_context->baseUrl = *base;
    m_context->connectTimeout = std::chrono::milliseconds(g_connectTimeoutMs.load());
    m_context->receiveTimeout = std::chrono::milliseconds(g_receiveTimeoutMs.load());
}

ApiService::~ApiService() = default;

QString ApiService::baseUrl() const
{
    return m_context->baseUrl;
}

std::optional<QString> ApiService::accessToken() const
{
    return m_context->token;
}

void ApiService::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds receive)
{
    m_context->connectTimeout = connect;
    m_context->receiveTimeout = receive;
}

void ApiService::setDefaultTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds receive)
{
    g_connectTimeoutMs = connect.count();
    g_receiveTimeoutMs = receive.count();
}

const QList<QString> &ApiService::noBearerPaths()
{
    // Whole paths, including the "/user" base, as UserApi builds them.
    // "/user/auth/v1/update-password-authenticated" is not among them. The list is built at first
    // use and lives until the program ends, so the returned reference stays valid.
    static const QList<QString> paths{
        QStringLiteral("/user/auth/v1/signin"),
        QStringLiteral("/user/auth/v1/refresh-token"),
        QStringLiteral("/user/v1/register/provider"),
        QStringLiteral("/user/auth/v1/verify-security-code"),
        QStringLiteral("/user/auth/v1/update-password"),
        QStringLiteral("/user/auth/v1/verification-modes"),
        QStringLiteral("/user/auth/v1/validate-principle"),
        QStringLiteral("/user/auth/v1/pending-verifications"),
        QStringLiteral("/user/auth/v1/send-security-code"),
    };
    return paths;
}

// Moves the body into shared, read-only storage, so handing it from call to call copies a pointer
// and not the JSON.
std::shared_ptr<const Json> ApiService::share(Json data)
{
    return std::make_shared<const Json>(std::move(data));
}

// Common core for typed envelope answers: the sink turns the "data" object into the caller's type,
// so nothing here depends on that type. The parameters are taken by value because the coroutine
// still needs them after it suspends, when the caller's arguments may be gone. It works on the
// context passed in and uses no member of the service.
QCoro::Task<ApiService::Outcome> ApiService::envelopeCall(std::shared_ptr<Context> context, Method method,
    QString path, std::shared_ptr<const Json> body, Sink sink)
{
    const QString failure = failureText(method);
    // Only a Get path is rewritten here, a space becoming "%20" for instance; the other methods
    // send theirs as given.
    if (method == Method::Get)
        path = normalisedPath(path);
    http::Request request{method, path, std::move(body)};
    auto sending = http::transport(context, std::move(request));
    const http::Answer answer = co_await std::move(sending);
    if (!answer.ok())
        co_return failed<Outcome>(answer, failure);
    try {
        const Json json = parseJson(answer.body);
        const detail::EnvelopeHead head = detail::readEnvelopeHead(json);
        // A sink that throws lands in the catch below, so an answer whose data cannot be read is a
        // failure even when its envelope says success. Without a "data" object the sink is not
        // called and the flags alone are returned.
        if (head.data)
            sink(*head.data);
        // The first flag says that the answer could be read, the second what the backend reported:
        // a well-formed {"success": false, "message": "No"} gives true, false and "No".
        co_return Outcome{true, head.success, head.message};
    } catch (const std::exception &error) {
        http::logUnreadable(error);
    }
    co_return Outcome{false, false, failure};
}

// Follows the steps of envelopeCall but needs no sink: "data" is kept whatever its JSON type. The
// price is the strict envelope, so a body with only the meta form ends as a failure.
QCoro::Task<ApiResponse<Json>> ApiService::rawCall(
    std::shared_ptr<Context> context, Method method, QString path, std::shared_ptr<const Json> body)
{
    const QString failure = failureText(method);
    if (method == Method::Get)
        path = normalisedPath(path);
    http::Request request{method, path, std::move(body)};
    auto sending = http::transport(context, std::move(request));
    const http::Answer answer = co_await std::move(sending);
    if (!answer.ok())
        co_return failed<ApiResponse<Json>>(answer, failure);
    try {
        co_return detail::readRawEnvelope(parseJson(answer.body));
    } catch (const std::exception &error) {
        http::logUnreadable(error);
    }
    co_return ApiResponse<Json>::failure(failure);
}

QCoro::Task<ApiResponse<Json>> ApiService::get(QString path)
{
    return rawCall(m_context, Method::Get, std::move(path), nullptr);
}

QCoro::Task<ApiResponse<Json>> ApiService::post(QString path, Json data)
{
    return rawCall(m_context, Method::Post, std::move(path), share(std::move(data)));
}

QCoro::Task<ApiResponse<Json>> ApiService::put(QString path, Json data)
{
    return rawCall(m_context, Method::Put, std::move(path), share(std::move(data)));
}

QCoro::Task<ApiResponse<Json>> ApiService::del(QString path)
{
    return rawCall(m_context, Method::Delete, std::move(path), nullptr);
}

// Accepts three answer shapes, tested from strict to loose: an envelope with "data", the flags
// "success" and "message" without "data", and any other object, which is itself the payload. The
// order must stay, because an envelope would also pass the last case and reach the sink whole.
QCoro::Task<ApiService::Outcome> ApiService::uploadCall(
    std::shared_ptr<Context> context, QString path, MultipartForm form, Sink sink)
{
    const QString failure = failureText(Method::Post);
    http::Request request{Method::Post, std::move(path)};
    request.form = std::move(form);
    auto sending = http::transport(context, std::move(request));
    const http::Answer answer = co_await std::move(sending);
    if (!answer.ok())
        co_return failed<Outcome>(answer, failure);
    try {
        const Json json = parseJson(answer.body);
        // contains() is false for a list or a text, so without this check such a body would reach
        // the sink as a bare payload.
        if (!json.is_object())
            throw Json::type_error::create(302, "the upload answer must be an object", &json);
        // The key alone decides: with "data": null the answer is still read as an envelope, and
        // the sink is not called.
        if (json.contains("data")) {
            const detail::EnvelopeHead head = detail::readEnvelopeHead(json);
            if (head.data)
                sink(*head.data);
            co_return Outcome{true, head.success, head.message};
        }
        if (json.contains("success") && json.contains("message")) {
            // Throws when "success" is no boolean, which makes the whole answer a failure.
            const bool success = json.at("success").get<bool>();
            const auto &message = json.at("message");
            // A successful answer may carry its payload beside the flags (an import's counters);
            // a body that does not read as the payload leaves the answer without data.
            if (success) {
                // Has its own try because the outer catch would turn a reported success into a
                // failure: {"success": true, "message": "Done"} must stay a success even if the
                // payload's reader rejects it.
                try {
                    sink(json);
                } catch (const std::exception &error) {
                    http::logUnreadable(error);
                }
            }
            // A message that is no text is given as its JSON, so 12 becomes "12" and null becomes
            // "null".
            co_return Outcome{true, success,
                QString::fromStdString(message.is_string() ? message.get<std::string>() : message.dump())};
        }
        // No flag vouches for this answer, so here a sink that throws does fail the call.
        sink(json);
        co_return Outcome{true, true, QString()};
    } catch (const std::exception &error) {
        http::logUnreadable(error);
    }
    co_return Outcome{false, false, failure};
}

// Hands the elements to the sink one at a time. If the third is bad, the sink has already taken
// two, so whoever collects them must discard them when this throws.
QCoro::Task<> ApiService::listCall(std::shared_ptr<Context> context, QString path, Sink sink)
{
    http::Request request{Method::Get, path};
    auto sending = http::transport(context, std::move(request));
    const http::Answer answer = co_await std::move(sending);
    QString cause;
    // Must come before the general check: a 403 is a failed answer too, and its reason would be
    // lost in the fixed text thrown at the end.
    if (const QString why = refusalWords(answer); !why.isEmpty()) {
        qDebug().noquote() << "Error fetching list:" << answer.causeText();
        throw ApiError::refusal(why);
    }
    if (!answer.ok()) {
        // The status must be exactly 200: a 204 is no error status, yet it is refused here before
        // its body is parsed.
        cause = answer.causeText();
    } else if (answer.status != 200) {
        cause = QStringLiteral("Exception: Failed to load data: %1").arg(answer.status);
    } else {
        try {
            const Json json = parseJson(answer.body);
            if (!json.is_array())
                throw Json::type_error::create(302, "the list answer must be an array", &json);
            for (const auto &element : json) {
                if (!element.is_object())
                    throw Json::type_error::create(302, "a list element must be an object", &element);
                sink(element);
            }
            co_return;
        } catch (const std::exception &error) {
            cause = whatText(error);
        }
    }
    // The cause goes only to the log; the caller gets the same short text for every failure but a
    // refusal with a reason.
    qDebug().noquote() << "Error fetching list:" << cause;
    throw ApiError("Error fetching data");
}

// Passes the whole decoded body to the sink with no envelope expected, so any JSON value, null
// included, gets that far. Rejecting a wrong shape is the sink's task, and it does so by throwing.
QCoro::Task<> ApiService::anyCall(std::shared_ptr<Context> context, Method method, QString path,
    std::shared_ptr<const Json> body, Sink sink)
{
    // The path is copied, not moved, because the failure text at the end still needs it.
    http::Request request{method, path, std::move(body)};
    auto sending = http::transport(context, std::move(request));
    const http::Answer answer = co_await std::move(sending);
    // A refusal says why in its own words.
    if (const QString why = refusalWords(answer); !why.isEmpty())
        throw ApiError::refusal(why);
    QString cause;
    if (!answer.ok()) {
        cause = answer.causeText();
    } else {
        try {
            const Json json = parseJson(answer.body);
            http::logBody("Response:", json);
            sink(json);
            co_return;
        } catch (const std::exception &error) {
            cause = whatText(error);
        }
    }
    const QString prefix = method == Method::Get ? QStringLiteral("Error fetching data from ")
                                                 : QStringLiteral("Error posting data to ");
    // A Get of "/x" whose sink throws "bad" ends as "Error fetching data from /x: bad". Unlike
    // listCall, the cause reaches the caller.
    throw ApiError((prefix + path + QLatin1String(": ") + cause).toStdString());
}

QCoro::Task<Json> ApiService::getAny(QString path)
{
    Json value;
    // Capturing the local by reference works because this coroutine's frame, and value in it,
    // stays alive until the awaited call has finished.
    Sink sink = [&value](const Json &body) {
        value = body;
    };
    auto call = anyCall(m_context, Method::Get, std::move(path), nullptr, std::move(sink));
    co_await std::move(call);
    co_return value;
}

// Does not throw on a failed answer: the failure is logged and the result is an empty array, the
// same as for an empty file.
QCoro::Task<QByteArray> ApiService::downloadFile(QString path, QVariantMap queryParameters)
{
    // A local copy keeps the context alive through the download, even if the service is destroyed
    // meanwhile.
    auto context = m_context;
    // Extras replace parameters of the same name; null values are left out.
    QStringList extras;
    QStringList names;
    for (auto it = queryParameters.cbegin(); it != queryParameters.cend(); ++it) {
        if (it.value().isNull())
            continue;
        names << it.key();
        extras << apipath::queryValue(it.key()) + u'=' + apipath::queryValue(it.value().toString());
    }
    // "/f?a=1&b=2" with b = 3 and c null becomes "/f?a=1&b=3": the old b is dropped, a is kept and
    // c is never added. With no usable extras the path is left untouched.
    if (!extras.isEmpty()) {
        const qsizetype mark = path.indexOf(u'?');
        QStringList kept;
        if (mark >= 0) {
            for (const QString &pair : path.mid(mark + 1).split(u'&', Qt::SkipEmptyParts)) {
                // Names are compared decoded, so "my%20id" in the path is replaced by the extra
                // "my id". Pairs that are kept go back exactly as they were written, which avoids
                // encoding them twice.
                const QString name = QUrl::fromPercentEncoding(pair.section(u'=', 0, 0).toUtf8());
                if (!names.contains(name))
                    kept << pair;
            }
            path.truncate(mark);
        }
        path += u'?' + (kept + extras).join(u'&');
    }
    http::Request request{Method::Get, path};
    request.bytes = true;
    auto sending = http::transport(context, std::move(request));
    const http::Answer answer = co_await std::move(sending);
    if (!answer.ok()) {
        http::logDownloadFailure(answer);
        co_return QByteArray();
    }
    co_return answer.body;
}

} // namespace halvo
