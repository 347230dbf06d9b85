/*
 * Delays the commit of typed text with a single-shot timer, which type() restarts at each change
 * and clear() stops.
 */
#include "searchfield.h"

namespace halvo {

SearchField::SearchField(QObject *owner, int delayMs, std::function<void()> commit)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    // With owner as the context, the connection ends when the owner is destroyed.
    QObject::connect(&m_timer, &QTimer::timeout, owner, std::move(commit));
}

void SearchField::type(const QString &text)
{
    m_text = text;
    m_timer.start();
}

void SearchField::clear()
{
    m_timer.stop();
    m_text.clear();
}

std::optional<QString> SearchField::query() const
{
    if (m_text.isEmpty())
        return std::nullopt;
    return m_text;
}

} // namespace halvo
