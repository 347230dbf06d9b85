#pragma once

#include "shell/theme/themecontroller.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace halvo {

// What the theme gallery page draws for one theme: the semantic colours, the swatch shades, a
// few colour tokens and a row of icons of each family.
class ThemeGalleryState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::ThemeRef theme READ theme WRITE setTheme NOTIFY changed)
    Q_PROPERTY(QVariantList semanticCells READ semanticCells NOTIFY changed)
    Q_PROPERTY(QVariantList swatchCells READ swatchCells NOTIFY changed)
    Q_PROPERTY(QVariantList tokenCells READ tokenCells NOTIFY changed)
    Q_PROPERTY(QVariantList lucideCells READ lucideCells NOTIFY changed)
    Q_PROPERTY(QVariantList materialCells READ materialCells NOTIFY changed)
    Q_PROPERTY(QVariantList healthCells READ healthCells NOTIFY changed)
    Q_PROPERTY(QVariantList twoToneCells READ twoToneCells NOTIFY changed)
public:
    using QObject::QObject;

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
