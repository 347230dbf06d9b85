/*
 * Chooses between a full start script and a short marker update for a tracker page. Two flags
 * drive the choice: m_finished says that a page has loaded, m_initialised that this page was given
 * its start script. Position and page load may come in either order; whichever comes second
 * triggers the first script.
 */
#include "tracking/embeddedmaptrackerstate.h"

#include "tracking/mapscripts.h"
#include "tracking/mapsettings.h"

namespace halvo {

EmbeddedMapTrackerState::EmbeddedMapTrackerState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
}

void EmbeddedMapTrackerState::setApiKey(const QString &key)
{
    if (key == m_apiKey)
        return;
    m_apiKey = key;
    emit fieldsChanged();
}

void EmbeddedMapTrackerState::setMapId(const QString &id)
{
    if (id == m_mapId)
        return;
    m_mapId = id;
    emit fieldsChanged();
}

void EmbeddedMapTrackerState::setCurrentLocation(const MapPoint &point)
{
    const bool changed = !(point == m_current);
    m_current = point;
    if (changed)
        emit fieldsChanged();
    if (m_finished && point.valid)
        runFirstOrUpdate();
}

// Runs no script: the page receives the destination with the next start script.
void EmbeddedMapTrackerState::setDestination(const MapPoint &point)
{
    if (point == m_destination)
        return;
    m_destination = point;
    emit fieldsChanged();
}

void EmbeddedMapTrackerState::pageFinished()
{
    // A finished load is a new page: it needs its globals again.
    m_finished = true;
    m_initialised = false;
    if (m_current.valid)
        runFirstOrUpdate();
}

// Callers make sure that the page has finished and m_current is valid.
void EmbeddedMapTrackerState::runFirstOrUpdate()
{
    if (m_initialised) {
        emit runScript(mapscript::trackerUpdate(m_current));
        return;
    }
    // Set before the emit, so a position set from within a runScript handler takes the update
    // path.
    m_initialised = true;
    mapscript::PageConfig config = maps::trackerPageConfig();
    config.apiKey = m_apiKey;
    config.mapId = m_mapId;
    emit runScript(mapscript::trackerFinished(config, m_current, m_destination));
}

bool EmbeddedMapTrackerState::allowsNavigation(const QUrl &url, bool mainFrame)
{
    return mainFrame && mapscript::isPage(url, pageUrl());
}

} // namespace halvo
