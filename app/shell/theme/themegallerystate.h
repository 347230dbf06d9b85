#pragma once

#include "shell/common/viewstate.h"
#include "shell/icons/appicon.h"
#include "shell/theme/themecontroller.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace halvo {

// One cell of the theme gallery: a named colour with its label colour and border, a colour token,
// an icon in a colour, or a two-tone icon by name in its two colours.
struct GalleryCell {
    Q_GADGET
    QML_VALUE_TYPE(galleryCell)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(QColor textColor MEMBER textColor FINAL)
    Q_PROPERTY(QColor border MEMBER border FINAL)
    Q_PROPERTY(QColor secondary MEMBER secondary FINAL)
    Q_PROPERTY(halvo::AppIconData icon MEMBER icon FINAL)

public:
    QString name;
    QColor color;
    QColor textColor;
    QColor border;
    QColor secondary;
    AppIconData icon;
};

// What the theme gallery page draws for one theme: the semantic colours, the swatch shades, a
// few colour tokens and a row of icons of each family.
class ThemeGalleryState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::ThemeRef theme READ theme WRITE setTheme NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList semanticCells READ semanticCells NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList swatchCells READ swatchCells NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList tokenCells READ tokenCells NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList lucideCells READ lucideCells NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList materialCells READ materialCells NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList healthCells READ healthCells NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList twoToneCells READ twoToneCells NOTIFY changed FINAL)
public:
    explicit ThemeGalleryState(QObject *parent = nullptr)
        : ViewState(MessageStyle::Docked, parent)
    {
    }

    ThemeRef theme() const { return m_theme; }
    void setTheme(const ThemeRef &theme);

    QVariantList semanticCells() const;
    QVariantList swatchCells() const;
    QVariantList tokenCells() const;
    QVariantList lucideCells() const;
    QVariantList materialCells() const;
    QVariantList healthCells() const;
    QVariantList twoToneCells() const;

signals:
    void changed();

private:
    QVariantList iconCells(const QStringList &names, const QString &family, const QString &colorField) const;

    ThemeRef m_theme;
};

} // namespace halvo
