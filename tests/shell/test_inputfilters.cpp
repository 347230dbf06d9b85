// The input filters of text fields and the text forms of a caught failure.

#include "backend/apiservice.h"
#include "shell/common/failuretext.h"
#include "shell/common/inputfilters.h"

#include <QtTest>

#include <stdexcept>

using namespace halvo;

class InputFiltersTest : public QObject {
    Q_OBJECT

private slots:
    void filters_data()
    {
        QTest::addColumn<InputFilter>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("digits keep digits") << InputFilter::Digits << "12a3-4"
                                            << "1234";
        // Digits drops what it refuses and goes on, so "12.5" turns into 125, a different number.
        QTest::newRow("digits drop the point") << InputFilter::Digits << "12.5"
                                               << "125";
        // U+0663 is the Arabic-Indic digit three. QChar::isDigit() accepts it, so the filter has
        // to test for 0 to 9 itself.
        QTest::newRow("digits drop other scripts' digits") << InputFilter::Digits << "1\u0663"
                                                           << "1";
        QTest::newRow("decimal keeps one point") << InputFilter::Decimal << "12.50"
                                                 << "12.50";
        QTest::newRow("decimal cuts at a second point") << InputFilter::Decimal << "1.2.3"
                                                        << "1.2";
        // Decimal keeps the text up to the first character that doesn't fit and drops the rest:
        // "12x5" gives "12", not "125".
        QTest::newRow("decimal cuts at a letter") << InputFilter::Decimal << "12x5"
                                                  << "12";
        QTest::newRow("decimal leading point") << InputFilter::Decimal << ".5"
                                               << ".5";
        // The sign is the first character, so nothing before it is left to keep.
        QTest::newRow("decimal refuses a sign") << InputFilter::Decimal << "-5"
                                                << "";
        QTest::newRow("decimal empty") << InputFilter::Decimal << ""
                                       << "";
        // Unlike Decimal, this goes on after a refused character; é is dropped although Unicode
        // counts it as a letter.
        QTest::newRow("alphanumeric") << InputFilter::Alphanumeric << "HDFC 0001-23é"
                                      << "HDFC000123";
        QTest::newRow("none") << InputFilter::None << "a b.c"
                              << "a b.c";
    }
    void filters()
    {
        QFETCH(InputFilter, filter);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(applyInputFilter(filter, text), kept);
    }

    void failureText()
    {
        QCOMPARE(FailureText::exception(std::runtime_error("boom")), QStringLiteral("Exception: boom"));
        QCOMPARE(FailureText::exception(ApiError("Error fetching data")),
            QStringLiteral("Exception: Error fetching data"));
        // Builds on the form above, so both prefixes appear.
        QCOMPARE(FailureText::occurred(std::runtime_error("boom")),
            QStringLiteral("An error occurred: Exception: boom"));
        QCOMPARE(FailureText::refusal(ApiError::refusal(QStringLiteral("You may not."))),
            QStringLiteral("You may not."));
        // Only an error made by ApiError::refusal() yields a text; for any other failure checked
        // here the result is empty, which lets a caller tell them apart.
        QCOMPARE(FailureText::refusal(ApiError("Error fetching data")), QString());
        QCOMPARE(FailureText::refusal(std::runtime_error("boom")), QString());
    }
};

// Nothing here needs a window, so the test runs with a QCoreApplication and no display.
QTEST_GUILESS_MAIN(InputFiltersTest)
#include "test_inputfilters.moc"
