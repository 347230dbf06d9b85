#pragma once

// Whether a window comes to rest: once a page has settled it renders no frame until something
// changes. Nothing may keep the scene graph drawing (an animation under a hidden view, a spinner
// that runs while unseen, a binding on time).
//
//     const test::RestCheck rest = test::waitForRest(window);
//     QVERIFY2(rest.atRest, qPrintable(rest.describe()));

#include <QString>
#include <QStringList>

class QQuickWindow;

namespace halvo::test {

struct RestCheck {
    // A whole quiet period passed without a frame.
    bool atRest = false;
    // Frames swapped during the last quiet period watched.
    int frames = 0;
    // What runs in the window then: animations, timers and indicators whose `running` is true,
    // each with the nearest named item that holds it.
    QStringList running;

    // "at rest", or the frames and what runs.
    QString describe() const;
};

// Waits until `window` has swapped no frame for `quietMs`: at rest when that happens within
// `timeoutMs`.
RestCheck waitForRest(QQuickWindow &window, int quietMs = 1000, int timeoutMs = 10000);

// The objects of `window` whose `running` property is true, named as RestCheck::running.
QStringList runningInWindow(QQuickWindow &window);

} // namespace halvo::test
