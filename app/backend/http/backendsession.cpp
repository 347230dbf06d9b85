/*
 * Holds two shared network managers and hands them out as shared pointers. start() creates both
 * under the application object, and stop() merely drops the references. Without a started session,
 * rest() gives null and plain() builds a separate manager.
 */
#include "backend/http/backendsession.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QPointer>

namespace halvo {

namespace {

// Takes no cookie and offers none.
class NoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl &) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &, const QUrl &) override { return false; }
};

struct Managers {
    // QPointer turns null when the application object deletes its managers, so no dangling pointer
    // is handed out.
    QPointer<QNetworkAccessManager> rest;
    QPointer<QNetworkAccessManager> plain;
};

Managers &managers()
{
    static Managers held;
    return held;
}

// A manager the application object owns, handed out without ownership.
std::shared_ptr<QNetworkAccessManager> lent(QNetworkAccessManager *manager)
{
    // The empty deleter leaves the manager alive when the last copy goes; a copy does not prolong
    // its life either.
    return std::shared_ptr<QNetworkAccessManager>(manager, [](QNetworkAccessManager *) {});
}

} // namespace

void BackendSession::start()
{
    Managers &held = managers();
    if (held.rest)
        return;
    held.rest = new QNetworkAccessManager(QCoreApplication::instance());
    // The manager takes ownership of the jar.
    held.rest->setCookieJar(new NoCookieJar(held.rest));
    held.plain = new QNetworkAccessManager(QCoreApplication::instance());
}

// The managers stay with the application object: requests that still run keep going.
void BackendSession::stop()
{
    managers() = {};
}

bool BackendSession::isStarted()
{
    return managers().rest != nullptr;
}

std::shared_ptr<QNetworkAccessManager> BackendSession::rest()
{
    QNetworkAccessManager *manager = managers().rest;
    return manager ? lent(manager) : nullptr;
}

std::shared_ptr<QNetworkAccessManager> BackendSession::plain()
{
    if (QNetworkAccessManager *manager = managers().plain)
        return lent(manager);
    // deleteLater() waits for the event loop, so the last reference may be dropped inside a
    // handler of one of this manager's replies.
    return std::shared_ptr<QNetworkAccessManager>(new QNetworkAccessManager, [](QNetworkAccessManager *m) {
        m->deleteLater();
    });
}

} // namespace halvo
