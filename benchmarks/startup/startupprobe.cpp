// Starts the console as host/main.cpp does and reports, as key=value lines, when the first frame
// of the sign-in screen was swapped, the resident memory then, and, with --sign-in, the memory
// once the demo account has signed in through that screen and the shell's first route is drawn
// with its first page of orders. With --visit N it then visits N routed pages of the demo world
// in turn (the window tests' page table, over again), each until its content is drawn, and
// reports the memory after every page, by mapping after the 5th and the last. With --moves N it
// then goes N times to the dashboard, to the order list and to one order, and reports how long
// each move took until the page's rows (or the order) were drawn, and how long one request of the
// order takes alone. With --scroll it loads every order of the list and scrolls it from its top to
// its end, and reports the time of each scrolled frame. With --stored-session it signs in with the
// session kept in the credential store (--keychain-service) and reports when the orders were drawn.
// Timing marks between the steps of the start (libraries, web engine, application, configuration,
// fonts, window and QML, the splash's decision with its credential-store reads) and of the
// sign-in (pressed, the shell's route taken, the orders drawn) say where the time goes.
#include "appdelegate.h"
#include "backend/api/laborderapi.h"
#include "backend/appconfig.h"
#include "backend/environment.h"
#include "backend/http/backendsession.h"
#include "backend/localstorage.h"
#include "backend/securestore.h"
#include "engineviewcontroller.h"
#include "mainwindow.h"
#include "probesupport.h"
#include "routedpages.h"
#include "shell/common/listscreenstate.h"
#include "shell/routing/pagememory.h"
#include "shell/routing/router.h"
#include "shell/signin/loginscreenstate.h"
#include "shell/startup/appmodule.h"
#include "shell/theme/themefonts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryFile>
#include <QTimer>
#include <QUuid>

#include <functional>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace halvo;
using namespace halvo::bench;

namespace {

// The environment file written for this run; removed however the run ends.
QString &environmentFile()
{
    static QString path;
    return path;
}

void removeEnvironmentFile()
{
    if (!environmentFile().isEmpty())
        QFile::remove(environmentFile());
}

[[noreturn]] void fail(const QString &why)
{
    report("error", why);
    removeEnvironmentFile();
    std::_Exit(1);
}

// Teardown is not measured.
[[noreturn]] void finish()
{
    removeEnvironmentFile();
    std::fflush(stdout);
    std::_Exit(0);
}

// The credential store with the time its reads take (the splash waits for them).
class TimedStore final : public SecureStore {
public:
    explicit TimedStore(std::shared_ptr<SecureStore> inner)
        : m_inner(std::move(inner))
    {
    }
    QCoro::Task<std::optional<QString>> read(QString key) override
    {
        const qint64 began = bootTimeNs();
        const int number = ++s_asked;
        if (number <= 3)
            mark(qPrintable(QStringLiteral("store read %1 asked").arg(number)));
        auto reading = m_inner->read(std::move(key));
        std::optional<QString> value = co_await std::move(reading);
        s_reads += 1;
        s_readNs += bootTimeNs() - began;
        if (number <= 3)
            mark(qPrintable(QStringLiteral("store read %1 answered").arg(number)));
        co_return value;
    }
    QCoro::Task<> write(QString key, QString value) override
    {
        return m_inner->write(std::move(key), std::move(value));
    }
    QCoro::Task<> remove(QString key) override { return m_inner->remove(std::move(key)); }

