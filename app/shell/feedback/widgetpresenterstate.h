#pragma once

// The presenter of a window: the popups that WidgetHelper and FilterAdaptive ask for, and the
// toast host. The root view holds one (WidgetPresenter.qml); a window without one cannot show
// popups (the requests then answer none at once) and drops its toasts.
//
//     WidgetPresenter { id: presenter }            // in the root view, once per window
//     BackHandler { dialogOpen: presenter.open; onCloseDialogRequested: presenter.dismissTop() }

#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/toast.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace halvo {

// The open popups, oldest first (the newest is drawn on top).
class PresentationListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the presenter")

public:
    enum Role { RequestRole = Qt::UserRole + 1, HostViewRole };
    using QAbstractListModel::QAbstractListModel;

    void append(PresentationRequest *request);
    void remove(PresentationRequest *request);
    const QList<PresentationRequest *> &requests() const { return m_requests; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<PresentationRequest *> m_requests;
};

class WidgetPresenterState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged FINAL)
    Q_PROPERTY(halvo::PresentationListModel *requests READ requests CONSTANT FINAL)
    Q_PROPERTY(bool open READ open NOTIFY openChanged FINAL)
    Q_PROPERTY(halvo::Toast toast READ toast NOTIFY toastChanged FINAL)
    Q_PROPERTY(bool toastShown READ toastShown NOTIFY toastShownChanged FINAL)
    // The page frame the toast docks to, in window coordinates.
    Q_PROPERTY(QRectF toastFrame READ toastFrame NOTIFY toastFrameChanged FINAL)

public:
    // Gap between one toast leaving and the next coming: the time of the leaving animation.
    static constexpr int toastGapMs = 250;

    explicit WidgetPresenterState(QObject *parent = nullptr);
    ~WidgetPresenterState() override;

    // The presenter of a window, or null.
    static WidgetPresenterState *forWindow(const QQuickWindow *window);

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    PresentationListModel *requests() const { return m_requests; }
    bool open() const { return !m_requests->requests().isEmpty(); }

    // Shows a popup; takes the request. A request that no page asked for gets the window's media.
    void present(PresentationRequest *request);
    // Dismisses the newest popup; false when none is open.
    Q_INVOKABLE bool dismissTop();
    // Closes every popup at once, those that cannot be dismissed too: the session ends.
    void closeAll();
    // The open popup whose content holds `item`, the newest first; null when none does.
    PresentationRequest *requestHosting(const QQuickItem *item) const;

    // Queues a toast docked to `frame` (a page, or the window's content); one shows at a time.
    void showToast(const Toast &toast, QQuickItem *frame);
    Toast toast() const { return m_toast; }
    bool toastShown() const { return m_toastShown; }
    QRectF toastFrame() const { return m_toastFrame; }
    int queuedToasts() const { return static_cast<int>(m_toastQueue.size()); }

signals:
    void windowChanged();
    void openChanged();
    void toastChanged();
    void toastShownChanged();
    void toastFrameChanged();

private:
    struct QueuedToast {
        Toast toast;
        QPointer<QQuickItem> frame;
    };

    void showNextToast();
    void toastTimedOut();
    void updateToastFrame();
    void watchFrame(QQuickItem *frame);
    void updateWindowMedia();

    QPointer<QQuickWindow> m_window;
    PresentationListModel *m_requests;
    ResponsiveContext *m_windowMedia; // the window's size
    QList<QueuedToast> m_toastQueue;
    Toast m_toast;
    bool m_toastShown = false;
    QPointer<QQuickItem> m_toastFrameItem;
    QRectF m_toastFrame;
    QTimer m_toastTimer;
    QList<QMetaObject::Connection> m_frameConnections;
};

} // namespace halvo
