// Colour and icon look-ups of the display configuration, and the resolver's provider against
// the loopback backend.

#include "backend/environment.h"
#include "backend/laborderuiconfigprovider.h"
#include "backend/localstorage.h"
#include "backend/securestore.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/colorhelper.h"

#include "awaittask.h"
#include "loopbacksession.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {
// Parses the fixture afresh on each call, so every case builds its resolver from its own copy of
// the configuration.
LabOrderUIConfig fixtureConfig()
{
    return LabOrderUIConfig::fromJson(
        Json::parse(test::readFixture("access/laborderuiconfig.json").toStdString()));
}
} // namespace

class TestUIConfigResolver : public QObject {
    Q_OBJECT

private slots:
    // `color` is the colour text the look-up must resolve (through the colour parser), `icon`
    // the icon name (empty: the default icon), a health icon name for departments.
    void lookups_data()
    {
        // The block picks the branch in lookups(): "stage", "status" and "department" are matched
        // by name, and anything else goes to the service type look-ups.
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("label");
        QTest::newRow("stage, upper-case key") << "stage"
                                               << "SAMPLE_COLLECTED"
                                               << "SUCCESS"
                                               << "flask-conical"
                                               << "Sample collected";
        // Same expectations as the row above with the key in another case: the caller's spelling
        // must not matter when the entry is written in upper case.
        QTest::newRow("stage, lower-case look-up") << "stage"
                                                   << "sample_collected"
                                                   << "SUCCESS"
                                                   << "flask-conical"
                                                   << "Sample collected";
        QTest::newRow("stage, mixed-case look-up") << "stage"
                                                   << "Sample_Collected"
                                                   << "SUCCESS"
                                                   << "flask-conical"
                                                   << "Sample collected";
        // This row and the next ask for one entry in both spellings and expect neither to find it.
        // The result is that of a missing key: secondary text colour, default icon and no label.
        QTest::newRow("stage, lower-case entry found by none") << "stage"
                                                               << "sample_pending"
                                                               << "TEXT_SECONDARY"
                                                               << ""
                                                               << "";
        QTest::newRow("stage, entry key in lower case, upper look-up") << "stage"
                                                                       << "SAMPLE_PENDING"
                                                                       << "TEXT_SECONDARY"
                                                                       << ""
                                                                       << "";
        // The entry is found, so its label and colour count, although its icon name is unknown.
        // The expected glyph is whatever getLucideIcon() gives for that same name.
        QTest::newRow("stage, unknown icon name") << "stage"
                                                  << "REPORTED"
                                                  << "#80102030"
                                                  << "no-such-icon"
                                                  << "Reported";
        // The colour text goes through the parser on both sides of the comparison, so the row
        // expects the parser's own answer for text it cannot read, while the label still comes
        // from the entry.
        QTest::newRow("stage, unparsable colour") << "stage"
                                                  << "FAILED"
                                                  << "not-a-colour"
                                                  << "x"
                                                  << "Failed";
        QTest::newRow("stage, missing key") << "stage"
                                            << "NOPE"
                                            << "TEXT_SECONDARY"
                                            << ""
                                            << "";
        // A null QString stands for "no key at all" and becomes nullopt in lookups(). An empty
        // string would stay a key.
        QTest::newRow("stage, null key") << "stage" << QString() << "TEXT_SECONDARY"
                                         << ""
                                         << "";
        // The "-" in the status rows is a filler: the status branch fetches no glyph, so the icon
        // column is not compared.
        QTest::newRow("status, token in lower case") << "status"
                                                     << "active"
                                                     << "info"
                                                     << "-"
                                                     << "";
        QTest::newRow("status, missing") << "status"
                                         << "CLOSED"
                                         << "TEXT_SECONDARY"
                                         << "-"
                                         << "";
        // Department icons are looked up in the "Health" family, unlike the Lucide names in the
        // stage and service type rows.
        QTest::newRow("department") << "department"
                                    << "pathology"
                                    << "#123456"
                                    << "microscope"
                                    << "Pathology";
        QTest::newRow("department, missing") << "department"
                                             << "RADIOLOGY"
                                             << "TEXT_SECONDARY"
                                             << ""
                                             << "";
        QTest::newRow("service type") << "serviceType"
                                      << "home_collection"
                                      << "PRIMARY"
                                      << "truck"
                                      << "Home collection";
        // STANDARD must not be found through the service type look-up, so workflow entries and
        // service types do not share one key space.
        QTest::newRow("workflow key is not a service type") << "serviceType"
                                                            << "STANDARD"
                                                            << "TEXT_SECONDARY"
                                                            << ""
                                                            << "";
    }
    void lookups()
    {
        QFETCH(QString, block);
        QFETCH(QString, key);
        QFETCH(QString, color);
        QFETCH(QString, icon);
        QFETCH(QString, label);
        const UIConfigResolver resolver(fixtureConfig());
        const std::optional<QString> lookedUp = key.isNull() ? std::nullopt : std::optional<QString>(key);
        // Each row runs under both themes, because a semantic name such as SUCCESS may give a
        // different colour in each.
        for (const ThemeData &theme : {buildLightTheme(), buildDarkTheme()}) {
            std::optional<UIConfigItem> item;
            QColor got;
            // Stays empty for the status block, which is how the icon comparison below is skipped.
            std::optional<AppIconData> glyph;
            if (block == "stage") {
                item = resolver.getStageConfig(lookedUp);
                got = resolver.getStageColor(lookedUp, theme);
                glyph = AppIconData(resolver.getStageIcon(lookedUp));
            } else if (block == "status") {
                item = resolver.getStatusConfig(lookedUp);
                got = resolver.getStatusColor(lookedUp, theme);
            } else if (block == "department") {
                item = resolver.getDepartmentConfig(lookedUp);
                got = resolver.getDepartmentColor(lookedUp, theme);
                glyph = resolver.getDepartmentIcon(lookedUp);
            } else {
                item = resolver.getServiceTypeConfig(lookedUp);
                got = resolver.getServiceTypeColor(lookedUp, theme);
                glyph = AppIconData(resolver.getServiceTypeIcon(lookedUp));
            }
            QCOMPARE(got, ColorHelper::parseColor(color, theme));
            // A missing item and an item without a label both become an empty text here, and
            // QString treats null and empty as equal.
            QCOMPARE(item ? (*item)->label.value_or("") : QString(), label);
            // An empty icon column means "no name", for which the icon helper returns its default
            // icon.
            const std::optional<QString> name = icon.isEmpty() ? std::nullopt : std::optional(icon);
            if (glyph && block == "department")
                QCOMPARE(*glyph, IconHelper::getAppIconData(name, QStringLiteral("Health")));
            else if (glyph)
                QCOMPARE(*glyph, AppIconData(IconHelper::getLucideIcon(name)));
        }
        // Both sides of the colour check above use the parser, so they would agree even if it
        // mapped the fallback name wrongly. This ties the name to the theme's actual secondary
        // text colour.
        if (color == "TEXT_SECONDARY")
            QCOMPARE(ColorHelper::parseColor(color, buildLightTheme()),
                ColorHelper::getSafeSemanticColors(buildLightTheme()).textSecondary);
    }

