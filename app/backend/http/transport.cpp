/*
 * Sends one API request and turns whatever happens into an Answer. transport() refuses paths with
 * dot segments, gathers the session's headers, logs the request, starts it with send() and sets
 * the timers before it suspends until the reply finishes. answerOf() then sorts the result into a
 * Failure kind, with the flag shared with the timers telling a time-out from other cancellations.
 * The context is shared between requests, and its token is overwritten by each request that reads
 * the headers, so later steps use the request's own header list.
 */
#include "backend/http/transport.h"

#include "backend/apipath.h"
#include "backend/auth/sessionend.h"
#include "backend/helpers/devicehelper.h"
#include "backend/http/httplog.h"
#include "backend/http/oneshotbody.h"
#include "backend/localstorage.h"

#include <QCoro/QCoroNetworkReply>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace halvo::http {

QString Answer::causeText() const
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
    // Reached only if failure holds a value outside the enumeration.
    return message;
}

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

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

QString joinUrl(const QString &base, const QString &path)
{
    // One of two meeting slashes is dropped: "base/" and "/users" give "base/users". When neither
    // side has one, none is added.
    if (base.endsWith(u'/') && path.startsWith(u'/'))
        return base + path.mid(1);
    return base + path;
}

// The session's headers of one request, in the order they are logged.
QCoro::Task<Headers> sessionHeaders(std::shared_ptr<ApiService::Context> context, bool form, QString path)
{
    auto reading = LocalStorage::getToken();
    // The token is read again for each request, so a newly saved one is used from the next request
    // on. A failed read gives no token, and the request then goes out without an Authorization
    // header.
    context->token = co_await std::move(reading);
    Headers headers;
    headers.append(qMakePair(QByteArray("Content-Type"),
        form ? QByteArray("multipart/form-data") : QByteArray("application/json")));
    if (ApiService::noBearerPaths().contains(path)) {
        qDebug().noquote() << "the endpoint is whitelisted for not to send bearer token";
    } else if (context->token) {
        headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + context->token->toUtf8()));
    } else {
        qDebug().noquote() << "No token found in api service";
    }
    headers.append(qMakePair(QByteArray("X-Device-Type"), QByteArray("desktop")));
    auto identifying = DeviceHelper::getDeviceId();
    const QString deviceId = co_await std::move(identifying);
    headers.append(qMakePair(QByteArray("X-Device-Id"), deviceId.toUtf8()));
    co_return headers;
}

// A POST goes out with a one-shot body, so that Qt never sends it a second time by itself.
QNetworkReply *send(QNetworkAccessManager &manager, QNetworkRequest networkRequest, const Request &request)
{
    // A request without a body gives an empty payload. GET and DELETE do not use it.
    const QByteArray payload = request.body ? QByteArray::fromStdString(request.body->dump()) : QByteArray();
    switch (request.method) {
    case ApiService::Method::Get:
        return manager.get(networkRequest);
    case ApiService::Method::Post: {
        QByteArray bytes = payload;
        if (request.form) {
            EncodedForm form = encodeForm(*request.form);
            // The boundary is known only after encoding, so the real content type is set here;
            // transport() leaves out the plain one for forms.
            networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, form.contentType);
            networkRequest.setRawHeader("MIME-Version", "1.0");
            bytes = std::move(form.bytes);
        }
        // The length must be taken before bytes is moved into the device below. A sequential
        // device cannot report its total size, so the request has to announce it.
        OneShotBody::prepare(networkRequest, bytes.size());
        auto *body = new OneShotBody(std::move(bytes));
        QNetworkReply *reply = manager.post(networkRequest, body);
        // The reply reads from the body while it uploads, so the body is owned by the reply and is
        // deleted with it.
        body->setParent(reply);
        return reply;
    }
    case ApiService::Method::Put:
        return manager.put(networkRequest, payload);
    case ApiService::Method::Delete:
        return manager.deleteResource(networkRequest);
    }
    return nullptr;
}

// Connect phase: until the request is on its way. Receive phase: between answer bytes.
// The returned flag names the phase that ran out, if one did.
std::shared_ptr<Failure> watchTimeouts(
    QNetworkReply *raw, std::chrono::milliseconds connectTimeout, std::chrono::milliseconds receiveTimeout)
{
    // The flag is shared because the timer handlers set it and the caller reads it after the reply
    // has finished.
    auto timedOut = std::make_shared<Failure>(Failure::None);
    // As children of the reply, the timers cannot outlive the object they abort.
    auto *connectTimer = new QTimer(raw);
    auto *receiveTimer = new QTimer(raw);
    connectTimer->setSingleShot(true);
    receiveTimer->setSingleShot(true);
    QObject::connect(connectTimer, &QTimer::timeout, raw, [raw, timedOut] {
        *timedOut = Failure::ConnectTimeout;
        // abort() emits finished, which can resume the waiting coroutine, so the flag has to be
        // set first.
        raw->abort();
    });
    QObject::connect(receiveTimer, &QTimer::timeout, raw, [raw, timedOut] {
        *timedOut = Failure::ReceiveTimeout;
        raw->abort();
    });
    // Once the first body byte is sent, a slow upload no longer counts against the connect limit.
    QObject::connect(raw, &QNetworkReply::uploadProgress, connectTimer, [connectTimer](qint64 sent, qint64) {
        if (sent > 0)
            connectTimer->stop();
    });
    // Each sign of activity restarts the full receive time, so the limit bounds silence and not
    // the whole transfer. With 10000 ms, an answer that sends a piece every 9 seconds can run for
    // minutes.
    const auto answerActivity = [connectTimer, receiveTimer, receiveTimeout] {
        connectTimer->stop();
        receiveTimer->start(receiveTimeout);
    };
    QObject::connect(raw, &QNetworkReply::requestSent, receiveTimer, answerActivity);
    QObject::connect(raw, &QNetworkReply::metaDataChanged, receiveTimer, answerActivity);
    QObject::connect(raw, &QNetworkReply::readyRead, receiveTimer, answerActivity);
    // The reply is deleted later than it finishes, so timers left running could still fire on a
    // finished request.
    QObject::connect(raw, &QNetworkReply::finished, raw, [connectTimer, receiveTimer] {
        connectTimer->stop();
        receiveTimer->stop();
    });
    connectTimer->start(connectTimeout);
    return timedOut;
}

