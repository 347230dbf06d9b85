#pragma once

// A toast: a short message shown at the bottom of the page frame for a while. Screens show one
// with WidgetHelper::showToast(context, message, type) (docked, coloured by type); a screen that
// wants its own look (floating, rounded, with an icon) builds a Toast:
//
//     Toast toast = Toast::floatingToast(QStringLiteral("File downloaded successfully"), colors.success,
//         AppIconData(IconHelper::getLucideIcon(QStringLiteral("check-circle"))));
//     WidgetHelper::showToast(view, toast);

#include "shell/icons/appicon.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace halvo {

struct ThemeData;

struct Toast {
    Q_GADGET
    QML_VALUE_TYPE(toast)
    Q_PROPERTY(QString message MEMBER message FINAL)
    Q_PROPERTY(QColor background MEMBER background FINAL)
    Q_PROPERTY(QColor foreground MEMBER foreground FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(bool hasIcon MEMBER hasIcon FINAL)
    Q_PROPERTY(bool floating MEMBER floating FINAL)
    Q_PROPERTY(double radius MEMBER radius FINAL)
    Q_PROPERTY(int durationMs MEMBER durationMs FINAL)

public:
    // The standard display time of a toast.
    static constexpr std::chrono::milliseconds standardDuration{4000};
    // Corner radius and margins of a floating toast (a docked one is square and full width).
    static constexpr double floatingRadius = 12;
    static constexpr double floatingSideMargin = 15;
    static constexpr double floatingBottomMargin = 10;

    QString message;
    QColor background;
    QColor foreground;
    AppIconData icon;
    bool hasIcon = false;
    bool floating = false;
    double radius = 0;
    int durationMs = static_cast<int>(standardDuration.count());

    // The docked toast of a type in a theme: the theme's snack-bar text colour (the page's text
    // colour for a mostly clear type colour) on a solid background of the type's colour
    // (typeBackground) over the surface, in the shade that text reads on; the standard time.
    static Toast ofType(const QString &message, const QString &type, const ThemeData &theme);
    // The background of a type, compared exactly: "success" green, "warning" orange accent,
    // "error" red accent, "info" white at 10 %, anything else the theme's primary colour.
    static QColor typeBackground(const QString &type, const ThemeData &theme);
    // A floating, rounded toast with an icon in `foreground` (white unless given), on
    // `background` in the shade that the foreground reads on.
    static Toast floatingToast(const QString &message, const QColor &background, const AppIconData &icon,
        const QColor &foreground = QColor(Qt::white), std::chrono::milliseconds duration = standardDuration);

    bool operator==(const Toast &) const = default;
};

} // namespace halvo
