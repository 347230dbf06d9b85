#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class UserVerificationState;

// The cards of UserVerification, one row per pending verification in the server's order; every
// role is read from the state, which tells the model when a row or the whole list changed.
class VerificationCardModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        VerificationIdRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        IconRole,
        AttemptsTextRole,
        AttemptsWarningRole,
        AttemptsIconRole,
        AttemptsColorRole,
        AttemptsBackgroundRole,
        LockedRole,
        DigitsRole,
        VerifyingRole,
        ShowResendRole,
        ResendEnabledRole,
        ResendingRole,
        ResendTextRole,
        ResendColorRole,
    };

    explicit VerificationCardModel(const UserVerificationState &state, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The state's list was replaced, or one card (by verification id) changed.
    void reload();
    void refresh(qint64 id);
    void refreshAll();

private:
    const UserVerificationState &m_state;
};

} // namespace halvo