    static void reportReads()
    {
        report("keychain_reads", QString::number(s_reads));
        report("keychain_read_ms", QString::number(s_readNs / 1e6, 'f', 1));
    }

private:
    std::shared_ptr<SecureStore> m_inner;
    static inline int s_reads = 0;
    static inline int s_asked = 0;
    static inline qint64 s_readNs = 0;
};

QCoro::Task<> start(std::unique_ptr<MainWindow> *window)
{
    LocalStorage::readAhead();
    try {
        auto load = AppConfig::instance().load();
        co_await std::move(load);
    } catch (const std::exception &error) {
        fail(QStringLiteral("The configuration could not be loaded: %1").arg(error.what()));
    }
    mark("configuration");
    // One network manager for every REST call, as the program has.
    BackendSession::start();
    // The engine's preparation loads them; done first here to time them apart.
    ThemeFonts::ensureLoaded();
    mark("fonts");
    *window = std::make_unique<MainWindow>(MainWindow::defaultFrame());
    mark("main window");
    (*window)->awakeFromNib();
    mark("QML engine and root view");
    (*window)->show();
    mark("window shown");
}

// The built-in environment asset with the API base URL replaced; with `maps`, the map services
// are the development backend's too (the tracker page draws its map from them).
std::unique_ptr<QTemporaryFile> environmentFor(const QString &apiUrl, bool maps)
{
    QFile asset(Environment::envPath());
    if (!asset.open(QIODevice::ReadOnly))
        fail(QStringLiteral("The environment asset %1 cannot be read").arg(asset.fileName()));
    auto copy = std::make_unique<QTemporaryFile>();
    if (!copy->open())
        fail(QStringLiteral("No temporary file for the environment"));
    environmentFile() = copy->fileName();
    copy->write(asset.readAll());
    copy->write(QStringLiteral("\nAPI_BASE_URL=%1\n").arg(apiUrl).toUtf8());
    if (maps)
        copy->write(QStringLiteral("GOOGLE_MAP_API_KEY=demo-maps-key\nTRACKER_MAP_ID=demo-tracker-map\n"
                                   "MAPS_SCRIPT_URL=%1/maps/api/js\nMAPS_WEB_SERVICE_URL=%1\n")
                        .arg(apiUrl)
                        .toUtf8());
    copy->flush();
    Environment::setEnvPath(copy->fileName());
    return copy;
}

struct Account {
    QString username;
    QString password;
    QString labId; // the lab the account works in
};

Account readAccount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("The account file %1 cannot be read").arg(path));
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    Account account{object.value(QLatin1String("username")).toString(),
        object.value(QLatin1String("demoPassword")).toString(),
        object.value(QLatin1String("user")).toObject().value(QLatin1String("entityId")).toString()};
    if (account.username.isEmpty() || account.password.isEmpty())
        fail(QStringLiteral("The account file %1 names no user and demo password").arg(path));
    return account;
}

// The route's page shown with the item that shows once its data is in, as a row of the page
// table gives them ("location page content").
bool pageDrawn(QQuickView *view, const QString &page, const QString &content)
{
    QQuickItem *shown = findItem(view->contentItem(), page, true);
    return shown && findItem(shown, content, true);
}

// Signed in and the shell's first route drawn: the demo account lands on its lab's orders,
// whose first page of rows has arrived.
bool signedInRouteDrawn(QQuickView *view)
{
    const QString location = Router::instance()->currentLocation();
    if (location.isEmpty() || location.startsWith(QLatin1String("/login")))
        return false;
    return pageDrawn(view, QStringLiteral("LabOrdersScreen"), QStringLiteral("orderCardId"));
}

// One row of the page table: its location, page and content.
struct PageRow {
    QString location;
    QString page;
    QString content;
};

PageRow pageRow(const QString &row)
{
    const QStringList parts = row.split(QLatin1Char(' '));
    return {parts.value(0), parts.value(1), parts.value(2)};
}

// Goes to the row's location and calls `drawn` with the time it took until the frame that drew
// the page's content was swapped.
void moveTo(QQuickView *view, const PageRow &row, QObject *context, std::function<void(double)> drawn)
{
    const qint64 began = bootTimeNs();
    Router::instance()->go(row.location);
    auto *watcher = new FrameWatcher(
        view,
        [view, row] {
            return Router::instance()->currentLocation() == row.location
                && pageDrawn(view, row.page, row.content);
        },
        context);
    QObject::connect(watcher, &FrameWatcher::shown, context, [watcher, began, drawn](qint64 swappedAt) {
        watcher->deleteLater();
        drawn((swappedAt - began) / 1e6);
    });
    view->update();
}

