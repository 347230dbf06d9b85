#pragma once

// The page of one lab ("/labs/:labId"): the lab's dashboard as the signed-in user sees it, under
// a header with the lab's logo or initial, name, the user's role there, its status, address and
// phone. The dashboard view and the availability card above it are hosted by name (pageViews):
// a role dashboard is created with `data` (its role record in a QVariant, such as
// LabAdminDashboardData), `labId`, `isDesktop` and `isTablet`; the availability card with `labId`
// (the answer's) and `slim` (true), its update callback being a signal the page leaves
// unconnected. A view the module does not hold yet is shown as the titled placeholder.
//
// The first fetch starts once the page is both started and shown (on top of its stack), so a
// page kept beneath a lab's sub-page costs no request; its floating message shows only while it
// is on top. Overlapping refreshes are not serialised: each clears the refreshing mark when it
// ends, and the answer that arrives last is kept.

#include "domain/labdashboard.h"
#include "labs/labpageview.h"
#include "shell/common/figures/reporttokens.h"
#include "shell/common/screenstate.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class Navigator;
class ProviderContainer;

// The role dashboard the data calls for: the view's name (empty: the "Dashboard unavailable"
// view) and whether the availability card goes above it.
struct RoleDashboardChoice {
    QString view;
    bool availabilityCard = false;
    // The role record, in a QVariant for the view.
    QVariant data;
    // The placeholder's title while the view is not built.
    QString title;
};

class SingleLabScreenState : public halvo::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    // The page is on top of its stack.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged FINAL)
    Q_PROPERTY(bool desktop READ desktop NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool tablet READ tablet NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int headerExpandedHeight READ headerExpandedHeight NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int headerTopGap READ headerTopGap NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int logoSize READ logoSize NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int nameSize READ nameSize NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int sideMargin READ sideMargin NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int addressMaxWidth READ addressMaxWidth NOTIFY layoutChanged FINAL)

    Q_PROPERTY(bool signedIn READ signedIn NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool hasDashboard READ hasDashboard NOTIFY statusChanged FINAL)
    // Turns true with the first dashboard shown; the content fades in once.
    Q_PROPERTY(bool revealed READ revealed NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle CONSTANT FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT FINAL)
    Q_PROPERTY(QString emptyMessage READ emptyMessage CONSTANT FINAL)
    Q_PROPERTY(QString unavailableTitle READ unavailableTitle CONSTANT FINAL)
    Q_PROPERTY(QString unavailableMessage READ unavailableMessage CONSTANT FINAL)

    Q_PROPERTY(halvo::ReportTokens tokens READ tokens NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString labName READ labName NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString labInitial READ labInitial NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool hasLogo READ hasLogo NOTIFY contentChanged FINAL)
    Q_PROPERTY(QUrl logoUrl READ logoUrl NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString roleTitle READ roleTitle NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool statusActive READ statusActive NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY contentChanged FINAL)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString address READ address NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsAddress READ showsAddress NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString phone READ phone NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsPhone READ showsPhone NOTIFY contentChanged FINAL)
    // The data is of no known kind: the "Dashboard unavailable" view in place of a dashboard.
    Q_PROPERTY(bool dashboardUnavailable READ dashboardUnavailable NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString dashboardView READ dashboardView NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool showsAvailabilityCard READ showsAvailabilityCard NOTIFY contentChanged FINAL)
    // LabPageView values: the availability card when it shows, then the role dashboard.
    Q_PROPERTY(QVariantList pageViews READ pageViews NOTIFY contentChanged FINAL)

    Q_PROPERTY(bool showsBack READ showsBack NOTIFY navigationChanged FINAL)

