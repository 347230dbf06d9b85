#pragma once

#include "dashboards/providerdashboardlayout.h"
#include "domain/providerdashboard.h"
#include "shell/common/figures/reporttokens.h"
#include "shell/common/screenstate.h"
#include "shell/routing/router.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace halvo {

// The provider dashboard ("/dashboard"): one fetch of the provider-wide record, shown as the
// greeting header, KPI tiles, the lab pipeline and the provider's businesses. Only the latest
// load's answer is applied; the refreshing flag drops when that load ends. A failed reload keeps
// the record on screen.
class ProviderDashboardScreenState : public halvo::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle CONSTANT FINAL)

    Q_PROPERTY(halvo::ReportTokens tokens READ tokens NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString greeting READ greeting NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString headerName READ headerName NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString headerLetter READ headerLetter NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool hasKpis READ hasKpis NOTIFY contentChanged FINAL)
    // KpiTileRow values.
    Q_PROPERTY(QVariantList kpis READ kpis NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool hasPipelineData READ hasPipelineData NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool hasBusinessData READ hasBusinessData NOTIFY contentChanged FINAL)
    Q_PROPERTY(QString pipelineSubtitle READ pipelineSubtitle NOTIFY contentChanged FINAL)
    // PipelineSegmentRow values, LegendRow values, BusinessTileRow values.
    Q_PROPERTY(QVariantList pipelineSegments READ pipelineSegments NOTIFY contentChanged FINAL)
    Q_PROPERTY(QVariantList legendRows READ legendRows NOTIFY contentChanged FINAL)
    Q_PROPERTY(QVariantList businesses READ businesses NOTIFY contentChanged FINAL)

    // The layout below follows the media's width.
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool desktop READ desktop NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int kpiColumns READ kpiColumns NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int sideMargin READ sideMargin NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int headerExpandedHeight READ headerExpandedHeight NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int avatarSize READ avatarSize NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int greetingSize READ greetingSize NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int nameSize READ nameSize NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int headerPadding READ headerPadding NOTIFY layoutChanged FINAL)
    // The pipeline and business cards side by side (11:10, equal heights), else stacked.
    Q_PROPERTY(bool sideBySide READ sideBySide NOTIFY contentChanged FINAL)
    Q_PROPERTY(int tileHeight READ tileHeight CONSTANT FINAL)
    Q_PROPERTY(int gridSpacing READ gridSpacing CONSTANT FINAL)
    Q_PROPERTY(int cardGap READ cardGap CONSTANT FINAL)
    Q_PROPERTY(int pipelineShare READ pipelineShare CONSTANT FINAL)
    Q_PROPERTY(int businessShare READ businessShare CONSTANT FINAL)

    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY navigationChanged FINAL)
    Q_PROPERTY(halvo::Router *router READ router WRITE setRouter NOTIFY navigationChanged FINAL)

public:
    explicit ProviderDashboardScreenState(QObject *parent = nullptr);

    bool refreshing() const { return m_refreshing; }
    bool hasRecord() const { return m_record.has_value(); }
    const std::optional<ProviderDashboardData> &record() const { return m_record; }
    // The skeleton, the last failure ("Exception: ...") while there is no record, or the content.
    ContentArea settledArea() const override;
    static QString errorTitle() { return QStringLiteral("Couldn't load your dashboard"); }

    static ReportTokens tokens() { return ReportTokens::current(); }
    QString greeting() const { return _greeting(); }
    QString headerName() const;
    QString headerLetter() const;
    bool hasKpis() const;
    QVariantList kpis() const;
    bool hasPipelineData() const;
    bool hasBusinessData() const;
    QString pipelineSubtitle() const;
    QVariantList pipelineSegments() const;
    QVariantList legendRows() const;
    QVariantList businesses() const;

    bool wide() const { return m_layout.wide; }
    bool desktop() const { return m_layout.desktop; }
    int kpiColumns() const { return m_layout.kpiColumns; }
    int sideMargin() const { return m_layout.sideMargin; }
    int headerExpandedHeight() const { return m_layout.headerExpandedHeight; }
    int avatarSize() const { return m_layout.avatarSize; }
    int greetingSize() const { return m_layout.greetingSize; }
    int nameSize() const { return m_layout.nameSize; }
    int headerPadding() const { return m_layout.headerPadding; }
    bool sideBySide() const { return m_layout.wide && _hasPipelineData() && _hasBusinessData(); }
    // 118 at a text scale of 1; Qt has no user text scale.
    static int tileHeight() { return 118; }
    static int gridSpacing() { return 10; }
    static int cardGap() { return 14; }
    static int pipelineShare() { return 11; }
    static int businessShare() { return 10; }

    bool canGoBack() const;
    Router *router() const { return m_router; }
    void setRouter(Router *router);

    // The greeting of the local hour: below 12 "Good morning", 12 to 16 "Good afternoon", 17 and
    // later "Good evening"; _greeting() reads the clock.
    static QString greetingAt(const QTime &time);
    // The clock the greeting reads (the local time by default).
    void setClock(std::function<QDateTime()> clock);

    // Fetches the record; shows the skeleton first unless a refresh runs. Also "Try again".
    Q_INVOKABLE void fetchContent();
    // Reloads with the content kept on screen under the refreshing overlay.
    Q_INVOKABLE void refresh();
    void reload() override { _refresh(); }
    // Pops the page when there is one to go back to.
    Q_INVOKABLE void handleBackNavigation();
    // A legend entry goes to its route (replacing the location); an empty route does nothing.
    Q_INVOKABLE void openStage(const QString &route);
    // A business tile pushes its route.
    Q_INVOKABLE void openBusiness(const QString &route);
    // "Manage →" pushes the labs list; so does the pipeline's "View All →", the list where each
    // lab leads to its orders.
    Q_INVOKABLE void manageBusinesses();
    Q_INVOKABLE void viewAllPipeline();

signals:
    void contentChanged();
    void layoutChanged();
    void navigationChanged();

private:
    void firstLoad() override { _load(); }
    static QCoro::Task<> fetch(QPointer<ProviderDashboardScreenState> self, quint64 generation);
    void apply(quint64 generation, std::optional<ProviderDashboardData> record, QString failure);
    void followMedia();

    bool m_refreshing = false;
    std::optional<ProviderDashboardData> m_record;
    double m_width = 0; // the media's width the layout is made for
    ProviderDashboardLayout m_layout = ProviderDashboardLayout::forWidth(0);
    QPointer<Router> m_router;
    QMetaObject::Connection m_routerConnection;
    std::function<QDateTime()> m_clock;

    QString _greeting() const;
    void _handleBackNavigation();
    bool _hasBusinessData() const;
    bool _hasPipelineData() const;
    void _load();
    void _refresh();
};

} // namespace halvo
