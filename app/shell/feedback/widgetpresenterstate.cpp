/*
 * Keeps one presenter per window in a static map, holds that window's open popups in a list model,
 * and plays its toasts one after another. A popup enters through present() and leaves when its
 * request emits finished, which also drives openChanged. Toasts wait in a queue that a single-shot
 * timer steps through, alternating between display time and gap. The window's size feeds both the
 * fallback media and the toast frame, so setWindow() rewires these together.
 */
#include "shell/feedback/widgetpresenterstate.h"

#include "backend/auth/sessionend.h"
#include "shell/feedback/viewcontext.h"
#include "shell/theme/contrast.h"

#include <QDebug>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>

namespace halvo {

namespace {

// The values are QPointers, so the entry of a destroyed presenter reads as null and its slot can
// be taken again.
QHash<const QQuickWindow *, QPointer<WidgetPresenterState>> &presenters()
{
    static QHash<const QQuickWindow *, QPointer<WidgetPresenterState>> map;
    return map;
}

} // namespace

void PresentationListModel::append(PresentationRequest *request)
{
    const int row = static_cast<int>(m_requests.size());
    beginInsertRows({}, row, row);
    m_requests.append(request);
    endInsertRows();
}

void PresentationListModel::remove(PresentationRequest *request)
{
    const int row = static_cast<int>(m_requests.indexOf(request));
    // A request no longer in the list is passed over, so removing it twice changes nothing.
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_requests.removeAt(row);
    endRemoveRows();
}

int PresentationListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_requests.size());
}

QVariant PresentationListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_requests.size())
        return {};
    PresentationRequest *request = m_requests.at(index.row());
    switch (role) {
    case RequestRole:
        return QVariant::fromValue(request);
    case HostViewRole:
        return request->hostView();
    default:
        return {};
    }
}

QHash<int, QByteArray> PresentationListModel::roleNames() const
{
    return {{RequestRole, "request"}, {HostViewRole, "hostView"}};
}

WidgetPresenterState::WidgetPresenterState(QObject *parent)
    : QObject(parent)
    , m_requests(new PresentationListModel(this))
    , m_windowMedia(new ResponsiveContext(this))
{
    m_toastTimer.setSingleShot(true);
    connect(&m_toastTimer, &QTimer::timeout, this, &WidgetPresenterState::toastTimedOut);
    // The end of the session closes popups through finish(), not dismiss(), so those that are not
    // dismissible go too.
    connect(SessionEvents::instance(), &SessionEvents::ending, this, &WidgetPresenterState::closeAll);
}

WidgetPresenterState::~WidgetPresenterState()
{
    // Leaves the map before the popups are finished, so that code resumed by an answer does not
    // find this presenter through forWindow() and hand it a new popup.
    setWindow(nullptr);
    closeAll();
}

void WidgetPresenterState::closeAll()
{
    // Whoever waits on one of them gets no answer.
    const QList<PresentationRequest *> open = m_requests->requests();
    // Loops over a copy, because the finished handler set up in present() takes requests out of
    // the model's list during the loop.
    for (PresentationRequest *request : open)
        request->finish();
}

WidgetPresenterState *WidgetPresenterState::forWindow(const QQuickWindow *window)
{
    return window ? presenters().value(window) : nullptr;
}

void WidgetPresenterState::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    // Only the presenter registered for the window may clear the entry; a second one that was
    // turned away must not unregister the first.
    if (m_window && presenters().value(m_window) == this)
        presenters().remove(m_window);
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = window;
    if (m_window) {
        QPointer<WidgetPresenterState> &slot = presenters()[m_window];
        if (slot && slot != this)
            qWarning() << "A second presenter for one window is ignored";
        else
            slot = this;
        connect(m_window, &QWindow::widthChanged, this, &WidgetPresenterState::updateToastFrame);
        connect(m_window, &QWindow::heightChanged, this, &WidgetPresenterState::updateToastFrame);
        connect(m_window, &QWindow::widthChanged, this, &WidgetPresenterState::updateWindowMedia);
        connect(m_window, &QWindow::heightChanged, this, &WidgetPresenterState::updateWindowMedia);
    }
    updateWindowMedia();
    emit windowChanged();
}

void WidgetPresenterState::updateWindowMedia()
{
    m_windowMedia->setScreenWidth(m_window ? m_window->width() : 0);
    m_windowMedia->setScreenHeight(m_window ? m_window->height() : 0);
}

