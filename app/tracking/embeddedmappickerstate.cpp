/*
 * Holds the key, map id and point of a picker page and turns changes of the point into scripts,
 * emitted by runScript for the view to run. Picks travel the other way: the channel's signal is
 * connected to handleMessage(), which decodes the text and emits locationSelected.
 */
#include "tracking/embeddedmappickerstate.h"

#include "tracking/mapscripts.h"
#include "tracking/mapsettings.h"

namespace halvo {

EmbeddedMapPickerState::EmbeddedMapPickerState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    connect(&m_channel, &MapMessageChannel::received, this, &EmbeddedMapPickerState::handleMessage);
}

// Runs no script: a new key reaches the page with the next pageFinished().
void EmbeddedMapPickerState::setApiKey(const QString &key)
{
    if (key == m_apiKey)
        return;
    m_apiKey = key;
    emit fieldsChanged();
}

void EmbeddedMapPickerState::setMapId(const QString &id)
{
    if (id == m_mapId)
        return;
    m_mapId = id;
    emit fieldsChanged();
}

void EmbeddedMapPickerState::setPoint(double latitude, double longitude)
{
    const bool changed = latitude != m_latitude || longitude != m_longitude;
    m_latitude = latitude;
    m_longitude = longitude;
    if (changed)
        emit fieldsChanged();
    // An unset optional never equals a number, so before the first pageFinished() this test does
    // not return early.
    if (m_lastLatitude == latitude && m_lastLongitude == longitude)
        return;
    if (m_lastLatitude) {
        m_lastLatitude = latitude;
        m_lastLongitude = longitude;
    }
    emit runScript(mapscript::pickerUpdate(latitude, longitude));
}

void EmbeddedMapPickerState::pageFinished()
{
    // Recorded before the script is emitted, so a following setPoint() with the same point runs
    // nothing.
    m_lastLatitude = m_latitude;
    m_lastLongitude = m_longitude;
    mapscript::PageConfig config = maps::pickerPageConfig();
    config.apiKey = m_apiKey;
    config.mapId = m_mapId;
    emit runScript(mapscript::pickerFinished(config, m_latitude, m_longitude));
}

bool EmbeddedMapPickerState::allowsNavigation(const QUrl &url, bool mainFrame)
{
    return mainFrame && mapscript::isPage(url, pageUrl());
}

void EmbeddedMapPickerState::handleMessage(const QString &text)
{
    if (const auto point = mapscript::decodeLocationSelected(text))
        emit locationSelected(point->first, point->second);
}

} // namespace halvo
