#pragma once

#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// One feature that a sign-in page's illustration lists: its texts, its icon in its colour on a
// tile of that colour.
struct SigninFeature {
    Q_GADGET
    QML_VALUE_TYPE(signinFeature)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString description MEMBER description FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QColor tile MEMBER tile FINAL)

public:
    QString title;
    QString description;
    AppIconData icon;
    QColor color;
    QColor tile;

    // A row in `color`, its tile a faint tint of it.
    static SigninFeature make(
        const char *title, const char *description, AppIconData icon, const QColor &color);
    static QVariantList toList(const QList<SigninFeature> &features);
};

// What the layout of the sign-in pages (sign-in, sign-up, password recovery) decides: the width
// classes and the background of the theme in force.
class SigninPageLayoutState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    // The page's background gradient: three colours, first to last, of the theme in force.
    Q_PROPERTY(QVariantList backgroundColors READ backgroundColors NOTIFY themeChanged FINAL)

public:
    explicit SigninPageLayoutState(QObject *parent = nullptr);

    // Above 900 the illustration stands beside the form; the content's maximum width is 1100
    // there, 800 above 600, and unlimited (0) at 600 or less.
    Q_INVOKABLE static bool showsIllustration(double width);
    Q_INVOKABLE static double maxContentWidth(double width);

    static QVariantList backgroundColors();

    // Lucide glyphs of the sign-in pages that the server's icon table does not name.
    static constexpr char32_t kZap = 0xE1B4;
    static AppIconData lucideGlyph(char32_t codePoint);

signals:
    void themeChanged();
};

} // namespace halvo
