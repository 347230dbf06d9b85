// The support ticket answer.

#include "domain/supportticket.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

// Reads a support ticket answer from an empty object, a partial one and one with a wrongly typed
// field, and checks what is written, printed or thrown.
class TestSupportTicket : public QObject {
    Q_OBJECT

private slots:
    void readAndWrite()
    {
        const SupportTicketResponse empty = SupportTicketResponse::fromJson(Json::object());
        const Json written = empty.toJson();
        // All nine fields are written even when nothing was read, so a new field changes this
        // count.
        QCOMPARE(written.size(), std::size_t(9));
        for (const auto &[key, value] : written.items())
            QVERIFY2(value.is_null(), key.c_str());
        // The unknown key is ignored, not refused.
        const SupportTicketResponse t = SupportTicketResponse::fromJson(
            Json::parse(R"({"modifiedTime": "2025-03-05T10:00:00Z", "id": "t-9", "extra": 1})"));
        QCOMPARE(t->id, std::optional<QString>("t-9"));
        QVERIFY(t.toString().startsWith("SupportTicketResponse(id: t-9, ticketNumber: null, "));
        QCOMPARE(SupportTicketResponse::fromJson(t.toJson()), t);
        // A number is not converted to text for status.
        QVERIFY_THROWS_EXCEPTION(
            JsonReadError, SupportTicketResponse::fromJson(Json::parse(R"({"status": 1})")));
    }
};

QTEST_GUILESS_MAIN(TestSupportTicket)
#include "test_supportticket.moc"
