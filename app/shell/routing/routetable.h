#pragma once

#include "shell/routing/routestack.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace halvo {

// One route: a path pattern relative to its parent (":name" takes one segment as a parameter),
// the view it builds and the parameters handed to that view.
struct RouteDefinition {
    QString path;
    QString page;
    QString title; // shown while the page's own view is not built
    QStringList passed; // path parameters handed to the page, by name
    QString name; // only routes reached by name have one
    bool shell = false; // no path of its own; its children are shown inside the navigation shell
    bool catchAll = false; // takes any location
    QList<RouteDefinition> children;
};

// The pages a location stands for, parents first.
struct RouteMatch {
    QString location; // after the redirect
    bool inShell = false;
    QList<RoutePage> pages;
};

// The application's route table: routes tried in their order, the "/provider" redirect first.
class RouteTable {
public:
    static inline const QString shellPage = QStringLiteral("MainScreen");
    static inline const QString notFoundPage = QStringLiteral("NotFoundPage");

    explicit RouteTable(QList<RouteDefinition> routes);
    static const RouteTable &standard();

    RouteMatch resolve(const QString &location) const;
    // The location of a named route with its parameters filled in; nullopt for an unknown name or a
    // missing parameter.
    std::optional<QString> locationOf(const QString &name, const QVariantMap &parameters) const;
    // The title of a page view, empty for a name no route builds.
    QString titleOf(const QString &page) const;
    QStringList pageNames() const;

private:
    QList<RouteDefinition> m_routes;
};

} // namespace halvo
