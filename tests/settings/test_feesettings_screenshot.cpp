// Pictures of the Cart Value Fees and Distance Fees panels against the demo world: wide and
// narrow, light and dark, each with a changed card and an error snack bar showing.

#include "settings/fees/slabfeesettingsstate.h"

#include "settingsdialog.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

class FeeSettingsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        QVERIFY(m_window.start({}, test::WindowDriver::SignIn::StoredSession));
    }

    void cleanup() { m_window.closePopups(); }

    void pictures_data()
    {
        test::addLookRows({"Cart Value Fees", "Distance Fees"}, test::standardLooks(QSize(1280, 900)));
    }

    void pictures()
    {
        QFETCH(QString, scene);
        QFETCH(test::Look, look);
        const bool cart = scene == u"Cart Value Fees";
        QVERIFY(m_window.goAnew(
            QStringLiteral("/labs/%1/settings").arg(test::DemoBackend::account().labId), look));
        QVERIFY(m_window.item("LabSettingsScreen"));
        QTRY_COMPARE(test::visibleItems(m_window.root(), "settingsCardTitle").size(), 10);
        QVERIFY(m_window.click("settingsCard:" + scene));
        QQuickItem *body = m_window.item(
            cart ? QStringLiteral("LabCartValueFeeSettings") : QStringLiteral("LabDistanceFeeSettings"));
        QVERIFY(body);
        auto *fees = body->findChild<SlabFeeSettingsState *>();
        QVERIFY(fees);
        QTRY_COMPARE_WITH_TIMEOUT(fees->contentArea(), SlabFeeSettingsState::ContentArea::Content, 10000);
        // A changed card, and a refused edit's snack bar.
        fees->toggleActive(1);
        fees->editNumber(0, SlabField::To, QString());
        QVERIFY(m_window.item("toastMessage"));
        const QString base
            = cart ? QStringLiteral("settings_cart_value_fees") : QStringLiteral("settings_distance_fees");
        QVERIFY(m_window.shoot(test::settingsPicture(base, look)));
    }

private:
    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(FeeSettingsScreenshotTest)
#include "test_feesettings_screenshot.moc"
