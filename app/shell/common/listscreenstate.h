#pragma once

// The kit of a paged list screen over the screen base: the rows and their page cursor (page
// size, next page, end of list, the guard against a second load), a search committed a moment
// after the last key, a reset that drops the answers of the loads it supersedes, the filter badge
// and the presets a link's query brings. A screen keeps only its request body, its keys and its
// rows:
//
//   class FooScreenState : public ListScreenState {
//       PagedRowsModel *rowsModel() override { return &m_rows; }
//       void requestPage(quint64 request) override { fetch(QPointer<FooScreenState>(this), request); }
//       int countFilters() const override { return m_filters.status ? 1 : 0; }
//       PagedRows<Foo> m_rows{...};
//   };
//
//   QCoro::Task<> FooScreenState::fetch(QPointer<FooScreenState> self, quint64 request)
//   {
//       ... co_await api.getFoos(body with self->paging().nextPage(), self->query()) ...
//       if (!self || !self->isCurrentPage(request))
//           co_return;
//       try { self->takePage(self->m_rows, answer); } catch (...) { self->setError(...); }
//       self->endPage(request);
//   }

#include "backend/apiresponse.h"
#include "domain/searchresponse.h"
#include "shell/common/pageanswer.h"
#include "shell/common/pagecursor.h"
#include "shell/common/pagedrowsmodel.h"
#include "shell/common/screenstate.h"
#include "shell/common/searchfield.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class ListScreenState : public halvo::ScreenState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of a list screen's state")
    Q_PROPERTY(halvo::PagedRowsModel *rows READ rowsModel CONSTANT FINAL)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY statusChanged FINAL)
    Q_PROPERTY(qint64 totalCount READ totalCount NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged FINAL)
    Q_PROPERTY(bool showsClearButton READ showsClearButton NOTIFY searchChanged FINAL)
    // The filter button's badge: how many filters the screen counts as applied.
    Q_PROPERTY(int appliedFilterCount READ appliedFilterCount NOTIFY filtersChanged FINAL)

public:
    struct Options {
        int searchDelayMs = 500;
        // The next page is asked for this close to the end of the list.
        double loadMoreDistance = 300;
    };

    virtual PagedRowsModel *rowsModel() = 0;
    const PageCursor &paging() const { return m_paging; }
    // A first page loads (a further page shows its loading cell instead).
    bool loading() const override { return m_paging.loading() && !m_paging.loadingMore(); }
    bool loadingMore() const { return m_paging.loadingMore(); }
    qint64 totalCount() const { return m_paging.totalCount(); }
    // The placeholders of a first page, the error view or the empty view of an empty list, the rows.
    ContentArea contentArea() const override;

    QString searchText() const { return m_search.text(); }
    bool showsClearButton() const { return m_search.hasText(); }
    // The committed search: the text as typed, none when empty.
    std::optional<QString> query() const { return m_query; }
    int appliedFilterCount() const { return m_appliedFilterCount; }

    // The screen is shown with that link's query: its presets, the badge, the first page; once.
    Q_INVOKABLE void start(const QVariantMap &link);
    // The same with the query of the current location.
    Q_INVOKABLE void start();
    // The list scrolled: near its end the next page is asked for.
    Q_INVOKABLE void _onScroll(double offset, double maxOffset);
    // Every change of the search field: the clear button follows the text, and the text is
    // committed (the list restarts) a moment after the last change.
    Q_INVOKABLE void _onSearchChanged(const QString &text);
    Q_INVOKABLE void _clearSearch();
    // The list from page 1 again.
    void reload() override { fetchPage(true); }

    // The paged fetch: a reset (or a first page that failed) empties the list and starts again
    // from page 1, even while a load runs, whose answer is then dropped; otherwise nothing starts
    // while a load runs or after the last page.
    void fetchPage(bool reset = false);

signals:
    void searchChanged();
    void filtersChanged();

protected:
    explicit ListScreenState(Options options, QObject *parent = nullptr);

    // The request of the page that `request` began; its answer goes through isCurrentPage,
    // takePage or setError, and endPage.
    virtual void requestPage(quint64 request) = 0;
    // Whether a load may start now (the default: always).
    virtual bool mayLoad() { return true; }
    // The link's presets, before the badge is counted and the first page asked for.
    virtual void applyPresets(const QVariantMap &link) { Q_UNUSED(link) }
    // The filters the badge counts (the default: none).
    virtual int countFilters() const { return 0; }
    void firstLoad() override { fetchPage(false); }

    // A load starts without the guard: marks loading, and a reset empties the list and the error.
    quint64 beginPage(bool reset);
    bool isCurrentPage(quint64 request) const { return m_paging.isCurrent(request); }
    // A successful answer's page read into the rows (its totals in the cursor, the error gone);
    // throws when the answer or a row cannot be read, and then the rows are as they were.
    template <class T> void takePage(PagedRows<T> &rows, const ApiResponse<SearchResponse> &answer);
    // The rows read; the cursor moves on to the next page with those totals.
    void pageRead(qint64 totalPages, qint64 totalCount);
    // The load of that request ended (also after a failure).
    void endPage(quint64 request);
    // The loading cell follows the cursor; statusChanged.
    void syncStatus();
    // The badge counted again; filtersChanged.
    void recountFilters();
    // No search text and no committed search, nothing waiting (no signal).
    void dropSearch();
    // A link value as text, none when the key is not there or holds null.
    static std::optional<QString> linkValue(const QVariantMap &link, const char *key);

private:
    void commitSearch();

    Options m_options;
    PageCursor m_paging;
    std::optional<QString> m_query;
    int m_appliedFilterCount = 0;
    SearchField m_search;
};

template <class T>
void ListScreenState::takePage(PagedRows<T> &rows, const ApiResponse<SearchResponse> &answer)
{
    const SearchResponse &page = PageAnswer::page(answer);
    // A row the reader refuses fails the whole page.
    QList<T> read;
    read.reserve(page->rows->size());
    for (const JsonValue &row : *page->rows)
        read.append(T::fromJson(row.json()));
    rows.append(read);
    pageRead(page->totalPages, page->totalCount);
    setError(std::nullopt);
}

} // namespace halvo
