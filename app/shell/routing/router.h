#pragma once

#include "backend/navigator.h"
#include "shell/routing/pendinganswer.h"
#include "shell/routing/routestack.h"
#include "shell/routing/routestackmodel.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace halvo {

class RouteTable;

// The model of the application's page stacks. Every location maps to its stack through the route
// table; pages of the signed-in work stack inside the shell's entry, which has a stack of its
// own. Views only show `stack`.
//
// A page without a location (a file viewer, a picker) is pushed by its view and answers a value
// when it closes; from a state class:
//
//     auto picked = Router::instance()->pushPage("AddressPickerScreen", {{"latitude", 12.9}});
//     const std::optional<QVariant> point = co_await std::move(picked);   // none: closed by back
//
// and the page closes itself with `Navigator.pop(value)` (QML) or Router.popWithResult(value).
class Router : public QObject, public Navigator {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY stackChanged FINAL)
    Q_PROPERTY(QVariantMap currentQuery READ currentQuery NOTIFY stackChanged FINAL)
    Q_PROPERTY(bool canPop READ canPop NOTIFY stackChanged FINAL)
    Q_PROPERTY(halvo::RouteStackModel *stack READ stackModel CONSTANT FINAL)

public:
    // A router over `table` that starts at "/". (Not default-constructible, so that QML takes the
    // process's router from `create`.)
    explicit Router(const RouteTable &table, QObject *parent = nullptr);
    ~Router() override;

    // The router of the process, made on first use and never replaced.
    static Router *instance();
    static Router *create(QQmlEngine *, QJSEngine *engine);

    Q_INVOKABLE void go(const QString &location) override;
    Q_INVOKABLE void push(const QString &location) override;
    Q_INVOKABLE bool pop() override;
    // Pops the top page, handing `result` to whoever pushed it with pushPage.
    Q_INVOKABLE bool popWithResult(const QVariant &result);
    // Puts the view `view` on top as a page of its own, created with `properties` (and the page
    // contract), inside the shell when the shell is on top. The location stays that of the page
    // below. Answers the value the page is popped with (popWithResult), or none when it leaves
    // any other way: back, pop, a new location.
    QCoro::Task<std::optional<QVariant>> pushPage(QString view, QVariantMap properties);
    bool canPop() const override;
    QString currentLocation() const override;
    QVariantMap currentQuery() const;

    // The location of a named route ("track"), empty with a warning when the name is unknown or a
    // parameter is missing.
    Q_INVOKABLE QString namedLocation(const QString &name, const QVariantMap &parameters) const;
    Q_INVOKABLE void goNamed(const QString &name, const QVariantMap &parameters);
    Q_INVOKABLE void pushNamed(const QString &name, const QVariantMap &parameters);

    Q_INVOKABLE QString pageTitle(const QString &pageName) const;
    Q_INVOKABLE QString describe() const { return describeStack(m_stack); }

    const PageStack &stack() const { return m_stack; }
    RouteStackModel *stackModel() const { return m_model; }

signals:
    void stackChanged();

private:
    void setStack(PageStack stack);
    QString topKey() const;
    void answerLeftPages();

    const RouteTable &m_table;
    PageStack m_stack;
    RouteStackModel *m_model;
    quint64 m_pushes = 0;
    bool m_syncing = false;
    bool m_resync = false;
    // Pages pushed with pushPage that are still in the stack, by key, and their answers.
    QHash<QString, PendingAnswer> m_pending;
    QHash<QString, QVariant> m_results;
};

} // namespace halvo
