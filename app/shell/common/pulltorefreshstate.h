#pragma once

// The decision of PullToRefresh.qml: a release of a drag that pulled the list down past its top
// by at least the trigger distance asks the screen to reload, unless a reload runs.
//
//     PullToRefresh {
//         anchors.fill: parent
//         flickable: list
//         refreshing: state.refreshing
//         onRefresh: state.reload()
//         ListView { id: list; anchors.fill: parent; ... }
//     }

#include "shell/common/viewstate.h"
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class PullToRefreshState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    // How far the content is pulled down past its top (0 when not).
    Q_PROPERTY(double pullDistance READ pullDistance WRITE setPullDistance NOTIFY changed FINAL)
    Q_PROPERTY(bool dragging READ dragging WRITE setDragging NOTIFY changed FINAL)
    Q_PROPERTY(bool refreshing READ refreshing WRITE setRefreshing NOTIFY changed FINAL)
    Q_PROPERTY(double triggerDistance READ triggerDistance CONSTANT FINAL)
    // 0 to 1: how far towards the trigger distance the pull has come.
    Q_PROPERTY(double progress READ progress NOTIFY changed FINAL)
    // A release now would reload.
    Q_PROPERTY(bool armed READ armed NOTIFY changed FINAL)
    Q_PROPERTY(bool indicatorShown READ indicatorShown NOTIFY changed FINAL)
    // Where the indicator's top stands below the view's top.
    Q_PROPERTY(double indicatorY READ indicatorY NOTIFY changed FINAL)

public:
    static constexpr double kTriggerDistance = 80;
    static constexpr double kIndicatorSize = 36;
    // Where the indicator rests while a reload runs.
    static constexpr double kRestingY = 16;

    explicit PullToRefreshState(QObject *parent = nullptr)
        : ViewState(MessageStyle::Docked, parent)
    {
    }

    double pullDistance() const { return m_pull; }
    void setPullDistance(double distance);
    bool dragging() const { return m_dragging; }
    void setDragging(bool dragging);
    bool refreshing() const { return m_refreshing; }
    void setRefreshing(bool refreshing);
    static double triggerDistance() { return kTriggerDistance; }

    double progress() const;
    bool armed() const;
    bool indicatorShown() const { return m_refreshing || m_pull > 0; }
    double indicatorY() const;

signals:
    void changed();
    // The pull was released past the trigger distance: the screen reloads.
    void refreshRequested();

private:
    double m_pull = 0;
    // The farthest pull of the running drag: the release decides on it, since the content may
    // already spring back when the release is reported.
    double m_farthest = 0;
    bool m_dragging = false;
    bool m_refreshing = false;
};

} // namespace halvo