    void firstOfEqualKeysWins()
    {
        // The label tells which of several entries with this key was taken; the first one carries
        // "Sample collected".
        const UIConfigResolver resolver(fixtureConfig());
        QCOMPARE((*resolver.getStageConfig(QString("SAMPLE_COLLECTED")))->label, "Sample collected");
        // Guards the icon rows above: if "flask-conical" gave the default icon, a failed look-up
        // would pass unnoticed.
        QVERIFY(
            IconHelper::getLucideIcon(QString("flask-conical")) != IconHelper::getLucideIcon(std::nullopt));
    }

    void providerFollowsTheConfiguration()
    {
        // Declared before the container, so the loopback server outlives the providers that send
        // requests to it.
        test::LoopbackSession session;
        test::FakeBackend &server = session.server();
        server.on("GET", "/order/ui-config/v1/LAB_ORDER")
            .replyFixture(200, "access/laborderuiconfig-envelope.json");
        ProviderContainer container;
        // The resolver is read before the configuration has arrived, so the case sees it go from
        // empty to filled.
        UIConfigResolverHolder *resolver = container.read(uiConfigResolverProvider);
        LabOrderUIConfigNotifier *notifier = container.read(labOrderUIConfigProvider);
        // Both checks must come before the first await: the event loop has not run yet, so the
        // answer cannot have been handled.
        QVERIFY(notifier->isLoading());
        QVERIFY(!resolver->state());
        test::await(notifier->future());
        QVERIFY(resolver->state());
        // The look-up is in lower case and the icon name comes back as the configuration gives it,
        // unknown or not.
        QCOMPARE((*resolver->state()->getStageConfig(QString("reported")))->icon, "no-such-icon");

        // Answers the next request to the same path with an error, replacing the fixture reply.
        server.on("GET", "/order/ui-config/v1/LAB_ORDER").reply(500, {{"success", false}, {"message", "x"}});
        QSignalSpy changed(resolver, &StateSignals::changed);
        notifier->refresh();
        // Refreshing empties the resolver at once, before any answer: the old configuration is not
        // served while the new one loads.
        QVERIFY(!resolver->state());
        QVERIFY_THROWS_EXCEPTION(ProviderError, test::await(notifier->future()));
        QVERIFY(!resolver->state());
        // Counted from just before refresh(): two signals across the reload and its failure, even
        // though the resolver is empty after both.
        QCOMPARE(changed.size(), 2);
        // One request for the first load and one for the refresh, so the failed one was not sent
        // again.
        QCOMPARE(server.requests().size(), 2);
    }
};

QTEST_MAIN(TestUIConfigResolver)
#include "test_uiconfigresolver.moc"
