/*
 * Looks for a newer build, but holds the request back until the user is signed in.
 * checkForUpdateWhenSignedIn() reads the stored token after router moves, sleeping in NextMove
 * between looks, and passes on to checkForUpdateAuto() once the token is not empty. An empty
 * result means there is nothing to offer or the wait ended early; a failed check reaches the
 * awaiting caller as an exception.
 */
#include "shell/startup/startupupdatecheck.h"

#include "backend/localstorage.h"
#include "shell/routing/router.h"
#include "shell/update/updatehelper.h"

#include <QCoreApplication>
#include <QPointer>

#include <coroutine>
#include <memory>

#include <stdexcept>

namespace halvo {

QCoro::Task<std::optional<UpdateInfo>> checkForUpdateAuto(QString version)
{
    auto checking = checkForUpdate(version);
    const UpdateCheckResult found = co_await std::move(checking);
    if (found.failed())
        throw std::runtime_error(found.failure.toStdString());
    if (!found.update)
        co_return std::nullopt;
    // Empty when the two versions cannot be compared, which is an error here and not the same as
    // "not newer".
    const std::optional<bool> newer = isNewerVersion(found.update->latestVersion, version);
    if (!newer)
        throw std::runtime_error(invalidVersionText(found.update->latestVersion, version).toStdString());
    // The skip is an exact match: after skipping 2.1 the user is still offered 2.2.
    if (!*newer || getSkippedVersion() == found.update->latestVersion)
        co_return std::nullopt;
    co_return found.update;
}

namespace {

// Resumes after the router's next move, or once the owner goes (when there is one), from the
// event loop rather than inside the signal; it listens for that one event only.
struct NextMove {
    QPointer<Router> router;
    QPointer<QObject> owner;
    bool owned = false;
    QMetaObject::Connection moved;
    QMetaObject::Connection gone;

    // Does not suspend when the router or the owner is already gone, as no signal would come to
    // wake it; the caller's loop condition then ends the wait.
    bool await_ready() const noexcept { return !router || (owned && !owner); }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        // Both connections are cut before the resume is queued, so a second move or the owner's
        // end cannot resume the same coroutine twice.
        const auto wake = [this, waiting] {
            QObject::disconnect(moved);
            QObject::disconnect(gone);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [waiting] {
                    waiting.resume();
                },
                Qt::QueuedConnection);
        };
        moved = QObject::connect(router.data(), &Router::stackChanged, router.data(), wake);
        if (owned)
            gone = QObject::connect(owner.data(), &QObject::destroyed, router.data(), wake);
    }
    void await_resume() const noexcept { }
};

} // namespace

QCoro::Task<std::optional<UpdateInfo>> checkForUpdateWhenSignedIn(QString version, QPointer<QObject> owner)
{
    QPointer<Router> router(Router::instance());
    // Noted at the start, because a null QPointer alone cannot tell "no owner was given" from "the
    // owner has gone".
    const bool owned = !owner.isNull();
    const auto ownerGone = [&owner, owned] {
        return owned && !owner;
    };
    // A move while the token is read counts too: the next look does not wait for one more.
    auto moves = std::make_shared<int>(0);
    const QMetaObject::Connection counting
        = QObject::connect(router.data(), &Router::stackChanged, router.data(), [moves] {
              ++*moves;
          });
    bool settled = false;
    while (router && !settled && !ownerGone()) {
        // Taken before the token is read. If it is 3 and a move during the read makes it 4, the
        // wait below is skipped and the loop looks again at once.
        const int seen = *moves;
        if (router->currentLocation() != u"/") {
            auto reading = LocalStorage::getToken();
            const std::optional<QString> token = co_await std::move(reading);
            settled = token && !token->isEmpty();
        }
        if (!settled && router && !ownerGone() && *moves == seen) {
            NextMove next{router, owner, owned, {}, {}};
            co_await next;
        }
    }
    QObject::disconnect(counting);
    if (!settled || ownerGone())
        co_return std::nullopt;
    auto checking = checkForUpdateAuto(std::move(version));
    co_return co_await std::move(checking);
}

} // namespace halvo
