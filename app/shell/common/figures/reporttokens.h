#pragma once

// The theme tokens of the report screens (each screen's `_T`) and their trend badge. A screen's
// state makes the tokens anew from the theme in force whenever the theme changes and hands
// them to its views, which draw cards with ReportCard and badges with ReportTrendBadge:
//
//   Q_PROPERTY(halvo::ReportTokens tokens READ tokens NOTIFY themeChanged FINAL)
//   ReportTokens tokens() const { return ReportTokens::current(); }
//   TrendBadge badge = figures::trendBadge(tokens(), kpi->trend.value_or(0));
//
//   ReportCard { tokens: state.tokens; ... }          // QML
//   ReportTrendBadge { badge: modelData.trend }

#include "shell/icons/appicon.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themedata.h"

#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// Whether the theme is light, its semantic colour set and the card frame derived from them:
// filled with the surface colour, a 1-wide border of BORDER_DEFAULT at 18 % (light) or 50 %
// (dark), corners of 14, one shadow of the set's shadow colour at 5 % (light) or 22 % (dark),
// 2 down and blurred by 8.
struct ReportTokens {
    Q_GADGET
    QML_VALUE_TYPE(reportTokens)
    Q_PROPERTY(bool light MEMBER light FINAL)
    Q_PROPERTY(halvo::SemanticColors colors MEMBER colors FINAL)
    // The colours' shades for text (tokens.text.textMuted).
    Q_PROPERTY(halvo::TextColors text MEMBER text FINAL)
    Q_PROPERTY(QColor cardFill MEMBER cardFill FINAL)
    Q_PROPERTY(QColor cardBorder MEMBER cardBorder FINAL)
    Q_PROPERTY(QColor cardShadow MEMBER cardShadow FINAL)
    Q_PROPERTY(int cardRadius MEMBER cardRadius FINAL)
    Q_PROPERTY(int shadowOffset MEMBER shadowOffset FINAL)
    Q_PROPERTY(int shadowBlur MEMBER shadowBlur FINAL)

public:
    bool light = true;
    SemanticColors colors;
    TextColors text;
    QColor cardFill;
    QColor cardBorder;
    QColor cardShadow;
    int cardRadius = 14;
    int shadowOffset = 2;
    int shadowBlur = 8;

    static ReportTokens of(const ThemeData &theme);
    // The tokens of the theme in force.
    static ReportTokens current();
    bool operator==(const ReportTokens &) const = default;
};

// The badge of a trend in percent: an upward arrow in the success colour for zero and above, a
// downward arrow in the error colour below zero, and the absolute value with one decimal.
struct TrendBadge {
    Q_GADGET
    QML_VALUE_TYPE(trendBadge)
    Q_PROPERTY(bool upward MEMBER upward FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QString text MEMBER text FINAL)

public:
    bool upward = true;
    AppIconData icon;
    QColor color;
    QString text;
    bool operator==(const TrendBadge &) const = default;
};

namespace figures {

TrendBadge trendBadge(const ReportTokens &tokens, double trend);

} // namespace figures
} // namespace halvo
