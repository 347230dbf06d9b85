/*
 * Loads the module's QML at two depths: each listed file is only compiled, as a table row of its
 * own, while the root view is also instantiated. Both tests start a message capture before
 * building a fresh engine, so a warning during engine setup fails them too.
 */
#include "shell/startup/appmodule.h"

#include "messagecapture.h"
#include "splashhold.h"
#include "viewtest.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Every QML file of the module compiles, and the root view loads, without a single warning.
class QmlSmokeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        test::loadWebEngineModule();
        test::holdSplash();
    }

    void everyFileCompiles_data()
    {
        QTest::addColumn<QString>("url");
        QDirIterator it(QStringLiteral(":/Halvo"), {QStringLiteral("*.qml")}, QDir::Files);
        int count = 0;
        while (it.hasNext()) {
            const QString path = it.next();
            // The listing yields paths such as ":/Halvo/X.qml", while the component takes a URL,
            // here "qrc:/Halvo/X.qml".
            QTest::newRow(qPrintable(path)) << QStringLiteral("qrc") + path;
            ++count;
        }
        // An empty listing would leave no file to check, so it counts as a failure here.
        QVERIFY(count > 0);
    }

    void everyFileCompiles()
    {
        QFETCH(QString, url);
        test::MessageCapture capture;
        QQmlEngine engine;
        AppModule::prepareEngine(engine);
        QQmlComponent component(&engine, QUrl(url));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    void rootViewLoads()
    {
        test::MessageCapture capture;
        QQmlEngine engine;
        AppModule::prepareEngine(engine);
        QQmlComponent component(&engine, AppModule::rootUrl());
        // create() returns null on an error and otherwise hands the object to the caller; declared
        // after the engine, the root is destroyed before it.
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("title").toString(), QStringLiteral("Halvo Provider"));
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }
};

QTEST_MAIN(QmlSmokeTest)
#include "test_qml_smoke.moc"
