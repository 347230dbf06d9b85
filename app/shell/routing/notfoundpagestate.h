#pragma once

#include "shell/common/viewstate.h"
#include "shell/routing/router.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The page of a location that no route takes.
class NotFoundPageState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::Router *router READ router WRITE setRouter NOTIFY routerChanged FINAL)

public:
    explicit NotFoundPageState(QObject *parent = nullptr);

    // Pushes the signed-in account's landing page, the first entry of its navigation (the
    // dashboard for an account without one), so that going back returns here.
    Q_INVOKABLE void goToDashboard();

    Router *router() const { return m_router; }
    void setRouter(Router *router);

signals:
    void routerChanged();

private:
    QPointer<Router> m_router;
};

} // namespace halvo
