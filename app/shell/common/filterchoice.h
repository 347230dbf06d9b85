#pragma once

// One choice of a filter or sort panel, or one chip of what a panel changed: its label, its value
// (a chip's value is the key its close mark removes, "department" or "status:CODE"), whether it
// is chosen, its colour and icon, and the section it belongs to.

#include "shell/icons/appicon.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

struct FilterChoice {
    Q_GADGET
    QML_VALUE_TYPE(filterChoice)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QString section MEMBER section FINAL)

public:
    QString label;
    QString value;
    bool selected = false;
    QColor color;
    AppIconData icon;
    QString section;
    bool operator==(const FilterChoice &) const = default;
};

} // namespace halvo
