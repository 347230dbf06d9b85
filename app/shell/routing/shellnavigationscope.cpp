/*
 * Recognises a shell scope by its run-time type, so null answers false.
 */
#include "shell/routing/shellnavigationscope.h"

namespace halvo {

bool ShellNavigationScope::of(const QObject *scope)
{
    return qobject_cast<const ShellNavigationScope *>(scope) != nullptr;
}

} // namespace halvo
