#pragma once

#include <QMainWindow>

namespace halvo {

class EngineViewController;

// The program's main window: takes in the engine's view and keeps the frame it was made with.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(const QRect &frame, QWidget *parent = nullptr);

    // Installs the engine's view and registers the plugins; run once, before showing.
    void awakeFromNib();
    EngineViewController *viewController() const { return m_controller; }

    static QRect defaultFrame();

private:
    EngineViewController *m_controller = nullptr;
};

} // namespace halvo
