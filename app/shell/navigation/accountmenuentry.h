#pragma once

#include "shell/icons/appicon.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// One entry of the profile menu or the theme switcher: the value that names the choice, its label
// and icon in their colours, whether it is one of a set of choices (the themes) and checked (the
// current theme; drawn with a check unless `showsCheck` is off) or destructive, and whether a
// divider stands above it. Immutable once built.
struct AccountMenuEntry {
    Q_GADGET
    QML_VALUE_TYPE(accountMenuEntry)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QColor iconColor MEMBER iconColor FINAL)
    Q_PROPERTY(QColor labelColor MEMBER labelColor FINAL)
    Q_PROPERTY(bool checkable MEMBER checkable FINAL)
    Q_PROPERTY(bool checked MEMBER checked FINAL)
    Q_PROPERTY(bool showsCheck MEMBER showsCheck FINAL)
    Q_PROPERTY(bool destructive MEMBER destructive FINAL)
    Q_PROPERTY(bool dividerBefore MEMBER dividerBefore FINAL)

public:
    QString value;
    QString label;
    AppIconData icon;
    QColor iconColor;
    QColor labelColor;
    bool checkable = false;
    bool checked = false;
    bool showsCheck = true;
    bool destructive = false;
    bool dividerBefore = false;

    bool operator==(const AccountMenuEntry &) const = default;
};

} // namespace halvo
