/*
 * Builds a service address and runs one GET as a coroutine, folding the outcome into a Reply that
 * callers inspect through `error` and `status`.
 */
#include "tracking/webservicereply.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace halvo::webservice {

QUrl withPath(const QUrl &base, const QString &path)
{
    QUrl url = base;
    QString p = url.path();
    // Base path "/v1//" with "/x" gives "/v1/x"; `path` must bring its own leading slash.
    while (p.endsWith(u'/'))
        p.chop(1);
    url.setPath(p + path);
    return url;
}

// Taking the shared pointer by value keeps the manager alive while the coroutine is suspended.
QCoro::Task<Reply> get(std::shared_ptr<QNetworkAccessManager> manager, QUrl url, int timeoutMs)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        manager->get(request), [](QNetworkReply *r) {
            // Deferred because the coroutine may resume inside one of the reply's own signals.
            r->deleteLater();
        });
    Reply answer;
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&answer] {
        answer.headersSeen = true;
    });
    co_await qCoro(reply.get()).waitForFinished();
    // The lambda writes to the local `answer`, which the reply outlives until its deferred
    // deletion.
    QObject::disconnect(reply.get(), &QNetworkReply::metaDataChanged, nullptr, nullptr);
    answer.error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    answer.status = status.isValid() ? status.toInt() : 0;
    answer.headersSeen = answer.headersSeen || answer.status != 0;
    answer.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    answer.body = reply->readAll();
    co_return answer;
}

} // namespace halvo::webservice
