// The address picker in the real window against the demo world: pushed with the lab's point, it
// shows that point's address; a search lists a demo place, choosing it moves the point, and
// "Confirm Location" hands the pusher {"latitude", "longitude"}. Back hands nothing.

#include "mapswindow.h"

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

} // namespace

class AddressPickerFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start());
    }

    // Each case pushes the picker on the lab's orders.
    void init()
    {
        QVERIFY(m_window.go(QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId)));
    }

    void searchChooseAndConfirm()
    {
        PushedPicker picker;
        picker.task = PushedPicker::run(&picker,
            {{QStringLiteral("initialLatitude"), 12.9352}, {QStringLiteral("initialLongitude"), 77.6245}});
        QVERIFY(m_window.item("AddressPickerScreen"));
        QVERIFY(m_window.item("pickerTitle"));
        QCOMPARE(m_window.text("pickerTitle"), QStringLiteral("Change Location"));
        QVERIFY(m_window.item("pickerAddress"));
        QTRY_COMPARE_WITH_TIMEOUT(m_window.text("pickerAddress"),
            QStringLiteral("58, 80 Feet Road, 4th Block, Koramangala, Bengaluru, Karnataka 560034, India"),
            10000);
        QVERIFY(m_window.item("pickerMap"));

        QVERIFY(m_window.type("pickerSearchField", QStringLiteral("CMH")));
        QVERIFY(m_window.click("pickerSuggestion0"));
        QTRY_COMPARE_WITH_TIMEOUT(textOf(test::findItem(root(), "pickerAddress")),
            QStringLiteral("CMH Road, Indiranagar, Bengaluru, Karnataka 560038, India"), 10000);
        QTRY_COMPARE(textOf(test::findItem(root(), "pickerSearchField")), QString());
        QVERIFY(m_window.click("pickerConfirm"));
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
        QVERIFY(m_window.item("AddressPickerScreen"));
        QVERIFY(m_window.item("pickerTitle"));
        QCOMPARE(m_window.text("pickerTitle"), QStringLiteral("Pick a Location"));
        QVERIFY(m_window.click("pickerBack"));
        QTRY_VERIFY(picker.done);
        QVERIFY(!picker.answer.has_value());
    }

private:
    QQuickItem *root() { return m_window.root(); }
    static QString textOf(QQuickItem *item) { return item ? item->property("text").toString() : QString(); }

    test::WindowDriver m_window{QSize(1000, 700),
        test::demoMaps(QStringLiteral("PICKER_MAP_ID=demo-picker-map"),
            QStringLiteral("\nIP_GEOLOCATION_URL=%1/ip-location"))};
};

HALVO_WEB_VIEW_TEST_MAIN(AddressPickerFlowTest)
#include "test_addresspicker_flow.moc"
