#pragma once

// One GET to an outside web service on a network access manager of its own, read whole. The
// request address is never printed (it may carry a key).

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace halvo::webservice {

struct Reply {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0; // 0 when no answer arrived
    QString reason; // the status line's text
    QByteArray body;
    // The answer's headers had arrived when the transfer ended (a time-out then is one of
    // receiving, not of connecting).
    bool headersSeen = false;
};

inline constexpr int kTimeoutMs = 10000;

// `base` with `path` appended to its path (trailing "/" of the base dropped).
QUrl withPath(const QUrl &base, const QString &path);

// Never throws.
QCoro::Task<Reply> get(std::shared_ptr<QNetworkAccessManager> manager, QUrl url, int timeoutMs = kTimeoutMs);

} // namespace halvo::webservice
