#pragma once

#include "shell/icons/appicon.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class NavDestination;
struct SemanticColors;

// Where the shell shows a navigation entry. The "More" sheet shows its entries as the rail does.
enum class NavPlacement { Rail, Bar };

// One entry of the navigation shell as its view draws it, in the rail, the bottom bar or the
// "More" sheet: the label, the icon for whether it is the active entry, the tint of icon and
// label, and the backgrounds of the entry and of the hovered entry.
struct NavEntry {
    Q_GADGET
    QML_VALUE_TYPE(navEntry)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString route MEMBER route FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(bool active MEMBER active FINAL)
    Q_PROPERTY(QColor tint MEMBER tint FINAL)
    Q_PROPERTY(QColor highlight MEMBER highlight FINAL)
    Q_PROPERTY(QColor hoverHighlight MEMBER hoverHighlight FINAL)

public:
    QString label;
    QString route; // empty for the bar's "More"
    AppIconData icon;
    bool active = false;
    QColor tint;
    QColor highlight;
    QColor hoverHighlight;

    // The entry of a destination: its selected icon while active, tinted with the primary colour
    // then and the secondary text colour otherwise, on a primary highlight while active (lighter
    // in the rail than in the bar) and a faint one where the rail's entry is hovered.
    static NavEntry of(
        const NavDestination &destination, bool active, NavPlacement placement, const SemanticColors &colors);
    // The bar's "More": the same tints as an entry of the bar.
    static NavEntry more(bool active, const SemanticColors &colors);

    bool operator==(const NavEntry &) const = default;
};

} // namespace halvo