// A user stays on a page for a while: long enough for what the pages that left held to be given
// back before the next move.
constexpr int kStayMs = PageMemory::settleMs + 250;

// The moves of a user between the dashboard, the lab's orders and one order, each timed until
// the page's data is drawn; then the time of the order's own request alone, a few times.
class PageMoves : public QObject {
public:
    PageMoves(QQuickView *view, const QStringList &rows, int rounds, QObject *parent)
        : QObject(parent)
        , m_view(view)
        , m_list(pageRow(rows.at(0)))
        , m_order(pageRow(rows.at(1)))
        , m_away(pageRow(rows.at(2)))
        , m_rounds(rounds)
    {
    }

    void next()
    {
        if (m_round == m_rounds) {
            m_floor = floor();
            return;
        }
        ++m_round;
        moveTo(m_view, m_away, this, [this](double) {
            QTimer::singleShot(kStayMs, this, [this] {
                moveTo(m_view, m_list, this, [this](double ms) {
                    report(
                        qPrintable(QStringLiteral("move.list.%1").arg(m_round)), QString::number(ms, 'f', 1));
                    QTimer::singleShot(kStayMs, this, [this] {
                        moveTo(m_view, m_order, this, [this](double ms) {
                            report(qPrintable(QStringLiteral("move.order.%1").arg(m_round)),
                                QString::number(ms, 'f', 1));
                            QTimer::singleShot(kStayMs, this, [this] {
                                next();
                            });
                        });
                    });
                });
            });
        });
    }

private:
    // One round trip: the order's request on the session's open connection.
    QCoro::Task<> floor()
    {
        const QStringList path = m_order.location.split(QLatin1Char('/'));
        const QString labId = path.value(2);
        const QString orderId = path.value(4);
        QList<double> times;
        for (int i = 0; i < 5; ++i) {
            const qint64 began = bootTimeNs();
            LabOrderApi api;
            auto call = api.getLabOrder(labId, orderId);
            const ApiResponse<LabOrderItem> answer = co_await std::move(call);
            if (!answer.success)
                fail(QStringLiteral("The order's request failed: %1").arg(answer.message));
            times.append((bootTimeNs() - began) / 1e6);
        }
        report("move_floor_ms", joinedValues(times));
        finish();
    }

    QQuickView *m_view;
    const PageRow m_list;
    const PageRow m_order;
    const PageRow m_away;
    const int m_rounds;
    int m_round = 0;
    QCoro::Task<> m_floor;
};

// Loads every order of the list, goes back to its top and scrolls it to its end.
class OrderScroll : public QObject {
public:
    OrderScroll(QQuickView *view, double step, QObject *parent)
        : QObject(parent)
        , m_view(view)
        , m_step(step)
    {
        m_poll.setInterval(50);
        connect(&m_poll, &QTimer::timeout, this, &OrderScroll::poll);
    }

    void start()
    {
        QQuickItem *page = findItem(m_view->contentItem(), QStringLiteral("LabOrdersScreen"), true);
        m_list = page ? findItem(page, QStringLiteral("ordersList"), true) : nullptr;
        m_state = page ? page->findChild<ListScreenState *>() : nullptr;
        if (!m_list || !m_state)
            fail(QStringLiteral("The order list is not shown"));
        m_poll.start();
    }

private:
    // Until every order is a row: to the end of the list, where the next page is asked for.
    void poll()
    {
        if (m_state->loadingMore())
            return;
        const int rows = m_state->rowsModel()->rowCount();
        if (rows < m_state->totalCount()) {
            QMetaObject::invokeMethod(m_list, "positionViewAtEnd");
            return;
        }
        m_poll.stop();
        report("scroll_rows", QString::number(rows));
        QMetaObject::invokeMethod(m_list, "positionViewAtBeginning");
        // The rows' mean height with the spacing after each.
        const double spacing = m_list->property("spacing").toDouble();
        report("scroll_row_height",
            QString::number(
                (m_list->property("contentHeight").toDouble() + spacing) / rows - spacing, 'f', 1));
        QTimer::singleShot(kStayMs, this, [this] {
            auto *meter = new ScrollMeter(m_view, m_list, m_step, this);
            connect(meter, &ScrollMeter::finished, this, [](const QList<double> &frames) {
                report("scroll_frames_ms", joinedValues(frames));
                finish();
            });
            meter->start();
        });
    }

