#pragma once

#include <QTemporaryDir>

namespace halvo::test {

// Points the user's QSettings at a fresh temporary folder while alive, so a test starts with
// empty preferences and never touches the real ones. Create it after the application object.
class IsolatedSettings {
public:
    IsolatedSettings();
    ~IsolatedSettings();
    IsolatedSettings(const IsolatedSettings &) = delete;
    IsolatedSettings &operator=(const IsolatedSettings &) = delete;

    QString path() const { return m_dir.path(); }
    // Forgets every preference.
    void clear();

private:
    QTemporaryDir m_dir;
};

} // namespace halvo::test
