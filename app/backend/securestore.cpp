#include "backend/securestore.h"

#include <QCoreApplication>
#include <QCoro/QCoroFuture>
#include <QPromise>
#include <QThread>
#include <qt6keychain/keychain.h>

#include <functional>

namespace halvo {

namespace {

// What a keychain job ended with, handed from the store's thread to the caller's.
struct JobOutcome {
    bool ended = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;
};

// The keychain's jobs run on a thread of their own, one after another as QtKeychain runs them:
// the Secret Service's round trips then go on while the caller's thread builds the window, and
// a read asked for at start is answered by the time the first page needs it. Started on first
// use; stopped, with the jobs still queued, when the application object goes.
class StoreThread final : public QThread {
public:
    static StoreThread *instance()
    {
        static StoreThread *thread = [] {
            auto *made = new StoreThread;
            made->start();
            qAddPostRoutine(stop);
            return made;
        }();
        return thread;
    }

    // Makes a job on the store's thread (under a parent that lives there), starts it and fills
    // `outcome` with what it ended with before the answer is ready.
    QFuture<void> submit(
        std::function<QKeychain::Job *(QObject *parent)> make, std::shared_ptr<JobOutcome> outcome)
    {
        auto promise = std::make_shared<QPromise<void>>();
        QFuture<void> future = promise->future();
        promise->start();
        QMetaObject::invokeMethod(m_jobs, [jobs = m_jobs, make = std::move(make), outcome, promise] {
            QKeychain::Job *job = make(jobs);
            job->setAutoDelete(false);
            job->setInsecureFallback(false);
            QObject::connect(job, &QKeychain::Job::finished, job, [job, outcome, promise] {
                outcome->error = job->error();
                outcome->errorString = job->errorString();
                if (auto *read = qobject_cast<QKeychain::ReadPasswordJob *>(job))
                    outcome->text = read->textData();
                outcome->ended = true;
                promise->finish();
                job->deleteLater();
            });
            job->start();
        });
        return future;
    }

private:
    StoreThread()
    {
        setObjectName(QStringLiteral("Credential store"));
        m_jobs = new QObject;
        m_jobs->moveToThread(this);
    }

    static void stop()
    {
        StoreThread *thread = instance();
        thread->quit();
        thread->wait();
        // Jobs that had not ended go with their parent; their callers are gone with the application.
        delete thread->m_jobs;
        thread->m_jobs = nullptr;
    }

    QObject *m_jobs = nullptr;
};

// Runs one job on the store's thread; a job cut off by the application's end fails.
QCoro::Task<JobOutcome> runJob(std::function<QKeychain::Job *(QObject *parent)> make)
{
    auto outcome = std::make_shared<JobOutcome>();
    const QFuture<void> ended = StoreThread::instance()->submit(std::move(make), outcome);
    co_await ended;
    if (!outcome->ended)
        throw SecureStoreError("The secure store stopped before it answered");
    co_return *outcome;
}

SecureStoreError storeError(const char *what, const QString &key, const JobOutcome &outcome)
{
    return SecureStoreError(QStringLiteral("Secure store %1 of \"%2\" failed: %3")
                                .arg(QLatin1String(what), key, outcome.errorString)
                                .toStdString());
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainSecureStore::read(QString key)
{
    auto running = runJob([service = m_service, key](QObject *parent) {
        auto *job = new QKeychain::ReadPasswordJob(service, parent);
        job->setKey(key);
        return job;
    });
    const JobOutcome outcome = co_await std::move(running);
    if (outcome.error == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (outcome.error != QKeychain::NoError)
        throw storeError("read", key, outcome);
    co_return outcome.text;
}

QCoro::Task<> KeychainSecureStore::write(QString key, QString value)
{
    auto running = runJob([service = m_service, key, value](QObject *parent) {
        auto *job = new QKeychain::WritePasswordJob(service, parent);
        job->setKey(key);
        job->setTextData(value);
        return job;
    });
    const JobOutcome outcome = co_await std::move(running);
    if (outcome.error != QKeychain::NoError)
        throw storeError("write", key, outcome);
}

QCoro::Task<> KeychainSecureStore::remove(QString key)
{
    auto running = runJob([service = m_service, key](QObject *parent) {
        auto *job = new QKeychain::DeletePasswordJob(service, parent);
        job->setKey(key);
        return job;
    });
    const JobOutcome outcome = co_await std::move(running);
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound)
        throw storeError("removal", key, outcome);
}

QCoro::Task<std::optional<QString>> MemorySecureStore::read(QString key)
{
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<> MemorySecureStore::write(QString key, QString value)
{
    m_entries.insert(key, value);
    co_return;
}

QCoro::Task<> MemorySecureStore::remove(QString key)
{
    m_entries.remove(key);
    co_return;
}

} // namespace halvo
