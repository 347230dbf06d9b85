#pragma once

// An action handed to a page pushed with Router::pushPage, for the page to run when something
// happens there (a list reloads after an import, say). The pusher owns it and keeps it until the
// page closes; the page holds it through a QPointer.
//
//   auto *reload = new PageAction([self] { if (self) self->reload(); }, this);
//   auto pushing = Router::instance()->pushPage("SomePage", {{"completion", reload->handle()}});
//   co_await std::move(pushing);
//   reload->deleteLater();

#include <QObject>
#include <QVariant>

#include <functional>

namespace halvo {

class PageAction : public QObject {
    Q_OBJECT
public:
    explicit PageAction(std::function<void()> action, QObject *parent = nullptr);

    // The action as a page property.
    QVariant handle() { return QVariant::fromValue<QObject *>(this); }
    Q_INVOKABLE void run();
    // Runs the action behind a page property; nothing for anything else.
    static void run(QObject *handle);

private:
    std::function<void()> m_action;
};

} // namespace halvo
