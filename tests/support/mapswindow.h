#pragma once

// The session of a window test on the map pages: the demo backend serves the maps script and
// web service, with the demo key and `mapId` ("PICKER_MAP_ID=demo-picker-map"), and no real-time
// endpoint; `more` adds lines, with "%1" for the demo backend's address.

#include "windowdriver.h"

namespace halvo::test {

inline std::function<LoopbackOptions(const DemoBackend &)> demoMaps(
    const QString &mapId, const QString &more = {})
{
    return [mapId, more](const DemoBackend &demo) {
        const QString url = demo.baseUrl();
        return LoopbackOptions{
            .environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws\nGOOGLE_MAP_API_KEY=demo-maps-key\n" + mapId
                + "\nMAPS_SCRIPT_URL=" + url + "/maps/api/js\nMAPS_WEB_SERVICE_URL=" + url
                + (more.isEmpty() ? QString() : more.arg(url))};
    };
}

} // namespace halvo::test
