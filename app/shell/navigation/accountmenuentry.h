#pragma once

#include "shell/icons/appicon.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// One entry of the profile menu or the theme switcher: the value that names the choice, its label
// and icon in their colours, whether it is checked (the current theme) or destructive, and
// whether a divider stands above it. Immutable once built.
struct AccountMenuEntry {
    Q_GADGET
    QML_VALUE_TYPE(accountMenuEntry)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(QColor labelColor MEMBER labelColor)
    Q_PROPERTY(bool checked MEMBER checked)
    Q_PROPERTY(bool destructive MEMBER destructive)
    Q_PROPERTY(bool dividerBefore MEMBER dividerBefore)

public:
    QString value;
    QString label;
    AppIconData icon;
    QColor iconColor;
    QColor labelColor;
    bool checked = false;
    bool destructive = false;
    bool dividerBefore = false;

    bool operator==(const AccountMenuEntry &) const = default;
};

} // namespace halvo
