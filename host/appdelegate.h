#pragma once

#include <QObject>

class QApplication;

namespace halvo {

// Application-level behaviour of the host: closing the last window quits.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QApplication &application);

    static bool applicationShouldTerminateAfterLastWindowClosed() { return true; }
    static bool applicationSupportsSecureRestorableState() { return true; }
};

} // namespace halvo
