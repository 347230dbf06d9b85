#pragma once

#include "shell/common/viewstate.h"
#include "shell/startup/splashdecision.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class Router;

// The page of "/": a progress indicator on the theme's primary colour while the splash
// decision runs, once for each page made.
class SplashScreenState : public halvo::ViewState, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QColor background READ background NOTIFY backgroundChanged FINAL)
    Q_PROPERTY(QColor indicatorColor READ indicatorColor CONSTANT FINAL)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged FINAL)

public:
    explicit SplashScreenState(QObject *parent = nullptr);

    QColor background() const;
    static QColor indicatorColor() { return QColor(Qt::white); }
    bool started() const { return m_decision != nullptr; }

    // Starts the decision on the process's router with the process's splash services.
    void start();

    void classBegin() override { }
    void componentComplete() override { start(); }

signals:
    void backgroundChanged();
    void startedChanged();

private:
    SplashDecision *m_decision = nullptr;
};

} // namespace halvo
