#pragma once

#include "shell/feedback/toast.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QString>

namespace halvo {

// The floating toasts of the sign-up and verification pages: rounded, an icon beside the
// message; "success" in `successColor` with a white check, anything else `errorColor` with a
// white alert.
Toast signinToast(const QString &message, const QString &type, const QColor &errorColor,
    const QColor &successColor = QColor::fromRgba(0xFF4CAF50u));

// Shows it for `view` when there is one (a state without its view only reports it).
void showSigninToast(const QPointer<QQuickItem> &view, const Toast &toast);

} // namespace halvo
