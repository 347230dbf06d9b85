// Tracking frames read into position fixes, with their strict decimals.

#include "domain/locationhelper.h"
#include "recordcases.h"

#include <QTest>

using namespace halvo;

class TestLocationHelper : public QObject {
    Q_OBJECT

private slots:
    void frames_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QByteArray>("expected"); // the fix's JSON, or "!" and a part of the failure

        const auto row = [](const char *name, const char *frame, const char *expected) {
            QTest::newRow(name) << QString::fromUtf8(frame) << QByteArray(expected);
        };
        row("full",
            R"({"coords":{"latitude":12.97,"longitude":77.64,"accuracy":5.0,"altitude":9.1e2,
                "altitudeAccuracy":3.5,"heading":180.0,"speed":1.2},"timestamp":1740821700000.0})",
            R"({"altitude":910.0,"latitude":12.97,"longitude":77.64,"accuracy":5.0,"altitudeAccuracy":3.5,
                "heading":180.0,"speed":1.2,"timestamp":1740821700000.0})");
        row("coordinates only", R"({"coords":{"longitude":77.5,"latitude":12.5,"speed":null}})",
            R"({"altitude":null,"latitude":12.5,"longitude":77.5,"accuracy":null,"altitudeAccuracy":null,
                "heading":null,"speed":null,"timestamp":null})");
        row("whole latitude", R"({"coords":{"latitude":12,"longitude":77.5}})",
            "!\"latitude\": expected a decimal");
        row("whole timestamp", R"({"coords":{"latitude":12.5,"longitude":77.5},"timestamp":1740821700000})",
            "!\"timestamp\": expected a decimal");
        row("whole speed", R"({"coords":{"latitude":12.5,"longitude":77.5,"speed":0}})", "!\"speed\"");
        row("text latitude", R"({"coords":{"latitude":"12.5","longitude":77.5}})", "!\"latitude\"");
        row("missing longitude", R"({"coords":{"latitude":12.5}})", "!\"longitude\": a value is required");
        row("missing coords", R"({"latitude":12.5,"longitude":77.5})", "!coords");
        row("coords array", R"({"coords":[12.5,77.5]})", "!coords");
        row("not an object", "[1.5]", "!tracking message");
        row("not JSON", "lat=12.5", "!not JSON");
        row("empty", "", "!not JSON");
    }
    void frames()
    {
        QFETCH(QString, frame);
        QFETCH(QByteArray, expected);
        QString got;
        try {
            got = QString::fromStdString(LocationHelper::parseLocationTrackingMessage(frame).toJson().dump());
        } catch (const JsonReadError &e) {
            got = QStringLiteral("error: ") + e.message();
        }
        if (expected.startsWith('!'))
            QVERIFY2(
                got.startsWith(QLatin1String("error: ")) && got.contains(QString::fromUtf8(expected.mid(1))),
                qPrintable(got));
        else
            QCOMPARE(got, recordcases::compact(expected));
    }
};

QTEST_GUILESS_MAIN(TestLocationHelper)
#include "test_locationhelper.moc"
