#pragma once

#include "shell/common/viewstate.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

// The remarks dialog of an event: "Confirm" answers the trimmed text, and only when there is one.
class OrderRemarksState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed FINAL)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed FINAL)

public:
    explicit OrderRemarksState(QObject *parent = nullptr)
        : ViewState(MessageStyle::Docked, parent)
    {
    }
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool canConfirm() const { return !m_text.trimmed().isEmpty(); }
    Q_INVOKABLE QString answer() const { return m_text.trimmed(); }
    static QString defaultHint() { return QStringLiteral("Add a reason…"); }
    // Shows the remarks dialog over `view` and answers the trimmed text, or nothing when it is
    // cancelled or left blank.
    static QCoro::Task<std::optional<QString>> ask(QPointer<QObject> view, QString title, QString hint);

signals:
    void changed();

private:
    QString m_text;
};

} // namespace halvo
