#include "backend/apiservice.h"

#include "backend/apipath.h"
#include "backend/appconfig.h"
#include "backend/helpers/devicehelper.h"
#include "backend/helpers/logmask.h"
#include "backend/localstorage.h"

#include <QCoro/QCoroNetworkReply>
#include <QDebug>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <atomic>

namespace halvo {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

std::atomic<qint64> g_connectTimeoutMs{10000};
std::atomic<qint64> g_receiveTimeoutMs{10000};

enum class Failure { None, RefusedPath, ConnectTimeout, ReceiveTimeout, BadStatus, Cancelled, Other };

struct Request {
    ApiService::Method method = ApiService::Method::Get;
    QString path;
    std::shared_ptr<const Json> body;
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
    QString causeText() const
    {
        switch (failure) {
        case Failure::None:
            return QString();
        case Failure::RefusedPath:
            return QStringLiteral("Refused path with a \".\" or \"..\" segment");
        case Failure::ConnectTimeout:
            return QStringLiteral("Connection timeout after %1 ms").arg(timeoutMs);
        case Failure::ReceiveTimeout:
            return QStringLiteral("Receive timeout after %1 ms").arg(timeoutMs);
        case Failure::BadStatus:
            return QStringLiteral("Bad response: %1").arg(status);
        case Failure::Cancelled:
            return QStringLiteral("Request cancelled");
        case Failure::Other:
            return message;
        }
        return message;
    }
};

const char *methodName(ApiService::Method method)
{
    switch (method) {
    case ApiService::Method::Get:
        return "GET";
    case ApiService::Method::Post:
        return "POST";
    case ApiService::Method::Put:
        return "PUT";
    case ApiService::Method::Delete:
        return "DELETE";
    }
    return "GET";
}

QString joinUrl(const QString &base, const QString &path)
{
    if (base.endsWith(u'/') && path.startsWith(u'/'))
        return base + path.mid(1);
    return base + path;
}

// The path parsed as a URI reference and written back in its normalised, encoded form.
QString normalisedPath(const QString &path)
{
    return QUrl(path, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
}

QString formText(const MultipartForm &form)
{
    QStringList parts;
    for (const auto &field : form.fields)
        parts << field.name + QLatin1String(": ")
                + (logmask::isSecretMember(field.name.toStdString()) ? QString::fromLatin1(logmask::kMask)
                                                                     : field.value);
    for (const auto &file : form.files)
        parts << QStringLiteral("%1: %2 (%3 bytes)").arg(file.field, file.fileName).arg(file.data.size());
    return QLatin1String("FormData{") + parts.join(QLatin1String(", ")) + u'}';
}

QHttpMultiPart *buildMultipart(const MultipartForm &form)
{
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &field : form.fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
            QStringLiteral("form-data; name=\"%1\"").arg(field.name));
        part.setBody(field.value.toUtf8());
        multipart->append(part);
    }
    for (const auto &file : form.files) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
            QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(file.field, file.fileName));
        part.setHeader(QNetworkRequest::ContentTypeHeader, QString::fromLatin1(file.contentType));
        part.setBody(file.data);
        multipart->append(part);
    }
    return multipart;
}

Json parseJson(const QByteArray &body)
{
    return Json::parse(body.constBegin(), body.constEnd());
}

QString whatText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

} // namespace

struct ApiService::Context {
    std::shared_ptr<QNetworkAccessManager> manager;
    QString baseUrl;
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds receiveTimeout{10000};
    std::optional<QString> token;
};

