#pragma once

#include "shell/common/viewstate.h"
#include "shell/feedback/toast.h"

#include <QColor>
#include <QString>

namespace halvo {

// The floating toasts of the sign-up and verification pages: rounded, an icon beside the
// message; "success" in `successColor` with a white check, anything else `errorColor` with a
// white alert.
Toast signinToast(const QString &message, const QString &type, const QColor &errorColor,
    const QColor &successColor = QColor::fromRgba(0xFF4CAF50u));

// The message kind of a toast type: "success" or a failure.
ViewState::MessageKind signinKind(const QString &type);

} // namespace halvo
