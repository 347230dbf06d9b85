#pragma once

#include "shell/routing/screensize.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The media size that a view sees and its window-size class. The shell hands its pages one
// that describes the page area; a view outside the shell sets it from its window.
class ResponsiveContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double screenWidth READ screenWidth WRITE setScreenWidth NOTIFY changed FINAL)
    Q_PROPERTY(double screenHeight READ screenHeight WRITE setScreenHeight NOTIFY changed FINAL)
    Q_PROPERTY(halvo::ScreenSizes::ScreenSize screenSize READ screenSize NOTIFY changed FINAL)
    Q_PROPERTY(bool isMobile READ isMobile NOTIFY changed FINAL)
    Q_PROPERTY(bool isDesktop READ isDesktop NOTIFY changed FINAL)
    Q_PROPERTY(bool isWide READ isWide NOTIFY changed FINAL)

public:
    using QObject::QObject;

    double screenWidth() const { return m_width; }
    void setScreenWidth(double width);
    double screenHeight() const { return m_height; }
    void setScreenHeight(double height);
    ScreenSize screenSize() const { return screenSizeOf(m_width); }
    bool isMobile() const { return screenSize() == ScreenSize::Mobile; }
    // Only the desktop class, not wide.
    bool isDesktop() const { return screenSize() == ScreenSize::Desktop; }
    bool isWide() const { return screenSize() == ScreenSize::Wide; }

signals:
    void changed();

private:
    double m_width = 0;
    double m_height = 0;
};

} // namespace halvo
