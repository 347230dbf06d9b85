#include "shell/startup/splashscreenstate.h"

#include "shell/routing/router.h"
#include "shell/routing/routestackmodel.h"
#include "shell/startup/splashservices.h"
#include "shell/theme/themecontroller.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>

namespace halvo {

SplashScreenState::SplashScreenState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    connect(
        ThemeController::instance(), &ThemeController::changed, this, &SplashScreenState::backgroundChanged);
}

QColor SplashScreenState::background() const
{
    return ThemeController::instance()->colors().primary;
}

void SplashScreenState::start()
{
    if (m_decision)
        return;
    std::optional<SplashServices> services = SplashServiceSource::make();
    if (!services) {
        qInfo().noquote() << "Splash: no session services installed";
        return;
    }
    m_decision = new SplashDecision(std::move(*services), Router::instance(), this);
    emit startedChanged();
    // Runs on by itself once this page is built (answers read ahead may be waiting already, and
    // must not move the router while it builds the page); it drops its result once the page is gone.
    QMetaObject::invokeMethod(
        m_decision,
        [decision = m_decision] {
            [[maybe_unused]] auto running = decision->checkLoginStatus();
        },
        Qt::QueuedConnection);
    // Most starts end on the sign-in page: its type loads on the engine's loader thread while the
    // store answers (the component, kept while this page lives, holds it in the engine's cache).
    if (QQmlEngine *engine = qmlEngine(this)) {
        new QQmlComponent(engine, RouteStackModel::viewSource(QStringLiteral("LoginScreen")),
            QQmlComponent::Asynchronous, this);
    }
}

} // namespace halvo
