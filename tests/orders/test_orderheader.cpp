// The order page's header: chips with and without the display configuration, origin chips by
// value, the creation date against a fixed clock and zone, the title by width, the prescriber and
// the reason; the view follows the configuration when it arrives.

#include "backend/helpers/datahelper.h"
#include "backend/providercontainer.h"
#include "orders/orderlooks.h"
#include "orders/page/orderheaderwidgetstate.h"
#include "shell/common/uiconfigresolver.h"
#include "shell/icons/iconhelper.h"
#include "shell/theme/colorhelper.h"
#include "shell/theme/themecontroller.h"

#include "demobackend.h"
#include "loopbacksession.h"
#include "ordertestworld.h"

#include <QSignalSpy>
#include <QtTest>

using namespace halvo;
using Json = nlohmann::ordered_json;

namespace {

// 2025-03-10 12:00 in Kolkata (06:30 UTC).
const QDateTime kNow(QDate(2025, 3, 10), QTime(6, 30), QTimeZone::utc());
// The lambda hands back kNow on each call, so "now" stands still and the expected texts don't
// depend on the machine's time or zone. Kolkata is UTC+5:30 all year, which turns 06:30 UTC into
// 12:00 local.
const OrderClock kClock{[] {
                            return kNow;
                        },
    QTimeZone("Asia/Kolkata")};

// Starts from the shared order fixture and overwrites whole top-level keys with those in changes;
// nested objects are replaced, not merged. A null in changes stays in the order as an explicit
// null, it doesn't remove the key. Keys not named keep the fixture's values, which is where the
// expected texts below come from.
OrderRecord orderOf(const Json &changes)
{
    Json json = test::orderFixture();
    for (const auto &[key, value] : changes.items())
        json[key] = value;
    return OrderRecord(test::orderItem(json));
}

// The light theme, whichever theme is current. The tests pass it to build() and to the lookups of
// expected colours, so both sides use the same palette.
const ThemeData &theme()
{
    return ThemeController::instance()->light();
}

const SemanticColors &colors()
{
    return ColorHelper::getSafeSemanticColors(theme());
}

// Builds the resolver from the demo backend's JSON, by value, so a test holds its own and can pass
// its address to build().
UIConfigResolver demoResolver()
{
    return UIConfigResolver(
        LabOrderUIConfig::fromJson(test::DemoBackend::demoFixture(QStringLiteral("laborderuiconfig.json"))));
}

// The chips travel as QVariants. value<>() yields a default chip when the stored type differs, so
// a wrong type shows up as an empty label or colour rather than as a conversion error.
OrderHeaderChip chipAt(const QVariantList &chips, int i)
{
    return chips.at(i).value<OrderHeaderChip>();
}

} // namespace

// Qt Test runs the private slots as test functions, and a slot whose name ends in _data fills the
// rows for its namesake. The session is a member, so it exists before the first slot runs and
// outlives the last one.
class OrderHeaderTest : public QObject {
    Q_OBJECT

