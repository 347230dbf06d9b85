#pragma once

#include "shell/common/viewstate.h"
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The reset page of a forgotten password: the security-code step, then the new password, then
// back to sign-in. The page's tile, title and line follow the step.
class ResetPasswordScreenState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool verified READ verified NOTIFY verifiedChanged FINAL)
    Q_PROPERTY(QString title READ title NOTIFY verifiedChanged FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY verifiedChanged FINAL)
    // A Lucide icon name for the tile.
    Q_PROPERTY(QString tileIcon READ tileIcon NOTIFY verifiedChanged FINAL)

public:
    explicit ResetPasswordScreenState(QObject *parent = nullptr);

    bool verified() const { return m_verified; }
    QString title() const;
    QString subtitle() const;
    QString tileIcon() const;

    // The code was accepted: the new-password step, with the entrance played again.
    Q_INVOKABLE void onVerificationSuccess();
    // The new password was accepted: back to sign-in.
    Q_INVOKABLE void onResetSuccess();
    Q_INVOKABLE void backToLogin();

signals:
    void verifiedChanged();
    void entranceRestarted();

private:
    bool m_verified = false;
};

} // namespace halvo
