// The lab form in the real window against the demo world: "Create Lab" from the directory's
// empty state, the four steps, two documents uploaded through the file picker, a position from
// the picker page, Submit, the new lab in the directory; then the demo lab from "Lab Profile",
// a new phone number, Save, its page.

#include "platform/pluginregistry.h"

#include "testpaths.h"
#include "windowdriver.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QtTest>

using namespace halvo;

class LabFormFlowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::loadWebEngineModule();
        QVERIFY(m_dir.isValid());
        m_document = m_dir.filePath(QStringLiteral("gst-certificate.pdf"));
        QVERIFY(QFile::copy(test::fixturesDir() + QStringLiteral("/demo/files/cbc-report.pdf"), m_document));
        // The open dialog answers the document.
        m_registry.channel(QStringLiteral("halvo/file_picker"))
            ->setHandler([this](QString, QVariantMap) -> QCoro::Task<ChannelReply> {
                co_return ChannelReply::success(QStringList{m_document});
            });
        PluginRegistry::setCurrent(&m_registry);
        QVERIFY(m_window.start());
        QCOMPARE(Router::instance()->currentLocation(),
            QStringLiteral("/labs/%1/orders").arg(test::DemoBackend::account().labId));
        QVERIFY(m_window.item("facilitySection"));
        QVERIFY(m_window.item("railItem:/labs/lab_3f9a/edit"));
    }

    void cleanupTestCase() { PluginRegistry::setCurrent(nullptr); }

    void cleanup() { m_window.closePopups(); }

    void createALab()
    {
        test::MessageCapture capture;
        // The directory's empty state (no inactive accounts) offers "Create Lab".
        QVERIFY(m_window.goAnew(QStringLiteral("/labs")));
        QVERIFY(m_window.item("labFilterButton"));
        QTRY_VERIFY(test::visibleItems(root(), "labCard").size() >= 6);
        click("labFilterButton");
        click("accountChip:false");
        click("labFilterApply");
        QVERIFY(m_window.item("labsEmpty"));
        QTRY_VERIFY(!test::visibleItem(root(), "LabFilter"));
        click("emptyAction");
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/lab/create"));
        QQuickItem *page = m_window.item("CreateLabScreen");
        QVERIFY(page);
        QVERIFY(m_window.item("labFormContent", page));
        QCOMPARE(text(page, "labFormTitle"), QStringLiteral("Create New Lab"));

        type("labNameInput", QStringLiteral("Sunrise Diagnostics, Hebbal"), page);
        type("labEmailInput", QStringLiteral("hebbal@sunrise-diagnostics.test"), page);
        type("labPhoneInput", QStringLiteral("9845012077"), page);
        next(page, 1);
        type("labAddress1Input", QStringLiteral("4 Bellary Road"), page);
        type("labCityInput", QStringLiteral("Bengaluru"), page);
        type("labStateInput", QStringLiteral("Karnataka"), page);
        type("labCountryInput", QStringLiteral("India"), page);
        // The pin code is left for later.
        next(page, 2);

        // The two mandatory documents through the open dialog (the cards are made anew on
        // every change, so they are looked up each time).
        for (const QString &slug : {QStringLiteral("gst_certificate"), QStringLiteral("trade_licence")}) {
            const QString card = "labDocument:" + slug;
            QQuickItem *shown = m_window.item(card, page);
            QVERIFY(shown);
            QVERIFY(m_window.click("uploadDocument", shown));
            QTRY_VERIFY(test::visibleItem(page, card)
                && test::visibleItem(test::visibleItem(page, card), "removeDocument"));
            QCOMPARE(text(test::visibleItem(page, card), "documentFileName"),
                QStringLiteral("gst-certificate.pdf"));
        }
        next(page, 3);

        // The picker page answers a fixed position.
        QVERIFY(test::visibleItem(page, "locationRequired"));
        click("pickLocation", page);
        QVERIFY(m_window.item("AddressPickerScreen"));
        QVERIFY(
            Router::instance()->popWithResult(QVariantMap{{"latitude", 13.0358}, {"longitude", 77.5970}}));
        QTRY_COMPARE(text(page, "locationText"), QStringLiteral("Lat: 13.035800, Lng: 77.597000"));
        QTRY_VERIFY(!test::visibleItem(page, "locationRequired"));
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/lab/create"));

        QTRY_VERIFY(test::visibleItem(page, "labFormNext"));
        QCOMPARE(
            test::visibleItem(page, "labFormNext")->property("text").toString(), QStringLiteral("Submit"));
        // A refused Submit says why beside the button; back at the address the pin code is given.
        click("labFormNext", page);
        QVERIFY(m_window.item("labFormSubmitProblem", page));
        QCOMPARE(text(page, "labFormSubmitProblemText"),
            QStringLiteral("Fix the marked fields on Address to submit."));
        QCOMPARE(Router::instance()->currentLocation(), QStringLiteral("/lab/create"));
        click("labFormPrevious", page);
        click("labFormPrevious", page);
        QQuickItem *pages = test::visibleItem(page, "labFormPages");
        QTRY_COMPARE(pages->property("contentX").toDouble(), pages->width());
        type("labPinCodeInput", QStringLiteral("560024"), page);
        next(page, 2);
        next(page, 3);
        click("labFormNext", page);
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs"));
        // The directory beneath keeps its filter and list; a new one lists the new lab.
        QVERIFY(m_window.item("LabsScreen"));
        QVERIFY(m_window.go(QStringLiteral("/dashboard")));
        QTRY_VERIFY(!test::visibleItem(root(), "LabsScreen"));
        QVERIFY(m_window.go(QStringLiteral("/labs")));
        QVERIFY(m_window.item("LabsScreen"));
        QTRY_COMPARE(text(root(), "labsCount"), QStringLiteral("7 labs found"));
        QTRY_VERIFY(labNames().contains(QStringLiteral("Sunrise Diagnostics, Indiranagar")));
        const QStringList own = ownWarnings(capture);
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

    void editTheDemoLab()
    {
        test::MessageCapture capture;
        // The lab's own entries show on the lab's pages.
        QVERIFY(m_window.goAnew(QStringLiteral("/labs/lab_3f9a/orders")));
        // Clicked once the rail stays put.
        click("railItem:/labs/lab_3f9a/edit");
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/lab_3f9a/edit"));
        QQuickItem *page = m_window.item("EditLabScreen");
        QVERIFY(page);
        QVERIFY(m_window.item("labFormContent", page));
        QCOMPARE(text(page, "labFormTitle"), QStringLiteral("Edit Lab"));
        QTRY_COMPARE(text(page, "labNameInput"), QStringLiteral("Sunrise Diagnostics, Indiranagar"));
        type("labPhoneInput", QStringLiteral("9845012999"), page);

        // Edit mode jumps straight to the last step.
        click("labFormStep3", page);
        QTRY_COMPARE(
            test::visibleItem(page, "labFormNext")->property("text").toString(), QStringLiteral("Submit"));
        QCOMPARE(text(page, "locationText"), QStringLiteral("Lat: 12.971900, Lng: 77.641200"));
        click("labFormNext", page);
        QTRY_COMPARE(Router::instance()->currentLocation(), QStringLiteral("/labs/lab_3f9a"));
        QVERIFY(m_window.item("SingleLabScreen"));

        // The change is kept: the form shows it again.
        QVERIFY(m_window.go(QStringLiteral("/labs/lab_3f9a/edit")));
        page = m_window.item("EditLabScreen");
        QVERIFY(page);
        QVERIFY(m_window.item("labFormContent", page));
        QTRY_COMPARE(text(page, "labPhoneInput"), QStringLiteral("9845012999"));
        const QStringList own = ownWarnings(capture);
        QVERIFY2(own.isEmpty(), qPrintable(own.join('\n')));
    }

private:
    QQuickItem *root() { return m_window.root(); }

    QString text(QQuickItem *under, const QString &name)
    {
        QQuickItem *item = test::visibleItem(under, name);
        return item ? item->property("text").toString() : QString();
    }

    // Warnings of the form's views and state (the shell's real-time channel has no broker here).
    static QStringList ownWarnings(const test::MessageCapture &capture)
    {
        return capture.warnings().filter(
            QRegularExpression(QStringLiteral("(Lab|CreateLab|EditLab)\\w*\\.qml|labform")));
    }

    QStringList labNames()
    {
        QStringList names;
        QQuickItem *screen = test::visibleItem(root(), "LabsScreen");
        for (QQuickItem *card : screen ? test::visibleItems(screen, "labCard") : QList<QQuickItem *>())
            if (QQuickItem *name = test::findItem(card, "labName"))
                names << name->property("text").toString();
        return names;
    }

    void type(const QString &name, const QString &value, QQuickItem *under = nullptr)
    {
        QVERIFY2(m_window.type(name, value, under), qPrintable(name));
    }

    void click(const QString &name, QQuickItem *under = nullptr)
    {
        QVERIFY2(m_window.click(name, under), qPrintable(name));
    }

    // "Next" and the page of that step settled in view.
    void next(QQuickItem *page, int step)
    {
        click("labFormNext", page);
        QQuickItem *pages = test::visibleItem(page, "labFormPages");
        QVERIFY(pages);
        QTRY_COMPARE(pages->property("contentX").toDouble(), pages->width() * step);
    }

    PluginRegistry m_registry;
    QTemporaryDir m_dir;
    QString m_document;
    // The picker's map and places come from the demo world.
    test::WindowDriver m_window{QSize(1280, 800), [](const test::DemoBackend &demo) {
                                    const QString port = QString::number(demo.port());
                                    return test::LoopbackOptions{.environment
                                        = "WEBSOCKET_URL=ws://127.0.0.1:9/ws\nGOOGLE_MAP_API_KEY=demo-"
                                          "maps-key\nPICKER_MAP_ID=demo-picker-map\nMAPS_SCRIPT_URL="
                                          "http://127.0.0.1:"
                                            + port
                                            + "/maps/api/js\nMAPS_WEB_SERVICE_URL=http://127.0.0.1:" + port};
                                }};
};

HALVO_WEB_VIEW_TEST_MAIN(LabFormFlowTest)
#include "test_labform_flow.moc"
