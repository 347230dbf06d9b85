#pragma once

#include "shell/common/viewstate.h"
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The frame of the shell route: waits for the stored sign-in record, then shows the shell;
// a failed read shows "Error: " and the failure.
class MainScreenState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    Q_PROPERTY(bool ready READ ready NOTIFY changed FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed FINAL)
    Q_PROPERTY(QString userName READ userName NOTIFY changed FINAL)

public:
    explicit MainScreenState(QObject *parent = nullptr);

    bool loading() const { return !m_ready && m_errorText.isEmpty(); }
    bool ready() const { return m_ready; }
    QString errorText() const { return m_errorText; }
    QString userName() const { return m_userName; }

    // Reads the stored record again.
    Q_INVOKABLE void reload();

signals:
    void changed();

private:
    quint64 m_generation = 0;
    bool m_ready = false;
    QString m_errorText;
    QString m_userName;
};

} // namespace halvo
