// Pictures of the settings panels whose first load failed, against the demo world with that load
// answered 500: each panel's error view with "Try again", wide and narrow, light and dark.

#include "settings/labsettingsscreenstate.h"

#include "settingsdialog.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

namespace {

// A panel: its card's place on the page, its body, the path of its load and its error view.
struct FailedPanel {
    int card;
    const char *body;
    const char *path;
    const char *errorView;
};

const QMap<QString, FailedPanel> &panels()
{
    static const QMap<QString, FailedPanel> all{
        {QStringLiteral("notifications"),
            {0, "OrderNotificationSettings", "/notification/events", "notificationFailed"}},
        {QStringLiteral("appointment_slots"),
            {1, "LabAppointmentSlotSettings", "/config/slots", "appointmentSlotsFailed"}},
        {QStringLiteral("distance_fees"), {2, "LabDistanceFeeSettings", "/distance-fee", "slabsFailed"}},
        {QStringLiteral("cart_value_fees"), {3, "LabCartValueFeeSettings", "/cart-value-fee", "slabsFailed"}},
        {QStringLiteral("holidays"), {6, "LabHolidaySettings", "/provider/v1/holiday/", "holidaysFailed"}},
        {QStringLiteral("panel_doctors"), {8, "LabPanelDoctorSettings", "/panel-doctor", "doctorsFailed"}},
    };
    return all;
}

} // namespace

class PanelFailuresScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    void cleanup()
    {
        m_window.demo().server().intercept({});
        m_window.closePopups();
    }

    void pictures_data() { test::addLookRows(panels().keys(), test::standardLooks(QSize(1280, 900))); }

    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        const FailedPanel panel = panels()[scene];
        QVERIFY(m_window.goAnew(
            QStringLiteral("/labs/%1/settings").arg(test::DemoBackend::account().labId), look));
        QVERIFY(m_window.item("LabSettingsScreen"));
        QTRY_COMPARE(test::visibleItems(m_window.root(), "settingsCardTitle").size(), 10);
        // The snack bar of the row before has gone (a fee panel tells its failure in one).
        QTRY_VERIFY_WITH_TIMEOUT(m_window.toastText().isEmpty(), 20000);
        const QString path = QString::fromLatin1(panel.path);
        m_window.demo().server().intercept(
            [path](const test::RecordedRequest &request, test::FakeRoute &route) {
                if (request.method != "GET" || !request.path.contains(path))
                    return false;
                route.reply(500, {{"success", false}, {"message", "Service unavailable"}});
                return true;
            });
        // The card's dialog through the page's state: in a narrow window the card lies below the fold.
        auto *page
            = test::visibleItem(m_window.root(), "LabSettingsScreen")->findChild<LabSettingsScreenState *>();
        QVERIFY(page);
        page->openCard(panel.card);
        QQuickItem *body = m_window.item(QString::fromLatin1(panel.body));
        QVERIFY(body);
        QTRY_VERIFY_WITH_TIMEOUT(test::visibleItem(body, QString::fromLatin1(panel.errorView)), 10000);
        QVERIFY(m_window.shoot(test::settingsPicture("settings_" + scene + "_failed", look)));
    }

private:
    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(PanelFailuresScreenshotTest)
#include "test_panelfailures_screenshot.moc"
