/*
 * Holds what views' states have in common: the hosting view, the media, messages, confirmations
 * and busy. Busy merges two sources, the flag given to setBusy() and the running send, whose
 * callback leads back into setBusy(). Messages are signalled even when there is no view to draw
 * them on.
 */
#include "shell/common/viewstate.h"

#include "shell/common/floatingmessage.h"
#include "shell/feedback/widgethelper.h"

namespace halvo {

ViewState::ViewState(MessageStyle style, QObject *parent)
    : QObject(parent)
    , m_style(style)
    , m_submission([this] {
        // Passes the stored flag back unchanged, only to have busy worked out again from the
        // submission's new state.
        setBusy(m_busyFlag);
    })
{
}

void ViewState::setView(QObject *view)
{
    if (view == m_view)
        return;
    m_view = view;
    emit viewChanged();
}

void ViewState::setMedia(ResponsiveContext *media)
{
    if (media == m_media)
        return;
    // Without this a replaced media would still raise mediaChanged.
    if (m_media)
        disconnect(m_media, nullptr, this, nullptr);
    m_media = media;
    if (m_media)
        connect(m_media, &ResponsiveContext::changed, this, &ViewState::mediaChanged);
    emit mediaChanged();
}

double ViewState::mediaWidth() const
{
    return m_media ? m_media->screenWidth() : 0;
}

void ViewState::setBusy(bool busy)
{
    // Busy while the flag is set or a send runs.
    m_busyFlag = busy;
    // With a send running, setBusy(false) clears the flag but busy stays true until the send ends.
    const bool now = busy || m_submission.busy();
    if (now == m_busy)
        return;
    m_busy = now;
    emit busyChanged();
}

QString ViewState::typeName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Success:
        return QStringLiteral("success");
    case MessageKind::Error:
        return QStringLiteral("error");
    case MessageKind::Info:
        break;
    }
    return QStringLiteral("info");
}

void ViewState::showMessage(const QString &text, MessageKind kind)
{
    if (m_view) {
        // The floating message knows only success or failure, so Info is drawn as a toast in
        // either style.
        if (m_style == MessageStyle::Floating && kind != MessageKind::Info)
            FloatingMessage::show(m_view, text, kind == MessageKind::Success);
        else
            WidgetHelper::showToast(m_view, text, typeName(kind));
    }
    emit messageShown(text, kind);
}

void ViewState::showMessage(const Toast &toast, MessageKind kind)
{
    if (m_view)
        WidgetHelper::showToast(m_view, toast);
    emit messageShown(toast.message, kind);
}

QCoro::Task<bool> ViewState::confirm(QString title, QString message)
{
    if (!m_view)
        co_return false;
    auto asking = WidgetHelper::confirmAction(m_view, std::move(title), std::move(message));
    const std::optional<bool> yes = co_await std::move(asking);
    // No answer from the dialog counts as a no. Members are left alone after the await, as the
    // state may be gone by then.
    co_return yes == true;
}

} // namespace halvo
