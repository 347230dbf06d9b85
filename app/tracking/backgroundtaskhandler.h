#pragma once

// The background location uploader: the handler of the foreground task runner, which reports
// the device's position to the backend's location service at each repeat event. Nothing in this
// build starts the runner; `startCallback` is its entry point.

#include "backend/appconfig.h"
#include "tracking/locationutils.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace halvo {

class BackgroundTaskHandler : public QObject {
    Q_OBJECT

public:
    struct Options {
        std::chrono::milliseconds attemptWait{5000}; // between failed position attempts
        std::chrono::milliseconds retryInterval{10000}; // of the retry timer
        std::function<QCoro::Task<DevicePosition>()> position = getCurrentLocation;
        std::function<QCoro::Task<>()> permissions = checkLocationPermissions;
        std::function<QCoro::Task<QString>()> userId; // LocalStorage::getUserId unless given
    };

    explicit BackgroundTaskHandler(QObject *parent = nullptr);
    explicit BackgroundTaskHandler(Options options, QObject *parent = nullptr);
    ~BackgroundTaskHandler() override;

    static constexpr int kAttempts = 3;

    // The three events of the runner. The start event throws LocationError when the position
    // may not be read.
    QCoro::Task<> onStart(QDateTime timestamp, QString starter);
    QCoro::Task<> onRepeatEvent(QDateTime timestamp);
    QCoro::Task<> onDestroy(QDateTime timestamp, bool isTimeout);

    QCoro::Task<> initializeBackgroundAppConfig();

    const std::optional<QString> &userId() const { return _userId(); }
    const QTimer *retryTimer() const { return _retryTimer(); }
    AppConfig &config() { return m_config; }

signals:
    // A body was handed to the location service (for those who watch the worker).
    void uploadSent(const QString &body);

private:
    static QCoro::Task<> retryTick(QPointer<BackgroundTaskHandler> self);
    static QCoro::Task<> wait(std::chrono::milliseconds delay);

    Options m_options;
    std::optional<QString> m_userId;
    std::unique_ptr<QTimer> m_retryTimer;
    // The worker's own configuration: a copy of the process's when the handler is made, loaded
    // again at every repeat event.
    AppConfig m_config;

    // Up to three attempts, waiting between them; throws LocationError
    // "Failed to fetch location after 3 attempts." after the third failure.
    QCoro::Task<DevicePosition> _getPositionWithRetry();
    // Starts the periodic retry timer unless it runs.
    void _retryLocation();
    const QTimer *_retryTimer() const { return m_retryTimer.get(); }
    const std::optional<QString> &_userId() const { return m_userId; }
};

// The foreground task runner of this desktop build: a worker thread with its own event loop.
// It runs the entry point there (which sets the handler), then sends the handler the start
// event, a repeat event at each interval and the destroy event when stopped.
class ForegroundTaskRunner : public QObject {
    Q_OBJECT

public:
    explicit ForegroundTaskRunner(std::chrono::milliseconds interval, QObject *parent = nullptr);
    ~ForegroundTaskRunner() override;

    // Called by the entry point, in the worker: the handler that receives the events. The
    // runner's worker owns it.
    static void setTaskHandler(BackgroundTaskHandler *handler);

    // Starts the worker and calls `entryPoint` in it.
    void start(std::function<void()> entryPoint);
    // The destroy event, then the worker ends. Returns at once.
    void stop();
    bool isRunning() const;

private:
    std::chrono::milliseconds m_interval;
    QThread m_thread;
    QPointer<QObject> m_context; // lives in the worker
};

// The worker's entry point: sets a new BackgroundTaskHandler as the runner's task handler.
void startCallback();

} // namespace halvo
