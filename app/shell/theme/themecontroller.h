#pragma once

#include "backend/themestate.h"
#include "shell/theme/themedata.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QQmlEngine>

namespace halvo {

// A handle on a theme for QML: a binding that calls its operations through Theme.current
// re-evaluates when the theme in force changes.
class ThemeRef {
    Q_GADGET
    QML_VALUE_TYPE(themeRef)
    Q_PROPERTY(bool dark READ dark CONSTANT FINAL)
    Q_PROPERTY(QStringList semanticFields READ semanticFields CONSTANT FINAL)
    Q_PROPERTY(halvo::SemanticColors colors READ colors CONSTANT FINAL)
public:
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
    Q_INVOKABLE QColor textColor(const QString &style) const;
    Q_INVOKABLE double lineHeight(const QString &style) const;
    // The semantic colours of this theme.
    const SemanticColors &colors() const;
    // A semantic colour by its field name ("textSecondary"); primary for an unknown name.
    Q_INVOKABLE QColor semantic(const QString &field) const;
    // The names of the semantic colours (not the gradients), in order.
    static QStringList semanticFields();
    // `color` in the shade that reads as text on `ground`; a ground with alpha is taken over each
    // of the theme's grounds (card, surface, background, soft background). Filled chips: readable(tint,
    // "white") is the fill that white text reads on.
    Q_INVOKABLE QColor readable(const QColor &color, const QColor &ground) const;
    // `color` in the shade that reads as text on any of the theme's grounds and on the colour's
    // own light tint (a status chip): for text whose ground a view does not know.
    Q_INVOKABLE QColor textShade(const QColor &color) const;
    // `color` in the shade that white text (or `label`) reads on as a filled button's or chip's
    // ground, hovered and focused too: Material.accent: Theme.current.fill(Theme.colors.error).
    Q_INVOKABLE QColor fill(const QColor &color) const;
    Q_INVOKABLE QColor fill(const QColor &color, const QColor &label) const;
    bool operator==(const ThemeRef &) const = default;

private:
    const ThemeData &theme() const;
    const ThemeData *m_theme = nullptr;
};

// The theme in force for every view: follows the user's choice (themeProvider) and, for
// "system", the platform's palette (a dark window colour means a dark appearance).
class ThemeController : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(int choice READ choice WRITE setChoice NOTIFY changed FINAL)
    Q_PROPERTY(bool dark READ dark NOTIFY changed FINAL)
    Q_PROPERTY(bool systemDark READ systemDark NOTIFY changed FINAL)
    Q_PROPERTY(halvo::ThemeRef current READ currentRef NOTIFY changed FINAL)
    Q_PROPERTY(halvo::ThemeRef lightTheme READ lightRef CONSTANT FINAL)
    Q_PROPERTY(halvo::ThemeRef darkTheme READ darkRef CONSTANT FINAL)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT FINAL)
    Q_PROPERTY(QColor onColor READ onColor NOTIFY changed FINAL)
    // The semantic colours and the component settings of the theme in force (QML:
    // Theme.colors.primary, Theme.components.cardRadius).
    Q_PROPERTY(halvo::SemanticColors colors READ colors NOTIFY changed FINAL)
    Q_PROPERTY(halvo::ComponentTheme components READ components NOTIFY changed FINAL)
    // The semantic colours' shades for text (QML: Theme.text.warning).
    Q_PROPERTY(halvo::TextColors text READ textColors NOTIFY changed FINAL)
public:
    static ThemeController *instance();
    static ThemeController *create(QQmlEngine *, QJSEngine *);

    const ThemeData &light() const { return m_light; }
    const ThemeData &darkTheme() const { return m_dark; }
    // The theme that the choice and the platform ask for now.
    const ThemeData &current() const { return dark() ? m_dark : m_light; }
    const SemanticColors &colors() const;
    const ComponentTheme &components() const { return current().components; }
    const TextColors &textColors() const { return current().textColors; }

    int choice() const;
    void setChoice(int choice);
    Q_INVOKABLE void setTheme(int choice) { setChoice(choice); }
    bool dark() const;
    bool systemDark() const { return m_systemDark; }
    ThemeRef currentRef() const { return ThemeRef(&current()); }
    ThemeRef lightRef() const { return ThemeRef(&m_light); }
    ThemeRef darkRef() const { return ThemeRef(&m_dark); }
    QString fontFamily() const { return m_light.fontFamily; }
    QColor onColor() const { return current().colorScheme.onPrimary; }

    // Whether a palette asks for a dark appearance.
    static bool isDarkPalette(const QPalette &palette);

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ThemeController();
    void readSystem();

    ThemeData m_light;
    ThemeData m_dark;
    bool m_systemDark = false;
};

} // namespace halvo
