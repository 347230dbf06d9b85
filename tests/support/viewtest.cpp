#include "viewtest.h"

#include "backend/http/backendsession.h"

#include "restcheck.h"
#include "viewchecks.h"

#include "shell/startup/appmodule.h"
#include "testpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <memory>

namespace halvo::test {

namespace {

// The sanitizer tree's code runs a few times slower: what a test waits for takes longer to come.
#ifdef HALVO_SANITIZED
constexpr int kSlower = 3;
#else
constexpr int kSlower = 1;
#endif

QtMessageHandler g_nextHandler = nullptr;

void failingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Qt Test's own handler, next in line, swallows what the test ignores and fails the test on
    // the messages it was told to fail on.
    if (QTest::currentTestFunction() && isQmlWarning(type, context, message))
        QTest::failOnWarning(qPrintable(message));
    if (g_nextHandler)
        g_nextHandler(type, context, message);
}

} // namespace

bool isQmlWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtWarningMsg)
        return false;
    const QLatin1String category(context.category ? context.category : "");
    if (category == QLatin1String("qml") || category == QLatin1String("js")
        || category.startsWith(QLatin1String("qt.qml")) || category.startsWith(QLatin1String("qt.quick")))
        return true;
    static const QRegularExpression qmlSource(QStringLiteral("\\.qml(:\\d+)*: "));
    return message.startsWith(QLatin1String("QQml")) || message.startsWith(QLatin1String("QQuick"))
        || message.contains(qmlSource);
}

void failOnQmlWarnings()
{
    // Installed once a test function runs, over Qt Test's handler (which does not pass messages
    // on to the handler it replaced).
    static bool installed = false;
    if (installed || !QTest::currentTestFunction())
        return;
    installed = true;
    g_nextHandler = qInstallMessageHandler(&failingHandler);
}

void prepareViewTest()
{
    QStandardPaths::setTestModeEnabled(true);
    AppModule::prepareProcess();
    failOnQmlWarnings();
}

void loadWebEngineModule()
{
    // Qt 6.4's web engine module warns about three of its own types as it registers them, once
    // a process; the map views import it.
    QQmlEngine engine;
    QQmlComponent module(&engine);
    module.setData("import QtQml\nimport QtWebEngine\nQtObject {}\n", QUrl());
    std::unique_ptr<QObject> made(module.create());
}

ViewWindow::ViewWindow(QSize size)
{
    failOnQmlWarnings();
    AppModule::prepareEngine(*engine());
    // The program's one network manager for the REST calls, made with the first window as the
    // program makes it at its start (a test that stops it later keeps it stopped).
    static const bool sessionStarted = [] {
        BackendSession::start();
        return true;
    }();
    Q_UNUSED(sessionStarted);
    setResizeMode(QQuickView::SizeRootObjectToView);
    resize(size);
}

namespace {

bool requestsRunning()
{
    if (!BackendSession::isStarted())
        return false;
    for (const std::shared_ptr<QNetworkAccessManager> &manager :
        {BackendSession::rest(), BackendSession::plain()})
        if (!manager->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly).isEmpty())
            return true;
    return false;
}

} // namespace

ViewWindow::~ViewWindow()
{
    setSource(QUrl());
    // The views' deferred deletions, then what they post as they go (answers to waiting work).
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
    }
    [[maybe_unused]] const bool settled = QTest::qWaitFor(
        [] {
            return !requestsRunning();
        },
        60000);
}

QString ViewWindow::load(const QUrl &url)
{
    failOnQmlWarnings();
    setSource(url);
    if (status() == QQuickView::Ready)
        return {};
    QStringList errorTexts;
    for (const QQmlError &error : errors())
        errorTexts << error.toString();
    return errorTexts.isEmpty() ? QStringLiteral("%1 is not ready").arg(url.toString())
                                : errorTexts.join(QLatin1Char('\n'));
}

QString ViewWindow::loadRoot()
{
    return load(AppModule::rootUrl());
}

bool ViewWindow::showExposed()
{
    show();
    return QTest::qWaitForWindowExposed(this);
}

bool ViewWindow::activate()
{
    requestActivate();
    return QTest::qWaitForWindowActive(this);
}

QList<QQuickItem *> itemTree(QQuickItem *root)
{
    QList<QQuickItem *> items;
    // A web view draws its page with items of the web engine's own, compiled without type
    // information: the undefined-behaviour sanitizer takes any call on them for a call on an
    // object of no type. What a test looks for is never inside the page.
    if (!root || root->inherits("QQuickWebEngineView"))
        return items;
    for (QQuickItem *child : root->childItems()) {
        items.append(child);
        items.append(itemTree(child));
    }
    return items;
}

QList<QQuickItem *> visibleItems(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> found;
    for (QQuickItem *item : itemTree(root)) {
        if (item->objectName() == objectName && item->isVisible())
            found.append(item);
    }
    return found;
}

QQuickItem *visibleItem(QQuickItem *root, const QString &objectName)
{
    const QList<QQuickItem *> found = visibleItems(root, objectName);
    return found.isEmpty() ? nullptr : found.constFirst();
}

QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    for (QQuickItem *item : itemTree(root)) {
        if (item->objectName() == objectName)
            return item;
    }
    return nullptr;
}

QQuickItem *lastItemOfType(QQuickItem *root, const char *className)
{
    QQuickItem *last = nullptr;
    for (QQuickItem *item : itemTree(root)) {
        if (item->inherits(className))
            last = item;
    }
    return last;
}

QObject *popupNamed(QQuickItem *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    if (root->window())
        root = root->window()->contentItem();
    for (QQuickItem *item : itemTree(root)) {
        if (QObject *found = item->findChild<QObject *>(objectName, Qt::FindDirectChildrenOnly))
            return found;
    }
    return root->findChild<QObject *>(objectName);
}

