/*
 * Sets up the registry, the view and its engine on construction, wraps the view in a widget when
 * view() is first called, and loads the root QML only in run().
 */
#include "engineviewcontroller.h"

#include "platform/pluginregistry.h"
#include "shell/startup/appmodule.h"

#include <QQmlEngine>
#include <QQuickView>
#include <QWidget>

namespace halvo {

EngineViewController::EngineViewController(QObject *parent)
    : QObject(parent)
    , m_registry(new PluginRegistry(this))
    , m_view(new QQuickView)
{
    PluginRegistry::setCurrent(m_registry);
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    AppModule::prepareEngine(*m_view->engine());
    // Qt.quit() in QML merely emits this signal; without the connection it would not end the
    // program.
    connect(m_view->engine(), &QQmlEngine::quit, qApp, &QCoreApplication::quit);
}

EngineViewController::~EngineViewController()
{
    // The container owns the view once made; otherwise delete it here.
    if (!m_container)
        delete m_view;
}

QWidget *EngineViewController::view()
{
    if (!m_container) {
        m_container = QWidget::createWindowContainer(m_view);
        m_container->setMinimumSize(360, 480);
        m_container->setFocusPolicy(Qt::StrongFocus);
    }
    return m_container;
}

bool EngineViewController::run()
{
    m_view->setSource(AppModule::rootUrl());
    // Anything but Ready counts as failure, so a root that is still loading also returns false,
    // though it may have no errors to print.
    if (m_view->status() != QQuickView::Ready) {
        for (const auto &error : m_view->errors())
            qWarning().noquote() << error.toString();
        return false;
    }
    emit rootViewCreated();
    return true;
}

} // namespace halvo