namespace {

// Sends one request with the session's headers, logs it and its answer, and enforces the
// connect and receive time-outs. Never throws for network trouble.
QCoro::Task<Answer> transport(std::shared_ptr<ApiService::Context> context, Request request)
{
    const char *method = methodName(request.method);
    if (apipath::hasDotSegment(request.path)) {
        Answer refused{Failure::RefusedPath};
        qDebug().noquote() << "❌ Error: null -" << refused.causeText();
        co_return refused;
    }

    context->token = co_await LocalStorage::getToken();
    QList<QPair<QByteArray, QByteArray>> headers;
    if (!request.form)
        headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    else
        headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("multipart/form-data")));
    if (ApiService::noBearerPaths().contains(request.path)) {
        qDebug().noquote() << "the endpoint is whitelisted for not to send bearer token";
    } else if (context->token) {
        headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + context->token->toUtf8()));
    } else {
        qDebug().noquote() << "No token found in api service";
    }
    headers.append(qMakePair(QByteArray("X-Device-Type"), QByteArray("desktop")));
    const QString deviceId = co_await DeviceHelper::getDeviceId();
    headers.append(qMakePair(QByteArray("X-Device-Id"), deviceId.toUtf8()));

    const QString address = joinUrl(context->baseUrl, request.path);
    QNetworkRequest networkRequest(QUrl(address, QUrl::TolerantMode));
    for (const auto &[name, value] : headers)
        if (!(request.form && name == "Content-Type"))
            networkRequest.setRawHeader(name, value);

    qDebug().noquote()
        << QStringLiteral("➡️ [%1] %2").arg(QLatin1String(method), logmask::urlText(address));
    qDebug().noquote() << "Headers:" << logmask::headersText(headers);
    if (request.body)
        qDebug().noquote() << "Body:" << logmask::jsonText(*request.body);
    else if (request.form)
        qDebug().noquote() << "Body:" << formText(*request.form);

    QNetworkAccessManager &manager = *context->manager;
    QNetworkReply *raw = nullptr;
    const QByteArray payload = request.body ? QByteArray::fromStdString(request.body->dump()) : QByteArray();
    switch (request.method) {
    case ApiService::Method::Get:
        raw = manager.get(networkRequest);
        break;
    case ApiService::Method::Post:
        if (request.form) {
            QHttpMultiPart *multipart = buildMultipart(*request.form);
            raw = manager.post(networkRequest, multipart);
            multipart->setParent(raw);
        } else {
            raw = manager.post(networkRequest, payload);
        }
        break;
    case ApiService::Method::Put:
        raw = manager.put(networkRequest, payload);
        break;
    case ApiService::Method::Delete:
        raw = manager.deleteResource(networkRequest);
        break;
    }
    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(raw);

    // Connect phase: until the request is on its way. Receive phase: between answer bytes.
    auto timedOut = std::make_shared<Failure>(Failure::None);
    auto *connectTimer = new QTimer(raw);
    auto *receiveTimer = new QTimer(raw);
    connectTimer->setSingleShot(true);
    receiveTimer->setSingleShot(true);
    const auto receiveTimeout = context->receiveTimeout;
    QObject::connect(connectTimer, &QTimer::timeout, raw, [raw, timedOut] {
        *timedOut = Failure::ConnectTimeout;
        raw->abort();
    });
    QObject::connect(receiveTimer, &QTimer::timeout, raw, [raw, timedOut] {
        *timedOut = Failure::ReceiveTimeout;
        raw->abort();
    });
    QObject::connect(raw, &QNetworkReply::uploadProgress, connectTimer, [connectTimer](qint64 sent, qint64) {
        if (sent > 0)
            connectTimer->stop();
    });
    const auto answerActivity = [connectTimer, receiveTimer, receiveTimeout] {
        connectTimer->stop();
        receiveTimer->start(receiveTimeout);
    };
    QObject::connect(raw, &QNetworkReply::requestSent, receiveTimer, answerActivity);
    QObject::connect(raw, &QNetworkReply::metaDataChanged, receiveTimer, answerActivity);
    QObject::connect(raw, &QNetworkReply::readyRead, receiveTimer, answerActivity);
    QObject::connect(raw, &QNetworkReply::finished, raw, [connectTimer, receiveTimer] {
        connectTimer->stop();
        receiveTimer->stop();
    });
    connectTimer->start(context->connectTimeout);

    co_await raw;

    Answer answer;
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    answer.status = status.isValid() ? status.toInt() : 0;
    if (raw->isOpen())
        answer.body = raw->readAll();
    const bool accepted = answer.status >= 200 && answer.status <= 299;
    if (*timedOut != Failure::None) {
        answer.failure = *timedOut;
        answer.timeoutMs
            = (*timedOut == Failure::ConnectTimeout ? context->connectTimeout : receiveTimeout).count();
        answer.message = answer.causeText();
    } else if (raw->error() == QNetworkReply::NoError && accepted) {
        answer.failure = Failure::None;
    } else if (answer.status != 0 && !accepted) {
        answer.failure = Failure::BadStatus;
        answer.message = raw->error() == QNetworkReply::NoError ? answer.causeText() : raw->errorString();
    } else if (raw->error() == QNetworkReply::OperationCanceledError) {
        answer.failure = Failure::Cancelled;
        answer.message = raw->errorString();
    } else {
        answer.failure = Failure::Other;
        answer.message = raw->errorString();
    }

    if (answer.ok()) {
        const QString text = request.bytes ? QStringLiteral("<%1 bytes>").arg(answer.body.size())
                                           : logmask::bodyText(answer.body);
        qDebug().noquote() << QStringLiteral("✅ Response: %1 - %2").arg(answer.status).arg(text);
    } else {
        const QString code = answer.status ? QString::number(answer.status) : QStringLiteral("null");
        const QString message = answer.message.isEmpty() ? QStringLiteral("null") : answer.message;
        qDebug().noquote() << QStringLiteral("❌ Error: %1 - %2").arg(code, message);
    }
    co_return answer;
}

