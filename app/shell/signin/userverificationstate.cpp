/*
 * Loads an account's pending verifications and runs a card for each: code entry, submission,
 * resending and its countdown. start() settles the account, fetch() gets the list and
 * replaceList() rebuilds the per-card hashes, keyed by verification id, before the model reloads.
 * Requests are coroutines that hold a QPointer and test it after waiting. A fetch generation drops
 * answers overtaken by a later fetch; a list generation tells verify() and resend() whether their
 * card still belongs to the list shown. An accepted code leads to a new fetch, and an empty list
 * ends in verified() or an error text.
 */
#include "shell/signin/userverificationstate.h"

#include "backend/api/userapi.h"
#include "backend/localstorage.h"
#include "shell/signin/signinfailure.h"
#include "shell/signin/signintoast.h"
#include "shell/signin/verificationcardmodel.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>
#include <QTimer>

#include <functional>

namespace halvo {

namespace {

// What a card's request came back with: the envelope, or the text of what it threw.
struct CardAnswer {
    // Set whenever the request returned, even with success false; unset when it threw, and then
    // `failure` has the text.
    std::optional<ApiResponse<UserApi::Json>> envelope;
    QString failure;
};

// Turns exceptions into a value, so verify() and resend() have one path after their wait. The
// request is taken by value and the UserApi is a local, so both live in the coroutine until the
// answer is in.
QCoro::Task<CardAnswer> cardCall(std::function<QCoro::Task<ApiResponse<UserApi::Json>>(UserApi &)> request)
{
    CardAnswer out;
    try {
        UserApi api;
        auto call = request(api);
        out.envelope = co_await std::move(call);
    } catch (const std::exception &e) {
        out.failure = QStringLiteral("An error occurred: ") + signinFailureText(e);
    }
    co_return out;
}

} // namespace

UserVerificationState::UserVerificationState(QObject *parent)
    : ViewState(MessageStyle::Floating, parent)
    , m_cards(new VerificationCardModel(*this, this))
{
    // Card colours are computed from the theme, so the cards already shown are refreshed as well.
    connect(ThemeController::instance(), &ThemeController::changed, this, [this] {
        emit themeChanged();
        m_cards->refreshAll();
    });
}

UserVerificationState::~UserVerificationState()
{
    // The timers are children of this object and are deleted by the QObject destructor, after the
    // hashes have gone; stopped here, they cannot tick in between.
    for (QTimer *timer : std::as_const(m_timers))
        timer->stop();
}

void UserVerificationState::setUserId(const QString &id)
{
    // An empty id becomes "no id", which makes getUser() look in LocalStorage. Setting an id does
    // not fetch by itself.
    const std::optional<QString> value = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    if (value == m_userId)
        return;
    m_userId = value;
    emit userChanged();
}

void UserVerificationState::setVerificationType(const QString &type)
{
    if (type == m_verificationType)
        return;
    m_verificationType = type;
    emit userChanged();
}

void UserVerificationState::setRequireAcceptedCode(bool required)
{
    if (required == m_requireAcceptedCode)
        return;
    m_requireAcceptedCode = required;
    emit userChanged();
}

QAbstractListModel *UserVerificationState::cards() const
{
    return m_cards;
}

void UserVerificationState::start()
{
    getUser(QPointer<UserVerificationState>(this));
}

QCoro::Task<> UserVerificationState::getUser(QPointer<UserVerificationState> self)
{
    // Still inside the call from start(), before any wait, so `self` needs no test yet.
    if (!self->m_userId) {
        std::optional<QString> stored;
        try {
            auto read = LocalStorage::getUserId();
            stored = co_await std::move(read);
        } catch (const std::exception &e) {
            qInfo().noquote() << "No account to verify:" << e.what();
        }
        if (!self)
            co_return;
        if (!stored || stored->isEmpty()) {
            // No account can be named: nothing is asked of the server.
            self->m_loading = false;
            self->m_errorText = QStringLiteral("No account to verify. Please sign in again to continue.");
            emit self->statusChanged();
            co_return;
        }
        self->m_userId = stored;
        emit self->userChanged();
    }
    self->fetchVerifications();
}

void UserVerificationState::fetchVerifications()
{
    // Without an account there is nothing to ask for; getUser() sets one before it comes here.
    if (!m_userId)
        return;
    // If fetch 2 starts while fetch 1 is waiting, the answer to 1 is dropped in whichever order
    // they arrive.
    fetch(QPointer<UserVerificationState>(this), ++m_fetchGeneration);
}

QCoro::Task<> UserVerificationState::fetch(QPointer<UserVerificationState> self, quint64 generation)
{
    // Stays unset when the request throws, which keeps a failed load apart from an empty list:
    // only the latter can mean that all is verified.
    std::optional<QList<Verification>> list;
    try {
        UserApi api;
        auto call = api.getPendingVerifications(self->m_userId, self->m_verificationType);
        list = co_await std::move(call);
    } catch (const std::exception &e) {
        qInfo().noquote() << "Pending verifications could not be loaded:" << signinFailureText(e);
    }
    if (!self || generation != self->m_fetchGeneration)
        co_return;
    if (!list) {
        // The cards shown before (none at the first load) stay.
        self->m_loading = false;
        emit self->statusChanged();
        co_return;
    }
    if (list->isEmpty()) {
        // With an accepted code required, an empty list counts as verified only after verify() has
        // had a code accepted in this object; otherwise the page asks for a new code.
        if (self->m_requireAcceptedCode && !self->m_codeAccepted) {
            self->replaceList({});
            self->m_loading = false;
            self->m_errorText = nothingPendingText();
            emit self->statusChanged();
            co_return;
        }
        emit self->verified();
        co_return;
    }
    self->replaceList(*list);
}

void UserVerificationState::replaceList(const QList<Verification> &list)
{
    // A countdown left running would tick on into the new list, where the same id may appear
    // again.
    for (QTimer *timer : std::as_const(m_timers))
        delete timer;
    m_timers.clear();
    m_digits.clear();
    m_verifying.clear();
    m_resending.clear();
    m_countdown.clear();
    m_verifications = list;
    // Every card gets an entry in each hash, so contains(id) elsewhere doubles as the test that
    // the card still exists.
    for (const Verification &v : list) {
        m_digits.insert(v->id, {});
        m_verifying.insert(v->id, false);
        m_resending.insert(v->id, false);
        m_countdown.insert(v->id, 0);
    }
    // Raised even if the new list has the same ids, so that requests begun on the old cards leave
    // the new ones alone.
    ++m_listGeneration;
    m_loading = false;
    m_cards->reload();
    emit statusChanged();
}

std::optional<Verification> UserVerificationState::verification(qint64 id) const
{
    for (const Verification &v : m_verifications)
        if (v->id == id)
            return v;
    return std::nullopt;
}

// Adds signed changes to the counts: (-1, 0) for a refused code, (0, -1) for a resend and (0, 1)
// to give that resend back. The refresh redraws the card without a new fetch.
void UserVerificationState::adjustCounts(qint64 id, qint64 attempts, qint64 resends)
{
    for (Verification &v : m_verifications) {
        if (v->id != id)
            continue;
        v = v.copyWith([attempts, resends](VerificationFields &f) {
            f.remainingAttempt += attempts;
            f.remainingResendAttempt += resends;
        });
        m_cards->refresh(id);
        return;
    }
}

void UserVerificationState::setFlag(QHash<qint64, bool> &flags, qint64 id, bool on)
{
    if (!flags.contains(id))
        return; // the card went with a reload
    flags[id] = on;
    m_cards->refresh(id);
}

QString UserVerificationState::getOtp(qint64 id) const
{
    QString code;
    // Empty boxes add nothing, so the length is the number of filled boxes, which
    // submitVerification() relies on.
    for (const QString &digit : m_digits.value(id))
        code += digit;
    return code;
}

QStringList UserVerificationState::digits(qint64 id) const
{
    const std::array<QString, kDigits> boxes = m_digits.value(id);
    return QStringList(boxes.begin(), boxes.end());
}

// Returns what the box should now show, so the caller can correct its input: "7a" gives "7", while
// "a7" gives an empty text. The limit of 128 shuts out digits of other scripts, which isDigit()
// accepts. An unknown card or index changes nothing.
QString UserVerificationState::setDigit(qint64 id, int index, const QString &text)
{
    if (!m_digits.contains(id) || index < 0 || index >= kDigits)
        return QString();
    // One digit per box: a paste keeps its first character, and only when it is a digit.
    const QString kept
        = !text.isEmpty() && text.at(0).isDigit() && text.at(0).unicode() < 128 ? text.left(1) : QString();
    if (m_digits[id][index] != kept) {
        m_digits[id][index] = kept;
        m_cards->refresh(id);
    }
    return kept;
}

void UserVerificationState::clearOtpFields(qint64 id)
{
    if (!m_digits.contains(id))
        return;
    m_digits[id] = {};
    m_cards->refresh(id);
}

// Gives the box to focus next, or -1 to stay. At index 2, typing a digit leads to 3 and clearing
// the box leads back to 1; the last box has no next and the first no previous.
int UserVerificationState::focusAfterEdit(int index, const QString &text)
{
    if (!text.isEmpty())
        return index < kDigits - 1 ? index + 1 : -1;
    return index > 0 ? index - 1 : -1;
}

int UserVerificationState::focusAfterEnter(int index)
{
    return index < kDigits - 1 ? index + 1 : -1;
}

void UserVerificationState::submitVerification(qint64 id)
{
    const std::optional<Verification> v = verification(id);
    // The m_verifying test keeps a second submit from sending the code twice while the first is
    // waiting.
    if (!v || m_verifying.value(id) || v.value()->attemptExceeded)
        return;
    const QString code = getOtp(id);
    if (code.size() < kDigits) {
        notify(QStringLiteral("Please enter a valid 6-digit code"), QStringLiteral("error"));
        return;
    }
    setFlag(m_verifying, id, true);
    verify(QPointer<UserVerificationState>(this), *v, code);
}

QCoro::Task<> UserVerificationState::verify(
    QPointer<UserVerificationState> self, Verification v, QString code)
{
    // Taken before the wait, to be compared afterwards with the list shown then.
    const quint64 list = self->m_listGeneration;
    const qint64 id = v->id;
    const QString user = self->m_userId.value_or(QString());
    auto call = cardCall([code, user, v](UserApi &api) {
        return api.verifyCode(code, user, v->verificationMode->value, v->verificationType->value);
    });
    const CardAnswer result = co_await std::move(call);
    if (!self)
        co_return;
    const std::optional<ApiResponse<UserApi::Json>> &answer = result.envelope;
    const bool sameList = list == self->m_listGeneration;
    // No answer from the server: the digits and the attempt count stay, so the same code can be
    // sent again.
    if (!answer) {
        self->notify(result.failure, QStringLiteral("error"));
    } else if (answer->success) {
        // Has to be set before the fetch below, since fetch() reads it when the list comes back
        // empty.
        self->m_codeAccepted = true;
        self->notify(answer->message, QStringLiteral("success"));
        if (sameList)
            self->clearOtpFields(id);
        self->fetchVerifications();
    } else {
        self->notify(answer->message, QStringLiteral("error"));
        if (sameList) {
            self->clearOtpFields(id);
            // Counted down here because a refusal starts no new fetch.
            self->adjustCounts(id, -1, 0);
        }
    }
    // After a reload the flag was already reset, and it may by now belong to a new request for the
    // same id.
    if (sameList)
        self->setFlag(self->m_verifying, id, false);
}

void UserVerificationState::resendCode(qint64 id)
{
    const std::optional<Verification> v = verification(id);
    if (!v || !resendEnabled(id))
        return;
    // Counted at once; given back when the request fails.
    adjustCounts(id, 0, -1);
    setFlag(m_resending, id, true);
    resend(QPointer<UserVerificationState>(this), *v);
}

QCoro::Task<> UserVerificationState::resend(QPointer<UserVerificationState> self, Verification v)
{
    const quint64 list = self->m_listGeneration;
    const qint64 id = v->id;
    const QString user = self->m_userId.value_or(QString());
    auto call = cardCall([user, v](UserApi &api) {
        return api.resendVerification(user, v->verificationMode->value, v->verificationType->value);
    });
    const CardAnswer result = co_await std::move(call);
    if (!self)
        co_return;
    const bool sameList = list == self->m_listGeneration;
    const bool sent = result.envelope && result.envelope->success;
    self->notify(result.envelope ? result.envelope->message : result.failure,
        sent ? QStringLiteral("success") : QStringLiteral("error"));
    // A reloaded list brings its own counts, so giving the attempt back would add one too many.
    if (!sameList)
        co_return;
    // The countdown starts before the resending flag is cleared; the other way round,
    // resendEnabled() would be true for a moment in between.
    if (sent)
        self->startResendTimer(id);
    else
        self->adjustCounts(id, 0, 1);
    self->setFlag(self->m_resending, id, false);
}

void UserVerificationState::startResendTimer(qint64 id)
{
    if (!m_countdown.contains(id))
        return;
    m_countdown[id] = kResendSeconds;
    // Inserting over an old entry would lose the pointer to a timer that goes on ticking, and the
    // card would count down twice as fast.
    stopTimer(id);
    auto *timer = new QTimer(this);
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, [this, id] {
        countdownTick(id);
    });
    m_timers.insert(id, timer);
    timer->start();
    m_cards->refresh(id);
}

