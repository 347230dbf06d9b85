#pragma once

#include <QString>
#include <QUrl>

class QQmlEngine;

namespace halvo {

// How a host loads the application module: where its root view is and what the engine needs.
class AppModule {
public:
    static QString applicationTitle();
    static QString applicationVersion();
    static QUrl rootUrl();
    // Import path and style of the module; call before loading the root view.
    static void prepareEngine(QQmlEngine &engine);
    // Process-wide settings that must be set before the application object exists.
    static void prepareProcess();
};

} // namespace halvo