void logUnreadable(const std::exception &error)
{
    qDebug().noquote() << "Response could not be read:" << whatText(error);
}

// One line per download failure, by kind.
void handleError(const Answer &answer)
{
    switch (answer.failure) {
    case Failure::None:
        return;
    case Failure::RefusedPath:
        qDebug().noquote() << "🚨 Unknown Error:" << answer.causeText();
        return;
    case Failure::ConnectTimeout:
        qDebug().noquote() << "🚨 Connection Timeout";
        return;
    case Failure::ReceiveTimeout:
        qDebug().noquote() << "🚨 Receive Timeout";
        return;
    case Failure::BadStatus:
        qDebug().noquote()
            << QStringLiteral("🚨 Error: %1 - %2").arg(answer.status).arg(logmask::bodyText(answer.body));
        return;
    case Failure::Cancelled:
        qDebug().noquote() << "🚨 Request Cancelled";
        return;
    case Failure::Other:
        qDebug().noquote() << "🚨 Unexpected Error:" << answer.message;
        return;
    }
}

QString failureText(ApiService::Method method)
{
    return method == ApiService::Method::Get ? QStringLiteral("Error fetching data")
                                             : QStringLiteral("Error posting data");
}

} // namespace

namespace detail {

EnvelopeHead readEnvelopeHead(const Json &json)
{
    qDebug().noquote() << "🚨 Raw API Response:" << logmask::jsonText(json);
    if (!json.is_object())
        throw Json::type_error::create(302, "the envelope must be an object", &json);
    EnvelopeHead head;
    const auto textOf = [](const Json &value) {
        return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
    };
    const auto meta = json.find("meta");
    if (meta != json.end() && meta->is_object()) {
        const auto error = meta->find("error");
        bool failed = false;
        if (error != meta->end() && !error->is_null())
            failed = error->get<bool>();
        head.success = !failed;
        const auto msg = meta->find("msg");
        if (msg != meta->end() && !msg->is_null())
            head.message = textOf(*msg);
    } else {
        const auto success = json.find("success");
        if (success != json.end() && !success->is_null())
            head.success = success->get<bool>();
        const auto message = json.find("message");
        if (message != json.end() && !message->is_null())
            head.message = textOf(*message);
    }
    const auto data = json.find("data");
    if (data != json.end() && data->is_object()) {
        qDebug().noquote() << "data is map";
        head.data = &*data;
    } else {
        qDebug().noquote() << "data is not a map";
    }
    const auto errors = json.find("errors");
    if (errors != json.end() && !errors->is_null()) {
        if (!errors->is_array())
            throw Json::type_error::create(302, "\"errors\" must be a list", &*errors);
        for (const auto &item : *errors)
            (void)textOf(item);
    }
    return head;
}

ApiResponse<Json> readRawEnvelope(const Json &json)
{
    if (!json.is_object())
        throw Json::type_error::create(302, "the envelope must be an object", &json);
    ApiResponse<Json> response;
    response.success = json.at("success").get<bool>();
    response.message = QString::fromStdString(json.at("message").get<std::string>());
    const auto data = json.find("data");
    if (data != json.end() && !data->is_null())
        response.data = *data;
    const auto errors = json.find("errors");
    if (errors != json.end() && !errors->is_null() && !errors->is_array())
        throw Json::type_error::create(302, "\"errors\" must be a list", &*errors);
    return response;
}

} // namespace detail

