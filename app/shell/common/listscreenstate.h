#pragma once

// The kit of a paged list screen over the screen base: the rows and their page cursor (page
// size, next page, end of list, the guard against a second load), the await of each page with
// its failure texts, a search committed a moment after the last key, a reset that drops the
// answers of the loads it supersedes, the rule that fills the view, the filter badge and the
// presets a link's query brings. A screen keeps only its request, its texts and its rows:
//
//   class FooScreenState : public ListScreenState {
//       FooScreenState() : ListScreenState({500, 300, {.refused = {}, .failed = "Error loading foos: ",
//                                                      .withReason = true}}) {}
//       PagedRowsModel *rowsModel() override { return &m_rows; }
//       QCoro::Task<ApiResponse<SearchResponse>> requestPage() override;
//       int countFilters() const override { return m_filters.status ? 1 : 0; }
//       PagedRows<Foo> m_rows{...};
//   };
//
//   // A coroutine: the client is made inside the kit's try and lives while its call runs.
//   QCoro::Task<ApiResponse<SearchResponse>> FooScreenState::requestPage()
//   {
//       FooApi api;
//       auto call = api.getFoos(body with paging().nextPage(), query());
//       co_return co_await std::move(call);
//   }
//
// The kit drops a stale answer (or one that comes after the state went), reads the page's rows
// into rowsModel(), or sets the error and shows the screen's failure texts, and ends the page.

#include "backend/apiresponse.h"
#include "domain/searchresponse.h"
#include "shell/common/pageanswer.h"
#include "shell/common/pagecursor.h"
#include "shell/common/pagedrowsmodel.h"
#include "shell/common/screenstate.h"
#include "shell/common/searchfield.h"

#include <QCoro/QCoroTask>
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
    // The totals describe the list: a page came, and the list did not fail since it restarted.
    Q_PROPERTY(bool counted READ counted NOTIFY statusChanged FINAL)
    // A further page failed: the rows end with a row that says so, and its retry (retryMore).
    Q_PROPERTY(bool moreFailed READ moreFailed NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString moreFailedText READ moreFailedText CONSTANT FINAL)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchChanged FINAL)
    Q_PROPERTY(bool showsClearButton READ showsClearButton NOTIFY searchChanged FINAL)
    // The filter button's badge: how many filters the screen counts as applied.
    Q_PROPERTY(int appliedFilterCount READ appliedFilterCount NOTIFY filtersChanged FINAL)

public:
    using Page = ApiResponse<SearchResponse>;

    // What a failed page shows, declared by each screen. A page fails when the server refuses it
    // (success false), or when it cannot be asked for (its client cannot be made, the call
    // throws) or read (no page, no rows, a row the reader refuses).
    struct FailureTexts {
        // Logged before the reason when a page cannot be asked for or read (empty: not logged).
        QString log;
        // Shown over the view when the server refuses a page; empty: the answer's own message.
        QString refused;
        // The error view's text of a refusal that has no message of its own (empty: none).
        QString refusedError;
        // Shown over the view when a page cannot be asked for or read, the reason after it when
        // `withReason`.
        QString failed;
        bool withReason = false;
        // The error view's text when a page cannot be asked for or read; empty: the reason.
        QString failedError;
        // Whether a failure shows a message over the view (the error view shows it either way).
        bool messages = true;
    };

    struct Options {
        int searchDelayMs = 500;
        // The next page is asked for this close to the end of the list.
        double loadMoreDistance = 300;
        FailureTexts failures;
    };

    virtual PagedRowsModel *rowsModel() = 0;
    const PageCursor &paging() const { return m_paging; }
    // A further page loads (its loading cell shows); loading() is the first page.
    bool loadingMore() const { return m_paging.loadingMore(); }
    qint64 totalCount() const { return m_paging.totalCount(); }
    // Not while the first page loads, before it, or after it failed.
    bool counted() const;

    bool moreFailed() const;
    static QString moreFailedText() { return QStringLiteral("Couldn't load more"); }
    QString searchText() const { return m_search.text(); }
    bool showsClearButton() const { return m_search.hasText(); }
    // The committed search: the text as typed, none when empty.
    std::optional<QString> query() const { return m_query; }
    int appliedFilterCount() const { return m_appliedFilterCount; }

    // The screen is shown with that link's query: its presets, the badge, the first page; once.
    Q_INVOKABLE void start(const QVariantMap &link);
    // The same with the query of the current location.
    Q_INVOKABLE void start();
    // The list scrolled: near its end the next page is asked for (after a failed page, not while
    // the list is only drawn back as its loading cell goes).
    Q_INVOKABLE void scrolled(double offset, double maxOffset);
    // The rows or the list's height changed: while the rows do not reach the loading distance
    // past the view, the next page is asked for, until the end of the list (after a failed page,
    // only a scroll or a reload asks again).
    Q_INVOKABLE void fillView(double offset, double maxOffset);
    // The failed further page asked for again.
    Q_INVOKABLE void retryMore();
    // Every change of the search field: the clear button follows the text, and the text is
    // committed (the list restarts) a moment after the last change.
    Q_INVOKABLE void searchEdited(const QString &text);
    Q_INVOKABLE void clearSearch();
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

    // The call of the next page (paging().nextPage(), query(), the screen's filters). The kit
    // calls it inside its try: a client that cannot be made fails the page as a throw does.
    virtual QCoro::Task<Page> requestPage() = 0;
    // A failure's message over the view (the default: the screen's floating error message).
    virtual void showFailure(const QString &text) { showMessage(text, MessageKind::Error); }
    // Whether a load may start now (the default: always).
    virtual bool mayLoad() { return true; }
    // The link's presets, before the badge is counted and the first page asked for.
    virtual void applyPresets(const QVariantMap &link) { Q_UNUSED(link) }
    // The filters the badge counts (the default: none).
    virtual int countFilters() const { return 0; }
    void firstLoad() override { fetchPage(false); }
    // Stale rows shown again: the pages read so far are asked for anew and their rows put in
    // place of the ones there are, so that the scroll, the search and the filters stay; a list
    // that holds no rows, or whose refresh fails, starts again from page 1.
    void refreshStale() override;
    // The rows (also while a further page loads), the placeholders before the first page, the
    // error view of a list that failed, the empty view.
    ContentArea settledArea() const override;

    // The badge counted again; filtersChanged.
    void recountFilters();
    // No search text and no committed search, nothing waiting (no signal).
    void dropSearch();
    // A link value as text, none when the key is not there or holds null.
    static std::optional<QString> linkValue(const QVariantMap &link, const char *key);

private:
    static QCoro::Task<> runPage(QPointer<ListScreenState> self, quint64 request);
    static QCoro::Task<> runRefresh(QPointer<ListScreenState> self, quint64 request, qint64 pages);
    void takePage(const Page &answer);
    void pageFailed(const std::optional<Page> &refused, const QString &reason);
    void endPage();
    void syncStatus();
    void commitSearch();
    void askNearEnd(double offset, double maxOffset);

    Options m_options;
    PageCursor m_paging;
    std::optional<QString> m_query;
    int m_appliedFilterCount = 0;
    // A page failed: only a scroll or a reset asks again.
    bool m_holdFill = false;
    // The offset of the last scroll, to tell a list drawn back from a scroll.
    std::optional<double> m_lastScrollOffset;
    SearchField m_search;

    void _clearSearch();
    void _onScroll(double offset, double maxOffset);
    void _onSearchChanged(const QString &text);
};

} // namespace halvo
