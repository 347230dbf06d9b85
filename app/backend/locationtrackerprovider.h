#pragma once

// Whether this device's background location tracker runs. Nothing on this desktop build starts
// the tracker, so the state stays false; the status check reads the stored flag without changing
// the state.

#include "backend/providercontainer.h"
#include "backend/providerholders.h"

namespace halvo {

class LocationTrackerNotifier : public StateHolder<bool> {
public:
    static constexpr const char *kRunningKey = "isLocationTrackerRunning";

    explicit LocationTrackerNotifier(QObject *parent = nullptr)
        : StateHolder<bool>(false, parent)
    {
    }

    // The preference "isLocationTrackerRunning"; false when absent.
    static bool checkTrackingStatus();
};

extern const Provider<LocationTrackerNotifier> locationTrackerProvider;

} // namespace halvo
