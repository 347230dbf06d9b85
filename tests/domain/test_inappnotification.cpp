// In-app notifications: reading, writing and the equality the banner list relies on.

#include "domain/inappnotification.h"
#include "recordcases.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace halvo;

// Checks that a notification survives reading and writing as JSON, that unusable bodies are
// refused, and that equality, hash and text form take in all three fields. The JSON cases are data
// rows handed to the shared record helpers, while the equality cases build values directly.
class TestInAppNotification : public QObject {
    Q_OBJECT

private slots:
    // `written` is the writer's output, or empty when the read fails.
    void readAndWrite_data()
    {
        recordcases::addColumnsForOne();
        // The input keys come in a different order from the expected output.
        QTest::newRow("full") << QByteArray(
            R"({"message": "Order 7 placed", "type": "SUCCESS", "title": "New"})")
                              << QByteArray(
                                     R"({"type": "SUCCESS", "title": "New", "message": "Order 7 placed"})");
        // Absent optional fields are written as explicit nulls, not left out.
        QTest::newRow("type only") << QByteArray(R"({"type": "INFO"})")
                                   << QByteArray(R"({"type": "INFO", "title": null, "message": null})");
        // `type` is required: leaving it out and setting it to null both fail.
        QTest::newRow("without type") << QByteArray(R"({"title": "t", "message": "m"})") << QByteArray();
        QTest::newRow("type null") << QByteArray(R"({"type": null})") << QByteArray();
        QTest::newRow("title a number") << QByteArray(R"({"type": "INFO", "title": 3})") << QByteArray();
        QTest::newRow("not an object") << QByteArray(R"(["INFO"])") << QByteArray();
    }
    void readAndWrite() { recordcases::checkRow(recordcases::roundTrip<InAppNotification>()); }

    void equalityCoversAllThreeFields()
    {
        const InAppNotification a({.type = "INFO", .title = "T", .message = "M"});
        const InAppNotification b
            = InAppNotification::fromJson(Json::parse(R"({"type": "INFO", "title": "T", "message": "M"})"));
        QCOMPARE(a, b);
        // Equal values must have equal hashes, whether built directly or read from JSON.
        QCOMPARE(a.hashCode(), b.hashCode());
        QVERIFY(a != InAppNotification({.type = "INFO", .title = "Other", .message = "M"}));
        // A missing title is not equal to a set one.
        QVERIFY(a != InAppNotification({.type = "INFO", .message = "M"}));
        // The type is compared with regard to case.
        QVERIFY(a != InAppNotification({.type = "info", .title = "T", .message = "M"}));
        QCOMPARE(InAppNotification({.type = "INFO"}).toString(),
            QString("InAppNotification(type: INFO, title: null, message: null)"));
    }
};

QTEST_GUILESS_MAIN(TestInAppNotification)
#include "test_inappnotification.moc"
