/*
 * Holds the navigation state as a stack value. Each move copies or rebuilds that stack and hands
 * it to setStack(), which updates the model, emits stackChanged() and then answers the pushed
 * pages that have left. Page keys tie the parts together: pushPage() files a PendingAnswer under
 * the page's key, popWithResult() files a result under the same key, and answerLeftPages() joins
 * the two once the key is gone from the stack.
 */
#include "shell/routing/router.h"

#include "backend/auth/sessionend.h"

#include "shell/routing/routelocation.h"
#include "shell/routing/routetable.h"

#include <QDebug>
#include <QJSEngine>
#include <QSet>

namespace halvo {

namespace {

const QString shellKey = QStringLiteral("shell");

StackEntry shellEntry(QString key, QList<RoutePage> pages)
{
    StackEntry entry;
    entry.shell = true;
    entry.page.key = std::move(key);
    entry.page.name = RouteTable::shellPage;
    entry.shellPages = std::move(pages);
    return entry;
}

} // namespace

// The table is kept by reference and must outlive the router.
Router::Router(const RouteTable &table, QObject *parent)
    : QObject(parent)
    , m_table(table)
    , m_model(new RouteStackModel(this))
{
    go(QStringLiteral("/"));
}

Router::~Router()
{
    // Coroutines still waiting in pushPage() get none instead of staying suspended.
    for (const PendingAnswer &answer : std::as_const(m_pending))
        answer.resolve(std::nullopt);
}

Router *Router::instance()
{
    static Router *const router = [] {
        auto *made = new Router(RouteTable::standard());
        // A session the server refuses ends with the sign-in page of this router.
        SessionEnd::setNavigator(made);
        return made;
    }();
    return router;
}

Router *Router::create(QQmlEngine *, QJSEngine *engine)
{
    Router *router = instance();
    if (engine)
        QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}

void Router::go(const QString &location)
{
    // The new stack replaces the old one whole, so pages opened with pushPage() leave it and are
    // answered none.
    const RouteMatch match = m_table.resolve(location);
    PageStack stack;
    if (match.inShell) {
        stack.append(shellEntry(shellKey, match.pages));
    } else {
        for (const RoutePage &page : match.pages)
            stack.append(StackEntry{page, false, {}});
    }
    setStack(std::move(stack));
}

void Router::push(const QString &location)
{
    const RouteMatch match = m_table.resolve(location);
    if (match.pages.isEmpty())
        return;
    // Just the last matched page is pushed; the parents that go() would place beneath it are left
    // out.
    RoutePage page = match.pages.constLast();
    // The counter makes keys differ even when one location is pushed twice: "push:1:..." and
    // "push:2:...".
    const QString pushKey = QStringLiteral("push:%1:").arg(++m_pushes);
    page.key.prepend(pushKey);
    PageStack stack = m_stack;
    const bool overShell = !stack.isEmpty() && stack.constLast().shell;
    // A location no route takes, opened from the shell, shows its not-found page inside it: the
    // rail stays, and back returns to the page that opened it.
    const bool notFound = page.name == RouteTable::notFoundPage;
    // Three cases: a page outside the shell gets its own entry, a page over a shell joins that
    // shell's inner stack, and a shell page over a plain entry brings a new shell whose key
    // carries the push number.
    if (!match.inShell && !(notFound && overShell))
        stack.append(StackEntry{page, false, {}});
    else if (overShell)
        stack.last().shellPages.append(page);
    else
        stack.append(shellEntry(pushKey + shellKey, {page}));
    setStack(std::move(stack));
}

bool Router::pop()
{
    if (!canPop())
        return false;
    PageStack stack = m_stack;
    StackEntry &top = stack.last();
    // The shell gives up its inner pages first: a shell with pages A and B keeps A. With one inner
    // page left, the entry goes as a whole, which canPop() allowed because another entry lies
    // below.
    if (top.shell && top.shellPages.size() > 1)
        top.shellPages.removeLast();
    else
        stack.removeLast();
    setStack(std::move(stack));
    return true;
}

bool Router::popWithResult(const QVariant &result)
{
    if (!canPop())
        return false;
    const QString key = topKey();
    // No value, undefined and null from QML are no answer.
    if (m_pending.contains(key) && result.isValid() && result.typeId() != QMetaType::Nullptr)
        m_results.insert(key, result);
    return pop();
}

// The arguments are taken by value because the coroutine outlives the call that started it.
QCoro::Task<std::optional<QVariant>> Router::pushPage(QString view, QVariantMap properties)
{
    RoutePage page;
    page.key = QStringLiteral("page:%1:%2").arg(++m_pushes).arg(view);
    page.name = view;
    page.location = currentLocation();
    page.parameters = std::move(properties);
    PendingAnswer answer;
    // Registered before setStack(), because a view created by that update may close the page at
    // once and its answer must find this entry.
    m_pending.insert(page.key, answer);
    PageStack stack = m_stack;
    if (!stack.isEmpty() && stack.constLast().shell)
        stack.last().shellPages.append(page);
    else
        stack.append(StackEntry{page, false, {}});
    setStack(std::move(stack));
    // wait() drops the local copy's hold, leaving the one in m_pending. If the page has already
    // closed, the co_await continues without suspending.
    auto waiting = answer.wait();
    co_return co_await waiting;
}

bool Router::canPop() const
{
    if (m_stack.size() > 1)
        return true;
    return !m_stack.isEmpty() && m_stack.constLast().shell && m_stack.constLast().shellPages.size() > 1;
}

QString Router::currentLocation() const
{
    return m_stack.isEmpty() ? QStringLiteral("/") : m_stack.constLast().location();
}

QVariantMap Router::currentQuery() const
{
    return RouteLocation::parse(currentLocation()).queryMap();
}

QString Router::namedLocation(const QString &name, const QVariantMap &parameters) const
{
    const std::optional<QString> location = m_table.locationOf(name, parameters);
    if (!location) {
        qWarning().noquote() << "No location for the route" << name << "with the parameters"
                             << parameters.keys().join(QStringLiteral(", "));
        return {};
    }
    return *location;
}

void Router::goNamed(const QString &name, const QVariantMap &parameters)
{
    // An empty location marks a failed lookup; passing it on would parse as "/" and move to the
    // start page.
    const QString location = namedLocation(name, parameters);
    if (!location.isEmpty())
        go(location);
}

void Router::pushNamed(const QString &name, const QVariantMap &parameters)
{
    const QString location = namedLocation(name, parameters);
    if (!location.isEmpty())
        push(location);
}

QString Router::pageTitle(const QString &pageName) const
{
    return m_table.titleOf(pageName);
}

void Router::setStack(PageStack stack)
{
    // Refreshed before the comparison, so that a changed inner page also shows in the shell
    // entry's own location.
    for (StackEntry &entry : stack) {
        if (entry.shell)
            entry.page.location = entry.location();
    }
    if (stack == m_stack)
        return;
    m_stack = std::move(stack);
    // A view created by this update may navigate at once; its change is applied after this one.
    if (m_syncing) {
        m_resync = true;
        return;
    }
    m_syncing = true;
    do {
        m_resync = false;
        m_model->setEntries(m_stack);
        emit stackChanged();
    } while (m_resync);
    m_syncing = false;
    answerLeftPages();
}

QString Router::topKey() const
{
    if (m_stack.isEmpty())
        return {};
    const StackEntry &top = m_stack.constLast();
    // Inside a shell this is the inner page's key, the one pushPage() registered, not the key of
    // the shell entry.
    return top.shell && !top.shellPages.isEmpty() ? top.shellPages.constLast().key : top.page.key;
}

void Router::answerLeftPages()
{
    if (m_pending.isEmpty())
        return;
    QSet<QString> keys;
    for (const StackEntry &entry : std::as_const(m_stack)) {
        keys.insert(entry.page.key);
        for (const RoutePage &page : entry.shellPages)
            keys.insert(page.key);
    }
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (keys.contains(it.key())) {
            ++it;
            continue;
        }
        const std::optional<QVariant> result
            = m_results.contains(it.key()) ? std::optional<QVariant>(m_results.take(it.key())) : std::nullopt;
        // resolve() queues the waiter instead of running it, so no resumed coroutine can change
        // m_pending during this loop.
        it.value().resolve(result);
        it = m_pending.erase(it);
    }
}

} // namespace halvo
