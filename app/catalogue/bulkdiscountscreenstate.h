#pragma once

// The bulk discount page: its two tabs ("Apply Discount", "Discount Logs") and the identity of
// the logs tab, which a successful run replaces so that the logs start afresh with it.

#include "shell/common/viewstate.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class BulkDiscountScreenState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY tabChanged FINAL)
    Q_PROPERTY(QString logsIdentity READ logsIdentity NOTIFY logsIdentityChanged FINAL)

public:
    explicit BulkDiscountScreenState(QObject *parent = nullptr);

    int tab() const { return m_tab; }
    void setTab(int tab);
    QString logsIdentity() const { return m_logsIdentity; }

    // A run succeeded: a new logs tab, shown.
    Q_INVOKABLE void onApplied();

signals:
    void tabChanged();
    void logsIdentityChanged();

private:
    int m_tab = 0;
    QString m_logsIdentity;
};

} // namespace halvo
