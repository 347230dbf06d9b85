#pragma once

// The base of EmptyState.qml, the view a list shows when it has nothing to show: an icon in a
// circle, a title, a message, and a button only when the screen gives both a label and a handler.
//
//     EmptyState {
//         anchors.fill: parent
//         icon: Icons.lucide("flask-conical")
//         title: qsTr("No labs yet")
//         message: qsTr("Labs you add appear here.")
//         actionLabel: qsTr("Add Lab")              // with onAction: the button shows
//         onAction: state.createLab()               // actionIcon: "plus" unless given
//     }

#include "shell/icons/appicon.h"

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class EmptyStateItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(halvo::AppIconData icon READ icon WRITE setIcon NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed FINAL)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY changed FINAL)
    Q_PROPERTY(QString actionLabel READ actionLabel WRITE setActionLabel NOTIFY changed FINAL)
    Q_PROPERTY(halvo::AppIconData actionIcon READ actionIcon WRITE setActionIcon NOTIFY changed FINAL)
    // Whether the button shows, and the icon it shows.
    Q_PROPERTY(bool showsAction READ showsAction NOTIFY changed FINAL)
    Q_PROPERTY(halvo::AppIconData shownActionIcon READ shownActionIcon NOTIFY changed FINAL)
    // Colours that follow the theme's brightness.
    Q_PROPERTY(QColor circleFill READ circleFill NOTIFY themeChanged FINAL)
    Q_PROPERTY(QColor actionForeground READ actionForeground NOTIFY themeChanged FINAL)

public:
    explicit EmptyStateItem(QQuickItem *parent = nullptr);

    AppIconData icon() const { return m_icon; }
    void setIcon(const AppIconData &icon);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString message() const { return m_message; }
    void setMessage(const QString &message);
    QString actionLabel() const { return m_actionLabel; }
    void setActionLabel(const QString &label);
    AppIconData actionIcon() const { return m_actionIcon; }
    void setActionIcon(const AppIconData &icon);

    bool showsAction() const { return showsActionFor(m_actionLabel, m_hasHandler); }
    AppIconData shownActionIcon() const { return actionIconFor(m_actionIcon); }
    QColor circleFill() const;
    QColor actionForeground() const;
    bool hasActionHandler() const { return m_hasHandler; }

    // A button only with both a label (not empty) and a handler.
    static bool showsActionFor(const QString &label, bool hasHandler);
    // The given icon, or "plus" when none is given (an empty icon).
    static AppIconData actionIconFor(const AppIconData &icon);
    static bool isEmptyIcon(const AppIconData &icon);
    // The primary colour at 8 % (light) or 14 % (dark); white (light) or black (dark).
    static QColor circleFillFor(const QColor &primary, bool dark);
    static QColor actionForegroundFor(bool dark);

signals:
    void changed();
    void themeChanged();
    // The button was pressed.
    void action();

protected:
    void componentComplete() override;
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    void updateHandler();

    AppIconData m_icon;
    QString m_title;
    QString m_message;
    QString m_actionLabel;
    AppIconData m_actionIcon;
    bool m_hasHandler = false;
};

} // namespace halvo
