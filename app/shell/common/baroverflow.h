#pragma once

// Which controls of a bar stand in the bar and which go to its "More" menu (BarControls.qml
// draws both). The controls keep their order: while all of them fit in the bar's `room` they all
// stand there; otherwise the More button takes its room and the controls stand in the bar up to
// the first that does not fit, which and the ones after it go to the menu. A control that the
// screen's layout puts in the menu (`BarOverflow.inMenu`, a wide layout's control on a narrow
// page) goes there whatever the room. The bar owns its controls' visibility: a control in the
// menu is hidden in the bar, and its menu entry, named by its text, accessible name or tooltip,
// clicks it.
//
//     Row { id: controls; AppTextButton { text: qsTr("Bulk Mapping"); BarOverflow.inMenu: !tests.wide } }
//     BarOverflow { id: overflow; row: controls; room: bar.width - 160; moreWidth: more.implicitWidth }

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

namespace halvo {

// One entry of a bar's "More" menu.
struct BarMenuEntry {
    Q_GADGET
    QML_VALUE_TYPE(barMenuEntry)
    Q_PROPERTY(QString label MEMBER label FINAL)
    // The object name of the control it stands for.
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(bool enabled MEMBER enabled FINAL)
    // The control's place among the bar's controls (BarOverflow::trigger).
    Q_PROPERTY(int index MEMBER index FINAL)

public:
    QString label;
    QString name;
    bool enabled = true;
    int index = -1;
    bool operator==(const BarMenuEntry &) const = default;
};

// What a control of a bar says of itself: that its screen puts it in the menu.
class BarOverflowAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool inMenu READ inMenu WRITE setInMenu NOTIFY inMenuChanged FINAL)

public:
    explicit BarOverflowAttached(QObject *parent = nullptr);

    bool inMenu() const { return m_inMenu; }
    void setInMenu(bool inMenu);

signals:
    void inMenuChanged();

private:
    bool m_inMenu = false;
};

class BarOverflow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(halvo::BarOverflowAttached)
    // The item whose children are the bar's controls.
    Q_PROPERTY(QQuickItem *row READ row WRITE setRow NOTIFY rowChanged FINAL)
    // The width the controls and the More button may take, and the space between two of them.
    Q_PROPERTY(double room READ room WRITE setRoom NOTIFY roomChanged FINAL)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY roomChanged FINAL)
    Q_PROPERTY(double moreWidth READ moreWidth WRITE setMoreWidth NOTIFY roomChanged FINAL)
    // Whether the More button shows, and the entries of its menu in the controls' order.
    Q_PROPERTY(bool hasMenu READ hasMenu NOTIFY layoutChanged FINAL)
    Q_PROPERTY(QList<halvo::BarMenuEntry> entries READ entries NOTIFY layoutChanged FINAL)

public:
    struct Slot {
        double width = 0;
        bool inMenu = false;
    };

    explicit BarOverflow(QObject *parent = nullptr);
    static BarOverflowAttached *qmlAttachedProperties(QObject *object);

    // For each control, whether it stands in the bar (the rest go to the menu).
    static QList<bool> fit(const QList<Slot> &wanted, double room, double spacing, double moreWidth);
    // The name a control's menu entry shows: its text, else its accessible name, else its tooltip.
    static QString labelOf(QQuickItem *control);

    QQuickItem *row() const { return m_row; }
    void setRow(QQuickItem *row);
    double room() const { return m_room; }
    void setRoom(double room);
    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);
    double moreWidth() const { return m_moreWidth; }
    void setMoreWidth(double width);
    bool hasMenu() const { return !m_entries.isEmpty(); }
    QList<BarMenuEntry> entries() const { return m_entries; }

    // Clicks the control at `index` (an entry's), if it is enabled; whether it did.
    Q_INVOKABLE bool trigger(int index);

signals:
    void rowChanged();
    void roomChanged();
    void layoutChanged();

private:
    QList<QQuickItem *> controls() const;
    void watch();
    Q_SLOT void update();

    QPointer<QQuickItem> m_row;
    double m_room = 0;
    double m_spacing = 0;
    double m_moreWidth = 0;
    QList<BarMenuEntry> m_entries;
    QList<QMetaObject::Connection> m_watching;
    bool m_updating = false;
};

} // namespace halvo
