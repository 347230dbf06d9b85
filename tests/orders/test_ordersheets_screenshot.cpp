// Pictures of the order sheets against the demo world: the complete-service sheet of each workflow
// type as a dialog (wide) and as a bottom sheet (narrow), light and dark, its date and time picker,
// and the report sheet idle, after a failed upload and with a file and tests chosen.

#include "platform/pluginregistry.h"

#include "orderpagedriver.h"
#include "testpaths.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QtTest>

using namespace halvo;

// Opens a sheet for each data row, brings it into the wanted state and saves a picture under the
// row's file name. The data functions combine orders or states with the looks of
// test::sheetLooks(), and the cases apply the look before openSheet() loads the order and taps its
// chip. The file selector is a channel handler that answers with m_picked, so a case decides which
// file is picked by setting that member before it clicks the upload box.
class OrderSheetsScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::prepareViewTest();
        m_registry.channel(QStringLiteral("halvo/file_selector"))
            ->setHandler([this](QString, QVariantMap) -> QCoro::Task<ChannelReply> {
                // m_picked is read when the selector is asked, not when the handler is installed,
                // so one handler serves the failing and the working upload.
                co_return ChannelReply::success(QStringList{m_picked});
            });
        PluginRegistry::setCurrent(&m_registry);
        QVERIFY(m_window.start());
    }

    // Ends the global use of m_registry before the test object that owns it goes away.
    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    void cleanup() { m_window.closePopups(); }

    void completeService_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("file");
        const QList<std::pair<const char *, const char *>> orders = {{"LO-240301-0051", "sample"},
            {"LO-240301-0052", "imaging"}, {"LO-240301-0053", "device"}, {"LO-240301-0054", "procedure"}};
        // One row for each pair of order and look: order 0051 in a look named "dialog_light" gives
        // the row "sample dialog_light" and the picture
        // "ordersheet_complete_sample_dialog_light.png".
        for (const auto &[id, type] : orders)
            for (const test::Look &look : test::sheetLooks()) {
                const QString name = QString::fromLatin1(type);
                QTest::newRow(qPrintable(name + u' ' + look.name)) << QString::fromLatin1(
                    id) << look << "ordersheet_complete_" + name + "_" + look.name + ".png";
            }
    }

    void completeService()
    {
        QFETCH(QString, order);
        QFETCH(test::Look, look);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        QQuickItem *sheet = openSheet(order, "eventChip:COMPLETE_SERVICE", "CompleteServiceBottomSheet");
        QVERIFY(sheet);
        // Which controls exist depends on the workflow type. A control that is not visible is
        // skipped; one that is there is used, so the picture also shows the fields it opens.
        if (QQuickItem *add = test::visibleItem(sheet, "addReading"))
            QVERIFY(m_window.click(add));
        if (QQuickItem *biopsy = test::visibleItem(sheet, "biopsySwitch"))
            QVERIFY(m_window.click(biopsy));
        QVERIFY(m_window.shoot(file));
    }

    // Takes three pictures: the date step, the time step and the field after the choice. The same
    // OK button is clicked twice, first to go from date to time and then to accept, so it has to
    // stay the same item across both steps.
    void collectionTimePicker()
    {
        // The pictures are named "light" outright, so the first sheet look has to be a light one.
        QVERIFY(m_window.useLook(test::sheetLooks().constFirst()));
        QQuickItem *sheet = openSheet(
            QStringLiteral("LO-240301-0051"), "eventChip:COMPLETE_SERVICE", "CompleteServiceBottomSheet");
        QVERIFY(sheet);
        QVERIFY(m_window.click(m_window.item(QStringLiteral("collectionTimeField"), sheet)));
        QObject *picker = m_window.popup(QStringLiteral("collectionTimePicker"));
        QVERIFY(picker);
        QVERIFY(m_window.shoot(QStringLiteral("ordersheet_picker_date_light.png")));
        QQuickItem *ok = test::findItem(test::popupItem(picker), QStringLiteral("pickerOk"));
        QVERIFY(ok);
        QVERIFY(m_window.click(ok));
        QVERIFY(m_window.shoot(QStringLiteral("ordersheet_picker_time_light.png")));
        QVERIFY(m_window.click(ok));
        QTRY_VERIFY(!test::popupOpened(picker));
        QVERIFY(m_window.shoot(QStringLiteral("ordersheet_picker_picked_light.png")));
    }

    void report_data()
    {
        QTest::addColumn<test::Look>("look");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("file");
        for (const test::Look &look : test::sheetLooks())
            for (const QString state : {"idle", "failed", "ready"}) {
                // "dialog_light" is drawn as "<state>_light_dialog".
                const QStringList parts = look.name.split(u'_');
                // The parts are swapped for the file name: "dialog_light" splits into "dialog" and
                // "light", and the idle state becomes "ordersheet_report_idle_light_dialog.png". A
                // look name without an underscore would have no parts[1].
                QTest::newRow(qPrintable(state + u' ' + look.name))
                    << look << state
                    << "ordersheet_report_" + state + "_" + parts[1] + "_" + parts[0] + ".png";
            }
    }

    void report()
    {
        QFETCH(test::Look, look);
        QFETCH(QString, state);
        QFETCH(QString, file);
        QVERIFY(m_window.useLook(look));
        QQuickItem *sheet = openSheet(QStringLiteral("LO-240301-0055"), "eventChip:GENERATE_PARTIAL_REPORT",
            "GenerateReportBottomSheet");
        QVERIFY(sheet);
        // "idle" takes neither branch, so the sheet is pictured as it opened.
        if (state == u"failed") {
            // A path that does not exist makes the upload fail on the client's side, with no need
            // to change the server.
            m_picked = QStringLiteral("/nonexistent/report.pdf");
            QVERIFY(m_window.click(m_window.item(QStringLiteral("uploadBox"), sheet)));
            QTRY_VERIFY(test::textOf(sheet, "uploadLine").startsWith(QLatin1String("Upload failed")));
        } else if (state == u"ready") {
            m_picked = test::fixturesDir() + QStringLiteral("/orders/report_sample.pdf");
            QVERIFY(m_window.click(m_window.item(QStringLiteral("uploadBox"), sheet)));
            // The file's name has to be shown before a test is ticked, so the picture has both.
            QVERIFY(m_window.item(QStringLiteral("uploadedFileName"), sheet));
            QVERIFY(m_window.click(QStringLiteral("testRow:lt_lipid_3f9a"), sheet));
        }
        QVERIFY(m_window.shoot(file));
    }

private:
    // Returns null when a step fails, which the callers turn into a failed case with
    // QVERIFY(sheet).
    QQuickItem *openSheet(const QString &order, const char *chip, const char *sheet)
    {
        // The chip of this order's page, not of the one it replaces.
        test::openOrder(m_window.view(), qPrintable(order));
        // openOrder() hands back no result here, so a failure inside it is noticed through Qt
        // Test's own flag; without this the chip would be sought on the wrong page.
        if (QTest::currentTestFailed())
            return nullptr;
        if (!m_window.click(QString::fromLatin1(chip)))
            return nullptr;
        return m_window.item(QString::fromLatin1(sheet));
    }

    PluginRegistry m_registry;
    // Set by report() before the upload box is clicked; the rows that do not upload leave it
    // alone.
    QString m_picked;
    test::WindowDriver m_window;
};

HALVO_VIEW_TEST_MAIN(OrderSheetsScreenshotTest)
#include "test_ordersheets_screenshot.moc"
