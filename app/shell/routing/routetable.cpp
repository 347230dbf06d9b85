/*
 * Holds the application's routes as a tree and translates between locations and pages. resolve
 * redirects and normalises the text, then Matcher walks the tree depth first, using up path
 * segments and collecting a chain of matched routes, which becomes the pages from parent to leaf.
 * The first route that uses up the segments, or a catch-all, wins, so the order of the table is
 * part of its meaning. The way back from a name to a location, like the title and page name
 * lookups, goes through visit, which passes over shell routes but descends into their children.
 */
#include "shell/routing/routetable.h"

#include "shell/routing/routelocation.h"

#include <QUrl>

#include <functional>

namespace halvo {

namespace {

RouteDefinition page(
    QString path, QString view, QString title, QStringList passed = {}, QList<RouteDefinition> children = {})
{
    RouteDefinition route;
    route.path = std::move(path);
    route.page = std::move(view);
    route.title = std::move(title);
    route.passed = std::move(passed);
    route.children = std::move(children);
    return route;
}

QList<RouteDefinition> standardRoutes()
{
    const QStringList lab = {QStringLiteral("labId")};
    RouteDefinition track = page(QStringLiteral("/track/:userId/:entity/:entityId"),
        QStringLiteral("LocationTrackerScreen"), QStringLiteral("Live Tracking"),
        {QStringLiteral("userId"), QStringLiteral("entity"), QStringLiteral("entityId")});
    // The name lets locationOf find this route; page() leaves it empty, and routes without one
    // cannot be looked up there.
    track.name = QStringLiteral("track");

    RouteDefinition shell;
    shell.shell = true;
    shell.page = RouteTable::shellPage;
    // Order counts among siblings: "list" stands before ":settlementId" because the first match
    // wins. The other way round, /labs/L1/settlements/list would open the detail with settlementId
    // "list".
    shell.children = {
        page("/dashboard", "ProviderDashboardScreen", "Dashboard"),
        page("/labs", "LabsScreen", "Labs"),
        page("/labs/:labId", "SingleLabScreen", "Lab", lab,
            {
                page("tests", "LabTestsScreen", "Tests", lab,
                    {page(":testId", "SingleTestScreen", "Test", {"labId", "testId"})}),
                page("users", "LabUsersScreen", "Lab Users", lab),
                page("settings", "LabSettingsScreen", "Lab Settings", lab),
                page("reports/sales", "LabSalesReportScreen", "Sales Report", lab),
                page("settlements", "LabSettlementDashboardScreen", "Settlements", lab,
                    {
                        page("list", "LabSettlementListScreen", "Settlement List", lab),
                        // The lab is part of the path but the detail takes only the settlement.
                        page(":settlementId", "LabSettlementDetailScreen", "Settlement", {"settlementId"}),
                    }),
                page("edit", "EditLabScreen", "Edit Lab", lab),
                page("bulk-discount", "BulkDiscountScreen", "Bulk Discount", lab,
                    {page("logs/:logId", "BulkDiscountLogDetailScreen", "Bulk Discount Log",
                        {"labId", "logId"})}),
                page("orders", "LabOrdersScreen", "Orders", lab,
                    {page(":orderId", "SingleOrderScreen", "Order", {"labId", "orderId"})}),
            }),
        page("/lab/create", "CreateLabScreen", "Create Lab"),
        page("/pharmacies", "PharmaciesScreen", "Pharmacies"),
        page("/clinics", "ClinicsScreen", "Clinics"),
        track,
    };

    RouteDefinition notFound = page("/:path(.*)", RouteTable::notFoundPage, "Content Not Found");
    // Has to stay last: it accepts any location, so a route after it would not be tried. It also
    // gives every location at least one page.
    notFound.catchAll = true;

    return {
        page("/", "SplashScreen", "Halvo Provider"),
        page("/login", "LoginScreen", "Sign In"),
        page("/signup", "SignupScreen", "Sign Up"),
        page("/auth/verification", "UserVerificationScreen", "Verification"),
        page("/auth/forgot-password", "ForgotPasswordScreen", "Forgot Password"),
        page("/auth/reset-password/:userId", "ResetPasswordScreen", "Reset Password", {"userId"}),
        shell,
        notFound,
    };
}

QStringList patternSegments(const QString &path)
{
    // Skipping empty parts makes "/" a pattern of zero segments.
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString joinPattern(const QString &parent, const QString &path)
{
    // A path with a leading slash is complete in itself; "tests" under "/labs/:labId" becomes
    // "/labs/:labId/tests".
    if (path.startsWith(QLatin1Char('/')) || parent.isEmpty())
        return path;
    return parent.endsWith(QLatin1Char('/')) ? parent + path : parent + QLatin1Char('/') + path;
}

// One step of a match: route points into the table, path keeps the segments as the location spells
// them, and parameters include those found by the parents.
struct Matched {
    const RouteDefinition *route;
    QString pattern;
    QString path;
    QVariantMap parameters;
};

// Finds one chain of routes that covers the segments, backtracking where a branch fails. An
// instance serves a single resolve call, since the chain and inShell are not reset.
class Matcher {
public:
    Matcher(const QStringList &segments, bool segmentsOk)
        : m_segments(segments)
        , m_ok(segmentsOk)
    {
    }

    // Tries the route with its first segment at pos. On true the chain holds the matched routes,
    // parents first; on false it is as it was before the call. For /labs/L1/orders/O7 the route
    // /labs takes one of four segments and is dropped, /labs/:labId takes two, orders the third
    // and :orderId the fourth, which leaves three entries.
    bool tryRoute(const RouteDefinition &route, qsizetype pos, const QString &parentPattern,
        const QString &parentPath, const QVariantMap &parameters)
    {
        if (route.catchAll) {
            m_chain.append({&route, route.path, QString(), {}});
            return true;
        }
        if (route.shell) {
            // The shell uses up no segment and adds no entry to the chain; inShell alone records
            // that it was passed.
            for (const RouteDefinition &child : route.children) {
                if (tryRoute(child, pos, parentPattern, parentPath, parameters)) {
                    inShell = true;
                    return true;
                }
            }
            return false;
        }
        // With segmentsOk false, only a catch-all can match.
        if (!m_ok)
            return false;
        const QStringList pattern = patternSegments(route.path);
        if (pos + pattern.size() > m_segments.size())
            return false;
        // Copied, so a branch that fails leaves no parameters behind for its siblings.
        QVariantMap found = parameters;
        QString path = parentPath;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QString &want = pattern.at(i);
            const QString &have = m_segments.at(pos + i);
            if (want.startsWith(QLatin1Char(':')))
                found.insert(want.mid(1), QUrl::fromPercentEncoding(have.toUtf8()));
            else if (want != have)
                return false;
            // The parameter is decoded but the path keeps the raw segment: a%2Fb reaches the page
            // as a/b and is still one segment of the path.
            path += QLatin1Char('/') + have;
        }
        const QString fullPattern = joinPattern(parentPattern, route.path);
        // Added before the children are tried, so that parents precede them in the chain.
        m_chain.append({&route, fullPattern, path.isEmpty() ? QStringLiteral("/") : path, found});
        const qsizetype next = pos + pattern.size();
        if (next == m_segments.size())
            return true;
        for (const RouteDefinition &child : route.children) {
            if (tryRoute(child, next, fullPattern, path, found))
                return true;
        }
        // Segments are left over and no child took them, so this route is withdrawn again.
        m_chain.removeLast();
        return false;
    }

    QList<Matched> chain() const { return m_chain; }
    bool inShell = false;

private:
    QStringList m_segments;
    bool m_ok;
    QList<Matched> m_chain;
};

// Walks the table depth first until `fn` answers true; true when it did.
bool visit(const QList<RouteDefinition> &routes, const QString &parentPattern,
    const std::function<bool(const RouteDefinition &, const QString &)> &fn)
{
    for (const RouteDefinition &route : routes) {
        // Children of a shell hang from the shell's parent, as they do in Matcher::tryRoute.
        const QString pattern = route.shell ? parentPattern : joinPattern(parentPattern, route.path);
        if (!route.shell && fn(route, pattern))
            return true;
        if (visit(route.children, pattern, fn))
            return true;
    }
    return false;
}

} // namespace

RouteTable::RouteTable(QList<RouteDefinition> routes)
    : m_routes(std::move(routes))
{
}

const RouteTable &RouteTable::standard()
{
    static const RouteTable table(standardRoutes());
    return table;
}

RouteMatch RouteTable::resolve(const QString &text) const
{
    RouteMatch match;
    match.location = RouteLocation::parse(redirectLocation(text)).text();
    // Parsed again from the final text, so that the segments and match.location agree.
    const RouteLocation location = RouteLocation::parse(match.location);
    bool ok = false;
    const QStringList segments = location.segments(&ok);
    Matcher matcher(segments, ok);
    for (const RouteDefinition &route : m_routes) {
        if (matcher.tryRoute(route, 0, QString(), QString(), {}))
            break;
    }
    match.inShell = matcher.inShell;
    const QList<Matched> chain = matcher.chain();
    for (qsizetype i = 0; i < chain.size(); ++i) {
        const Matched &m = chain.at(i);
        RoutePage page;
        const bool leaf = i == chain.size() - 1;
        page.name = m.route->page;
        page.pattern = m.pattern;
        // Only the leaf keeps the full location; a parent gets the path up to its own last
        // segment, such as /labs/L1.
        page.location = leaf ? match.location : m.path;
        // Built from pattern and path, for example /labs/:labId@/labs/L1, so a location that
        // differs only in its query gives the same key and the model keeps the view. A catch-all
        // matches with an empty path, hence the location's own.
        page.key = m.pattern + QLatin1Char('@') + (m.route->catchAll ? location.path : m.path);
        for (const QString &name : m.route->passed)
            page.parameters.insert(name, m.parameters.value(name));
        match.pages.append(page);
    }
    return match;
}

std::optional<QString> RouteTable::locationOf(const QString &name, const QVariantMap &parameters) const
{
    std::optional<QString> result;
    visit(m_routes, QString(), [&](const RouteDefinition &route, const QString &pattern) {
        // Unnamed routes are skipped, so an empty name finds nothing.
        if (route.name.isEmpty() || route.name != name)
            return false;
        QStringList parts;
        for (const QString &segment : patternSegments(pattern)) {
            if (!segment.startsWith(QLatin1Char(':'))) {
                parts.append(segment);
                continue;
            }
            const QString value = parameters.value(segment.mid(1)).toString();
            // Ends the walk with result still unset; going on would produce a location with an
            // empty segment.
            if (value.isEmpty())
                return true;
            // Encoding turns a slash within the value into %2F, so the value stays one segment,
            // and tryRoute decodes it again.
            parts.append(QString::fromLatin1(QUrl::toPercentEncoding(value)));
        }
        result = QLatin1Char('/') + parts.join(QLatin1Char('/'));
        return true;
    });
    return result;
}

QString RouteTable::titleOf(const QString &pageName) const
{
    QString title;
    visit(m_routes, QString(), [&](const RouteDefinition &route, const QString &) {
        // visit hands over no shell routes, so the shell's own page name gives an empty title.
        if (route.page != pageName)
            return false;
        title = route.title;
        return true;
    });
    return title;
}

QStringList RouteTable::pageNames() const
{
    QStringList names;
    visit(m_routes, QString(), [&](const RouteDefinition &route, const QString &) {
        names.append(route.page);
        // The walk is not stopped, so every route except a shell contributes its page, parents
        // before children.
        return false;
    });
    return names;
}

} // namespace halvo
