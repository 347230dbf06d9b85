// Starts the console as host/main.cpp does and reports, as key=value lines, when the first frame
// of the sign-in screen was swapped, the resident memory then, and, with --sign-in, the memory
// once the demo account has signed in through that screen and the shell's first route is drawn.
#include "appdelegate.h"
#include "backend/appconfig.h"
#include "backend/environment.h"
#include "backend/localstorage.h"
#include "backend/securestore.h"
#include "engineviewcontroller.h"
#include "mainwindow.h"
#include "probesupport.h"
#include "shell/routing/router.h"
#include "shell/signin/loginscreenstate.h"
#include "shell/startup/appmodule.h"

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
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace halvo;
using namespace halvo::bench;

namespace {

[[noreturn]] void fail(const QString &why)
{
    report("error", why);
    std::_Exit(1);
}

// Teardown is not measured.
[[noreturn]] void finish()
{
    std::fflush(stdout);
    std::_Exit(0);
}

QCoro::Task<> start(std::unique_ptr<MainWindow> *window)
{
    try {
        auto load = AppConfig::instance().load();
        co_await std::move(load);
    } catch (const std::exception &error) {
        fail(QStringLiteral("The configuration could not be loaded: %1").arg(error.what()));
    }
    *window = std::make_unique<MainWindow>(MainWindow::defaultFrame());
    (*window)->awakeFromNib();
    (*window)->show();
}

// The built-in environment asset with the API base URL replaced.
std::unique_ptr<QTemporaryFile> environmentFor(const QString &apiUrl)
{
    QFile asset(Environment::envPath());
    if (!asset.open(QIODevice::ReadOnly))
        fail(QStringLiteral("The environment asset %1 cannot be read").arg(asset.fileName()));
    auto copy = std::make_unique<QTemporaryFile>();
    if (!copy->open())
        fail(QStringLiteral("No temporary file for the environment"));
    copy->write(asset.readAll());
    copy->write(QStringLiteral("\nAPI_BASE_URL=%1\n").arg(apiUrl).toUtf8());
    copy->flush();
    Environment::setEnvPath(copy->fileName());
    return copy;
}

struct Account {
    QString username;
    QString password;
};

Account readAccount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("The account file %1 cannot be read").arg(path));
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    Account account{object.value(QLatin1String("username")).toString(),
        object.value(QLatin1String("demoPassword")).toString()};
    if (account.username.isEmpty() || account.password.isEmpty())
        fail(QStringLiteral("The account file %1 names no user and demo password").arg(path));
    return account;
}

bool signedInRoute()
{
    const QString location = Router::instance()->currentLocation();
    return !location.isEmpty() && !location.startsWith(QLatin1String("/login"));
}

} // namespace

int main(int argc, char *argv[])
{
    AppModule::prepareProcess();
    QtWebEngineQuick::initialize();
    QApplication application(argc, argv);
    AppDelegate delegate(application);

    QCommandLineParser parser;
    const QCommandLineOption apiOption(QStringLiteral("api-url"),
        QStringLiteral("The backend to use in place of the built-in one."), QStringLiteral("url"));
    const QCommandLineOption signInOption(QStringLiteral("sign-in"),
        QStringLiteral("Sign in with the account of this file (username, demoPassword)."),
        QStringLiteral("account.json"));
    const QCommandLineOption timeoutOption(QStringLiteral("timeout"),
        QStringLiteral("Give up after this many seconds."), QStringLiteral("seconds"), QStringLiteral("60"));
    parser.addOptions({apiOption, signInOption, timeoutOption});
    parser.process(application);

    // The session lives in memory: no credential store is needed to measure.
    LocalStorage::setSecureStore(std::make_shared<MemorySecureStore>());
    std::unique_ptr<QTemporaryFile> environment;
    if (parser.isSet(apiOption))
        environment = environmentFor(parser.value(apiOption));
    std::optional<Account> account;
    if (parser.isSet(signInOption))
        account = readAccount(parser.value(signInOption));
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
    auto *firstFrame = new FrameWatcher(
        view,
        [loginScreen] {
            QQuickItem *screen = loginScreen();
            return screen && screen->isVisible();
        },
        &application);
    QObject::connect(firstFrame, &FrameWatcher::shown, &application, [=](qint64 swappedAt) {
        report("first_frame_boottime_ns", QString::number(swappedAt));
        report("first_frame_ms", QString::number((swappedAt - startedAt) / 1e6, 'f', 1));
        report("rss_first_frame_kib", QString::number(residentKiB()));
        report("webengine_processes_first_frame", QString::number(webEngineProcesses()));
        if (!account)
            finish();
        // The screen and its state go once the shell's route is shown.
        auto *state = loginScreen()->findChild<LoginScreenState *>();
        if (!state)
            fail(QStringLiteral("The sign-in screen has no state"));
        QObject::connect(state, &LoginScreenState::statusChanged, state, [state] {
            if (!state->loading() && state->hasError())
                fail(QStringLiteral("Signing in failed: %1").arg(state->errorText()));
        });
        auto *signedIn = new FrameWatcher(view, signedInRoute, qApp);
        QObject::connect(signedIn, &FrameWatcher::shown, qApp, [] {
            report("signed_in_route", Router::instance()->currentLocation());
            report("rss_signed_in_kib", QString::number(residentKiB()));
            report("webengine_processes_signed_in", QString::number(webEngineProcesses()));
            finish();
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
