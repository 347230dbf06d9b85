#pragma once

// A lab's settlement overview ("/labs/:labId/settlements"): the statistics tiles, the latest five
// settlements and the read-only settlement configuration, loaded together. Only the latest load's
// answer is applied; a refresh keeps the content on screen under the overlay.

#include "domain/settlement.h"
#include "sales/settlementkit.h"
#include "shell/common/figures/reporttokens.h"
#include "shell/common/screenstate.h"
#include "shell/common/widthclass.h"
#include "shell/icons/appicon.h"
#include "shell/routing/router.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// One statistics tile: its label, value, colour and icon.
struct SettlementStatTile {
    Q_GADGET
    QML_VALUE_TYPE(settlementStatTile)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)

public:
    QString label;
    QString value;
    QColor color;
    AppIconData icon;
    bool operator==(const SettlementStatTile &) const = default;
};

// One row of the configuration dialog: icon, label and the value's text.
struct SettlementConfigEntry {
    Q_GADGET
    QML_VALUE_TYPE(settlementConfigEntry)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)

public:
    QString label;
    QString value;
    AppIconData icon;
    bool operator==(const SettlementConfigEntry &) const = default;
};

class LabSettlementDashboardScreenState : public halvo::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY statusChanged FINAL)

    Q_PROPERTY(halvo::ReportTokens tokens READ tokens NOTIFY contentChanged FINAL)
    Q_PROPERTY(QColor brandAccent READ brandAccent NOTIFY contentChanged FINAL)
    // SettlementStatTile values, SettlementRowView values.
    Q_PROPERTY(QVariantList statTiles READ statTileList NOTIFY contentChanged FINAL)
    Q_PROPERTY(QVariantList recentRows READ recentRowList NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool hasRecent READ hasRecent NOTIFY contentChanged FINAL)
    Q_PROPERTY(bool hasConfiguration READ hasConfiguration NOTIFY contentChanged FINAL)

    Q_PROPERTY(halvo::WidthClasses::WidthClass widthClass READ widthClass NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int statColumns READ statColumns NOTIFY layoutChanged FINAL)
    // A tile's width over its height.
    Q_PROPERTY(double statAspect READ statAspect NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool compactTiles READ compactTiles NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int sideMargin READ sideMargin NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int headerExpandedHeight READ headerExpandedHeight NOTIFY layoutChanged FINAL)

    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY navigationChanged FINAL)

public:
    static constexpr int recentCount = 5;

    explicit LabSettlementDashboardScreenState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    bool refreshing() const { return m_refreshing; }
    // The spinner, the failure with a retry, or the content.
    ContentArea settledArea() const override;

    static ReportTokens tokens() { return ReportTokens::current(); }
    static QColor brandAccent() { return settlements::brandAccent(); }
    const std::optional<SettlementStatistics> &statistics() const { return m_statistics; }
    const QList<SettlementListItem> &recent() const { return m_recent; }
    const std::optional<JsonObject> &configuration() const { return m_configuration; }
    QList<SettlementStatTile> statTiles() const;
    QVariantList statTileList() const { return settlements::variantList(statTiles()); }
    QList<SettlementRowView> recentRows() const;
    QVariantList recentRowList() const { return settlements::variantList(recentRows()); }
    bool hasRecent() const { return !m_recent.isEmpty(); }
    bool hasConfiguration() const { return m_configuration.has_value(); }
    // The dialog's rows for a configuration: nine, and "Notes" when its text is not empty.
    static QList<SettlementConfigEntry> configEntries(const Json &configuration);

    WidthClass widthClass() const { return widthClassOf(mediaWidth()); }
    int statColumns() const;
    double statAspect() const { return widthClass() == WidthClass::Phone ? 1.4 : 1.5; }
    bool compactTiles() const { return widthClass() == WidthClass::Phone; }
    int sideMargin() const;
    int headerExpandedHeight() const { return widthClass() == WidthClass::Desktop ? 180 : 160; }

    bool canGoBack() const;

    // Loads the three parts at once; shows the spinner first unless a refresh runs. Also "Retry".
    Q_INVOKABLE void fetchContent();
    // Reloads with the content kept on screen under the refreshing overlay.
    Q_INVOKABLE void refresh();
    void reload() override { _refresh(); }
    Q_INVOKABLE void handleBackNavigation();
    // "View all" and "See all": the lab's settlement list.
    Q_INVOKABLE void viewAll();
    // A recent row: that settlement's page.
    Q_INVOKABLE void openSettlement(int row);
    // The configuration dialog's rows as the configuration is now (empty without one).
    Q_INVOKABLE QVariantList showConfigDialog() const;

signals:
    void labIdChanged();
    void contentChanged();
    void layoutChanged();
    void navigationChanged();

private:
    void firstLoad() override { _load(); }
    static QCoro::Task<> fetch(QPointer<LabSettlementDashboardScreenState> self, quint64 generation);

    QString m_labId;
    std::optional<SettlementStatistics> m_statistics;
    QList<SettlementListItem> m_recent;
    std::optional<JsonObject> m_configuration;
    bool m_refreshing = false;

    void _handleBackNavigation();
    // A configuration value's text: "-" absent or null, "Yes"/"No", numbers and texts as they are.
    static QString _label(const Json &configuration, const char *key);
    void _load();
    void _refresh();
    QVariantList _showConfigDialog() const;
};

} // namespace halvo