    test::LoopbackSession m_session;

private slots:
    // Crosses a stage the demo configuration knows with one it lacks, each with and without the
    // configuration. That covers the resolver's own fallback as well as the path that has no
    // resolver at all.
    void chips_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::addColumn<QString>("stage");
        QTest::newRow("no configuration") << false << "COLLECTION";
        QTest::newRow("configuration") << true << "COLLECTION";
        QTest::newRow("stage the configuration lacks") << true << "ON_HOLD";
        QTest::newRow("unlisted stage, no configuration") << false << "ON_HOLD";
    }
    void chips()
    {
        QFETCH(bool, configured);
        QFETCH(QString, stage);
        const UIConfigResolver resolver = demoResolver();
        // The status chip's text comes from statusLabel, not from the stage: the ON_HOLD rows
        // still expect "Sample collected".
        const OrderRecord order
            = orderOf({{"stage", stage.toStdString()}, {"statusLabel", "Sample collected"}});
        // A null resolver is how build() learns that the configuration hasn't arrived; it must
        // then still give all three chips, with built-in colours and icons.
        const OrderHeaderView view
            = OrderHeaderWidgetState::build(order, true, theme(), configured ? &resolver : nullptr, kClock);
        // Checked before chipAt() indexes the list, since a failed QCOMPARE leaves the function.
        // The order department, service, status is part of what is tested.
        QCOMPARE(view.chips.size(), 3);
        const OrderHeaderChip department = chipAt(view.chips, 0);
        const OrderHeaderChip service = chipAt(view.chips, 1);
        const OrderHeaderChip status = chipAt(view.chips, 2);
        QCOMPARE(department.label, QStringLiteral("Pathology"));
        QCOMPARE(service.label, QStringLiteral("Home Collection"));
        QCOMPARE(status.label, QStringLiteral("Sample collected"));
        QVERIFY(status.dot);
        QVERIFY(!department.dot);
        // The expected values are asked of the resolver itself, so editing the demo colours
        // doesn't break the test. What is checked is that each chip uses the right lookup with the
        // right key.
        if (configured) {
            QCOMPARE(department.color, resolver.getDepartmentColor(QStringLiteral("PATHOLOGY"), theme()));
            QCOMPARE(department.icon, resolver.getDepartmentIcon(QStringLiteral("PATHOLOGY")));
            QCOMPARE(service.color, resolver.getServiceTypeColor(QStringLiteral("HOME_COLLECTION"), theme()));
            QCOMPARE(
                service.icon, AppIconData(resolver.getServiceTypeIcon(QStringLiteral("HOME_COLLECTION"))));
            QCOMPARE(status.color, resolver.getStageColor(stage, theme()));
            // Fixes the resolver's answer for an unknown stage to a known colour. Without this,
            // the comparison above would hold for whatever the resolver returned.
            if (stage == u"ON_HOLD")
                QCOMPARE(status.color, colors().textSecondary);
        } else {
            QCOMPARE(department.color, colors().info);
            QCOMPARE(department.icon, lucideIcon("building-2"));
            QCOMPARE(service.color, colors().primary);
            QCOMPARE(service.icon, lucideIcon("flask-conical"));
            // Without a configuration the status colour still depends on the stage, through
            // DataHelper, while department and service get one fixed semantic colour each.
            QCOMPARE(status.color, QColor(DataHelper::getLabOrderStatusColor(stage)));
        }
    }

    // Each row sets one order field and names the label and icon expected for its value. Labels
    // are made from the value: underscores become blanks and each word keeps one capital, so
    // B2B_API reads "B2b Api".
    void origin_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<AppIconData>("icon");
        const AppIconData consumer = lucideIcon("user");
        const AppIconData partner = lucideIcon("users");
        const AppIconData building = lucideIcon("building-2");
        QTest::newRow("channel consumer") << "channel"
                                          << "CONSUMER"
                                          << "Consumer" << consumer;
        QTest::newRow("channel partner") << "channel"
                                         << "PARTNER"
                                         << "Partner" << partner;
        QTest::newRow("channel direct") << "channel"
                                        << "DIRECT"
                                        << "Direct" << building;
        QTest::newRow("channel unlisted") << "channel"
                                          << "B2B_API"
                                          << "B2b Api" << OrderLooks::lucideGlyph(0xE0E2);
        // The icon lookup is case-sensitive: "consumer" gets the same glyph as the unlisted
        // B2B_API, although its label comes out the same as for CONSUMER.
        QTest::newRow("channel in lower case") << "channel"
                                               << "consumer"
                                               << "Consumer" << OrderLooks::lucideGlyph(0xE0E2);
        QTest::newRow("source consumer app") << "checkoutSource"
                                             << "CONSUMER_APP"
                                             << "Consumer App" << OrderLooks::lucideGlyph(0xE163);
        QTest::newRow("source whatsapp") << "checkoutSource"
                                         << "WHATSAPP_FLOW"
                                         << "Whatsapp Flow" << lucideIcon("message-circle");
        QTest::newRow("source dashboard") << "checkoutSource"
                                          << "DASHBOARD"
                                          << "Dashboard" << OrderLooks::lucideGlyph(0xE11D);
        QTest::newRow("source partner app") << "checkoutSource"
                                            << "PARTNER_APP"
                                            << "Partner App" << partner;
        // The fallback icon belongs to the field, not to the header as a whole: an unlisted source
        // gets another glyph than an unlisted channel, and an unlisted partner type gets the
        // "users" icon.
        QTest::newRow("source unlisted") << "checkoutSource"
                                         << "KIOSK"
                                         << "Kiosk" << OrderLooks::lucideGlyph(0xE0E8);
        QTest::newRow("partner agent") << "partnerType"
                                       << "AGENT"
                                       << "Agent" << lucideIcon("user-check");
        QTest::newRow("partner corporate") << "partnerType"
                                           << "CORPORATE"
                                           << "Corporate" << building;
        QTest::newRow("partner referrer") << "partnerType"
                                          << "REFERRER"
                                          << "Referrer" << lucideIcon("share-2");
        QTest::newRow("partner unlisted") << "partnerType"
                                          << "CLINIC"
                                          << "Clinic" << partner;
    }
    void origin()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(AppIconData, icon);
        // All three origin fields are nulled first, because the fixture's own values would add
        // chips of their own. Then one is set again, which is why exactly one chip is expected.
        Json changes = {{"channel", nullptr}, {"checkoutSource", nullptr}, {"partnerType", nullptr}};
        changes[field.toStdString()] = value.toStdString();
        const OrderHeaderView view
            = OrderHeaderWidgetState::build(orderOf(changes), true, theme(), nullptr, kClock);
        QCOMPARE(view.originChips.size(), 1);
        const OrderHeaderChip chip = chipAt(view.originChips, 0);
        QCOMPARE(chip.key, field);
        QCOMPARE(chip.label, label);
        QCOMPARE(chip.icon, icon);
        // The chip's colour follows from the field alone; the value has no say in it, so listed
        // and unlisted values look alike apart from label and icon.
        const QColor color = field == u"channel" ? colors().primary
            : field == u"checkoutSource"         ? colors().info
                                                 : colors().accent;
        QCOMPARE(chip.color, color);
    }

    // With all three fields null there is no origin chip, not a placeholder. With all three set,
    // the chips come as channel, checkout source, partner type.
    void originOrderAndNone()
    {
        const OrderHeaderView none = OrderHeaderWidgetState::build(
            orderOf({{"channel", nullptr}, {"checkoutSource", nullptr}, {"partnerType", nullptr}}), true,
            theme(), nullptr, kClock);
        QVERIFY(none.originChips.isEmpty());
        const OrderHeaderView all = OrderHeaderWidgetState::build(
            orderOf({{"channel", "PARTNER"}, {"checkoutSource", "PARTNER_APP"}, {"partnerType", "AGENT"}}),
            true, theme(), nullptr, kClock);
        QStringList keys;
        for (const QVariant &chip : all.originChips)
            keys << chip.value<OrderHeaderChip>().key;
        QCOMPARE(keys, (QStringList{"channel", "checkoutSource", "partnerType"}));
    }

    // Ages are counted in full 24-hour blocks since creation, not in calendar days: under 24 hours
    // is "Today", under 48 "Yesterday", under 7 days "N days ago", and from there on the date. The
    // clock time shown is that of the clock's zone.
    void dates_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("text");
        // Counts back from kNow and writes the instant in UTC with milliseconds, so ago(0) gives
        // 2025-03-10T06:30:00.000Z.
        const auto ago = [](qint64 minutes) {
            return kNow.addSecs(-minutes * 60).toString(Qt::ISODateWithMs);
        };
        // 13:00 the day before in Kolkata, 23 hours ago.
        QTest::newRow("23 hours, previous day") << ago(23 * 60) << "Today, 13:00";
        QTest::newRow("just now") << ago(0) << "Today, 12:00";
        QTest::newRow("30 hours") << ago(30 * 60) << "Yesterday, 06:00";
        // One minute short of 48 hours before 12:00 on 10 March is 12:01 on 8 March. That is two
        // calendar days back, yet still "Yesterday" by elapsed time.
        QTest::newRow("47 hours 59") << ago(47 * 60 + 59) << "Yesterday, 12:01";
        QTest::newRow("two days") << ago(48 * 60) << "2 days ago";
        // Part days are dropped, not rounded: 6 days 23 hours stays at 6.
        QTest::newRow("6 days 23 hours") << ago((6 * 24 + 23) * 60) << "6 days ago";
        QTest::newRow("exactly 7 days") << ago(7 * 24 * 60) << "3/3/2025, 12:00";
        // 03:37 UTC plus 5:30 is 09:07. Day comes before month and neither is padded, whereas hour
        // and minute keep two digits.
        QTest::newRow("unpadded day and month") << "2025-01-05T03:37:00Z"
                                                << "5/1/2025, 09:07";
        QTest::newRow("with an offset") << "2025-01-05T09:07:00+05:30"
                                        << "5/1/2025, 09:07";
        // No zone: the wall clock of the zone, as read.
        QTest::newRow("no zone") << "2025-03-10T08:05:00"
                                 << "Today, 08:05";
        // Late evening tells the two readings apart: taken as UTC, 23:59 would become 05:29 on 1
        // March in Kolkata.
        QTest::newRow("no zone, ten days") << "2025-02-28T23:59:00"
                                           << "28/2/2025, 23:59";
        // Text that can't be parsed is shown just as it came, and an empty one stays empty.
        QTest::newRow("malformed") << "yesterday-ish"
                                   << "yesterday-ish";
        QTest::newRow("empty") << ""
                               << "";
        // A creation time ahead of the clock has a negative age. It must get the full date and not
        // fall under "Today" as being less than 24 hours old.
        QTest::newRow("in the future") << "2025-03-20T06:30:00Z"
                                       << "20/3/2025, 12:00";
    }
    void dates()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, text);
        QCOMPARE(OrderHeaderWidgetState::formatDate(createdAt, kClock), text);
    }

    void titlePrescriberReason_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<Json>("changes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("prescribed");
        QTest::addColumn<AppIconData>("prescriberIcon");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<AppIconData>("reasonIcon");
        // A default AppIconData stands for "no icon"; it is expected wherever the text beside it
        // is empty.
        const AppIconData none;
        const AppIconData doctor = lucideIcon("stethoscope");
        const AppIconData rescheduled = lucideIcon("calendar-clock");
        // The fixture already has a reschedule reason, so this order has two. The reschedule
        // reason wins, and its icon goes with it.
        QTest::newRow("wide, both reasons")
            << true << Json{{"cancellationReason", "Patient unwell"}} << "Order #LO-240301-0042"
            << "Prescribed by: Dr. Anil Rao" << doctor << "Patient travelling on the original date"
            << rescheduled;
        // A narrow header drops the "Order #" prefix. The cancellation reason appears here because
        // the reschedule reason is null.
        QTest::newRow("narrow, cancellation only")
            << false << Json{{"rescheduleReason", nullptr}, {"cancellationReason", "Patient unwell"}}
            << "LO-240301-0042"
            << "Prescribed by: Dr. Anil Rao" << doctor << "Patient unwell" << lucideIcon("ban");
        // prescriberType SELF changes the icon alone; the text still names the prescribing doctor.
        QTest::newRow("self prescribed, no reason")
            << false << Json{{"rescheduleReason", nullptr}, {"prescriberType", "SELF"}} << "LO-240301-0042"
            << "Prescribed by: Dr. Anil Rao" << lucideIcon("user") << "" << none;
        QTest::newRow("no doctor") << true
                                   << Json{{"prescribedDoctor", nullptr}, {"rescheduleReason", nullptr}}
                                   << "Order #LO-240301-0042"
                                   << "" << none << "" << none;
    }
    void titlePrescriberReason()
    {
        QFETCH(bool, wide);
        QFETCH(Json, changes);
        QFETCH(QString, title);
        QFETCH(QString, prescribed);
        QFETCH(AppIconData, prescriberIcon);
        QFETCH(QString, reason);
        QFETCH(AppIconData, reasonIcon);
        const OrderHeaderView view
            = OrderHeaderWidgetState::build(orderOf(changes), wide, theme(), nullptr, kClock);
        QCOMPARE(view.title, title);
        QCOMPARE(view.prescribedBy, prescribed);
        QCOMPARE(view.prescriberIcon, prescriberIcon);
        QCOMPARE(view.reason, reason);
        QCOMPARE(view.reasonIcon, reasonIcon);
        // No row sets slaBreached, so this covers the fixture's unbreached order; the breached one
        // is in followsTheConfiguration().
        QVERIFY(!view.slaBreached);
    }

    // Runs the live state object instead of build(): it must choose the theme and find the
    // configuration itself, and rebuild the header when the configuration is set.
    void followsTheConfiguration()
    {
        ProviderContainer container;
        // Installed before the state is made, so that the state and this test share one container
        // and the setState() below reaches the header. The container is also declared first, which
        // means it is destroyed after the state.
        ProviderContainer::setInstance(&container);
        OrderHeaderWidgetState state;
        state.setOrder(orderOf({{"slaBreached", true}}));
        state.setWide(true);
        QVERIFY(state.header().slaBreached);
        // No configuration yet, so the department has its fallback colour. It is taken from the
        // current theme, because the state isn't handed the light one as build() is.
        QCOMPARE(chipAt(state.header().chips, 0).color,
            ColorHelper::getSafeSemanticColors(ThemeController::instance()->current()).info);
        // Created after setOrder() and setWide(), so the signals those may send aren't counted as
        // an answer to the configuration.
        QSignalSpy changed(&state, &OrderHeaderWidgetState::headerChanged);
        const UIConfigResolver resolver = demoResolver();
        container.read(uiConfigResolverProvider)->setState(resolver);
        // At least one signal is asked for, not an exact number: how often the header is rebuilt
        // on the way is left open.
        QVERIFY(changed.size() >= 1);
        QCOMPARE(chipAt(state.header().chips, 0).color,
            resolver.getDepartmentColor(QStringLiteral("PATHOLOGY"), ThemeController::instance()->current()));
        state.setWide(false);
        QCOMPARE(state.header().title, QStringLiteral("LO-240301-0042"));
        // The container is a local variable, so the global pointer to it has to be cleared before
        // it goes out of scope.
        ProviderContainer::setInstance(nullptr);
    }
};

// Supplies main() and the application object. The moc file included after it is needed because a
// Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(OrderHeaderTest)
#include "test_orderheader.moc"
