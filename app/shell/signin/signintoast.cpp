#include "shell/signin/signintoast.h"

#include "shell/feedback/widgethelper.h"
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

void showSigninToast(const QPointer<QQuickItem> &view, const Toast &toast)
{
    if (view)
        WidgetHelper::showToast(view, toast);
}

} // namespace halvo
