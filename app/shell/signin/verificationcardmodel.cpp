/*
 * Shows the state's pending verifications to QML as a flat list, keeping no rows of its own. Some
 * roles are computed from the record at the row, others are looked up by its id in the state's
 * per-card data. As nothing is cached here, the state changes first and then calls a reload or
 * refresh method to make views read again.
 */
#include "shell/signin/verificationcardmodel.h"

#include "shell/signin/userverificationstate.h"

namespace halvo {

VerificationCardModel::VerificationCardModel(const UserVerificationState &state, QObject *parent)
    : QAbstractListModel(parent)
    , m_state(state)
{
}

int VerificationCardModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_state.verifications().size());
}

QVariant VerificationCardModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gives an empty value, so at() is never reached with it.
    if (!index.isValid() || index.row() >= m_state.verifications().size())
        return {};
    const Verification &v = m_state.verifications().at(index.row());
    const qint64 id = v->id;
    using S = UserVerificationState;
    switch (role) {
    case VerificationIdRole:
        return id;
    case TitleRole:
        return S::title(v);
    case SubtitleRole:
        return S::subtitle(v);
    case IconRole:
        return QVariant::fromValue(S::icon(v));
    case AttemptsTextRole:
        return S::attemptsText(v->remainingAttempt);
    case AttemptsWarningRole:
        // Warns from 2 attempts down: 3 gives false, 2 gives true. Locking is separate and follows
        // the record's attemptExceeded flag.
        return S::attemptsWarning(v->remainingAttempt);
    case AttemptsIconRole:
        return QVariant::fromValue(S::attemptsIcon(v->remainingAttempt));
    case AttemptsColorRole:
        return S::attemptsColor(v->remainingAttempt);
    case AttemptsBackgroundRole:
        return S::attemptsBackground(v->remainingAttempt);
    case LockedRole:
        return v->attemptExceeded;
    case DigitsRole:
        return m_state.digits(id);
    case VerifyingRole:
        return m_state.verifying(id);
    case ShowResendRole:
        return S::showsResend(v);
    case ResendEnabledRole:
        return m_state.resendEnabled(id);
    case ResendingRole:
        return m_state.resending(id);
    case ResendTextRole:
        return m_state.resendText(id);
    case ResendColorRole:
        return m_state.resendColor(id);
    default:
        return {};
    }
}

QHash<int, QByteArray> VerificationCardModel::roleNames() const
{
    // Delegates bind to these names, so a new role needs an entry here as well as a case in
    // data().
    return {{VerificationIdRole, "verificationId"}, {TitleRole, "title"}, {SubtitleRole, "subtitle"},
        {IconRole, "icon"}, {AttemptsTextRole, "attemptsText"}, {AttemptsWarningRole, "attemptsWarning"},
        {AttemptsIconRole, "attemptsIcon"}, {AttemptsColorRole, "attemptsColor"},
        {AttemptsBackgroundRole, "attemptsBackground"}, {LockedRole, "locked"}, {DigitsRole, "digits"},
        {VerifyingRole, "verifying"}, {ShowResendRole, "showResend"}, {ResendEnabledRole, "resendEnabled"},
        {ResendingRole, "resending"}, {ResendTextRole, "resendText"}, {ResendColorRole, "resendColor"}};
}

void VerificationCardModel::reload()
{
    beginResetModel();
    endResetModel();
}

void VerificationCardModel::refresh(qint64 id)
{
    const QList<Verification> &list = m_state.verifications();
    // Rows are found by id: id 7 in the second row signals row 1, an unlisted id signals nothing.
    // Without a role list, dataChanged covers every role.
    for (int row = 0; row < list.size(); ++row)
        if (list.at(row)->id == id)
            emit dataChanged(index(row), index(row));
}

void VerificationCardModel::refreshAll()
{
    // An empty list would end at index(-1), which is invalid; three rows signal 0 to 2.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1));
}

} // namespace halvo
