/*
 * Turns stack entries into text and picks the location an entry stands for; describeStack builds
 * on describePage both for root pages and for the pages inside the shell.
 */
#include "shell/routing/routestack.h"

#include <QStringList>

namespace halvo {

QString StackEntry::location() const
{
    // The shell stands for the page on top of its own stack; with no pages in it, the entry falls
    // back to its own page's location.
    return shell && !shellPages.isEmpty() ? shellPages.constLast().location : page.location;
}

QString describePage(const RoutePage &page)
{
    if (page.parameters.isEmpty())
        return page.name;
    QStringList parts;
    // QVariantMap iterates in key order, so equal pages give equal text whatever the order of
    // insertion.
    for (auto it = page.parameters.cbegin(); it != page.parameters.cend(); ++it)
        parts.append(it.key() + QLatin1Char('=') + it.value().toString());
    return page.name + QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString describeStack(const PageStack &stack)
{
    QStringList entries;
    for (const StackEntry &entry : stack) {
        if (!entry.shell) {
            entries.append(describePage(entry.page));
            continue;
        }
        QStringList inner;
        for (const RoutePage &page : entry.shellPages)
            inner.append(describePage(page));
        entries.append(
            entry.page.name + QLatin1Char('[') + inner.join(QStringLiteral(" > ")) + QLatin1Char(']'));
    }
    return entries.join(QStringLiteral(" | "));
}

} // namespace halvo
