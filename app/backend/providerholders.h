#pragma once

// The holder kinds of the provider container: a plain state, and an asynchronous value that
// is loading, holds a value or holds an error.

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <coroutine>
#include <functional>
#include <optional>
#include <stdexcept>

namespace halvo {

// The signal side of a state holder, for QML and for C++ watchers.
class StateSignals : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void changed();
};

// A value that whoever holds the holder may replace; watchers hear `changed`.
template <class T> class StateHolder : public StateSignals {
public:
    explicit StateHolder(T initial = T(), QObject *parent = nullptr)
        : StateSignals(parent)
        , state_(std::move(initial))
    {
    }
    const T &state() const { return state_; }
    void setState(T value)
    {
        state_ = std::move(value);
        emit changed();
    }

private:
    T state_;
};

// What QML and watchers see of an asynchronous holder.
class AsyncState : public QObject {
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY changed FINAL)
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed FINAL)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed FINAL)
    Q_PROPERTY(QString error READ error NOTIFY changed FINAL)

public:
    // Idle: nothing read yet. Loading: a load runs. Data: a value. Error: the last load failed.
    enum class Status { Idle, Loading, Data, Error };
    Q_ENUM(Status)

    using QObject::QObject;

    Status status() const { return status_; }
    bool isLoading() const { return status_ == Status::Loading; }
    bool hasValue() const { return status_ == Status::Data; }
    const QString &error() const { return error_; }

signals:
    void changed();
    // A load ended, with a value or an error.
    void settled();

protected:
    Status status_ = Status::Idle;
    QString error_;
    quint64 generation_ = 0;
};

// The failure of an asynchronous holder's load, as future() rethrows it.
class ProviderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Resumes at the state's next `settled`, or as the state goes (its container disposed of), so
// that a reader waiting on a load that will never end is not left waiting for ever.
struct SettledOrGone {
    QPointer<AsyncState> state;
    QMetaObject::Connection settled;
    QMetaObject::Connection gone;

    bool await_ready() const noexcept { return !state; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        // Both connections end before the reader resumes: the awaiter goes with the step it ends.
        auto resume = [this, waiting] {
            const QMetaObject::Connection first = settled;
            const QMetaObject::Connection second = gone;
            QObject::disconnect(first);
            QObject::disconnect(second);
            waiting.resume();
        };
        settled = QObject::connect(state.data(), &AsyncState::settled, state.data(), resume);
        gone = QObject::connect(state.data(), &QObject::destroyed, resume);
    }
    void await_resume() const noexcept { }
};

// A value loaded by a coroutine on first read, shared by every reader, loaded again by refresh.
// When loads overlap, the outcome of the newest one is kept. The loader must not capture
// anything that can die while it runs: it should forward to a coroutine that takes its
// arguments by value.
template <class T> class AsyncHolder : public AsyncState {
public:
    using Loader = std::function<QCoro::Task<T>()>;

    explicit AsyncHolder(Loader loader, QObject *parent = nullptr)
        : AsyncState(parent)
        , loader_(std::move(loader))
    {
    }

    const std::optional<T> &value() const { return value_; }

    // The value, loading it first when nothing was read yet and waiting for a load that runs;
    // throws ProviderError when the load failed.
    QCoro::Task<T> future()
    {
        QPointer<AsyncState> self(this);
        while (self && status_ != Status::Data && status_ != Status::Error) {
            if (status_ == Status::Idle)
                refresh();
            else {
                SettledOrGone settled{self, {}, {}};
                co_await settled;
            }
        }
        if (!self)
            throw ProviderError("The provider was disposed");
        if (status_ == Status::Error)
            throw ProviderError(error_.toStdString());
        // A copy: QCoro 0.8 moves from a non-const lvalue handed to co_return, which would
        // empty the value every later reader sees.
        co_return T(*value_);
    }

    // Publishes the loading state (the value is dropped) and starts a new load.
    void refresh()
    {
        const quint64 generation = ++generation_;
        value_.reset();
        error_.clear();
        status_ = Status::Loading;
        emit changed();
        run(generation);
    }

    // Drops the value; the next future() loads anew. A load that runs is forgotten.
    void invalidate()
    {
        ++generation_;
        value_.reset();
        error_.clear();
        const bool wasLoading = status_ == Status::Loading;
        status_ = Status::Idle;
        emit changed();
        if (wasLoading)
            emit settled();
    }

private:
    QCoro::Task<> run(quint64 generation)
    {
        QPointer<AsyncState> self(this);
        std::optional<T> result;
        QString failure;
        try {
            auto load = loader_();
            result.emplace(co_await std::move(load));
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        } catch (...) {
            failure = QStringLiteral("Unknown error");
        }
        if (!self || generation != generation_)
            co_return;
        value_ = std::move(result);
        error_ = failure;
        status_ = value_ ? Status::Data : Status::Error;
        emit changed();
        emit settled();
    }

    Loader loader_;
    std::optional<T> value_;
};

} // namespace halvo
