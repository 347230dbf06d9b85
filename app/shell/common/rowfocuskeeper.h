#pragma once

// Keeps the keyboard focus on a list's card while its rows are rebuilt (a reload, a refresh in
// place, a filter applied, a card's action that reloads the list): the card that had the focus,
// or a control of it, has it again once the rows are back: the card of the same record, or of
// the nearest row when the record went, on the control of the same name when the card still has
// one. The hold ends when the focus moves to another control outside the list (a popup's
// controls, and those of a page over the list's, do not end it: the focus comes back from there).
//
//     RowFocusKeeper { view: list; rows: screen.rows }   // list: a ListView or GridView

#include "shell/common/pagedrowsmodel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QQuickItem>
#include <QQuickWindow>

namespace halvo {

class RowFocusKeeper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged FINAL)
    Q_PROPERTY(halvo::PagedRowsModel *rows READ rows WRITE setRows NOTIFY rowsChanged FINAL)
    // The row whose card holds the focus, -1 when none does.
    Q_PROPERTY(int heldRow READ heldRow NOTIFY heldChanged FINAL)

public:
    explicit RowFocusKeeper(QObject *parent = nullptr);

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);
    PagedRowsModel *rows() const { return m_rows; }
    void setRows(PagedRowsModel *rows);
    int heldRow() const { return m_held ? m_row : -1; }

signals:
    void viewChanged();
    void rowsChanged();
    void heldChanged();

private:
    void watchWindow();
    void focusMoved();
    void rowsMoved();
    void checkLater();
    void check();
    void hold(QQuickItem *focused, QQuickItem *cell);
    void release();
    // The delegate of the view that holds `item`, or null; and the same when `item` is a control.
    QQuickItem *cellOf(QQuickItem *item) const;
    QQuickItem *controlCellOf(QQuickItem *item) const;
    int rowOf(QQuickItem *cell) const;

    QPointer<QQuickItem> m_view;
    QPointer<PagedRowsModel> m_rows;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_windowFocus;
    // The card that had the focus: its row, its record and the control in it.
    bool m_held = false;
    int m_row = -1;
    QString m_key;
    QString m_control;
    // The rows changed since the last look.
    bool m_changed = false;
    bool m_checkQueued = false;
};

} // namespace halvo
