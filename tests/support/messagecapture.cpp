/*
 * Records Qt messages through a process-wide handler and passes each one on to the handler
 * installed before it. The handler is static, so it finds the capturing object through g_active.
 * The lists are guarded by a mutex, since Qt calls the handler on whichever thread logs.
 */
#include "messagecapture.h"

#include <QMutexLocker>

namespace halvo::test {

namespace {
MessageCapture *g_active = nullptr;
}

MessageCapture::MessageCapture()
    : m_outer(g_active)
{
    // Set before the handler is installed, since the handler drops a message when no capture is
    // active.
    g_active = this;
    m_previous = qInstallMessageHandler(&MessageCapture::handler);
}

MessageCapture::~MessageCapture()
{
    qInstallMessageHandler(m_previous);
    g_active = m_outer;
}

void MessageCapture::handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (MessageCapture *self = g_active) {
        {
            QMutexLocker lock(&self->m_mutex);
            self->m_all << message;
            // Critical and fatal messages therefore count as warnings too.
            if (type != QtDebugMsg && type != QtInfoMsg)
                self->m_warnings << message;
        }
        if (self->m_previous)
            self->m_previous(type, context, message);
    }
}

QStringList MessageCapture::all() const
{
    QMutexLocker lock(&m_mutex);
    return m_all;
}

QStringList MessageCapture::warnings() const
{
    QMutexLocker lock(&m_mutex);
    return m_warnings;
}

bool MessageCapture::contains(const QString &text) const
{
    QMutexLocker lock(&m_mutex);
    for (const QString &line : m_all)
        if (line.contains(text))
            return true;
    return false;
}

void MessageCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_all.clear();
    m_warnings.clear();
}

} // namespace halvo::test
