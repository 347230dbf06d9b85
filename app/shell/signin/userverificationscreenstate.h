#pragma once

#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The sign-up verification page: once nothing is pending, or when the user asks for another
// account, the session ends and the sign-in page opens.
class UserVerificationScreenState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY signingOutChanged FINAL)
    Q_PROPERTY(halvo::AppIconData signOutIcon READ signOutIcon CONSTANT FINAL)

public:
    explicit UserVerificationScreenState(QObject *parent = nullptr)
        : ViewState(MessageStyle::Docked, parent)
    {
    }

    bool signingOut() const { return m_signingOut; }
    static AppIconData signOutIcon();

    // Both start the sign-out without awaiting it; a second call while it runs does nothing.
    Q_INVOKABLE void onVerificationSuccess();
    Q_INVOKABLE void safeLogin();
    // The sign-out ran and this page is still shown.
    void signOutEnded();

signals:
    void signingOutChanged();

private:
    bool m_signingOut = false;
};

} // namespace halvo