void UserVerificationState::countdownTick(qint64 id)
{
    if (!m_countdown.contains(id))
        return;
    // From 3, the ticks give 2, 1 and 0, and a fourth stops the timer. Resending is thus possible
    // again at the third tick, while timerRunning() stays true for one more second.
    if (m_countdown[id] < 1) {
        stopTimer(id);
        return;
    }
    m_countdown[id] -= 1;
    m_cards->refresh(id);
}

void UserVerificationState::stopTimer(qint64 id)
{
    if (QTimer *timer = m_timers.take(id)) {
        timer->stop();
        // Deleted later because countdownTick() gets here from the timer's own timeout signal.
        timer->deleteLater();
    }
}

bool UserVerificationState::timerRunning(qint64 id) const
{
    const QTimer *timer = m_timers.value(id);
    return timer && timer->isActive();
}

bool UserVerificationState::resendEnabled(qint64 id) const
{
    const std::optional<Verification> v = verification(id);
    // Each term blocks on its own: the card must exist and offer a resend, with no request running
    // and no countdown left.
    return v && showsResend(*v) && !m_resending.value(id) && m_countdown.value(id) <= 0;
}

void UserVerificationState::notify(const QString &message, const QString &type)
{
    showMessage(signinToast(message, type, error()), signinKind(type));
}

} // namespace halvo
