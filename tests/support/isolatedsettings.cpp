/*
 * Redirects user-scope QSettings into the temporary folder and empties them at both ends of the
 * object's life.
 */
#include "isolatedsettings.h"

#include <QCoreApplication>
#include <QSettings>

namespace halvo::test {

IsolatedSettings::IsolatedSettings()
{
    // A default-constructed QSettings takes its location from the organization name; one that is
    // already set is kept.
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("HalvoTests"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    clear();
}

IsolatedSettings::~IsolatedSettings()
{
    clear();
}

void IsolatedSettings::clear()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}

} // namespace halvo::test