void WidgetPresenterState::present(PresentationRequest *request)
{
    // The presenter owns the request from here until the finished handler deletes it.
    request->setParent(this);
    if (!request->media())
        request->setMedia(m_windowMedia);
    const bool wasOpen = open();
    // Connected before the request enters the model, as a view made for the new row could already
    // finish it. Deletion is deferred because the request is still emitting its signal here.
    connect(request, &PresentationRequest::finished, this, [this, request] {
        const bool before = open();
        m_requests->remove(request);
        request->deleteLater();
        // openChanged marks only the change between none and some: of two popups, closing the
        // first is silent and closing the second emits.
        if (before != open())
            emit openChanged();
    });
    m_requests->append(request);
    if (!wasOpen)
        emit openChanged();
}

bool WidgetPresenterState::dismissTop()
{
    const QList<PresentationRequest *> &open = m_requests->requests();
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        // A popup already on its way out is skipped, so a second back press reaches the one below
        // it.
        if (!(*it)->closing()) {
            (*it)->dismiss();
            // True even if the popup is not dismissible and ignored the call: the back press
            // counts as used up.
            return true;
        }
    }
    return !open.isEmpty();
}

PresentationRequest *WidgetPresenterState::requestHosting(const QQuickItem *item) const
{
    const QList<PresentationRequest *> &open = m_requests->requests();
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        // A request whose view has not set a host yet has a null host, which contains() answers
        // with false.
        if (ViewContext::contains((*it)->host(), item))
            return *it;
    }
    return nullptr;
}

void WidgetPresenterState::showToast(const Toast &toast, QQuickItem *frame)
{
    // Whoever made it, a solid toast is drawn in the shade of its background that its text reads on.
    Toast shown = toast;
    if (shown.background.alpha() == 255)
        shown.background = Contrast::readable(shown.background, shown.foreground);
    m_toastQueue.append({shown, frame});
    // An active timer with no toast shown means the gap is running; its timeout then fetches this
    // toast, so starting it here would cut the gap short.
    if (!m_toastShown && !m_toastTimer.isActive())
        showNextToast();
}

void WidgetPresenterState::showNextToast()
{
    if (m_toastQueue.isEmpty())
        return;
    const QueuedToast next = m_toastQueue.takeFirst();
    m_toast = next.toast;
    // The frame has to be set before updateToastFrame() reads it, and both text and place are
    // ready before toastShown turns true.
    watchFrame(next.frame);
    updateToastFrame();
    emit toastChanged();
    m_toastShown = true;
    emit toastShownChanged();
    m_toastTimer.start(m_toast.durationMs);
}

void WidgetPresenterState::toastTimedOut()
{
    // The one timer serves two phases. A 4000 ms toast is hidden at the first timeout, the 250 ms
    // gap follows, and the second timeout shows the next at about 4250 ms. m_toast keeps its
    // content through the gap, so the leaving toast still has its text.
    if (m_toastShown) {
        m_toastShown = false;
        emit toastShownChanged();
        // The next one comes once this one has left.
        m_toastTimer.start(toastGapMs);
        return;
    }
    showNextToast();
}

void WidgetPresenterState::watchFrame(QQuickItem *frame)
{
    // Drops the links to the previous toast's frame, so that its moves no longer trigger updates.
    for (const QMetaObject::Connection &c : std::as_const(m_frameConnections))
        disconnect(c);
    m_frameConnections.clear();
    m_toastFrameItem = frame;
    if (!frame)
        return;
    for (auto signal :
        {&QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::xChanged, &QQuickItem::yChanged})
        m_frameConnections.append(connect(frame, signal, this, &WidgetPresenterState::updateToastFrame));
}

void WidgetPresenterState::updateToastFrame()
{
    QRectF frame;
    // A frame that was destroyed or now sits in another window has no usable place here, so the
    // toast docks to the whole window instead. A 1000 by 800 page at x 200 in the scene gives the
    // rectangle 200, 0, 1000, 800.
    if (m_toastFrameItem && m_toastFrameItem->window() == m_window)
        frame = m_toastFrameItem->mapRectToScene(
            QRectF(0, 0, m_toastFrameItem->width(), m_toastFrameItem->height()));
    else if (m_window)
        frame = QRectF(0, 0, m_window->width(), m_window->height());
    // Several geometry signals can report one change; comparing first keeps toastFrameChanged to
    // real changes.
    if (frame == m_toastFrame)
        return;
    m_toastFrame = frame;
    emit toastFrameChanged();
}

} // namespace halvo
