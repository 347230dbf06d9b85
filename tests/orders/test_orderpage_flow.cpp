// The order page in the real window against the demo world: sign in, open a demo order, run an
// event whose answer holds no order (the page loads it again), run one with remarks and see the
// header and actions follow the order it returns, and copy the patient's address.

#include "shell/feedback/widgetpresenterstate.h"
#include "shell/routing/router.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "messagecapture.h"
#include "viewtest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class OrderPageFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        Router::instance()->go(QStringLiteral("/login"));
    }

    void signInAndOpenAnOrder()
    {
        const test::DemoAccount account = test::DemoBackend::account();
        QVERIFY(test::waitForItem(root(), "LoginScreen"));
        QVERIFY(test::typeInto(m_view, test::waitForItem(root(), "usernameInput"), account.username));
        QVERIFY(test::typeInto(m_view, test::waitForItem(root(), "passwordInput"), account.password));
        test::clickItem(m_view, test::waitForItem(root(), "signIn"));
        QTRY_COMPARE_WITH_TIMEOUT(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(account.labId), 10000);
        QVERIFY(test::waitForItem(root(), "facilitySection", 10000));

        test::MessageCapture capture;
        Router::instance()->push(QStringLiteral("/labs/%1/orders/LO-240301-0042").arg(account.labId));
        QVERIFY(test::waitForItem(root(), "SingleOrderScreen"));
        QVERIFY(test::waitForItem(root(), "orderContent", 10000));
        // The window's page is not wide: the bare id.
        QCOMPARE(text("orderTitle"), QStringLiteral("LO-240301-0042"));
        QCOMPARE(pill("statusPill"), QStringLiteral("Sample collected"));
        QVERIFY(test::visibleItem(root(), "eventChip:RECEIVE_SAMPLE"));
        QVERIFY(test::visibleItem(root(), "OrderTestsCard"));
        QVERIFY(test::visibleItem(root(), "OrderTimelineSection"));
        QCOMPARE(text("toggleText"), QStringLiteral("+20 more tools"));
        QVERIFY2(capture.warnings().isEmpty(), qPrintable(capture.warnings().join('\n')));
    }

    // The answer holds no order: the page loads it again.
    void runAnEventThatReloads()
    {
        const int loads = gets();
        clickItem(test::waitForItem(root(), "eventChip:RECEIVE_SAMPLE"));
        QObject *dialog = nullptr;
        QTRY_VERIFY(test::popupOpened(dialog = test::popupNamed(root(), "confirmDialog")));
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Receive sample?"));
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("confirmConfirm"), "clicked"));
        QTRY_COMPARE(pill("statusPill"), QStringLiteral("Sample received"));
        QVERIFY(gets() > loads);
        QCOMPARE(toast(), QStringLiteral("Sample received"));
        QVERIFY(test::waitForItem(root(), "eventChip:START_PROCESSING"));
    }

    void runAnEventWithRemarks()
    {
        clickItem(test::waitForItem(root(), "eventChip:REJECT_SAMPLE"));
        QObject *dialog = nullptr;
        QTRY_VERIFY(test::popupOpened(dialog = test::popupNamed(root(), "orderRemarksDialog")));
        QQuickItem *field = test::findItem(test::popupItem(dialog), QStringLiteral("orderRemarksField"));
        QVERIFY(field);
        QCOMPARE(
            field->property("placeholderText").toString(), QStringLiteral("Why is the sample rejected?"));
        QTRY_VERIFY(field->hasActiveFocus());
        QVERIFY(test::typeInto(m_view, field, QStringLiteral("  haemolysed ")));
        QVERIFY(QMetaObject::invokeMethod(dialog->findChild<QObject *>("orderRemarksConfirm"), "clicked"));
        QTRY_COMPARE(pill("statusPill"), QStringLiteral("Sample rejected"));
        QCOMPARE(lastPost().json().value("remarks", std::string()), "haemolysed");
        QVERIFY(test::waitForItem(root(), "eventChip:CANCEL"));
        QVERIFY(!test::visibleItem(root(), "eventChip:REJECT_SAMPLE"));
        // Toasts take their turns.
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Sample rejected"), 15000);
    }

    void copyTheAddress()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        clickItem(test::waitForItem(root(), "toolChip:COPY_PATIENT_ADDRESS"));
        QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Address copied"), 15000);
        QVERIFY(QGuiApplication::clipboard()->text() != QStringLiteral("before"));
        QVERIFY(!QGuiApplication::clipboard()->text().isEmpty());
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }
    QString text(const char *name)
    {
        QQuickItem *item = test::waitForItem(root(), QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }
    QString pill(const char *name)
    {
        QQuickItem *item = test::waitForItem(root(), QString::fromLatin1(name));
        QQuickItem *label = item ? test::visibleItem(item, QStringLiteral("pillText")) : nullptr;
        return label ? label->property("text").toString() : QString();
    }
    // Clicks the middle of an item laid out in the window.
    void clickItem(QQuickItem *item)
    {
        QVERIFY(item);
        QTRY_VERIFY(item->isVisible() && item->isEnabled() && item->width() > 0 && item->height() > 0);
        test::clickItem(m_view, item);
    }
    int gets()
    {
        int count = 0;
        for (const test::RecordedRequest &request : m_demo.server().requests())
            count += request.method == "GET" && request.path.contains("/lab-order/get");
        return count;
    }
    QString toast() { return WidgetPresenterState::forWindow(&m_view)->toast().message; }
    test::RecordedRequest lastPost()
    {
        const QList<test::RecordedRequest> requests = m_demo.server().requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->method == "POST")
                return *it;
        return {};
    }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session;
    test::ViewWindow m_view;
};

HALVO_VIEW_TEST_MAIN(OrderPageFlowTest)
#include "test_orderpage_flow.moc"
