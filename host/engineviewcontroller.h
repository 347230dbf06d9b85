#pragma once

#include <QObject>
#include <QPointer>

class QQuickView;
class QWidget;

namespace halvo {

class PluginRegistry;

// Holds the UI engine's view and the plugin registry of the program. The application module
// is loaded by run(), after the host has registered its plugins.
class EngineViewController : public QObject {
    Q_OBJECT
public:
    explicit EngineViewController(QObject *parent = nullptr);
    ~EngineViewController() override;

    PluginRegistry *registry() const { return m_registry; }
    QQuickView *quickView() const { return m_view; }
    // The widget that a window takes in; made once.
    QWidget *view();
    // Loads the application module's root view; false when it failed to load.
    bool run();

signals:
    void rootViewCreated();

private:
    PluginRegistry *m_registry;
    QQuickView *m_view;
    QPointer<QWidget> m_container;
};

} // namespace halvo
