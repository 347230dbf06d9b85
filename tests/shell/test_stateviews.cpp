#include "shell/icons/iconhelper.h"
#include "shell/startup/appmodule.h"
#include "shell/stateviews/emptystateitem.h"
#include "shell/stateviews/errorstateitem.h"
#include "shell/theme/semanticcolors.h"
#include "shell/theme/themecontroller.h"

#include "messagecapture.h"
#include "viewtest.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// The views a screen shows in place of its content: the error line, the empty state's button
// rule and the refresh overlay.
class StateViewsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        AppModule::prepareEngine(m_engine);
    }

    void errorLine_data()
    {
        QTest::addColumn<QVariant>("error");
        QTest::addColumn<QString>("line");
        const QString offline = "You appear to be offline. Check your connection and try again.";
        const QString permission = "You don't have permission to view this content.";
        const QString again = "Please try again in a moment.";
        QTest::newRow("none") << QVariant() << again;
        QTest::newRow("null") << QVariant::fromValue(nullptr) << again;
        QTest::newRow("empty") << QVariant(QString()) << again;
        QTest::newRow("refused socket")
            << QVariant("SocketException: Connection refused (OS Error: errno = 111)") << offline;
        QTest::newRow("time-out") << QVariant("TimeoutException after 0:00:30.000000") << offline;
        QTest::newRow("network, any case") << QVariant("NETWORK is unreachable") << offline;
        QTest::newRow("connection alone") << QVariant("Connection closed before full header") << offline;
        QTest::newRow("permission in capitals")
            << QVariant("PERMISSION DENIED for LAB_ORDR:VIEW") << permission;
        QTest::newRow("permission and network")
            << QVariant("permission check failed: network down") << offline;
        QTest::newRow("other text") << QVariant("Internal Server Error") << again;
        QTest::newRow("a number") << QVariant(500) << again;
        QTest::newRow("no text form") << QVariant::fromValue(QSize(1, 2)) << again;
    }

    void errorLine()
    {
        QFETCH(QVariant, error);
        QFETCH(QString, line);
        QCOMPARE(ErrorStateItem::describe(error), line);
        ErrorStateItem item;
        item.setError(error);
        QCOMPARE(item.line(), line);
    }

    // A JS error object from a view gives its text form ("Error: ...").
    void errorLineFromAJavaScriptError()
    {
        const QJSValue error = m_engine.evaluate(QStringLiteral("new Error('socket hang up')"));
        QCOMPARE(ErrorStateItem::describe(QVariant::fromValue(error)),
            QStringLiteral("You appear to be offline. Check your connection and try again."));
        QCOMPARE(ErrorStateItem::describe(QVariant::fromValue(m_engine.evaluate("null"))),
            QStringLiteral("Please try again in a moment."));
    }

    void errorStateRetries()
    {
        test::MessageCapture capture;
        std::unique_ptr<QObject> root(
            create("ErrorState { width: 400; height: 500; title: \"Failed to load order\";"
                   " error: \"Connection timed out\"; property int retries: 0;"
                   " onRetry: retries++ }"));
        QVERIFY(root);
        auto *item = qobject_cast<QQuickItem *>(root.get());
        QCOMPARE(text(item, "stateTitle"), QStringLiteral("Failed to load order"));
        QCOMPARE(text(item, "stateMessage"),
            QStringLiteral("You appear to be offline. Check your connection and try again."));
        QQuickItem *button = test::findItem(item, QStringLiteral("tryAgain"));
        QVERIFY(button);
        QVERIFY(button->height() >= 44);
        QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
        QCOMPARE(root->property("retries").toInt(), 1);
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void emptyStateButton_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<QString>("icon");
        QTest::newRow("label and handler")
            << "actionLabel: \"Add Lab\"; onAction: actions++" << true << "plus";
        QTest::newRow("label, handler and icon")
            << "actionLabel: \"Add\"; actionIcon: Icons.lucide(\"filter\"); onAction: actions++" << true
            << "filter";
        QTest::newRow("label only") << "actionLabel: \"Add Lab\"" << false << "plus";
        QTest::newRow("handler only") << "onAction: actions++" << false << "plus";
        QTest::newRow("empty label") << "actionLabel: \"\"; onAction: actions++" << false << "plus";
        QTest::newRow("neither") << "" << false << "plus";
    }

    void emptyStateButton()
    {
        QFETCH(QString, fields);
        QFETCH(bool, shows);
        QFETCH(QString, icon);
        test::MessageCapture capture;
        std::unique_ptr<QObject> root(create("EmptyState { width: 400; height: 500; property int actions: 0;"
                                             " icon: Icons.lucide(\"inbox\"); title: \"No orders\";"
                                             " message: \"Nothing here\"; "
            + fields + " }"));
        QVERIFY(root);
        auto *state = qobject_cast<EmptyStateItem *>(root.get());
        QVERIFY(state);
        QCOMPARE(state->showsAction(), shows);
        QCOMPARE(state->shownActionIcon(), AppIconData(IconHelper::getLucideIcon(icon)));
        QQuickItem *button = test::findItem(state, QStringLiteral("emptyAction"));
        QVERIFY(button);
        QCOMPARE(button->isVisible(), shows);
        if (shows) {
            QVERIFY(button->height() >= 44);
            QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
            QCOMPARE(root->property("actions").toInt(), 1);
        }
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void emptyStateRule_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("handler");
        QTest::addColumn<bool>("shows");
        QTest::newRow("both") << "Add" << true << true;
        QTest::newRow("no handler") << "Add" << false << false;
        QTest::newRow("no label") << "" << true << false;
        QTest::newRow("null label") << QString() << true << false;
    }

    void emptyStateRule()
    {
        QFETCH(QString, label);
        QFETCH(bool, handler);
        QFETCH(bool, shows);
        QCOMPARE(EmptyStateItem::showsActionFor(label, handler), shows);
    }

    void emptyStateColoursFollowTheBrightness()
    {
        const QColor primary = lightThemeColors().primary;
        QCOMPARE(EmptyStateItem::circleFillFor(primary, false), withOpacity(primary, 0.08));
        QCOMPARE(EmptyStateItem::circleFillFor(primary, true), withOpacity(primary, 0.14));
        QCOMPARE(EmptyStateItem::actionForegroundFor(false), QColor(Qt::white));
        QCOMPARE(EmptyStateItem::actionForegroundFor(true), QColor(Qt::black));
    }

    void refreshOverlay()
    {
        test::MessageCapture capture;
        std::unique_ptr<QObject> root(create("RefreshOverlay { width: 300; height: 300; isRefreshing: false;"
                                             " Rectangle { objectName: \"child\"; anchors.fill: parent } }"));
        QVERIFY(root);
        auto *overlay = qobject_cast<QQuickItem *>(root.get());
        QVERIFY(test::findItem(overlay, QStringLiteral("child")));
        // Not refreshing: nothing but the child (its holder and the empty repeater).
        QVERIFY(!test::findItem(overlay, QStringLiteral("refreshLayer")));
        QCOMPARE(test::itemTree(overlay).size(), 3);

        overlay->setProperty("isRefreshing", true);
        QQuickItem *layer = test::findItem(overlay, QStringLiteral("refreshLayer"));
        QVERIFY(layer);
        QCOMPARE(layer->size(), QSizeF(300, 300));
        QCOMPARE(layer->property("color").value<QColor>(), QColor::fromRgbF(0, 0, 0, 0.3));
        QCOMPARE(text(overlay, "refreshText"), QStringLiteral("Refreshing..."));
        QCOMPARE(test::findItem(overlay, QStringLiteral("refreshCard"))->property("color").value<QColor>(),
            ThemeController::instance()->colors().scaffoldBackground);

        overlay->setProperty("isRefreshing", false);
        QTRY_VERIFY(!test::findItem(overlay, QStringLiteral("refreshLayer")));
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

private:
    QObject *create(const QString &body)
    {
        QQmlComponent component(&m_engine);
        component.setData(
            ("import QtQuick\nimport Halvo\n" + body).toUtf8(), QUrl(QStringLiteral("qrc:/test.qml")));
        QObject *object = component.create();
        if (!object)
            qWarning().noquote() << component.errorString();
        return object;
    }

    static QString text(QQuickItem *root, const char *name)
    {
        QQuickItem *item = test::findItem(root, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }

    QQmlEngine m_engine;
};

QTEST_MAIN(StateViewsTest)
#include "test_stateviews.moc"
