// Numbers as the shortest text that reads back as the same value.

#include "domain/numbertext.h"

#include <QTest>

#include <limits>

using namespace halvo;

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void shortestText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 10.0 << "10.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("fraction") << 12.5 << "12.5";
        QTest::newRow("negative") << -77.25 << "-77.25";
        QTest::newRow("not exact in binary") << 0.1 << "0.1";
        QTest::newRow("coordinate") << 12.9715987 << "12.9715987";
        QTest::newRow("tiny") << 1e-7 << "1e-07";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "NaN";
    }
    void shortestText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(shortestNumberText(value), text);
        if (std::isfinite(value))
            QCOMPARE(text.toDouble(), value);
    }
};

QTEST_APPLESS_MAIN(TestNumberText)
#include "test_numbertext.moc"