    QQuickView *m_view;
    const double m_step;
    QQuickItem *m_list = nullptr;
    ListScreenState *m_state = nullptr;
    QTimer m_poll;
};

// Visits the routed pages one after another, as a user goes from one to the next: each is gone
// to and counted once its content is drawn, with what the page it replaced left for deletion
// deleted first, and left once the memory of the pages that left is given back.
class PageVisits : public QObject {
public:
    PageVisits(QQuickView *view, QStringList rows, int count, QObject *parent)
        : QObject(parent)
        , m_view(view)
        , m_rows(std::move(rows))
        , m_count(count)
    {
    }

    void next()
    {
        if (m_visited == m_count) {
            reportMappings("rss_map_last.");
            finish();
        }
        const QStringList row = m_rows.at(m_visited % m_rows.size()).split(QLatin1Char(' '));
        const QString location = row.at(0);
        const QString page = row.at(1);
        const QString content = row.at(2);
        Router::instance()->go(location);
        auto *drawn = new FrameWatcher(
            m_view,
            [this, location, page, content] {
                if (Router::instance()->currentLocation() != location)
                    return false;
                QQuickItem *view = findItem(m_view->contentItem(), page, true);
                return view && findItem(view, content, true);
            },
            this);
        connect(drawn, &FrameWatcher::shown, this, [this, drawn, location] {
            drawn->deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ++m_visited;
            report(qPrintable(QStringLiteral("page.%1").arg(m_visited)),
                QStringLiteral("%1 %2").arg(residentKiB()).arg(location));
            if (m_visited == 5)
                reportMappings("rss_map_5.");
            // A user stays on a page for a while: long enough for what the pages that left held to
            // be given back before the next move.
            QTimer::singleShot(PageMemory::settleMs + 250, this, [this] {
                next();
            });
        });
        m_view->update();
    }

private:
    QQuickView *m_view;
    const QStringList m_rows;
    const int m_count;
    int m_visited = 0;
};

// What follows the frame that drew the signed-in console's orders.
struct AfterSignIn {
    int visits = 0;
    int moves = 0;
    double scrollStep = 0;
    QString labId;
};

