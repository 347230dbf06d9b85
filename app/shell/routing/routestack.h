#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace halvo {

// One page of a stack, as the router built it.
struct RoutePage {
    QString key; // the page keeps its view while an entry with this key stays in its stack
    QString name; // the page's view, e.g. "SingleLabScreen"
    QString pattern; // the route's full path pattern, e.g. "/labs/:labId/orders"
    QString location; // the location the page stands for, query included
    QVariantMap parameters; // what the route hands the page

    bool operator==(const RoutePage &) const = default;
};

// One page of the root stack; the shell's entry holds the shell's own stack.
struct StackEntry {
    RoutePage page;
    bool shell = false;
    QList<RoutePage> shellPages; // bottom first

    bool operator==(const StackEntry &) const = default;
    // The location of the top page of this entry.
    QString location() const;
};

using PageStack = QList<StackEntry>;

// Text form for logs and tests: "NotFoundPage | MainScreen[SingleLabScreen(labId=L1) > ...]".
QString describePage(const RoutePage &page);
QString describeStack(const PageStack &stack);

} // namespace halvo
