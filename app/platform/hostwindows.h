#pragma once

// The host's own windows (its file dialogs) that stand open over the console. While one does,
// its keys are its own: the root view's window-wide shortcuts (Escape, back) stay off, so that
// Escape in the dialog cancels the dialog only.
//
//     HostWindows::Open shown;            // in the host, while its dialog is open
//     enabled: !HostWindows.open          // in QML

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace halvo {

class HostWindows : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool open READ open NOTIFY openChanged FINAL)

public:
    // One open window for as long as it lives.
    class Open {
    public:
        Open() { instance()->add(1); }
        ~Open() { instance()->add(-1); }
        Open(const Open &) = delete;
        Open &operator=(const Open &) = delete;
    };

    static HostWindows *instance();
    static HostWindows *create(QQmlEngine *, QJSEngine *engine);

    bool open() const { return m_count > 0; }

signals:
    void openChanged();

private:
    explicit HostWindows(QObject *parent = nullptr);
    void add(int change);

    int m_count = 0;
};

} // namespace halvo
