#pragma once

#include "shell/icons/appicon.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// One chip of an order card's actions: the actions card's events and tools, and the page
// cards' own actions.
struct OrderActionChip {
    Q_GADGET
    QML_VALUE_TYPE(orderActionChipRow)
    Q_PROPERTY(int index MEMBER index CONSTANT FINAL)
    Q_PROPERTY(QString code MEMBER code CONSTANT FINAL)
    Q_PROPERTY(QString label MEMBER label CONSTANT FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon CONSTANT FINAL)
    Q_PROPERTY(QColor color MEMBER color CONSTANT FINAL)
    // Filled with its colour (white icon and label), else a tinted outline.
    Q_PROPERTY(bool primary MEMBER primary CONSTANT FINAL)
    // The spinner in place of the chip; not tappable.
    Q_PROPERTY(bool running MEMBER running CONSTANT FINAL)
public:
    int index = 0; // in the sorted events or the sorted tools
    QString code;
    QString label;
    AppIconData icon;
    QColor color;
    bool primary = false;
    bool running = false;
};

} // namespace halvo