bool popupOpened(const QObject *popup)
{
    return popup && popup->property("opened").toBool();
}

QQuickItem *popupItem(const QObject *popup)
{
    auto *background = popup ? popup->property("background").value<QQuickItem *>() : nullptr;
    return background ? background->parentItem() : nullptr;
}

QString nameOf(const QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (!item->objectName().isEmpty())
            return item->objectName();
    return QStringLiteral("?");
}

bool waitForSettled(const QQuickItem *item, int timeoutMs)
{
    // Settled: the item's place in the window has not changed for a few frames.
    QRectF last;
    QElapsedTimer still;
    still.start();
    return QTest::qWaitFor(
        [&] {
            const QRectF now = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            if (now != last) {
                last = now;
                still.restart();
            }
            return still.elapsed() >= 150;
        },
        timeoutMs * kSlower);
}

namespace {

// Scrolls the views that hold the item until its middle is inside each of them, up and down or
// sideways, as a user would before clicking it; the innermost view first.
void scrollIntoView(const QQuickItem *item)
{
    for (QQuickItem *view = item->parentItem(); view; view = view->parentItem()) {
        if (!view->inherits("QQuickFlickable"))
            continue;
        auto *content = view->property("contentItem").value<QQuickItem *>();
        if (!content)
            continue;
        const QPointF middle = item->mapToItem(view, QPointF(item->width() / 2, item->height() / 2));
        bool moved = false;
        if (middle.y() < 0 || middle.y() > view->height()) {
            const qreal originY = view->property("originY").toReal();
            const qreal highest
                = std::max(originY, originY + view->property("contentHeight").toReal() - view->height());
            const qreal wanted = view->property("contentY").toReal() + middle.y() - view->height() / 2;
            view->setProperty("contentY", std::clamp(wanted, originY, highest));
            moved = true;
        }
        // A row of tabs or chips scrolls sideways.
        if (middle.x() < 0 || middle.x() > view->width()) {
            const qreal originX = view->property("originX").toReal();
            const qreal furthest
                = std::max(originX, originX + view->property("contentWidth").toReal() - view->width());
            const qreal wanted = view->property("contentX").toReal() + middle.x() - view->width() / 2;
            view->setProperty("contentX", std::clamp(wanted, originX, furthest));
            moved = true;
        }
        if (moved)
            waitForSettled(item);
    }
}

} // namespace

void clickItem(QQuickWindow &window, const QQuickItem *item)
{
    waitForSettled(item);
    scrollIntoView(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
}

bool typeInto(QQuickWindow &window, QQuickItem *input, const QString &text)
{
    input->forceActiveFocus();
    if (!QTest::qWaitFor([input] {
            return input->hasActiveFocus();
        }))
        return false;
    QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Backspace);
    for (const QChar c : text)
        QTest::keyClick(&window, c.toLatin1());
    return input->property("text").toString() == text;
}

QQuickItem *waitForItem(QQuickItem *root, const QString &objectName, int timeoutMs)
{
    const auto found = [&] {
        return visibleItem(root, objectName) != nullptr;
    };
    return QTest::qWaitFor(found, timeoutMs * kSlower) ? visibleItem(root, objectName) : nullptr;
}

QImage saveScreenshot(QQuickWindow &window, const QString &file, int settleMs)
{
    QTest::qWait(settleMs);
    const QImage image = window.grabWindow();
    if (image.isNull() || !QDir().mkpath(screenshotDir())
        || !image.save(screenshotDir() + QLatin1Char('/') + file))
        return {};
    // What a person would see wrong in the picture fails the test that drew it.
    checkTextLayout(window, file);
    checkContrast(window, image, file);
    return image;
}

namespace {

// Whether an animation or transition held by `object` (up to the items below it) runs towards an
// end: one that loops for ever (a busy indicator's) never ends and does not count.
bool endingAnimationRuns(const QObject *object)
{
    for (const QObject *child : object->children()) {
        if (qobject_cast<const QQuickItem *>(child))
            continue;
        const bool animation = child->inherits("QQuickAbstractAnimation");
        if (animation && child->property("loops").toInt() == -1)
            continue; // and the animations it holds
        if ((animation || child->inherits("QQuickTransition")) && child->property("running").toBool())
            return true;
        if (endingAnimationRuns(child))
            return true;
    }
    return false;
}

} // namespace

QImage saveScreenshotAtRest(QQuickWindow &window, const QString &file, int quietMs, int timeoutMs)
{
    // A transition that pauses before it moves (a scroll bar fading) draws no frame meanwhile:
    // wait for the animations to end before watching the frames.
    QElapsedTimer clock;
    clock.start();
    const auto animating = [&] {
        const QList<QQuickItem *> items = itemTree(window.contentItem());
        return std::any_of(items.cbegin(), items.cend(), endingAnimationRuns);
    };
    if (QTest::qWaitFor(
            [&] {
                return !animating();
            },
            timeoutMs))
        waitForRest(window, quietMs, std::max<int>(quietMs, timeoutMs - int(clock.elapsed())));
    // On a busy machine a resize can still be laying out (a grid's cells narrower than nothing):
    // give the layout time to land before the picture. One that stays wrong fails below.
    if (!textLayoutProblems(window.contentItem()).isEmpty()
        && QTest::qWaitFor(
            [&] {
                return textLayoutProblems(window.contentItem()).isEmpty();
            },
            5000))
        waitForRest(window, quietMs, timeoutMs);
    return saveScreenshot(window, file, 0);
}

void deletePendingObjects()
{
    // Each round may leave the children of what it deleted pending.
    for (int round = 0; round < 8; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace halvo::test
