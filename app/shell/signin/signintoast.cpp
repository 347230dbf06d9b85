/*
 * Turns a message and a type string into a floating toast and a message kind. Both functions
 * compare the type exactly with "success", so "Success" would count as a failure in both.
 */
#include "shell/signin/signintoast.h"

#include "shell/icons/iconhelper.h"

namespace halvo {

Toast signinToast(
    const QString &message, const QString &type, const QColor &errorColor, const QColor &successColor)
{
    const bool success = type == QLatin1String("success");
    const QString icon = success ? QStringLiteral("check-circle") : QStringLiteral("alert-circle");
    return Toast::floatingToast(
        message, success ? successColor : errorColor, AppIconData(IconHelper::getLucideIcon(icon)));
}

ViewState::MessageKind signinKind(const QString &type)
{
    return ViewState::kindOf(type == QLatin1String("success"));
}

} // namespace halvo
