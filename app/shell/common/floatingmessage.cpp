/*
 * Builds a toast from a message and a success flag, and shows it with the theme colours read at
 * the moment of the call.
 */
#include "shell/common/floatingmessage.h"

#include "shell/feedback/widgethelper.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/fixedcolors.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

namespace halvo::FloatingMessage {

Toast toast(const QString &text, bool success, const SemanticColors &colors)
{
    const AppIconData icon(
        IconHelper::getLucideIcon(success ? QStringLiteral("check-circle") : QStringLiteral("alert-circle")));
    // Only a failure takes its colour from the given set; the success green is the same in every
    // theme.
    return Toast::floatingToast(text, success ? FixedColors::green : colors.error, icon);
}

void show(QObject *context, const QString &text, bool success)
{
    WidgetHelper::showToast(context, toast(text, success, ThemeController::instance()->colors()));
}

} // namespace halvo::FloatingMessage
