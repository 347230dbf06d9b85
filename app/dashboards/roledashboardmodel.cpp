/*
 * Takes a record, a lab id and two size flags from outside and announces their changes with
 * inputsChanged, which the constructor chains to contentChanged; a theme change reaches
 * contentChanged directly. Routes go through navigate to the router, which is Router::instance()
 * until setRouter replaces it.
 */
#include "dashboards/roledashboardmodel.h"

#include "shell/routing/router.h"
#include "shell/theme/themecontroller.h"

namespace halvo {

RoleDashboardModel::RoleDashboardModel(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
    , m_router(Router::instance())
{
    connect(
        ThemeController::instance(), &ThemeController::changed, this, &RoleDashboardModel::contentChanged);
    connect(this, &RoleDashboardModel::inputsChanged, this, &RoleDashboardModel::contentChanged);
}

void RoleDashboardModel::setData(const QVariant &data)
{
    m_data = data;
    // The record is read before the signal, so that handlers find m_hasRecord matching the new
    // data. Unlike the other setters this one does not compare, so equal data is read and
    // announced again.
    m_hasRecord = readRecord(data);
    emit inputsChanged();
}

void RoleDashboardModel::setLabId(const QString &labId)
{
    if (m_labId == labId)
        return;
    m_labId = labId;
    emit inputsChanged();
}

void RoleDashboardModel::setIsDesktop(bool isDesktop)
{
    if (m_isDesktop == isDesktop)
        return;
    m_isDesktop = isDesktop;
    emit inputsChanged();
}

void RoleDashboardModel::setIsTablet(bool isTablet)
{
    if (m_isTablet == isTablet)
        return;
    m_isTablet = isTablet;
    emit inputsChanged();
}

Router *RoleDashboardModel::router() const
{
    return m_router;
}

void RoleDashboardModel::setRouter(Router *router)
{
    m_router = router;
}

void RoleDashboardModel::navigate(const QString &route)
{
    if (!route.isEmpty() && m_router)
        m_router->push(route);
}

} // namespace halvo