public:
    // The application's container and router.
    explicit SingleLabScreenState(QObject *parent = nullptr);
    SingleLabScreenState(ProviderContainer *container, Navigator *navigator, QObject *parent = nullptr);
    ~SingleLabScreenState() override;

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    bool shown() const { return m_shown; }
    void setShown(bool shown);
    bool desktop() const;
    bool tablet() const;
    int headerExpandedHeight() const { return desktop() ? 200 : 160; }
    int headerTopGap() const { return 56 + (desktop() ? 16 : 8); }
    int logoSize() const { return desktop() ? 80 : 64; }
    int nameSize() const { return desktop() ? 24 : 18; }
    int sideMargin() const { return desktop() ? 24 : 16; }
    int addressMaxWidth() const { return desktop() ? 300 : 200; }

    bool signedIn() const;
    bool refreshing() const { return m_refreshing; }
    bool hasDashboard() const { return m_dashboard.has_value(); }
    const std::optional<LabDashboardResponse> &dashboard() const { return m_dashboard; }
    // In this order: loading while signed out (the spinner) or reading (the skeleton), the
    // failure, "No data available" without a dashboard, the page.
    ContentArea settledArea() const override;
    bool revealed() const { return m_revealed; }
    static QString errorTitle() { return QStringLiteral("Failed to load dashboard"); }
    static QString emptyTitle() { return QStringLiteral("No data available"); }
    static QString emptyMessage()
    {
        return QStringLiteral("Dashboard insights will appear here once activity begins.");
    }
    static QString unavailableTitle() { return QStringLiteral("Dashboard unavailable"); }
    static QString unavailableMessage()
    {
        return QStringLiteral("No dashboard is configured for your access to this facility.");
    }
    static QString errorSnackText() { return QStringLiteral("Error loading dashboard"); }

    static ReportTokens tokens() { return ReportTokens::current(); }
    QString labName() const;
    QString labInitial() const;
    bool hasLogo() const;
    QUrl logoUrl() const;
    QString roleTitle() const;
    bool statusActive() const;
    QString statusLabel() const;
    QColor statusColor() const;
    QString address() const;
    bool showsAddress() const { return !address().isEmpty(); }
    QString phone() const;
    bool showsPhone() const { return !phone().isEmpty(); }
    bool dashboardUnavailable() const;
    QString dashboardView() const;
    bool showsAvailabilityCard() const;
    QVariantList pageViews() const;

    bool showsBack() const;

    // The role title of a role code: the table's title on an exact match, else the code itself.
    static QString roleDisplayName(const QString &role);
    // The dashboard the data calls for, by the kind of the answer's data.
    RoleDashboardChoice buildRoleDashboard(bool isDesktop, bool isTablet) const;
    // The hosted views: the availability card when it shows, then the dashboard.
    QList<LabPageView> views() const;

    // The view's bindings are in place; the first fetch starts once the page is shown too.
    Q_INVOKABLE void start();
    // One read of the dashboard; the skeleton shows first unless a refresh runs.
    Q_INVOKABLE void fetchDashboardData();
    // A read under the refreshing overlay: the bar's button, pull-to-refresh, "Try again", "Retry".
    Q_INVOKABLE void refreshData();
    void reload() override { _refreshData(); }
    // The back button: pops when there is a page to go back to, else goes to "/dashboard".
    Q_INVOKABLE void handleBack();

signals:
    void labIdChanged();
    void shownChanged();
    void layoutChanged();
    void contentChanged();
    void navigationChanged();

private:
    // Once the bindings are in place and the page is shown.
    void firstLoad() override;
    static QCoro::Task<> fetch(QPointer<SingleLabScreenState> self);
    static QCoro::Task<> refresh(QPointer<SingleLabScreenState> self);
    void maybeStart();
    void followMedia();
    void _showErrorSnackBar();

    QPointer<ProviderContainer> m_container;
    Navigator *m_navigator = nullptr;
    QList<QMetaObject::Connection> m_watches;
    QString m_labId;
    bool m_shown = false;
    bool m_ready = false;
    double m_width = 0; // the media's last width above 0
    bool m_refreshing = false;
    bool m_revealed = false;
    std::optional<LabDashboardResponse> m_dashboard;

    RoleDashboardChoice _buildRoleDashboard(bool isDesktop, bool isTablet) const;
    void _fetchDashboardData();
    static QString _getRoleDisplayName(const QString &role);
    void _refreshData();
};

} // namespace halvo
