// Starts the console as host/main.cpp does and reports, as key=value lines, when the first frame
// of the sign-in screen was swapped, the resident memory then, and, with --sign-in, the memory
// once the demo account has signed in through that screen and the shell's first route is drawn
// with its first page of orders. With --visit N it then visits N routed pages of the demo world
// in turn (the window tests' page table, over again), each until its content is drawn, and
// reports the memory after every page, by mapping after the 5th and the last.
// Timing marks between the steps of the start (libraries, web engine, application, configuration,
// fonts, window and QML, the splash's decision with its credential-store reads) say where the
// time goes.
#include "appdelegate.h"
#include "backend/appconfig.h"
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/securestore.h"
#include "engineviewcontroller.h"
#include "mainwindow.h"
#include "probesupport.h"
#include "routedpages.h"
#include "shell/common/screenstate.h"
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

// Signed in and the shell's first route drawn: the demo account lands on its lab's orders,
// whose first page of rows has arrived.
bool signedInRouteDrawn(QQuickView *view)
{
    const QString location = Router::instance()->currentLocation();
    if (location.isEmpty() || location.startsWith(QLatin1String("/login")))
        return false;
    QQuickItem *page = findItem(view->contentItem(), QStringLiteral("LabOrdersScreen"));
    const auto *state = page && page->isVisible() ? page->findChild<ScreenState *>() : nullptr;
    return state && state->contentArea() != ScreenState::ContentArea::Loading;
}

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
    const QCommandLineOption visitOption(QStringLiteral("visit"),
        QStringLiteral("After signing in, visit this many routed pages in turn."), QStringLiteral("pages"),
        QStringLiteral("0"));
    const QCommandLineOption timeoutOption(QStringLiteral("timeout"),
        QStringLiteral("Give up after this many seconds."), QStringLiteral("seconds"), QStringLiteral("60"));
    const QCommandLineOption keychainOption(QStringLiteral("keychain"),
        QStringLiteral("Keep the session in the platform's credential store, as the console does "
                       "(needs a Secret Service); otherwise in memory."));
    parser.addOptions({apiOption, signInOption, visitOption, timeoutOption, keychainOption});
    parser.process(application);

    std::shared_ptr<SecureStore> store;
    // A service of its own per run: the session a run signs in with is not the next run's.
    if (parser.isSet(keychainOption))
        store = std::make_shared<KeychainSecureStore>(QCoreApplication::applicationName() + QLatin1Char('.')
            + QUuid::createUuid().toString(QUuid::Id128));
    else
        store = std::make_shared<MemorySecureStore>();
    LocalStorage::setSecureStore(std::make_shared<TimedStore>(std::move(store)));
    report("keychain", parser.isSet(keychainOption) ? QStringLiteral("yes") : QStringLiteral("no"));
    // The splash's decision ends on the sign-in route; the router has built its page when it says so.
    QObject::connect(Router::instance(), &Router::stackChanged, &application, [] {
        static bool seen = false;
        if (!seen && Router::instance()->currentLocation() == QLatin1String("/login")) {
            seen = true;
            mark("splash decided, sign-in built");
        }
    });
    std::optional<Account> account;
    if (parser.isSet(signInOption))
        account = readAccount(parser.value(signInOption));
    const int visits = parser.value(visitOption).toInt();
    if (visits > 0 && !account)
        fail(QStringLiteral("Pages are visited signed in: --visit needs --sign-in"));
    std::unique_ptr<QTemporaryFile> environment;
    if (parser.isSet(apiOption))
        environment = environmentFor(parser.value(apiOption), visits > 0);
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
        auto *signedIn = new FrameWatcher(
            view,
            [view] {
                return signedInRouteDrawn(view);
            },
            qApp);
        QObject::connect(signedIn, &FrameWatcher::shown, qApp, [view, visits, account] {
            report("signed_in_route", Router::instance()->currentLocation());
            report("rss_signed_in_kib", QString::number(residentKiB()));
            report("webengine_processes_signed_in", QString::number(webEngineProcesses()));
            reportMappings();
            if (visits == 0)
                finish();
            auto *pages = new PageVisits(view, test::routedPageRows(account->labId), visits, qApp);
            pages->next();
        });
        QObject::connect(Router::instance(), &Router::stackChanged, view, [view] {
            view->update();
        });
        state->setUsername(account->username);
        state->setPassword(account->password);
        if (!state->signIn())
            fail(QStringLiteral("The sign-in form did not accept the demo account"));
    });
    return application.exec();
}
