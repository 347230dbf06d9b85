// The capability rules: exact, scoped and wildcard grants, the provider retry and explicit grants.

#include "backend/capabilities/capabilityauthorizer.h"
#include "backend/capabilities/capabilityhelper.h"
#include "backend/capabilities/capabilitymatcher.h"

#include <QTest>

using namespace halvo;

class TestCapabilities : public QObject {
    Q_OBJECT

private slots:
    // `held` is the capability list joined by "|"; `matcher` is the plain rules' answer and
    // `authorizer` the answer with the provider-qualified retry.
    void rules_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("requirement");
        QTest::addColumn<bool>("matcher");
        QTest::addColumn<bool>("authorizer");
        // Taking the two answers as bool parameters keeps the streamed types equal to the declared
        // columns, which a data row must match in order and type.
        const auto row
            = [](const char *name, const char *held, const char *requirement, bool matcher, bool authorizer) {
                  QTest::newRow(name)
                      << QString::fromUtf8(held) << QString::fromUtf8(requirement) << matcher << authorizer;
              };
        // Grants.
        row("exact", "LAB_ORDR:VIEW", "LAB_ORDR:VIEW", true, true);
        row("exact among others", "LAB:READ|LAB_ORDR:VIEW", "LAB_ORDR:VIEW", true, true);
        row("full wildcard", "*", "ANY:THING", true, true);
        row("full wildcard, one word", "LAB:READ|*", "x", true, true);
        row("trailing wildcard", "LAB_ORDR:*", "LAB_ORDR:VIEW", true, true);
        row("scoped wildcard, scoped requirement", "SYS:*", "SYS:LAB:READ", true, true);
        // For an unscoped requirement the segment just before the star counts as a module:
        // "PDR:P42:LAB_ORDR:*" gives the prefix "LAB_ORDR:", which "LAB_ORDR:VIEW" starts with.
        row("module prefix of a provider wildcard", "PDR:P42:LAB_ORDR:*", "LAB_ORDR:VIEW", true, true);
        row("scoped grant of an unscoped requirement", "SELF:LAB_ORDR:VIEW", "LAB_ORDR:VIEW", true, true);
        // A held capability matches when it ends with a colon and the requirement, here ":VIEW",
        // so a bare action is granted by any module that has it.
        row("capability ending with the requirement", "LAB_ORDR:VIEW", "VIEW", true, true);
        // The plain rules fail, then the authorizer asks again for "PDR:P42:LAB_ORDR:VIEW", which
        // starts with "PDR:P42:".
        row("provider wildcard through the retry", "PDR:P42:*", "LAB_ORDR:VIEW", false, true);
        row("provider wildcard, its own scope", "PDR:P42:*", "PDR:P42:LAB_ORDR:VIEW", true, true);
        // The same module-prefix rule reads "P42:" as the module, so this passes without a retry.
        row("provider wildcard, module prefix P42:", "PDR:P42:*", "P42:REPORT", true, true);
        // The ending ":FACILITY:VIEW" is already enough for the plain rules, which is why both
        // answers are true.
        row("provider grant through the retry", "PDR:P42:FACILITY:VIEW", "FACILITY:VIEW", true, true);
        // "PDR:" names no provider, so the search goes on and the retry uses P42.
        row("empty provider skipped", "PDR:|PDR:P42:*", "FACILITY:VIEW", false, true);
        // Only one provider is tried. The retry asks for "PDR:P42:FACILITY:VIEW", which the
        // wildcard of P7 doesn't cover.
        row("first provider wins", "PDR:P42:LAB:READ|PDR:P7:*", "FACILITY:VIEW", false, false);
        row("empty capability skipped", "|LAB_ORDR:*", "LAB_ORDR:VIEW", true, true);
        // Near-misses.
        row("blank requirement", "LAB_ORDR:VIEW", "   ", false, false);
        row("empty requirement", "LAB_ORDR:VIEW", "", false, false);
        // A blank requirement is refused before the retry; qualified as "PDR:P42: " it would start
        // with the wildcard's prefix.
        row("blank requirement, provider wildcard", "PDR:P42:*", " ", false, false);
        row("blank requirement, full wildcard", "*", "", false, false);
        row("no capabilities", "", "LAB_ORDR:VIEW", false, false);
        // The colon stays in the prefix: "LAB_ORDR:VIEW" starts with "LAB" but not with "LAB:".
        row("wildcard on a shorter module", "LAB:*", "LAB_ORDR:VIEW", false, false);
        row("scope wildcard, unscoped requirement", "SYS:*", "LAB:READ", false, false);
        // A requirement with its own scope is compared with the full prefix "PDR:P42:LAB_ORDR:"
        // only; the module shortcut would let a provider's grant answer for SYS.
        row("scoped requirement tries only the prefix", "PDR:P42:LAB_ORDR:*", "SYS:LAB_ORDR:VIEW", false,
            false);
        row("scoped grant, other scope", "SELF:LAB_ORDR:VIEW", "PDR:P42:LAB_ORDR:VIEW", false, false);
        row("provider wildcard, other provider", "PDR:P42:*", "PDR:P43:LAB_ORDR:VIEW", false, false);
        row("provider wildcard, other scope", "PDR:P42:*", "SYS:LAB:READ", false, false);
        row("lower-case capability", "lab_ordr:view", "LAB_ORDR:VIEW", false, false);
        row("lower-case requirement", "LAB_ORDR:VIEW", "lab_ordr:view", false, false);
        row("lower-case wildcard", "lab_ordr:*", "LAB_ORDR:VIEW", false, false);
        // The scope is case-sensitive, so "pdr" yields no provider and there is no retry.
        row("lower-case provider scope", "pdr:P42:*", "LAB_ORDR:VIEW", false, false);
        row("lower-case scope of the requirement is unscoped", "SYS:*", "sys:LAB:READ", false, false);
        row("longer action", "LAB_ORDR:VIEW", "LAB_ORDR:VIEW_ALL", false, false);
        row("shorter action", "LAB_ORDR:VIEW", "LAB_ORDR:VIE", false, false);
        row("no trimming of the requirement", "LAB_ORDR:VIEW", " LAB_ORDR:VIEW", false, false);
        row("no trimming of the capability", "LAB_ORDR:VIEW ", "LAB_ORDR:VIEW", false, false);
        // The text does end with the requirement, but no colon stands before it.
        row("suffix without a colon", "XLAB_ORDR:VIEW", "LAB_ORDR:VIEW", false, false);
        row("star inside a capability", "LAB_ORDR:*:X", "LAB_ORDR:VIEW", false, false);
        row("colon wildcard", ":*", "LAB_ORDR:VIEW", false, false);
    }
    void rules()
    {
        QFETCH(QString, held);
        QFETCH(QString, requirement);
        QFETCH(bool, matcher);
        QFETCH(bool, authorizer);
        // Splitting an empty string would give a list with one empty capability, so the row
        // without capabilities needs its own case.
        const QStringList list = held.isEmpty() ? QStringList() : held.split(QLatin1Char('|'));
        QCOMPARE(CapabilityMatcher::hasCapability(requirement, list), matcher);
        QCOMPARE(CapabilityAuthorizer(list).hasCapability(requirement), authorizer);
    }

    void explicitGrants_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("granted");
        const QStringList device{"DEVICE:MAINTAIN", "DEVICE:CALIBRATE"};
        // An explicit grant must carry a scope before the name, so the exact match that satisfies
        // hasCapability() is not enough here.
        QTest::newRow("bare name") << QStringList{"DEVICE:MAINTAIN"} << QStringList{"DEVICE:MAINTAIN"}
                                   << false;
        QTest::newRow("scoped grant")
            << QStringList{"PDR:P42:DEVICE:MAINTAIN"} << QStringList{"DEVICE:MAINTAIN"} << true;
        // Wildcards don't count as explicit, neither the full one nor the one on the module in the
        // next row.
        QTest::newRow("full wildcard") << QStringList{"*"} << QStringList{"DEVICE:MAINTAIN"} << false;
        QTest::newRow("module wildcard") << QStringList{"PDR:P42:DEVICE:*"} << device << false;
        QTest::newRow("second name") << QStringList{"LAB:READ", "SELF:DEVICE:CALIBRATE"} << device << true;
        QTest::newRow("lower case") << QStringList{"PDR:P42:device:maintain"} << device << false;
        QTest::newRow("no names") << QStringList{"PDR:P42:DEVICE:MAINTAIN"} << QStringList() << false;
        // "PDR:" ends with a colon followed by nothing, so a bare suffix test would accept the
        // empty name; it has to be refused first.
        QTest::newRow("blank name") << QStringList{"PDR:"} << QStringList{""} << false;
    }
    void explicitGrants()
    {
        QFETCH(QStringList, held);
        QFETCH(QStringList, names);
        QFETCH(bool, granted);
        const CapabilityAuthorizer authorizer(held);
        QCOMPARE(CapabilityHelper::hasAnyExplicit(authorizer, names), granted);
        // For a single name both helpers must agree.
        if (names.size() == 1)
            QCOMPARE(CapabilityHelper::hasExplicit(authorizer, names.first()), granted);
    }

    void providerAndEmpty()
    {
        // The first capability with a provider identifier decides: "PDR:" is passed over, and P7
        // comes too late.
        QCOMPARE(CapabilityAuthorizer({"PDR:", "PDR:P42:X", "PDR:P7:Y"}).providerId().value_or(""), "P42");
        // A second segment under another scope isn't a provider, and "PDR" alone has none.
        QVERIFY(!CapabilityAuthorizer({"SYS:P42:X", "PDR"}).providerId());
        QVERIFY(CapabilityAuthorizer::empty().isEmpty());
        QVERIFY(!CapabilityAuthorizer::empty().hasCapability("LAB_ORDR:VIEW"));
        // empty() returns a reference to one shared object, so both calls give the same address.
        QCOMPARE(&CapabilityAuthorizer::empty(), &CapabilityAuthorizer::empty());
    }
};

QTEST_GUILESS_MAIN(TestCapabilities)
#include "test_capabilities.moc"
