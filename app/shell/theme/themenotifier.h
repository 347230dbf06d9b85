#pragma once

#include "backend/themestate.h"

#include <QObject>

namespace halvo {

// The user's theme choice. Starts from the stored choice (light when absent or unreadable);
// every change is stored at once.
class ThemeNotifier : public QObject {
    Q_OBJECT
public:
    explicit ThemeNotifier(QObject *parent = nullptr);

    ThemeState state() const { return m_state; }
    void setTheme(ThemeState state);

signals:
    void stateChanged(halvo::ThemeState state);

private:
    ThemeState m_state = ThemeState::light;
};

// The process-wide theme choice, created on first use.
ThemeNotifier &themeProvider();

} // namespace halvo