// The finished reply as an answer.
Answer answerOf(QNetworkReply *raw, Failure timedOut, const ApiService::Context &context)
{
    Answer answer;
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply without an HTTP status, such as a failed connection, gives 0.
    answer.status = status.isValid() ? status.toInt() : 0;
    // An aborted reply is closed, and reading a closed device only gives a warning.
    if (raw->isOpen())
        answer.body = raw->readAll();
    const bool accepted = answer.status >= 200 && answer.status <= 299;
    // The time-out is tested first because abort() leaves OperationCanceledError, which would
    // otherwise be reported as Cancelled. A 200 whose body stalls is therefore a ReceiveTimeout.
    if (timedOut != Failure::None) {
        answer.failure = timedOut;
        answer.timeoutMs
            = (timedOut == Failure::ConnectTimeout ? context.connectTimeout : context.receiveTimeout).count();
        answer.message = answer.causeText();
    } else if (raw->error() == QNetworkReply::NoError && accepted) {
        answer.failure = Failure::None;
    } else if (answer.status != 0 && !accepted) {
        answer.failure = Failure::BadStatus;
        // Qt sets an error for a status like 404, but a 304 can arrive with NoError, and its text
        // then comes from causeText() as "Bad response: 304". That call reads failure, so failure
        // is set before it.
        answer.message = raw->error() == QNetworkReply::NoError ? answer.causeText() : raw->errorString();
    } else if (raw->error() == QNetworkReply::OperationCanceledError) {
        answer.failure = Failure::Cancelled;
        answer.message = raw->errorString();
    } else if (raw->error() == QNetworkReply::ContentReSendError) {
        // Qt wanted to send a one-shot body again after its connection closed.
        answer.failure = Failure::Other;
        answer.message = QStringLiteral("The connection closed before an answer arrived; not sent again");
    } else {
        // This also takes a 2xx answer whose transfer broke off: the status is accepted but the
        // reply carries an error.
        answer.failure = Failure::Other;
        answer.message = raw->errorString();
    }
    return answer;
}

// The token a request went with, if it went with one.
std::optional<QString> bearerOf(const Headers &headers)
{
    // The token is taken from the headers that were sent, since context->token may have been
    // replaced by another request meanwhile. "Bearer " has 7 characters, hence mid(7).
    for (const auto &[name, value] : headers)
        if (name == "Authorization" && value.startsWith("Bearer "))
            return QString::fromUtf8(value.mid(7));
    return std::nullopt;
}

// The coroutine may resume inside the reply's own finished signal, where deleting the reply at
// once would destroy an object that is still emitting.
struct ReplyDeleter {
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

} // namespace

// The arguments are taken by value, so the coroutine keeps the context, and with it the manager,
// alive while it waits. A 401 is passed to SessionEnd only when the request carried a bearer
// token; on a path from noBearerPaths() it is just a failed answer.
QCoro::Task<Answer> transport(std::shared_ptr<ApiService::Context> context, Request request)
{
    // Refused before any token is read or anything is sent, so the answer keeps status 0.
    if (apipath::hasDotSegment(request.path)) {
        Answer refused{Failure::RefusedPath};
        qDebug().noquote() << "❌ Error: null -" << refused.causeText();
        co_return refused;
    }

    auto heading = sessionHeaders(context, request.form.has_value(), request.path);
    const Headers headers = co_await std::move(heading);
    const QString address = joinUrl(context->baseUrl, request.path);
    QNetworkRequest networkRequest(QUrl(address, QUrl::TolerantMode));
    for (const auto &[name, value] : headers)
        if (!(request.form && name == "Content-Type"))
            networkRequest.setRawHeader(name, value);
    logRequest(methodName(request.method), address, headers, request.body.get(),
        request.form ? &*request.form : nullptr);

    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(send(*context->manager, networkRequest, request));
    QNetworkReply *raw = reply.get();
    // The timers are connected before the first wait on the reply, so no signal is missed.
    const std::shared_ptr<Failure> timedOut
        = watchTimeouts(raw, context->connectTimeout, context->receiveTimeout);
    co_await raw;

    const Answer answer = answerOf(raw, *timedOut, *context);
    logAnswer(answer, request.bytes);
    // The server no longer takes the session that went with this request.
    if (answer.status == 401)
        if (const std::optional<QString> token = bearerOf(headers))
            SessionEnd::refused(*token);
    co_return answer;
}

} // namespace halvo::http
