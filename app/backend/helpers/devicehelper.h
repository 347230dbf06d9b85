#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace halvo {

// The installation's stable random identifier, sent with every backend request.
class DeviceHelper {
public:
    // The stored identifier, or a new version 4 UUID stored for next time when none can be read.
    static QCoro::Task<QString> getDeviceId();
};

} // namespace halvo
