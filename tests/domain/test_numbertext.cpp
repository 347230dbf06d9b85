// Numbers as the shortest plain text that reads back as the same value, and the decimal texts
// that forms read.

#include "domain/numbertext.h"

#include <QTest>

#include <limits>

using namespace halvo;

// Checks both directions between doubles and decimal text. `shortestText` compares a double with
// two exact spellings, one with ".0" on whole numbers and one without, then parses finite results
// back to the value. `readDecimal` goes from text to an optional double, where an empty optional
// means the text was refused. The reader accepts more spellings than the writer produces,
// exponents among them.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void shortestText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bare"); // WholeNumber::WithoutPoint
        // The two spellings differ just for whole numbers: 10.0 gives "10.0" by default and "10"
        // without the point, while 12.5 gives "12.5" both times.
        QTest::newRow("whole") << 10.0 << "10.0"
                               << "10";
        QTest::newRow("zero") << 0.0 << "0.0"
                              << "0";
        QTest::newRow("fraction") << 12.5 << "12.5"
                                  << "12.5";
        QTest::newRow("negative") << -77.25 << "-77.25"
                                  << "-77.25";
        // The nearest double to 0.1 is slightly larger than 0.1. Shortest text means as few digits
        // as still identify that double, so the excess digits must not show.
        QTest::newRow("not exact in binary") << 0.1 << "0.1"
                                             << "0.1";
        QTest::newRow("coordinate") << 12.9715987 << "12.9715987"
                                    << "12.9715987";
        // Small values are written out in full: 1e-7 becomes six zeros after the point and then
        // the 1.
        QTest::newRow("tiny") << 1e-7 << "0.0000001"
                              << "0.0000001";
        QTest::newRow("a ten-thousandth") << 0.0001 << "0.0001"
                                          << "0.0001";
        QTest::newRow("a hundred thousand") << 100000.0 << "100000.0"
                                            << "100000";
        // Large values are also written without an exponent, here as a 1 followed by 21 zeros.
        QTest::newRow("beyond 1e21") << 1e21 << "1000000000000000000000.0"
                                     << "1000000000000000000000";
        QTest::newRow("small negative") << -2.5e-10 << "-0.00000000025"
                                        << "-0.00000000025";
        QTest::newRow("many digits") << 123456789.125 << "123456789.125"
                                     << "123456789.125";
        // Infinities and NaN have no digits, so the whole-number option makes no difference and no
        // ".0" is added.
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity"
                                  << "Infinity";
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-Infinity"
                                        << "-Infinity";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "NaN"
                             << "NaN";
    }
    void shortestText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(QString, bare);
        QCOMPARE(shortestNumberText(value), text);
        QCOMPARE(shortestNumberText(value, WholeNumber::WithoutPoint), bare);
        // NaN is unequal even to itself and infinities have no decimal digits, so reading back is
        // limited to finite values.
        if (std::isfinite(value)) {
            QVERIFY(!text.contains(u'e'));
            QCOMPARE(text.toDouble(), value);
            QCOMPARE(bare.toDouble(), value);
        }
    }

    void readDecimal_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("value");
        QTest::newRow("whole") << "15" << std::optional<double>(15);
        // Blanks at either end are ignored; text made up of blanks alone is refused further down.
        QTest::newRow("blanks around") << "  12.5 " << std::optional<double>(12.5);
        QTest::newRow("negative") << "-5" << std::optional<double>(-5);
        QTest::newRow("leading point") << ".5" << std::optional<double>(0.5);
        QTest::newRow("exponent") << "1e3" << std::optional<double>(1000);
        // A comma is refused both as group separator and as decimal sign, so "1,000" becomes
        // neither 1000 nor 1.
        QTest::newRow("group separator") << "1,000" << std::optional<double>();
        QTest::newRow("decimal comma") << "12,5" << std::optional<double>();
        QTest::newRow("letters") << "abc" << std::optional<double>();
        // The whole text has to be a number; the leading 12 is not taken on its own.
        QTest::newRow("number and letters") << "12kg" << std::optional<double>();
        // Empty text yields no value, which callers can tell apart from a typed 0.
        QTest::newRow("empty") << "" << std::optional<double>();
        QTest::newRow("blanks") << "   " << std::optional<double>();
        // General number parsers often accept "inf" and "nan", but here a result has to be finite.
        QTest::newRow("infinity") << "inf" << std::optional<double>();
        QTest::newRow("not a number") << "nan" << std::optional<double>();
        // 1e999 is beyond the largest double, about 1.8e308, and is refused instead of becoming
        // infinity.
        QTest::newRow("overflow") << "1e999" << std::optional<double>();
        QTest::newRow("hexadecimal") << "0x10" << std::optional<double>();
    }
    void readDecimal()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, value);
        // The namespace is needed because, inside this class, the bare name `readDecimal` means
        // the test slot itself.
        QCOMPARE(halvo::readDecimal(text), value);
    }
};

QTEST_APPLESS_MAIN(TestNumberText)
#include "test_numbertext.moc"
