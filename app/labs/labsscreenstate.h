#pragma once

// The labs directory: the provider's labs fifteen at a time, a search committed 500 ms after the
// last key, the filter and sort panel, the quick sort, and what the list area shows (placeholders,
// the error view, the empty state or the cards).

#include "domain/lab.h"
#include "labs/labfilterstate.h"
#include "labs/labfiltervalues.h"
#include "shell/common/listscreenstate.h"
#include "shell/common/variantlist.h"
#include "shell/common/widthclass.h"
#include "shell/icons/appicon.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class LabsScreenState : public halvo::ListScreenState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::WidthClasses::WidthClass widthClass READ widthClass NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged FINAL)
    // A grid cell's width over its height (0 on a phone, whose cards take their own height).
    Q_PROPERTY(double cellAspect READ cellAspect NOTIFY layoutChanged FINAL)
    Q_PROPERTY(int skeletonCount READ skeletonCount NOTIFY layoutChanged FINAL)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY layoutChanged FINAL)
    Q_PROPERTY(bool showsFilterLabel READ showsFilterLabel NOTIFY layoutChanged FINAL)

    Q_PROPERTY(QString countText READ countText NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString errorTitle READ errorTitle CONSTANT FINAL)

    Q_PROPERTY(halvo::LabFilterValues filters READ filters NOTIFY filtersChanged FINAL)
    Q_PROPERTY(bool filterDot READ filterDot NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QVariantList quickSortChoices READ quickSortChoiceList NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QString quickSortLabel READ quickSortLabel NOTIFY filtersChanged FINAL)
    Q_PROPERTY(halvo::AppIconData emptyIcon READ emptyIcon NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY filtersChanged FINAL)
    Q_PROPERTY(QString emptyActionLabel READ emptyActionLabel NOTIFY filtersChanged FINAL)
    Q_PROPERTY(halvo::AppIconData emptyActionIcon READ emptyActionIcon NOTIFY filtersChanged FINAL)

public:
    static constexpr int pageSize = 15;
    static constexpr int searchDelayMs = 500;
    // The next page is asked for this close to the end of the list.
    static constexpr double loadMoreDistance = 300;

    explicit LabsScreenState(QObject *parent = nullptr);

    WidthClass widthClass() const { return widthClassOf(mediaWidth()); }
    int columns() const;
    double cellAspect() const;
    int skeletonCount() const;
    QString searchHint() const;
    bool showsFilterLabel() const { return widthClass() == WidthClass::Desktop; }

    PagedRowsModel *rowsModel() override { return &m_rows; }
    const std::deque<Lab> &labs() const { return m_rows.rows(); }
    // "N labs found" once the list is counted; empty while its first page loads or after it failed.
    QString countText() const;
    static QString errorTitle() { return QStringLiteral("Couldn't load labs"); }

    // The committed search text sent as "name".
    std::optional<QString> name() const { return query(); }
    LabFilterValues filters() const { return m_filters; }
    // A verification or account status filter is set (the sort does not count).
    bool filterDot() const { return appliedFilterCount() > 0; }
    QList<FilterChoice> quickSortChoices() const;
    QVariantList quickSortChoiceList() const { return variantList(quickSortChoices()); }
    QString quickSortLabel() const;
    // "No labs yet" with "Create Lab" unless a name or a verification status is set; then "No labs
    // found" with "Clear filters".
    bool offersCreate() const { return !query() && !m_filters.status; }
    AppIconData emptyIcon() const;
    QString emptyTitle() const;
    QString emptyMessage() const;
    QString emptyActionLabel() const;
    AppIconData emptyActionIcon() const;

    // Opens the filter panel with the current values; applied values come to applyFilters.
    Q_INVOKABLE void openFilterModal();
    // The panel's apply callback: the values are stored and the list restarts in a task after
    // this one, so that the panel closes first.
    Q_INVOKABLE void applyFilters(const halvo::LabFilterValues &values);
    Q_INVOKABLE void chooseQuickSort(const QString &value);
    // The empty state's button: "Create Lab" or "Clear filters".
    Q_INVOKABLE void emptyAction();
    Q_INVOKABLE void clearFilters();
    // A tap on the card of that row.
    Q_INVOKABLE void openLab(int row);
    Q_INVOKABLE void createLab();

signals:
    void layoutChanged();

private:
    QCoro::Task<Page> requestPage() override;
    static QCoro::Task<> showFilterPanel(QPointer<LabsScreenState> self, LabFilterValues current);
    // A verification or account status filter (the sort does not count).
    int countFilters() const override { return (m_filters.status ? 1 : 0) + (m_filters.active ? 1 : 0); }
    void setFilters(const LabFilterValues &values);

    PagedRows<Lab> m_rows;
    LabFilterValues m_filters;
};

} // namespace halvo
