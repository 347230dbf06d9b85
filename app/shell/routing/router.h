#pragma once

#include "backend/navigator.h"
#include "shell/routing/routestack.h"
#include "shell/routing/routestackmodel.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace halvo {

class RouteTable;

// The model of the application's page stacks. Every location maps to its stack through the route
// table; pages of the signed-in work stack inside the shell's entry, which has a stack of its
// own. Views only show `stack`.
class Router : public QObject, public Navigator {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY stackChanged)
    Q_PROPERTY(QVariantMap currentQuery READ currentQuery NOTIFY stackChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY stackChanged)
    Q_PROPERTY(halvo::RouteStackModel *stack READ stackModel CONSTANT)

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

    const RouteTable &m_table;
    PageStack m_stack;
    RouteStackModel *m_model;
    quint64 m_pushes = 0;
    bool m_syncing = false;
    bool m_resync = false;
};

} // namespace halvo
