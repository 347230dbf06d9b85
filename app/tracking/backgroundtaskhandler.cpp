/*
 * Uploads the device's position at intervals from a worker thread. The runner calls the entry
 * point in that thread, takes over the handler it leaves in a thread-local slot, and sends it a
 * start event and then timed repeat events. Each repeat event loads the configuration, reads the
 * position and uploads it under the user id that the start event stored. A failure there starts a
 * separate timer that reads the position again until one read succeeds; the upload itself is left
 * to the next repeat event.
 */
#include "tracking/backgroundtaskhandler.h"

#include "backend/api/locationapi.h"
#include "backend/localstorage.h"

#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QSettings>

#include <nlohmann/json.hpp>

namespace halvo {

namespace {

thread_local BackgroundTaskHandler *t_handler = nullptr;

QString timeText(const QDateTime &time)
{
    return time.toString(Qt::ISODateWithMs);
}

} // namespace

BackgroundTaskHandler::BackgroundTaskHandler(QObject *parent)
    : BackgroundTaskHandler(Options{}, parent)
{
}

BackgroundTaskHandler::BackgroundTaskHandler(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_config(AppConfig::instance())
{
    if (!m_options.userId)
        m_options.userId = LocalStorage::getUserId;
}

BackgroundTaskHandler::~BackgroundTaskHandler() = default;

// The thread's event loop keeps running during the wait, so other events, the destroy event among
// them, can be handled before the caller resumes. The timer sits in the coroutine's frame and
// lasts as long as the wait.
QCoro::Task<> BackgroundTaskHandler::wait(std::chrono::milliseconds delay)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(delay);
    co_await timer;
}

QCoro::Task<> BackgroundTaskHandler::onStart(QDateTime timestamp, QString starter)
{
    // Cleared first, so that a failed read leaves no id from an earlier start behind.
    m_userId.reset();
    auto reading = m_options.userId(); // "No user data found" fails the start event
    m_userId = co_await std::move(reading);
    qDebug().noquote() << "Task started at " + timeText(timestamp) + " by " + starter;
    auto checking = m_options.permissions();
    co_await std::move(checking);
}

// Does not pass on a standard exception: it is logged, and the repeat event goes on with what
// m_config holds.
QCoro::Task<> BackgroundTaskHandler::initializeBackgroundAppConfig()
{
    std::optional<QString> failure;
    try {
        // The worker's own preferences handle; QSettings reports a file it cannot reach.
        QSettings preferences;
        if (preferences.status() != QSettings::NoError)
            throw std::runtime_error("the preferences cannot be opened");
        auto loading = m_config.load();
        co_await std::move(loading);
        qDebug().noquote() << "Background AppConfig loaded.";
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure)
        qDebug().noquote() << "Failed to load AppConfig in background: " + *failure;
}

QCoro::Task<DevicePosition> BackgroundTaskHandler::_getPositionWithRetry()
{
    QPointer<BackgroundTaskHandler> self(this);
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        bool failed = false;
        try {
            auto reading = m_options.position();
            co_return co_await std::move(reading);
        } catch (const std::exception &) {
            // Only noted here, because co_await is not allowed inside a catch block and the wait
            // between attempts needs it.
            failed = true;
        }
        // No wait follows the last attempt: with the default of 5 seconds, three failures include
        // two waits, 10 seconds in all besides the reads.
        if (failed && attempt < kAttempts) {
            qDebug().noquote()
                << QStringLiteral("Location fetch failed, retrying... attempt #%1").arg(attempt);
            auto waiting = wait(m_options.attemptWait);
            co_await std::move(waiting);
            if (!self)
                throw LocationError(QStringLiteral("The location task ended."));
        }
    }
    throw LocationError(QStringLiteral("Failed to fetch location after 3 attempts."));
}

QCoro::Task<> BackgroundTaskHandler::onRepeatEvent(QDateTime)
{
    QPointer<BackgroundTaskHandler> self(this);
    auto configuring = initializeBackgroundAppConfig();
    co_await std::move(configuring);
    if (!self)
        co_return;
    std::optional<QString> failure;
    try {
        auto reading = _getPositionWithRetry();
        const DevicePosition position = co_await std::move(reading);
        if (!self)
            co_return;
        // Thrown inside the try block, so a missing id takes the same path as a failed read or
        // upload: it is logged and the retry timer starts.
        if (!m_userId)
            throw std::runtime_error("No user id is known for the upload");
        const Json body = formatLocationData(position, *m_userId);
        const QString text = QString::fromStdString(body.dump());
        qDebug().noquote() << "Sending location data to backend: " + text;
        LocationApi api(m_config);
        auto sending = api.updateLocation(*m_userId, JsonObject(body));
        co_await std::move(sending); // the envelope is not looked at: no retry of an upload
        if (self)
            emit uploadSent(text);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure && self) {
        qDebug().noquote() << "Location or HTTP error: " + *failure;
        // C++ exceptions carry no stack trace; the error's text is the whole account.
        qDebug().noquote() << "Stack trace: (none)";
        _retryLocation();
    }
}

