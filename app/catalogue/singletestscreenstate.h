#pragma once

// The page of one test in a lab's catalogue ("/labs/:labId/tests/:testId"): the test with the
// lab's mapping, loaded at start, by the bar's refresh (test and analytics together) and by the
// pull-down (the test, then the analytics); the tab list made from the record, the selection back
// on "Mapping" after every load; the sample analytics taken 800 ms after each ask; switching the
// mapping and adding or editing it in the mapping form. Loads apply their answers in the order
// they arrive; a failed load keeps the test held before and shows nothing.
//
// Opening the page needs "FACILITY:VIEW" (the view's CapabilityGuard); the switch, "Edit",
// "Add Mapping" and the header's edit action show only with "FACILITY:UPDATE".

#include "catalogue/testpagemodels.h"
#include "domain/labtest.h"
#include "domain/testanalytics.h"
#include "shell/common/screenstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

class SingleTestScreenTest;

namespace halvo {

class CatalogApi;
class PresentationRequest;
struct LabTestFormSetup;
template <typename T> struct ApiResponse;

class SingleTestScreenState : public halvo::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY viewChanged FINAL)
    Q_PROPERTY(QString testId READ testId WRITE setTestId NOTIFY viewChanged FINAL)
    Q_PROPERTY(bool desktop READ desktop NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool tablet READ tablet NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int textMargin READ textMargin NOTIFY layoutChanged FINAL)
    Q_PROPERTY(halvo::TestPalette tones READ tones CONSTANT FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle CONSTANT FINAL)
    Q_PROPERTY(QString capability READ capability CONSTANT FINAL)
    Q_PROPERTY(QString deniedMessage READ deniedMessage CONSTANT FINAL)

    Q_PROPERTY(bool analyticsLoading READ analyticsLoading NOTIFY analyticsChanged FINAL)
    // Turns true with the first test shown; the header fades in once.
    Q_PROPERTY(bool revealed READ revealed NOTIFY statusChanged FINAL)
    Q_PROPERTY(QVariantList tabs READ tabList NOTIFY contentChanged FINAL)
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged FINAL)

    Q_PROPERTY(halvo::TestHeaderModel header READ header NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::MappingTabModel mappingTab READ mappingTab NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::OverviewTabModel overviewTab READ overviewTab NOTIFY contentChanged FINAL)
    Q_PROPERTY(halvo::AnalyticsTabModel analyticsTab READ analyticsTab NOTIFY analyticsChanged FINAL)
    Q_PROPERTY(QVariantList parameters READ parameterList NOTIFY contentChanged FINAL)
    Q_PROPERTY(QVariantList faqs READ faqList NOTIFY contentChanged FINAL)

public:
    static constexpr int analyticsDelayMs = 800;

    explicit SingleTestScreenState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    QString testId() const { return m_testId; }
    void setTestId(const QString &testId);
    bool desktop() const { return mediaWidth() > 900; }
    bool tablet() const { return mediaWidth() > 600 && mediaWidth() <= 900; }
    int textMargin() const { return desktop() ? 24 : 16; }
    static TestPalette tones() { return TestPalette::fixed(); }
    static QString errorTitle() { return QStringLiteral("Couldn't load the test"); }
    static QString capability() { return QStringLiteral("FACILITY:VIEW"); }
    static QString deniedMessage() { return QStringLiteral("You don't have permission to view tests."); }
    bool canUpdate() const;

    bool analyticsLoading() const { return m_analyticsTimer.isActive(); }
    // Loading while a load of the test runs; then the test, or "Test not found" without one.
    ContentArea settledArea() const override;
    bool revealed() const { return m_revealed; }
    const std::optional<LabTest> &test() const { return m_test; }
    const std::optional<TestAnalytics> &analytics() const { return m_analytics; }
    const QList<TestTab> &tabs() const { return m_tabs; }
    QVariantList tabList() const;
    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int index);

    TestHeaderModel header() const;
    MappingTabModel mappingTab() const;
    OverviewTabModel overviewTab() const;
    AnalyticsTabModel analyticsTab() const;
    QVariantList parameterList() const;
    QVariantList faqList() const;

    // The bar's refresh: the test and the analytics together.
    void reload() override;
    // The pull-down: the test, then the analytics.
    Q_INVOKABLE void pullRefresh();
    Q_INVOKABLE void toggleMapping();
    Q_INVOKABLE void openMappingForm();

    // The form's setup for the loaded test; its save action answers `dialog` on success.
    std::optional<LabTestFormSetup> formSetup(std::shared_ptr<QPointer<PresentationRequest>> dialog);
    // The calls behind the actions, for tests to await; true on success.
    static QCoro::Task<> fetchDetails(QPointer<SingleTestScreenState> self);
    static QCoro::Task<bool> toggle(QPointer<SingleTestScreenState> self);
    static QCoro::Task<bool> saveMapping(QPointer<SingleTestScreenState> self, nlohmann::ordered_json body);
    // Sends `request`'s call, shows its answer (or the failure) and reloads the test after a
    // success; true on a success.
    static QCoro::Task<bool> sendAndReload(QPointer<SingleTestScreenState> self,
        std::function<QCoro::Task<ApiResponse<nlohmann::ordered_json>>(CatalogApi &)> request);

signals:
    void layoutChanged();
    void contentChanged();
    void analyticsChanged();
    void currentTabChanged();

private:
    friend class ::SingleTestScreenTest;

    // The view is in place: the first loads (none without a test identifier).
    void firstLoad() override;
    void _fetchTestDetails();
    void _fetchTestAnalytics();
    static QCoro::Task<> pullThenAnalytics(QPointer<SingleTestScreenState> self);
    static QCoro::Task<> submitMapping(QPointer<SingleTestScreenState> self,
        std::shared_ptr<QPointer<PresentationRequest>> dialog, nlohmann::ordered_json body);
    void _setupTabs();
    void takeAnalytics();

    QString m_labId;
    QString m_testId;
    double m_width = 0; // the media's width the layout was last told of
    int m_loadsRunning = 0;
    bool m_revealed = false;
    std::optional<LabTest> m_test;
    std::optional<TestAnalytics> m_analytics;
    QList<TestTab> m_tabs;
    int m_currentTab = 0;
    QTimer m_analyticsTimer;

    void _openMappingForm();
    void _toggleMapping();
};

} // namespace halvo
