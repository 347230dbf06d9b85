/*
 * Gives QML and C++ one shared source for theme colours, fonts and sizes. ThemeController owns a
 * light and a dark ThemeData, and dark() picks between them from the choice and the platform's
 * palette; current(), colors() and the colour getters all build on that decision. ThemeRef is a
 * small copyable handle that points at one of those themes, or at none to follow the one in force.
 * One signal, changed, tells bindings to read again. Properties marked CONSTANT are not announced,
 * so their getters read from a fixed theme.
 */
#pragma once

#include "backend/themestate.h"
#include "shell/themedata.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QQmlEngine>

namespace halvo {

// A handle on a theme for QML: a binding that calls its operations through Theme.current
// re-evaluates when the theme in force changes.
class ThemeRef {
    // As a gadget the handle is copied by value in QML and has no signals. Its properties can be
    // CONSTANT because a handle is not retargeted in place; a change of theme reaches QML as a new
    // handle from Theme.current.
    Q_GADGET
    QML_VALUE_TYPE(themeRef)
    Q_PROPERTY(bool dark READ dark CONSTANT)
    Q_PROPERTY(QStringList semanticFields READ semanticFields CONSTANT)
public:
    // A handle without a theme pins nothing: each operation asks the controller for its current
    // theme at the time of the call.
    ThemeRef() = default;
    explicit ThemeRef(const ThemeData *theme)
        : m_theme(theme)
    {
    }
    bool dark() const;
    // A colour token or hexadecimal colour in this theme.
    Q_INVOKABLE QColor parseColor(const QString &text) const;
    // A shade (50 to 900) of "primary", "accent" or "tertiary".
    Q_INVOKABLE QColor swatch(const QString &name, int shade) const;
    // The font of a text style ("titleLarge", "bodySmall", ..., or "button"), and its colour.
    Q_INVOKABLE QFont font(const QString &style) const;
    // Separate from font() because a QFont carries no colour, so a view has to bind both. An
    // unknown style gives the colour of bodyMedium.
    Q_INVOKABLE QColor textColor(const QString &style) const;
    // The line height as a multiple of the font size, greater than 0 in every case: a style that
    // leaves it at 0 yields 1.0.
    Q_INVOKABLE double lineHeight(const QString &style) const;
    // A semantic colour by its field name ("textSecondary"); primary for an unknown name.
    Q_INVOKABLE QColor semantic(const QString &field) const;
    // The 32 field names of the semantic colour set, in order.
    static QStringList semanticFields();
    // Compares the pointers, not the colours. Two handles on the dark theme are equal, but a
    // default handle differs from one pinned to the current theme even while both give the same
    // answers.
    bool operator==(const ThemeRef &) const = default;

private:
    // Resolves the handle for the operations above, so they need no null check of their own. The
    // reference is into the pinned theme or one of the controller's two.
    const ThemeData &theme() const;
    // Not owned, so the theme must outlive the handle. The controller's themes do, because the
    // controller is not destroyed before the process ends. Null means follow the theme in force.
    const ThemeData *m_theme = nullptr;
};

// The theme in force for every view: follows the user's choice (themeProvider) and, for
// "system", the platform's palette (a dark window colour means a dark appearance).
class ThemeController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(int choice READ choice WRITE setChoice NOTIFY changed)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(bool systemDark READ systemDark NOTIFY changed)
    Q_PROPERTY(halvo::ThemeRef current READ currentRef NOTIFY changed)
    Q_PROPERTY(halvo::ThemeRef lightTheme READ lightRef CONSTANT)
    Q_PROPERTY(halvo::ThemeRef darkTheme READ darkRef CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QColor onColor READ onColor NOTIFY changed)
    Q_PROPERTY(int cardRadius READ cardRadius CONSTANT)
    Q_PROPERTY(int buttonRadius READ buttonRadius CONSTANT)
    Q_PROPERTY(int textButtonRadius READ textButtonRadius CONSTANT)
    Q_PROPERTY(int inputRadius READ inputRadius CONSTANT)
    Q_PROPERTY(int dialogRadius READ dialogRadius CONSTANT)
    Q_PROPERTY(int drawerWidth READ drawerWidth CONSTANT)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor backgroundSoft READ backgroundSoft NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor card READ card NOTIFY changed)
    Q_PROPERTY(QColor drawerBackground READ drawerBackground NOTIFY changed)
    Q_PROPERTY(QColor scaffoldBackground READ scaffoldBackground NOTIFY changed)
    Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY changed)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY changed)
    Q_PROPERTY(QColor textTertiary READ textTertiary NOTIFY changed)
    Q_PROPERTY(QColor textMuted READ textMuted NOTIFY changed)
    Q_PROPERTY(QColor textHint READ textHint NOTIFY changed)
    Q_PROPERTY(QColor textInverse READ textInverse NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    Q_PROPERTY(QColor borderFocus READ borderFocus NOTIFY changed)
    Q_PROPERTY(QColor divider READ divider NOTIFY changed)
    Q_PROPERTY(QColor success READ success NOTIFY changed)
    Q_PROPERTY(QColor warning READ warning NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor info READ info NOTIFY changed)
    Q_PROPERTY(QColor hover READ hover NOTIFY changed)
    Q_PROPERTY(QColor pressed READ pressed NOTIFY changed)
    Q_PROPERTY(QColor accentAlt READ accentAlt NOTIFY changed)
    Q_PROPERTY(QColor disabled READ disabled NOTIFY changed)
    Q_PROPERTY(QColor accentSurface READ accentSurface NOTIFY changed)
    Q_PROPERTY(QColor highlight READ highlight NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor skeletonBase READ skeletonBase NOTIFY changed)
    Q_PROPERTY(QColor skeletonHighlight READ skeletonHighlight NOTIFY changed)
    Q_PROPERTY(QColor primaryGradientBegin READ primaryGradientBegin NOTIFY changed)
    Q_PROPERTY(QColor primaryGradientEnd READ primaryGradientEnd NOTIFY changed)
    Q_PROPERTY(QColor accentGradientBegin READ accentGradientBegin NOTIFY changed)
    Q_PROPERTY(QColor accentGradientEnd READ accentGradientEnd NOTIFY changed)
    Q_PROPERTY(QColor warmGradientBegin READ warmGradientBegin NOTIFY changed)
    Q_PROPERTY(QColor warmGradientEnd READ warmGradientEnd NOTIFY changed)
    Q_PROPERTY(QColor appBarBackground READ appBarBackground NOTIFY changed)
    Q_PROPERTY(QColor appBarForeground READ appBarForeground NOTIFY changed)
    Q_PROPERTY(QColor fabBackground READ fabBackground NOTIFY changed)
    Q_PROPERTY(QColor fabForeground READ fabForeground NOTIFY changed)
    Q_PROPERTY(QColor dialogBackground READ dialogBackground NOTIFY changed)
    Q_PROPERTY(QColor dialogBarrier READ dialogBarrier NOTIFY changed)
    Q_PROPERTY(QColor elevatedBackground READ elevatedBackground NOTIFY changed)
    Q_PROPERTY(QColor elevatedForeground READ elevatedForeground NOTIFY changed)
    Q_PROPERTY(QColor elevatedDisabledBackground READ elevatedDisabledBackground NOTIFY changed)
    Q_PROPERTY(QColor elevatedDisabledForeground READ elevatedDisabledForeground NOTIFY changed)
    Q_PROPERTY(QColor inputFill READ inputFill NOTIFY changed)
    Q_PROPERTY(QColor inputBorder READ inputBorder NOTIFY changed)
    Q_PROPERTY(QColor inputFocusedBorder READ inputFocusedBorder NOTIFY changed)
    Q_PROPERTY(QColor inputErrorBorder READ inputErrorBorder NOTIFY changed)
    Q_PROPERTY(QColor inputLabel READ inputLabel NOTIFY changed)
    Q_PROPERTY(QColor inputFloatingLabel READ inputFloatingLabel NOTIFY changed)
    Q_PROPERTY(QColor inputHint READ inputHint NOTIFY changed)
    Q_PROPERTY(QColor cardColor READ cardColor NOTIFY changed)
    Q_PROPERTY(QColor cardShadow READ cardShadow NOTIFY changed)
    Q_PROPERTY(QColor drawerScrim READ drawerScrim NOTIFY changed)
    Q_PROPERTY(QColor selection READ selection NOTIFY changed)
    Q_PROPERTY(QColor progress READ progress NOTIFY changed)
    Q_PROPERTY(QColor progressTrack READ progressTrack NOTIFY changed)
    Q_PROPERTY(QColor tabIndicator READ tabIndicator NOTIFY changed)
    Q_PROPERTY(QColor tabSelectedLabel READ tabSelectedLabel NOTIFY changed)
    Q_PROPERTY(QColor tabUnselectedLabel READ tabUnselectedLabel NOTIFY changed)
    Q_PROPERTY(QColor chipBackground READ chipBackground NOTIFY changed)
    Q_PROPERTY(QColor chipSelected READ chipSelected NOTIFY changed)
    Q_PROPERTY(QColor snackBarBackground READ snackBarBackground NOTIFY changed)
    Q_PROPERTY(QColor snackBarText READ snackBarText NOTIFY changed)
    Q_PROPERTY(QColor snackBarAction READ snackBarAction NOTIFY changed)
    Q_PROPERTY(QColor tooltipBackground READ tooltipBackground NOTIFY changed)
    Q_PROPERTY(QColor tooltipText READ tooltipText NOTIFY changed)
    Q_PROPERTY(QColor navigationBackground READ navigationBackground NOTIFY changed)
    Q_PROPERTY(QColor navigationSelected READ navigationSelected NOTIFY changed)
    Q_PROPERTY(QColor navigationUnselected READ navigationUnselected NOTIFY changed)
    Q_PROPERTY(QColor listTileSelected READ listTileSelected NOTIFY changed)
public:
    // Creates the controller on the first call. QML receives this same object through create(), so
    // a choice made on either side is seen by both.
    static ThemeController *instance();
    // The factory that the QML engine calls for a singleton; the private constructor leaves it no
    // other way to get one. Both arguments are ignored, so a second engine would share the same
    // controller.
    static ThemeController *create(QQmlEngine *, QJSEngine *);

    // The light theme whatever the choice is; use current() for the one in force.
    const ThemeData &light() const { return m_light; }
    // The theme itself, whereas dark() is only the flag. The QML property of the same name is read
    // through darkRef(), which wraps this theme in a handle.
    const ThemeData &darkTheme() const { return m_dark; }
    // The theme that the choice and the platform ask for now.
    const ThemeData &current() const { return dark() ? m_dark : m_light; }
    // Works out the theme in force at each call, so a reference kept across a change of theme
    // still shows the earlier theme's colours. Fetch it again after changed.
    const SemanticColors &colors() const;

    // The ThemeState as a number, which is what the user chose and not what is shown: with 2 on a
    // dark platform, choice is 2 while dark() is true.
    int choice() const;
    void setChoice(int choice);
    // Lets QML call Theme.setTheme(2) as well as assign Theme.choice; both take the same path and
    // the same range check.
    Q_INVOKABLE void setTheme(int choice) { setChoice(choice); }
    // The single decision between the two themes. The platform counts only when the state is
    // system.
    bool dark() const;
    // The value cached at the last palette reading, independent of the choice: with choice 0 on a
    // dark platform this is true while dark() is false.
    bool systemDark() const { return m_systemDark; }
    // Pins the theme that is in force at this call, so a stored copy does not follow later
    // changes. A binding on Theme.current does follow, because changed makes it fetch a new
    // handle.
    ThemeRef currentRef() const { return ThemeRef(&current()); }
    // Points at a member that lives as long as the controller, so each call gives an equal handle
    // and the property can be CONSTANT. The same holds for darkRef().
    ThemeRef lightRef() const { return ThemeRef(&m_light); }
    ThemeRef darkRef() const { return ThemeRef(&m_dark); }
    // Taken from the light theme in both modes, because a CONSTANT property is not read again on a
    // change. A family set only on the dark theme would not show here, though ThemeRef::font uses
    // the family of its own theme.
    QString fontFamily() const { return m_light.fontFamily; }
    // Comes from the colour scheme and not from the semantic set, so it is read through current()
    // and not colors().
    QColor onColor() const { return current().colorScheme.onPrimary; }
    // This and the sizes down to drawerWidth come from the light theme for the same reason as
    // fontFamily. A size that is to differ between themes would need current() here and NOTIFY
    // changed on its property.
    int cardRadius() const { return m_light.components.cardRadius; }
    int buttonRadius() const { return m_light.components.buttonRadius; }
    int textButtonRadius() const { return m_light.components.textButtonRadius; }
    int inputRadius() const { return m_light.components.inputRadius; }
    int dialogRadius() const { return m_light.components.dialogRadius; }
    int drawerWidth() const { return m_light.components.drawerWidth; }
    // The getters from here to skeletonHighlight return one field of the semantic set by value. A
    // new semantic colour needs the field, a getter and a property here, and a row in
    // semanticFieldTable to be found by name.
    QColor primary() const { return colors().primary; }
    QColor secondary() const { return colors().secondary; }
    QColor tertiary() const { return colors().tertiary; }
    QColor accent() const { return colors().accent; }
    QColor background() const { return colors().background; }
    QColor backgroundSoft() const { return colors().backgroundSoft; }
    QColor surface() const { return colors().surface; }
    // The semantic card colour. The component setting cardColor is a separate value, and so is the
    // card member of ThemeData.
    QColor card() const { return colors().card; }
    // Read from the semantic set although ComponentTheme has a field of the same name; changing
    // only the component field does not affect this property.
    QColor drawerBackground() const { return colors().drawerBackground; }
    // ThemeData also has a scaffoldBackground of its own, which this getter does not read.
    QColor scaffoldBackground() const { return colors().scaffoldBackground; }
    QColor textPrimary() const { return colors().textPrimary; }
    QColor textSecondary() const { return colors().textSecondary; }
    QColor textTertiary() const { return colors().textTertiary; }
    QColor textMuted() const { return colors().textMuted; }
    QColor textHint() const { return colors().textHint; }
    QColor textInverse() const { return colors().textInverse; }
    QColor border() const { return colors().border; }
    QColor borderFocus() const { return colors().borderFocus; }
    QColor divider() const { return colors().divider; }
    QColor success() const { return colors().success; }
    QColor warning() const { return colors().warning; }
    // One of several error colours: the colour scheme has its own error, and inputErrorBorder is a
    // component setting.
    QColor error() const { return colors().error; }
    QColor info() const { return colors().info; }
    QColor hover() const { return colors().hover; }
    QColor pressed() const { return colors().pressed; }
    QColor accentAlt() const { return colors().accentAlt; }
    QColor disabled() const { return colors().disabled; }
    QColor accentSurface() const { return colors().accentSurface; }
    QColor highlight() const { return colors().highlight; }
    QColor shadow() const { return colors().shadow; }
    QColor skeletonBase() const { return colors().skeletonBase; }
    QColor skeletonHighlight() const { return colors().skeletonHighlight; }
    // Each gradient is exposed as two colour properties, its begin and its end. Gradients are not
    // in semanticFieldTable, so ThemeRef::semantic cannot return them: "primaryGradient" is an
    // unknown name there and gives primary.
    QColor primaryGradientBegin() const { return colors().primaryGradient.begin; }
    QColor primaryGradientEnd() const { return colors().primaryGradient.end; }
    QColor accentGradientBegin() const { return colors().accentGradient.begin; }
    QColor accentGradientEnd() const { return colors().accentGradient.end; }
    QColor warmGradientBegin() const { return colors().warmGradient.begin; }
    QColor warmGradientEnd() const { return colors().warmGradient.end; }
    // From here on the values are component settings. They are a plain member of each theme and
    // not an optional one, so they are read directly without ColorHelper.
    QColor appBarBackground() const { return current().components.appBarBackground; }
    QColor appBarForeground() const { return current().components.appBarForeground; }
    QColor fabBackground() const { return current().components.fabBackground; }
    QColor fabForeground() const { return current().components.fabForeground; }
    QColor dialogBackground() const { return current().components.dialogBackground; }
    QColor dialogBarrier() const { return current().components.dialogBarrier; }
    QColor elevatedBackground() const { return current().components.elevatedBackground; }
    QColor elevatedForeground() const { return current().components.elevatedForeground; }
    QColor elevatedDisabledBackground() const { return current().components.elevatedDisabledBackground; }
    QColor elevatedDisabledForeground() const { return current().components.elevatedDisabledForeground; }
    QColor inputFill() const { return current().components.inputFill; }
    // The normal, focused and error borders are three separate values; the controller knows
    // nothing of an input's state, so the view has to pick one.
    QColor inputBorder() const { return current().components.inputBorder; }
    QColor inputFocusedBorder() const { return current().components.inputFocusedBorder; }
    QColor inputErrorBorder() const { return current().components.inputErrorBorder; }
    QColor inputLabel() const { return current().components.inputLabel; }
    QColor inputFloatingLabel() const { return current().components.inputFloatingLabel; }
    QColor inputHint() const { return current().components.inputHint; }
    QColor cardColor() const { return current().components.cardColor; }
    QColor cardShadow() const { return current().components.cardShadow; }
    QColor drawerScrim() const { return current().components.drawerScrim; }
    QColor selection() const { return current().components.selection; }
    QColor progress() const { return current().components.progress; }
    QColor progressTrack() const { return current().components.progressTrack; }
    QColor tabIndicator() const { return current().components.tabIndicator; }
    QColor tabSelectedLabel() const { return current().components.tabSelectedLabel; }
    QColor tabUnselectedLabel() const { return current().components.tabUnselectedLabel; }
    QColor chipBackground() const { return current().components.chipBackground; }
    QColor chipSelected() const { return current().components.chipSelected; }
    // The update dialog also reads this component field for the background of its toasts, so a new
    // value shows there too.
    QColor snackBarBackground() const { return current().components.snackBarBackground; }
    QColor snackBarText() const { return current().components.snackBarText; }
    QColor snackBarAction() const { return current().components.snackBarAction; }
    QColor tooltipBackground() const { return current().components.tooltipBackground; }
    QColor tooltipText() const { return current().components.tooltipText; }
    QColor navigationBackground() const { return current().components.navigationBackground; }
    QColor navigationSelected() const { return current().components.navigationSelected; }
    QColor navigationUnselected() const { return current().components.navigationUnselected; }
    QColor listTileSelected() const { return current().components.listTileSelected; }

    // Whether a palette asks for a dark appearance.
    static bool isDarkPalette(const QPalette &palette);

signals:
    // The one notification for every property that can change. It carries no detail, so all
    // bindings on such properties are evaluated again, even where the colour stays the same.
    void changed();

protected:
    // Receives the events of the application object, on which the constructor installs this
    // filter, and passes them on after looking for a palette change.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Private so that instance() stays the only maker. A second controller would hold its own
    // themes, and handles from the two would compare unequal.
    ThemeController();
    // Refreshes m_systemDark from the application's palette; called once at construction and again
    // on palette events.
    void readSystem();

    // Both themes are built once in the constructor and not altered by the controller afterwards.
    // ThemeRef handles keep their addresses, so they must stay plain members that are not moved or
    // replaced by reallocation.
    ThemeData m_light;
    ThemeData m_dark;
    // Starts as light, so a first reading on a light platform finds nothing to change.
    bool m_systemDark = false;
};

} // namespace halvo
