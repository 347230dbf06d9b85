#pragma once

// The cards of the lab settings page, in their fixed order: title, description, Lucide glyph,
// accent, and the panel it opens in the settings dialog or the route it pushes.

#include "shell/icons/appicon.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// One card (QML: labSettingsCard).
struct LabSettingsCard {
    Q_GADGET
    QML_VALUE_TYPE(labSettingsCard)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString description MEMBER description FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QColor accent MEMBER accent FINAL)
    // The accent at 10 %, behind the icon.
    Q_PROPERTY(QColor accentTint MEMBER accentTint FINAL)
    Q_PROPERTY(QString panel MEMBER panel FINAL)
    Q_PROPERTY(QString route MEMBER route FINAL)

public:
    QString title;
    QString description;
    char32_t codePoint = 0;
    AppIconData icon;
    QColor accent;
    QColor accentTint;
    // The panel's view, or empty for a card with a route.
    QString panel;
    // The location pushed, or empty for a card with a panel.
    QString route;

    bool operator==(const LabSettingsCard &) const = default;
};

namespace LabSettingsCards {

// The ten cards of a lab, in order.
QList<LabSettingsCard> of(const QString &labId);
// The panels that have a view; the other cards open the placeholder panel.
const QSet<QString> &builtPanels();

} // namespace LabSettingsCards

} // namespace halvo
