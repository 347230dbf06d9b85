#pragma once

#include "shell/icons/appicon.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

namespace halvo {

// Signing out from the drawer and the profile menu: "Confirm Logout" asked in the calling view's
// window (the SignOutDialog view: "Cancel", or "Logout" that signs out), and the sign-out itself:
// the session's end at the backend, the capabilities, the real-time connection and the local
// session, then "/login". One sign-out runs at a time; a second one meanwhile is ignored.
class SignOut {
public:
    SignOut() = delete;

    static QString title() { return QStringLiteral("Confirm Logout"); }
    static QString cancelText() { return QStringLiteral("Cancel"); }
    static QString confirmText() { return QStringLiteral("Logout"); }
    static AppIconData icon();

    // Asks with `message`; true when the user chose "Logout" and the sign-out has run.
    static QCoro::Task<bool> confirm(QPointer<QObject> context, QString message);
    // Signs out now, awaited; false when a sign-out already runs.
    static QCoro::Task<bool> run();
    static bool running();
};

} // namespace halvo
