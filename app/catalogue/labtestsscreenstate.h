#pragma once

// A lab's test catalogue: the master tests with the lab's mapping of each, fifteen at a time; a
// search committed 500 ms after the last key; the quick mapping menu, the filter and sort panel,
// the badge, the stats bar and its chips; what the list area shows; and the row actions (open,
// map and price, switch, remove) as the user's capabilities allow.

#include "backend/api/catalogapi.h"
#include "catalogue/labtestcard.h"
#include "catalogue/labtestfilterstate.h"
#include "catalogue/labtestfiltervalues.h"
#include "domain/labtestlist.h"
#include "shell/common/listscreenstate.h"
#include "shell/common/variantlist.h"
#include "shell/icons/appicon.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace halvo {

class PresentationRequest;
struct LabTestFormSetup;

class LabTestsScreenState : public halvo::ListScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    // Wider than 900: the long search hint, the labels of the filter button and quick menu, no
    // drawer.
    Q_PROPERTY(bool wide READ wide NOTIFY layoutChanged FINAL)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY layoutChanged FINAL)
    // The signed-in user's record is there (until then the page shows only a spinner).
    Q_PROPERTY(bool userKnown READ userKnown NOTIFY userChanged FINAL)

    Q_PROPERTY(QString totalText READ totalText NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle CONSTANT FINAL)
    Q_PROPERTY(int skeletonCount READ skeletonCount CONSTANT FINAL)

    Q_PROPERTY(halvo::LabTestFilterValues filters READ filters NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QString quickLabel READ quickLabel NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QColor quickColor READ quickColor NOTIFY filtersChanged FINAL)
    Q_PROPERTY(bool quickTinted READ quickTinted NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QVariantList quickChoices READ quickChoiceList NOTIFY filtersChanged FINAL)
    Q_PROPERTY(bool showsClearFilters READ showsClearFilters NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QVariantList chips READ chipList NOTIFY filtersChanged FINAL)
    Q_PROPERTY(bool emptyOffersClear READ emptyOffersClear NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY filtersChanged FINAL)
    Q_PROPERTY(halvo::AppIconData emptyIcon READ emptyIcon NOTIFY filtersChanged FINAL)

public:
    using Json = nlohmann::ordered_json;

    static constexpr int pageSize = 15;
    static constexpr int searchDelayMs = 500;
    // The next page is asked for this close to the end of the list.
    static constexpr double loadMoreDistance = 200;

    explicit LabTestsScreenState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    bool wide() const { return mediaWidth() > 900; }
    QString searchHint() const;
    bool userKnown() const;

    PagedRowsModel *rowsModel() override { return &m_rows; }
    const std::deque<LabTestList> &tests() const { return m_rows.rows(); }
    // "N total tests" once the list is counted; empty while its first page loads or after it failed.
    QString totalText() const;
    static QString errorTitle() { return QStringLiteral("Couldn't load tests"); }
    static int skeletonCount() { return 6; }

    LabTestFilterValues filters() const { return m_filters; }
    QString quickLabel() const;
    QColor quickColor() const;
    bool quickTinted() const { return m_filters.mapped.has_value(); }
    QList<FilterChoice> quickChoices() const;
    QVariantList quickChoiceList() const { return variantList(quickChoices()); }
    // A mapping, department or service-type filter is set.
    bool showsClearFilters() const;
    QList<LabTestChip> chips() const;
    QVariantList chipList() const { return variantList(chips()); }
    // "No tests found" with "Clear filters" while a search or a mapping filter is set.
    bool emptyOffersClear() const { return query().has_value() || m_filters.mapped.has_value(); }
    QString emptyTitle() const;
    QString emptyMessage() const;
    AppIconData emptyIcon() const;

    // The flags the cards are made with (the capabilities in force and the media's width).
    LabTestCardFlags cardFlags() const;

    // The request body of the next page: ten keys, unset values as null.
    Json searchBody() const;

    // The "mapped" query parameter: "true" or "false" presets the mapping filter.
    void presetMapped(const QVariant &value);
    // The quick menu: "all", "true" or "false"; the badge is not recounted.
    Q_INVOKABLE void chooseQuickMapping(const QString &value);
    Q_INVOKABLE void openFilterModal();
    // The panel's apply: stored, counted and reloaded in a task after this one.
    Q_INVOKABLE void applyFilters(const halvo::LabTestFilterValues &values);
    // A stats-bar chip's close mark.
    Q_INVOKABLE void removeChip(const QString &kind, const QString &value);
    // The stats bar's "Clear filters": mapping, department and service types; search and sort stay.
    Q_INVOKABLE void clearFilters();
    // The empty state's "Clear filters": search and mapping; department, service types and sort stay.
    Q_INVOKABLE void clearSearchAndMapping();
    // "Bulk Mapping" (in the bar on wide pages, in its "More" menu on narrow ones): the bulk page on top,
    // which reloads the list from page 1 after each successful import; closing it reloads nothing.
    Q_INVOKABLE void openBulkMapping();

    // The row actions, by the test's identifier.
    Q_INVOKABLE void openTest(const QString &testId);
    Q_INVOKABLE void openForm(const QString &testId);
    Q_INVOKABLE void toggleMapping(const QString &testId);
    // Asks first; only a yes removes.
    Q_INVOKABLE void deleteMapping(const QString &testId);

    // The form's setup for a row; its submit action posts the body and, on success, answers the
    // dialog's request that `dialog` points to.
    std::optional<LabTestFormSetup> formSetup(
        const QString &testId, std::shared_ptr<QPointer<PresentationRequest>> dialog);
    // The calls behind the row actions; true on success.
    // One mapping operation: its answer's message shown, the list loaded again when it succeeds.
    using MappingCall = std::function<QCoro::Task<ApiResponse<Json>>(CatalogApi &)>;
    static QCoro::Task<bool> runMappingCall(
        QPointer<LabTestsScreenState> self, MappingCall call, bool logFailure = false);
    static QCoro::Task<bool> updateMapping(QPointer<LabTestsScreenState> self, Json body);
    static QCoro::Task<bool> toggle(QPointer<LabTestsScreenState> self, QString testId);
    static QCoro::Task<bool> remove(QPointer<LabTestsScreenState> self, QString testId);

signals:
    void labIdChanged();
    void layoutChanged();
    void userChanged();

private:
    QCoro::Task<Page> requestPage() override;
    // The link's "mapped" preset.
    void applyPresets(const QVariantMap &link) override
    {
        presetMapped(link.value(QStringLiteral("mapped")));
    }
    // Department, service types and sort; the mapping is not counted.
    int countFilters() const override;
    static QCoro::Task<> showFilterPanel(QPointer<LabTestsScreenState> self, LabTestFilterValues current);
    static QCoro::Task<> submitMapping(QPointer<LabTestsScreenState> self, QString testId,
        std::shared_ptr<QPointer<PresentationRequest>> dialog, Json body);
    static QCoro::Task<> confirmDelete(QPointer<LabTestsScreenState> self, QString testId);
    static QCoro::Task<> pushBulkMapping(QPointer<LabTestsScreenState> self);
    const LabTestList *rowOf(const QString &testId) const;
    void setFilters(const LabTestFilterValues &values, bool recount);
    void refreshCards();

    QString m_labId;
    bool m_wide = false; // the class the cards were made for
    PagedRows<LabTestList> m_rows;
    LabTestFilterValues m_filters;
    bool m_bulkOpen = false;
};

} // namespace halvo
