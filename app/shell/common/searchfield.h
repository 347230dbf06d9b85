#pragma once

// The search field of a list screen: what is typed is committed a moment after the last key, so
// that each key does not start a request; clearing drops a commit still waiting, which would
// bring the cleared text back.

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace halvo {

class SearchField {
public:
    SearchField(QObject *owner, int delayMs, std::function<void()> commit);

    // The text as typed; the commit follows delayMs after the last change.
    void type(const QString &text);
    // No text, and no commit waiting.
    void clear();

    QString text() const { return m_text; }
    bool hasText() const { return !m_text.isEmpty(); }
    // The text to send, as typed; an empty text sends none.
    std::optional<QString> query() const;

private:
    QString m_text;
    QTimer m_timer;
};

} // namespace halvo
