// The address picker in the real window against the demo world: pushed with the lab's point, it
// shows that point's address; a search lists a demo place, choosing it moves the point, and
// "Confirm Location" hands the pusher {"latitude", "longitude"}. Back hands nothing.

#include "shell/routing/router.h"

#include "demobackend.h"
#include "demosignin.h"
#include "loopbacksession.h"
#include "viewtest.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

namespace {

// Pushes the picker and keeps its answer once it closes.
struct PushedPicker {
    bool done = false;
    std::optional<QVariant> answer;
    QCoro::Task<> task;

    static QCoro::Task<> run(PushedPicker *self, QVariantMap properties)
    {
        auto pushing
            = Router::instance()->pushPage(QStringLiteral("AddressPickerScreen"), std::move(properties));
        self->answer = co_await std::move(pushing);
        self->done = true;
    }
};

QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

} // namespace

class AddressPickerFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_session.useBaseUrl(m_demo.baseUrl());
        test::signInThroughLoginPage();
        QCOMPARE(m_view.loadRoot(), QString());
        QVERIFY(m_view.showExposed());
        QVERIFY(m_view.activate());
        QVERIFY(test::waitForItem(root(), "ordersList", 15000));
    }

    void searchChooseAndConfirm()
    {
        PushedPicker picker;
        picker.task = PushedPicker::run(&picker,
            {{QStringLiteral("initialLatitude"), 12.9352}, {QStringLiteral("initialLongitude"), 77.6245}});
        QQuickItem *page = test::waitForItem(root(), "AddressPickerScreen", 10000);
        QVERIFY(page);
        QCOMPARE(textOf(test::waitForItem(root(), "pickerTitle")), QStringLiteral("Change Location"));
        QQuickItem *address = test::waitForItem(root(), "pickerAddress");
        QTRY_COMPARE_WITH_TIMEOUT(textOf(address),
            QStringLiteral("58, 80 Feet Road, 4th Block, Koramangala, Bengaluru, Karnataka 560034, India"),
            10000);
        QVERIFY(test::waitForItem(root(), "pickerMap", 10000));

        QVERIFY(
            test::typeInto(m_view, test::visibleItem(root(), "pickerSearchField"), QStringLiteral("CMH")));
        QQuickItem *suggestion = test::waitForItem(root(), "pickerSuggestion0", 10000);
        QVERIFY(suggestion);
        test::clickItem(m_view, suggestion);
        QTRY_COMPARE_WITH_TIMEOUT(textOf(test::findItem(root(), "pickerAddress")),
            QStringLiteral("CMH Road, Indiranagar, Bengaluru, Karnataka 560038, India"), 10000);
        QTRY_COMPARE(textOf(test::findItem(root(), "pickerSearchField")), QString());
        QQuickItem *confirm = test::waitForItem(root(), "pickerConfirm", 10000);
        QVERIFY(confirm);
        test::clickItem(m_view, confirm);
        QTRY_VERIFY(picker.done);
        QVERIFY(picker.answer.has_value());
        QCOMPARE(picker.answer->toMap(),
            QVariantMap({{QStringLiteral("latitude"), 12.9784}, {QStringLiteral("longitude"), 77.6408}}));
        QTRY_VERIFY(!test::findItem(root(), "AddressPickerScreen"));
    }

    void backAnswersNothing()
    {
        PushedPicker picker;
        picker.task = PushedPicker::run(&picker, {});
        QVERIFY(test::waitForItem(root(), "AddressPickerScreen", 10000));
        QCOMPARE(textOf(test::waitForItem(root(), "pickerTitle")), QStringLiteral("Pick a Location"));
        QQuickItem *back = test::waitForItem(root(), "pickerBack", 10000);
        QVERIFY(back);
        test::clickItem(m_view, back);
        QTRY_VERIFY(picker.done);
        QVERIFY(!picker.answer.has_value());
    }

private:
    QQuickItem *root() { return m_view.contentItem(); }

    test::DemoBackend m_demo;
    test::LoopbackSession m_session{test::LoopbackOptions{
        .environment = "WEBSOCKET_URL=ws://127.0.0.1:9/ws\nGOOGLE_MAP_API_KEY=demo-maps-key\n"
                       "PICKER_MAP_ID=demo-picker-map\nMAPS_SCRIPT_URL=http://127.0.0.1:"
            + QString::number(m_demo.port())
            + "/maps/api/js\nMAPS_WEB_SERVICE_URL=http://127.0.0.1:" + QString::number(m_demo.port())
            + "\nIP_GEOLOCATION_URL=http://127.0.0.1:" + QString::number(m_demo.port()) + "/ip-location"}};
    test::ViewWindow m_view;
};

HALVO_WEB_VIEW_TEST_MAIN(AddressPickerFlowTest)
#include "test_addresspicker_flow.moc"
