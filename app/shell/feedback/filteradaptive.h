#pragma once

// Presents a filter panel for the calling view and answers the value the panel closes with: a
// bottom sheet on phone widths (below 600, the view's media size), else a 420 wide panel sliding
// in from the right over a barrier. A barrier tap, Escape, back or the header's close button
// answer none.
//
//     auto showing = FilterAdaptive::show(m_view, PresentedContent::ofView("OrderFilterPanel",
//         {{"filter", QVariant::fromValue(m_filter)}}));
//     const std::optional<QVariant> applied = co_await std::move(showing);
//     if (!self || !applied)
//         co_return;
//
// The panel starts with FilterPanelHeader and closes itself with `Navigator.pop(value)`; it draws
// on the panel's surface (no background of its own), which rounds the corners. From
// QML: FilterAdaptive.show(root, panelComponent, 0.9, value => { ... }).

#include "shell/feedback/presentationrequest.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace halvo {

class FilterAdaptive {
public:
    static constexpr double defaultMobileHeightFactor = 0.9;

    enum class PanelPresentation { SidePanel, BottomSheet };
    // The bottom sheet for the mobile size class (narrower than 600), else the side panel.
    static PanelPresentation presentationFor(double width);

    static QCoro::Task<std::optional<QVariant>> show(
        QObject *context, PresentedContent child, double mobileHeightFactor = defaultMobileHeightFactor);

    // The header's colours in a brightness: the bottom border (border at 25 % light, 35 % dark)
    // and the icon tile (primary at 10 % light, 18 % dark).
    static QColor headerBorderFor(const QColor &border, bool dark);
    static QColor iconTileFor(const QColor &primary, bool dark);
};

// FilterAdaptive for QML, with the header's colours of the theme in force.
class FilterAdaptiveQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(FilterAdaptive)
    QML_SINGLETON
    Q_PROPERTY(double defaultMobileHeightFactor READ defaultMobileHeightFactor CONSTANT FINAL)
    Q_PROPERTY(QColor headerBorder READ headerBorder NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor iconTile READ iconTile NOTIFY themeChanged FINAL)

public:
    explicit FilterAdaptiveQml(QObject *parent = nullptr);

    static double defaultMobileHeightFactor() { return FilterAdaptive::defaultMobileHeightFactor; }
    QColor headerBorder() const;
    QColor iconTile() const;

    // Calls `onClosed` with the value the panel closed with, or undefined.
    Q_INVOKABLE void show(
        QObject *context, QQmlComponent *child, double mobileHeightFactor, const QJSValue &onClosed);
    Q_INVOKABLE int presentationFor(double width) const
    {
        return static_cast<int>(FilterAdaptive::presentationFor(width));
    }

signals:
    void themeChanged();
};

} // namespace halvo
