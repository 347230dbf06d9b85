/*
 * Reads the stored sign-in record asynchronously and publishes the user to the shell and to the
 * shared auth state. Construction starts the first read, and reload() starts another; a generation
 * number lets only the latest one take effect.
 */
#include "shell/navigation/mainscreenstate.h"

#include "backend/auth/authservice.h"
#include "backend/localstorage.h"
#include "backend/providercontainer.h"

#include <QPointer>

namespace halvo {

namespace {

// The guarded pointer is held by value because the page may be destroyed while the read is
// suspended; the callback is then skipped. A std::exception from starting or awaiting the read
// becomes the failure text, and the record stays empty.
QCoro::Task<> readRecord(QPointer<MainScreenState> self, quint64 generation,
    std::function<void(MainScreenState *, std::optional<LoginResponse>, QString)> done)
{
    std::optional<LoginResponse> record;
    QString failure;
    try {
        auto read = LocalStorage::getAuthData();
        record.emplace(co_await std::move(read));
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    if (self)
        done(self, std::move(record), failure);
    (void)generation;
}

} // namespace

MainScreenState::MainScreenState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    reload();
}

void MainScreenState::reload()
{
    // If a second reload() starts before the first read ends, the first returns with 1 while the
    // member holds 2, and its result is dropped.
    const quint64 generation = ++m_generation;
    m_ready = false;
    m_errorText.clear();
    emit changed();
    readRecord(QPointer<MainScreenState>(this), generation,
        [generation](MainScreenState *state, std::optional<LoginResponse> record, QString failure) {
            if (generation != state->m_generation)
                return;
            if (record) {
                // The auth state is set before changed() goes out below, so whoever reacts to
                // ready already finds the user there.
                state->m_ready = true;
                state->m_userName = (*record)->name;
                // The rest of the system reads the signed-in user from here.
                if (ProviderContainer *container = ProviderContainer::instance())
                    container->read(authStateProvider)->setState(*record);
            } else {
                // The prefix keeps the text non-empty even for a failure without a message, and
                // loading() ends only on ready or a non-empty text.
                state->m_errorText = QStringLiteral("Error: ") + failure;
            }
            emit state->changed();
        });
}

} // namespace halvo
