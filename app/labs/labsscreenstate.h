#pragma once

// The labs directory: the provider's labs fifteen at a time, a search committed 500 ms after the
// last key, the filter and sort panel, the quick sort, and what the list area shows (placeholders,
// the error view, the empty state or the cards).

#include "domain/lab.h"
#include "labs/labfilterstate.h"
#include "labs/labfiltervalues.h"
#include "shell/common/pagecursor.h"
#include "shell/common/pagedrowsmodel.h"
#include "shell/common/searchfield.h"
#include "shell/common/widthclass.h"
#include "shell/icons/appicon.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class LabsScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The view that hosts the screen's messages and its filter panel.
    Q_PROPERTY(QObject *view READ view WRITE setView NOTIFY viewChanged)
    // The window's width, which picks the layout.
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY layoutChanged)
    Q_PROPERTY(halvo::WidthClasses::WidthClass widthClass READ widthClass NOTIFY layoutChanged)
    Q_PROPERTY(int columns READ columns NOTIFY layoutChanged)
    // A grid cell's width over its height (0 on a phone, whose cards take their own height).
    Q_PROPERTY(double cellAspect READ cellAspect NOTIFY layoutChanged)
    Q_PROPERTY(int skeletonCount READ skeletonCount NOTIFY layoutChanged)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY layoutChanged)
    Q_PROPERTY(bool showsFilterLabel READ showsFilterLabel NOTIFY layoutChanged)

    Q_PROPERTY(halvo::PagedRowsModel *labs READ labsModel CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY statusChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY statusChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY statusChanged)
    Q_PROPERTY(qint64 totalCount READ totalCount NOTIFY statusChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY statusChanged)
    Q_PROPERTY(halvo::LabsScreenState::ListArea listArea READ listArea NOTIFY statusChanged)
    Q_PROPERTY(QString errorTitle READ errorTitle CONSTANT)

    Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged)
    Q_PROPERTY(bool showsClearButton READ showsClearButton NOTIFY searchChanged)
    Q_PROPERTY(halvo::LabFilterValues filters READ filters NOTIFY filtersChanged)
    Q_PROPERTY(bool filterDot READ filterDot NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList quickSortChoices READ quickSortChoiceList NOTIFY filtersChanged)
    Q_PROPERTY(QString quickSortLabel READ quickSortLabel NOTIFY filtersChanged)
    Q_PROPERTY(halvo::AppIconData emptyIcon READ emptyIcon NOTIFY filtersChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY filtersChanged)
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY filtersChanged)
    Q_PROPERTY(QString emptyActionLabel READ emptyActionLabel NOTIFY filtersChanged)
    Q_PROPERTY(halvo::AppIconData emptyActionIcon READ emptyActionIcon NOTIFY filtersChanged)

public:
    // What the list area shows, in the order it is chosen.
    enum class ListArea { Placeholders, Error, Empty, List };
    Q_ENUM(ListArea)

    static constexpr int pageSize = 15;
    static constexpr int searchDelayMs = 500;
    // The next page is asked for this close to the end of the list.
    static constexpr double loadMoreDistance = 300;

    explicit LabsScreenState(QObject *parent = nullptr);

    QObject *view() const { return m_view; }
    void setView(QObject *view);
    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);
    WidthClass widthClass() const { return widthClassOf(m_windowWidth); }
    int columns() const;
    double cellAspect() const;
    int skeletonCount() const;
    QString searchHint() const;
    bool showsFilterLabel() const { return widthClass() == WidthClass::Desktop; }

    PagedRowsModel *labsModel() { return &m_rows; }
    const std::deque<Lab> &labs() const { return m_rows.rows(); }
    bool loading() const { return m_paging.loading(); }
    bool loadingMore() const { return m_paging.loadingMore(); }
    const PageCursor &paging() const { return m_paging; }
    QString errorMessage() const { return m_error.value_or(QString()); }
    bool hasError() const { return m_error.has_value(); }
    qint64 totalCount() const { return m_paging.totalCount(); }
    QString countText() const;
    ListArea listArea() const;
    static QString errorTitle() { return QStringLiteral("Couldn't load labs"); }

    QString searchText() const { return m_search.text(); }
    bool showsClearButton() const { return m_search.hasText(); }
    // The committed search text sent as "name".
    std::optional<QString> name() const { return m_name; }
    LabFilterValues filters() const { return m_filters; }
    // A verification or account status filter is set (the sort does not count).
    bool filterDot() const { return m_filters.status || m_filters.active; }
    QList<LabFilterChoice> quickSortChoices() const;
    QVariantList quickSortChoiceList() const;
    QString quickSortLabel() const;
    // "No labs yet" with "Create Lab" unless a name or a verification status is set; then "No labs
    // found" with "Clear filters".
    bool offersCreate() const { return !m_name && !m_filters.status; }
    AppIconData emptyIcon() const;
    QString emptyTitle() const;
    QString emptyMessage() const;
    QString emptyActionLabel() const;
    AppIconData emptyActionIcon() const;

    // The screen is shown: the first page is asked for.
    Q_INVOKABLE void start();
    // The list scrolled: near its end (within 300) the next page is asked for.
    Q_INVOKABLE void scrolled(double offset, double maxOffset);
    // Every change of the search field: the clear button follows the text and the text is
    // committed 500 ms after the last change, as typed.
    Q_INVOKABLE void searchChanged(const QString &text);
    Q_INVOKABLE void clearSearch();
    // Opens the filter panel with the current values; applied values come to applyFilters.
    Q_INVOKABLE void openFilterModal();
    // The panel's apply callback: the values are stored and the list restarts in a task after
    // this one, so that the panel closes first.
    Q_INVOKABLE void applyFilters(const halvo::LabFilterValues &values);
    Q_INVOKABLE void chooseQuickSort(const QString &value);
    // The empty state's button: "Create Lab" or "Clear filters".
    Q_INVOKABLE void emptyAction();
    Q_INVOKABLE void clearFilters();
    // The error view's "Try again".
    Q_INVOKABLE void retry();
    // A tap on the card of that row.
    Q_INVOKABLE void openLab(int row);
    Q_INVOKABLE void createLab();

    // The paged fetch: a reset empties the list and starts again from page 1, even while a load
    // runs (whose answer is then dropped); otherwise nothing starts while a load runs or after
    // the last page.
    void fetchLabs(bool reset = false);

signals:
    void viewChanged();
    void layoutChanged();
    void statusChanged();
    void searchChanged();
    void filtersChanged();
    // A floating message was shown: green for success, the error colour for a failure.
    void messageShown(const QString &text, bool success);

private:
    static QCoro::Task<> fetch(QPointer<LabsScreenState> self, quint64 request);
    static QCoro::Task<> showFilterPanel(QPointer<LabsScreenState> self, LabFilterValues current);
    void commitSearch();
    void setFilters(const LabFilterValues &values);
    void showMessage(const QString &text, bool success);
    void syncStatus();

    QPointer<QObject> m_view;
    double m_windowWidth = 0;
    PagedRows<Lab> m_rows;
    PageCursor m_paging;
    std::optional<QString> m_error;
    std::optional<QString> m_name;
    LabFilterValues m_filters;
    SearchField m_search{this, searchDelayMs, [this] {
                             commitSearch();
                         }};
    bool m_started = false;
};

} // namespace halvo