void BackgroundTaskHandler::_retryLocation()
{
    // Repeat events that fail while the timer runs share it, so timers do not pile up.
    if (m_retryTimer && m_retryTimer->isActive())
        return;
    // Replacing a stopped timer also destroys its connection, so each timeout gives one tick.
    m_retryTimer = std::make_unique<QTimer>();
    m_retryTimer->setInterval(m_options.retryInterval);
    connect(m_retryTimer.get(), &QTimer::timeout, this, [this] {
        retryTick(QPointer(this));
    });
    m_retryTimer->start();
}

// One tick of the retry timer. The position read is not kept: success only stops the timer, and
// failure leaves it running for another tick.
QCoro::Task<> BackgroundTaskHandler::retryTick(QPointer<BackgroundTaskHandler> self)
{
    qDebug().noquote() << "Retrying location fetch...";
    std::optional<QString> failure;
    try {
        auto reading = self->_getPositionWithRetry();
        co_await std::move(reading);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (failure) {
        qDebug().noquote() << "Retry failed: " + *failure;
        co_return;
    }
    qDebug().noquote() << "Location fetched successfully on retry.";
    if (self->m_retryTimer)
        self->m_retryTimer->stop();
}

// Has no co_await, so all of it has run when the call returns; stop() relies on this when it quits
// the thread right after.
QCoro::Task<> BackgroundTaskHandler::onDestroy(QDateTime timestamp, bool isTimeout)
{
    qDebug().noquote() << "Task destroyed at " + timeText(timestamp)
            + " due to timeout: " + (isTimeout ? QStringLiteral("true") : QStringLiteral("false"));
    if (m_retryTimer)
        m_retryTimer->stop();
    qDebug().noquote() << "Stopping location services";
    co_return;
}

ForegroundTaskRunner::ForegroundTaskRunner(std::chrono::milliseconds interval, QObject *parent)
    : QObject(parent)
    , m_interval(interval)
{
    m_thread.setObjectName(QStringLiteral("foreground-task"));
}

ForegroundTaskRunner::~ForegroundTaskRunner()
{
    // Destroying a QThread that still runs ends the program, so this blocks until the worker has
    // finished. No destroy event is sent on this path.
    m_thread.quit();
    m_thread.wait();
}

void ForegroundTaskRunner::setTaskHandler(BackgroundTaskHandler *handler)
{
    // The slot owns a handler until start() takes it over, so one that was set but not yet taken
    // is deleted here.
    delete t_handler;
    t_handler = handler;
}

bool ForegroundTaskRunner::isRunning() const
{
    return m_thread.isRunning();
}

void ForegroundTaskRunner::start(std::function<void()> entryPoint)
{
    if (m_thread.isRunning())
        return;
    // Made without a parent, because Qt does not move an object that has one to another thread.
    auto *context = new QObject;
    context->moveToThread(&m_thread);
    m_context = context;
    // Deleted in the worker as it ends: its event loop is gone by then.
    connect(
        &m_thread, &QThread::finished, context,
        [context] {
            delete context;
        },
        Qt::DirectConnection);
    m_thread.start();
    const std::chrono::milliseconds interval = m_interval;
    // The context lives in the worker, so this call is queued and runs once the worker's event
    // loop is up.
    QMetaObject::invokeMethod(context, [context, entryPoint = std::move(entryPoint), interval] {
        entryPoint();
        BackgroundTaskHandler *handler = t_handler;
        if (!handler)
            return;
        // Parent and child must live in the same thread, which holds because the entry point made
        // the handler in this one. From here the context owns it, so the slot is emptied and a
        // later setTaskHandler cannot delete it again.
        handler->setParent(context);
        t_handler = nullptr;
        // The handler is passed as an argument, not captured: arguments are copied into the
        // coroutine's frame, while captures would vanish with this temporary lambda at the first
        // wait.
        [](QPointer<BackgroundTaskHandler> h) -> QCoro::Task<> {
            std::optional<QString> failure;
            try {
                auto starting = h->onStart(QDateTime::currentDateTime(), QStringLiteral("developer"));
                co_await std::move(starting);
            } catch (const std::exception &error) {
                failure = QString::fromUtf8(error.what());
            }
            if (failure)
                qDebug().noquote() << "The location task could not start: " + *failure;
        }(QPointer(handler));
        // Started without waiting for the start event to finish; the first repeat event comes one
        // interval from now.
        auto *repeat = new QTimer(context);
        repeat->setInterval(interval);
        QObject::connect(repeat, &QTimer::timeout, handler, [handler] {
            handler->onRepeatEvent(QDateTime::currentDateTime());
        });
        repeat->start();
    });
}

void ForegroundTaskRunner::stop()
{
    if (!m_thread.isRunning() || !m_context)
        return;
    QThread *thread = &m_thread;
    // Queued to the worker, so the handlers stop their retry timers in the thread those timers
    // belong to, before the event loop is told to quit.
    QMetaObject::invokeMethod(m_context, [context = m_context.data(), thread] {
        const auto handlers = context->findChildren<BackgroundTaskHandler *>(Qt::FindDirectChildrenOnly);
        for (BackgroundTaskHandler *handler : handlers)
            handler->onDestroy(QDateTime::currentDateTime(), false);
        thread->quit();
    });
}

void startCallback()
{
    // To be passed to start(), not called directly: on another thread the handler would land in
    // that thread's slot, where the worker does not look.
    ForegroundTaskRunner::setTaskHandler(new BackgroundTaskHandler);
}

} // namespace halvo
