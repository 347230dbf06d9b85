// Landing routes without a server-named route, and storing a new session.

#include "backend/auth/sessionrules.h"
#include "backend/localstorage.h"
#include "backend/loginresponse.h"
#include "backend/securestore.h"

#include "awaittask.h"

#include <QTest>

using namespace halvo;

namespace {

LoginResponse record(
    std::optional<QString> entity, std::optional<QString> entityId, QString status = "ACTIVE")
{
    return LoginResponse({.token = "t.t.t",
        .type = "Bearer",
        .refreshToken = "r1",
        .id = "u1",
        .name = "N",
        .entity = std::move(entity),
        .entityId = std::move(entityId),
        .status = std::move(status)});
}

} // namespace

class TestSessionRules : public QObject {
    Q_OBJECT

private slots:
    void landingRoute_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("entityId");
        QTest::addColumn<QString>("route");
        QTest::newRow("lab") << "LAB"
                             << "L1"
                             << "/labs/L1";
        QTest::newRow("lab in lower case") << "lab"
                                           << "L1"
                                           << "/labs/L1";
        QTest::newRow("pharmacy") << "Pharmacy"
                                  << "P9"
                                  << "/pharmacies/P9";
        QTest::newRow("clinic") << "CLINIC"
                                << "C2"
                                << "/clinics/C2";
        QTest::newRow("empty entity identifier") << "LAB"
                                                 << ""
                                                 << "/dashboard";
        QTest::newRow("no entity identifier") << "LAB" << QString() << "/dashboard";
        QTest::newRow("other entity") << "HOSPITAL"
                                      << "H1"
                                      << "/dashboard";
        QTest::newRow("no entity") << QString() << "X1"
                                   << "/dashboard";
    }
    void landingRoute()
    {
        QFETCH(QString, entity);
        QFETCH(QString, entityId);
        QFETCH(QString, route);
        const auto opt = [](const QString &s) {
            return s.isNull() ? std::nullopt : std::optional<QString>(s);
        };
        QCOMPARE(SessionRules::landingRoute(record(opt(entity), opt(entityId))), route);
    }

    void verificationFirst()
    {
        QVERIFY(SessionRules::needsVerification(record("LAB", "L1", "PENDING_VERIFICATION")));
        QVERIFY(!SessionRules::needsVerification(record("LAB", "L1", "pending_verification")));
        QVERIFY(!SessionRules::needsVerification(record("LAB", "L1")));
    }

    void storeSessionWritesTheThreeEntries()
    {
        auto store = std::make_shared<MemorySecureStore>();
        LocalStorage::setSecureStore(store);
        test::await(SessionRules::storeSession(record("LAB", "L1")));
        QCOMPARE(store->entries().value(LocalStorage::kToken), "t.t.t");
        QCOMPARE(store->entries().value(LocalStorage::kRefreshToken), "r1");
        QCOMPARE(test::await(LocalStorage::getAuthData()), record("LAB", "L1"));
    }
};

QTEST_GUILESS_MAIN(TestSessionRules)
#include "test_sessionrules.moc"