ApiService::ApiService()
{
    const auto base = AppConfig::instance().get(QStringLiteral("API_BASE_URL"));
    if (!base || base->isEmpty())
        throw std::runtime_error("API_BASE_URL is not configured");
    m_context = std::make_shared<Context>();
    m_context->manager
        = std::shared_ptr<QNetworkAccessManager>(new QNetworkAccessManager, [](QNetworkAccessManager *m) {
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

std::shared_ptr<const Json> ApiService::share(Json data)
{
    return std::make_shared<const Json>(std::move(data));
}

QCoro::Task<ApiService::Outcome> ApiService::envelopeCall(std::shared_ptr<Context> context, Method method,
    QString path, std::shared_ptr<const Json> body, Sink sink)
{
    const QString failure = failureText(method);
    if (method == Method::Get)
        path = normalisedPath(path);
    Request request{method, path, std::move(body)};
    const Answer answer = co_await transport(context, std::move(request));
    if (!answer.ok())
        co_return Outcome{false, false, failure};
    try {
        const Json json = parseJson(answer.body);
        const detail::EnvelopeHead head = detail::readEnvelopeHead(json);
        if (head.data)
            sink(*head.data);
        co_return Outcome{true, head.success, head.message};
    } catch (const std::exception &error) {
        logUnreadable(error);
    }
    co_return Outcome{false, false, failure};
}

QCoro::Task<ApiResponse<Json>> ApiService::rawCall(
    std::shared_ptr<Context> context, Method method, QString path, std::shared_ptr<const Json> body)
{
    const QString failure = failureText(method);
    if (method == Method::Get)
        path = normalisedPath(path);
    Request request{method, path, std::move(body)};
    const Answer answer = co_await transport(context, std::move(request));
    if (answer.ok()) {
        try {
            co_return detail::readRawEnvelope(parseJson(answer.body));
        } catch (const std::exception &error) {
            logUnreadable(error);
        }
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

QCoro::Task<ApiService::Outcome> ApiService::uploadCall(
    std::shared_ptr<Context> context, QString path, MultipartForm form, Sink sink)
{
    const QString failure = failureText(Method::Post);
    Request request{Method::Post, std::move(path)};
    request.form = std::move(form);
    const Answer answer = co_await transport(context, std::move(request));
    if (!answer.ok())
        co_return Outcome{false, false, failure};
    try {
        const Json json = parseJson(answer.body);
        if (!json.is_object())
            throw Json::type_error::create(302, "the upload answer must be an object", &json);
        if (json.contains("data")) {
            const detail::EnvelopeHead head = detail::readEnvelopeHead(json);
            if (head.data)
                sink(*head.data);
            co_return Outcome{true, head.success, head.message};
        }
        if (json.contains("success") && json.contains("message")) {
            const bool success = json.at("success").get<bool>();
            const auto &message = json.at("message");
            co_return Outcome{true, success,
                QString::fromStdString(message.is_string() ? message.get<std::string>() : message.dump())};
        }
        sink(json);
        co_return Outcome{true, true, QString()};
    } catch (const std::exception &error) {
        logUnreadable(error);
    }
    co_return Outcome{false, false, failure};
}

QCoro::Task<> ApiService::listCall(std::shared_ptr<Context> context, QString path, Sink sink)
{
    Request request{Method::Get, path};
    const Answer answer = co_await transport(context, std::move(request));
    QString cause;
    if (!answer.ok()) {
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
    qDebug().noquote() << "Error fetching list:" << cause;
    throw ApiError("Error fetching data");
}

QCoro::Task<> ApiService::anyCall(std::shared_ptr<Context> context, Method method, QString path,
    std::shared_ptr<const Json> body, Sink sink)
{
    Request request{method, path, std::move(body)};
    const Answer answer = co_await transport(context, std::move(request));
    QString cause;
    if (!answer.ok()) {
        cause = answer.causeText();
    } else {
        try {
            const Json json = parseJson(answer.body);
            qDebug().noquote() << "Response:" << logmask::jsonText(json);
            sink(json);
            co_return;
        } catch (const std::exception &error) {
            cause = whatText(error);
        }
    }
    const QString prefix = method == Method::Get ? QStringLiteral("Error fetching data from ")
                                                 : QStringLiteral("Error posting data to ");
    throw ApiError((prefix + path + QLatin1String(": ") + cause).toStdString());
}

QCoro::Task<Json> ApiService::getAny(QString path)
{
    Json value;
    Sink sink = [&value](const Json &body) {
        value = body;
    };
    auto call = anyCall(m_context, Method::Get, std::move(path), nullptr, std::move(sink));
    co_await std::move(call);
    co_return value;
}

QCoro::Task<QByteArray> ApiService::downloadFile(QString path, QVariantMap queryParameters)
{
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
    if (!extras.isEmpty()) {
        const qsizetype mark = path.indexOf(u'?');
        QStringList kept;
        if (mark >= 0) {
            for (const QString &pair : path.mid(mark + 1).split(u'&', Qt::SkipEmptyParts)) {
                const QString name = QUrl::fromPercentEncoding(pair.section(u'=', 0, 0).toUtf8());
                if (!names.contains(name))
                    kept << pair;
            }
            path.truncate(mark);
        }
        path += u'?' + (kept + extras).join(u'&');
    }
    Request request{Method::Get, path};
    request.bytes = true;
    const Answer answer = co_await transport(context, std::move(request));
    if (!answer.ok()) {
        handleError(answer);
        co_return QByteArray();
    }
    co_return answer.body;
}

} // namespace halvo
