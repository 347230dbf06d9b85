#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// Tells a view whether it lies inside the navigation shell. The shell hands the pages of its
// stack its scope (property `shellScope`) and their page area (property `media`); a view
// outside the shell has no scope. The application bar leaves out its drawer button inside.
class ShellNavigationScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool inShell READ inShell CONSTANT FINAL)

public:
    using QObject::QObject;
    bool inShell() const { return true; }

    // True when `scope` is a shell's scope: what a page got handed, or null outside. (QML:
    // `shellScope?.inShell ?? false`.)
    static bool of(const QObject *scope);
};

} // namespace halvo