void signedInDrawn(QQuickView *view, const AfterSignIn &then)
{
    report("signed_in_route", Router::instance()->currentLocation());
    report("rss_signed_in_kib", QString::number(residentKiB()));
    report("webengine_processes_signed_in", QString::number(webEngineProcesses()));
    reportMappings();
    const QStringList rows = test::routedPageRows(then.labId);
    if (then.visits > 0) {
        (new PageVisits(view, rows, then.visits, qApp))->next();
    } else if (then.moves > 0) {
        (new PageMoves(view, rows, then.moves, qApp))->next();
    } else if (then.scrollStep > 0) {
        (new OrderScroll(view, then.scrollStep, qApp))->start();
    } else {
        finish();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    mark("libraries loaded");
    AppModule::prepareProcess();
    QApplication application(argc, argv);
    AppDelegate delegate(application);
    mark("application");

    QCommandLineParser parser;
    const QCommandLineOption apiOption(QStringLiteral("api-url"),
        QStringLiteral("The backend to use in place of the built-in one."), QStringLiteral("url"));
    const QCommandLineOption signInOption(QStringLiteral("sign-in"),
        QStringLiteral("Sign in with the account of this file (username, demoPassword)."),
        QStringLiteral("account.json"));
    const QCommandLineOption storedOption(QStringLiteral("stored-session"),
        QStringLiteral("Start with the session of the account of this file kept in the credential store "
                       "(--keychain-service) and report when its orders are drawn."),
        QStringLiteral("account.json"));
    const QCommandLineOption visitOption(QStringLiteral("visit"),
        QStringLiteral("After signing in, visit this many routed pages in turn."), QStringLiteral("pages"),
        QStringLiteral("0"));
    const QCommandLineOption movesOption(QStringLiteral("moves"),
        QStringLiteral("After signing in, move this many times to the dashboard, the orders and an order."),
        QStringLiteral("rounds"), QStringLiteral("0"));
    const QCommandLineOption scrollOption(QStringLiteral("scroll"),
        QStringLiteral("After signing in, load every order and scroll the list by this many pixels a frame."),
        QStringLiteral("pixels"));
    const QCommandLineOption timeoutOption(QStringLiteral("timeout"),
        QStringLiteral("Give up after this many seconds."), QStringLiteral("seconds"), QStringLiteral("60"));
    const QCommandLineOption keychainOption(QStringLiteral("keychain"),
        QStringLiteral("Keep the session in the platform's credential store, as the console does "
                       "(needs a Secret Service); otherwise in memory."));
    const QCommandLineOption serviceOption(QStringLiteral("keychain-service"),
        QStringLiteral("The credential store's service (with --keychain; default: one of the run's own)."),
        QStringLiteral("name"));
    parser.addOptions({apiOption, signInOption, storedOption, visitOption, movesOption, scrollOption,
        timeoutOption, keychainOption, serviceOption});
    parser.process(application);

    std::shared_ptr<SecureStore> store;
    // A service of its own per run unless named: the session a run signs in with is not the next
    // run's.
    if (parser.isSet(keychainOption))
        store = std::make_shared<KeychainSecureStore>(parser.isSet(serviceOption)
                ? parser.value(serviceOption)
                : QCoreApplication::applicationName() + QLatin1Char('.')
                    + QUuid::createUuid().toString(QUuid::Id128));
    else
        store = std::make_shared<MemorySecureStore>();
    LocalStorage::setSecureStore(std::make_shared<TimedStore>(std::move(store)));
    report("keychain", parser.isSet(keychainOption) ? QStringLiteral("yes") : QStringLiteral("no"));
    const bool stored = parser.isSet(storedOption);
    if (stored && !parser.isSet(keychainOption))
        fail(QStringLiteral(
            "A stored session is kept in the credential store: --stored-session needs --keychain"));
    // The splash's decision ends on the sign-in route; the router has built its page when it says so.
    QObject::connect(Router::instance(), &Router::stackChanged, &application, [stored] {
        static bool seen = false;
        if (!seen && Router::instance()->currentLocation() == QLatin1String("/login")) {
            seen = true;
            if (stored)
                fail(QStringLiteral("The stored session was not taken: the sign-in shows"));
            mark("splash decided, sign-in built");
        }
    });
    std::optional<Account> account;
    if (parser.isSet(signInOption) || stored)
        account = readAccount(parser.value(stored ? storedOption : signInOption));
    AfterSignIn then{parser.value(visitOption).toInt(), parser.value(movesOption).toInt(),
        parser.value(scrollOption).toDouble(), account ? account->labId : QString()};
    if ((then.visits > 0 || then.moves > 0 || then.scrollStep > 0) && !account)
        fail(QStringLiteral("--visit, --moves and --scroll need --sign-in"));
    std::unique_ptr<QTemporaryFile> environment;
    if (parser.isSet(apiOption))
        environment = environmentFor(parser.value(apiOption), then.visits > 0);
    QTimer::singleShot(parser.value(timeoutOption).toInt() * 1000, [] {
        fail(QStringLiteral("Timed out; route %1").arg(Router::instance()->currentLocation()));
    });

    std::unique_ptr<MainWindow> window;
    auto starting = start(&window);
    if (!window || !window->viewController())
        fail(QStringLiteral("The window did not open"));
    QQuickView *view = window->viewController()->quickView();
    const qint64 startedAt = processStartNs();
    report("platform", QGuiApplication::platformName());
    QObject::connect(Router::instance(), &Router::stackChanged, view, [view] {
        view->update();
    });

    auto loginScreen = [view] {
        return findItem(view->contentItem(), QStringLiteral("LoginScreen"));
    };
    // The window's own first frame: the splash, before the decision that leads to the sign-in.
    auto *windowFrame = new FrameWatcher(
        view,
        [view] {
            return view->rootObject() != nullptr;
        },
        &application);
    QObject::connect(windowFrame, &FrameWatcher::shown, &application, [](qint64 swappedAt) {
        mark("first frame of the window");
        report("window_frame_boottime_ns", QString::number(swappedAt));
    });
    if (stored) {
        // The splash takes the kept session to the shell's first route.
        auto *rows = new FrameWatcher(
            view,
            [view] {
                return signedInRouteDrawn(view);
            },
            &application);
        QObject::connect(rows, &FrameWatcher::shown, &application, [view, then](qint64 swappedAt) {
            mark("orders drawn");
            TimedStore::reportReads();
            report("rows_boottime_ns", QString::number(swappedAt));
            signedInDrawn(view, then);
        });
        return application.exec();
    }
    auto *firstFrame = new FrameWatcher(
        view,
        [loginScreen] {
            QQuickItem *screen = loginScreen();
            return screen && screen->isVisible();
        },
        &application);
    QObject::connect(firstFrame, &FrameWatcher::shown, &application, [=](qint64 swappedAt) {
        mark("first frame of the sign-in");
        TimedStore::reportReads();
        report("first_frame_boottime_ns", QString::number(swappedAt));
        report("first_frame_ms", QString::number((swappedAt - startedAt) / 1e6, 'f', 1));
        report("rss_first_frame_kib", QString::number(residentKiB()));
        report("webengine_processes_first_frame", QString::number(webEngineProcesses()));
        if (!account) {
            reportMappings();
            finish();
        }
        // The screen and its state go once the shell's route is shown.
        auto *state = loginScreen()->findChild<LoginScreenState *>();
        if (!state)
            fail(QStringLiteral("The sign-in screen has no state"));
        QObject::connect(state, &LoginScreenState::statusChanged, state, [state] {
            if (!state->loading() && state->hasError())
                fail(QStringLiteral("Signing in failed: %1").arg(state->errorText()));
        });
        state->setUsername(account->username);
        state->setPassword(account->password);
        const qint64 signingIn = bootTimeNs();
        report("signing_in_boottime_ns", QString::number(signingIn));
        mark("sign-in pressed");
        QObject::connect(Router::instance(), &Router::stackChanged, qApp, [] {
            static bool seen = false;
            if (!seen && !Router::instance()->currentLocation().startsWith(QLatin1String("/login"))) {
                seen = true;
                mark("shell route taken");
            }
        });
        auto *signedIn = new FrameWatcher(
            view,
            [view] {
                return signedInRouteDrawn(view);
            },
            qApp);
        QObject::connect(signedIn, &FrameWatcher::shown, qApp, [view, then, signingIn](qint64 drawnAt) {
            mark("orders drawn");
            report("sign_in_to_rows_ms", QString::number((drawnAt - signingIn) / 1e6, 'f', 1));
            signedInDrawn(view, then);
        });
        if (!state->signIn())
            fail(QStringLiteral("The sign-in form did not accept the demo account"));
    });
    return application.exec();
}
