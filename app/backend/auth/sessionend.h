#pragma once

// The end of a session that the server no longer takes: a request refused with 401 that went
// with a bearer token ends the session here, once, as the sign-out does but without asking the
// server (AuthService::endLocally), and the sign-in page then tells why. Nothing is sent again.
//
//   SessionEnd::setNavigator(router);            // the application's router, once it exists
//   SessionEnd::refused(token);                  // the transport, on such a 401
//   std::optional<QString> n = SessionEnd::takeNotice();   // the sign-in page, as it opens

#include <QObject>
#include <QString>

#include <optional>

namespace halvo {

class Navigator;

// Tells the windows that the session ends, a sign-out or a session the server refused, before
// its entries go: the presenter closes every popup, so that nothing typed into one is sent later.
class SessionEvents : public QObject {
    Q_OBJECT

public:
    static SessionEvents *instance();

signals:
    void ending();
};

class SessionEnd {
public:
    SessionEnd() = delete;

    static QString noticeText() { return QStringLiteral("Your session has ended. Please sign in again."); }

    static void setNavigator(Navigator *navigator);
    // Ends the session of `token` unless an end or a sign-out runs, or `token` is no longer the
    // stored one (its session already ended).
    static void refused(const QString &token);
    static bool ending();
    // The notice for the sign-in page, handed out once.
    static std::optional<QString> takeNotice();

    // While one lives a sign-out runs, and a refusal meanwhile ends nothing more.
    class Signing {
    public:
        Signing();
        ~Signing();
        Signing(const Signing &) = delete;
        Signing &operator=(const Signing &) = delete;
    };
};

} // namespace halvo
