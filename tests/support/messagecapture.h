#pragma once

#include <QMutex>
#include <QStringList>
#include <QtMessageHandler>

namespace halvo::test {

// Collects every Qt message while alive (and still prints it), so a test can fail on warnings
// or look for a line.
class MessageCapture {
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    QStringList all() const;
    QStringList warnings() const;
    bool contains(const QString &text) const;
    void clear();

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    mutable QMutex m_mutex;
    QStringList m_all;
    QStringList m_warnings;
    QtMessageHandler m_previous = nullptr;
    MessageCapture *m_outer = nullptr;
};

} // namespace halvo::test
