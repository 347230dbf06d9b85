/*
 * Checks the form-field validators by their exact error texts. validators_data() lists a field
 * name, an input and the expected error, and validators() picks the function for that field and
 * compares its result. A validator answers nullopt for a valid value and a message otherwise. The
 * password confirmation takes two values, so it has a test of its own outside the table.
 */
#include "backend/helpers/validationhelper.h"

#include <QTest>

using halvo::ValidationHelper;

class TestValidationHelper : public QObject {
    Q_OBJECT
private slots:
    void validators_data();
    void validators();
    void confirmPassword();
};

// Rejected inputs mostly break a single rule, so a failing row points to that rule. Texts are
// compared in full: rewording a message in the helper means changing it here.
void TestValidationHelper::validators_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error"); // empty: valid

    const QString email = "Enter a valid email";
    QTest::newRow("email plain") << "email"
                                 << "ann.lee@example.com"
                                 << "";
    // Dash, underscore and dot are allowed before the "@", and the domain may hold a dash and
    // several dots.
    QTest::newRow("email dash underscore dot") << "email"
                                               << "a-b_c.d@mail-x.co.in"
                                               << "";
    // This row and the next two fix the length of the last domain part: two and four letters pass,
    // five do not.
    QTest::newRow("email 2-letter end") << "email"
                                        << "a@b.io"
                                        << "";
    QTest::newRow("email 4-letter end") << "email"
                                        << "a@b.info"
                                        << "";
    QTest::newRow("email 5-letter end") << "email"
                                        << "a@b.email" << email;
    QTest::newRow("email no domain dot") << "email"
                                         << "a@localhost" << email;
    // A plus sign before the "@" is refused, so tagged addresses do not pass.
    QTest::newRow("email plus") << "email"
                                << "a+b@example.com" << email;
    QTest::newRow("email two ats") << "email"
                                   << "a@b@example.com" << email;
    // In a regular expression "$" also matches before a final newline. The whole string has to
    // match, so this must fail; the phone and pin tables have the same row.
    QTest::newRow("email trailing newline") << "email"
                                            << "a@example.com\n"
                                            << email;
    // Only ASCII letters count: "é" is refused before the "@".
    QTest::newRow("email non-ascii word") << "email"
                                          << "jos\u00e9@example.com" << email;
    QTest::newRow("email upper case") << "email"
                                      << "ANN@EXAMPLE.COM"
                                      << "";
    // Empty input gets the same message as a malformed address; there is no separate text for a
    // missing value.
    QTest::newRow("email empty") << "email"
                                 << "" << email;

    const QString phone = "Enter a valid Indian phone number";
    QTest::newRow("phone 9") << "phone"
                             << "9876543210"
                             << "";
    // 6 is the lowest first digit accepted; the next row shows 5 refused.
    QTest::newRow("phone 6") << "phone"
                             << "6000000000"
                             << "";
    QTest::newRow("phone starts 5") << "phone"
                                    << "5876543210" << phone;
    // Eleven digits here and nine in the next row enclose the required length of ten.
    QTest::newRow("phone eleven digits") << "phone"
                                         << "98765432101" << phone;
    QTest::newRow("phone nine digits") << "phone"
                                       << "987654321" << phone;
    QTest::newRow("phone trailing newline") << "phone"
                                            << "9876543210\n"
                                            << phone;
    // An ASCII 9 followed by nine Arabic-Indic digits has the right length and first digit, so
    // only the kind of digit can fail it. A check for any Unicode digit would let it through.
    QTest::newRow("phone arabic-indic digits")
        << "phone"
        << "9\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669" << phone;
    // The country code is not stripped by the validator, so the value has to be passed without it.
    QTest::newRow("phone with code") << "phone"
                                     << "+919876543210" << phone;

    const QString pin = "Enter a valid 6-digit Indian Pin Code";
    QTest::newRow("pin") << "pincode"
                         << "560001"
                         << "";
    QTest::newRow("pin five") << "pincode"
                              << "56000" << pin;
    QTest::newRow("pin seven") << "pincode"
                               << "5600011" << pin;
    QTest::newRow("pin trailing newline") << "pincode"
                                          << "560001\n"
                                          << pin;
    // The letter O stands in place of two zeros. The length is still six, so the digit rule alone
    // refuses it.
    QTest::newRow("pin letters") << "pincode"
                                 << "56OO01" << pin;

    // Exactly eight characters, the shortest length accepted.
    QTest::newRow("password valid") << "password"
                                    << "Abcdef1!"
                                    << "";
    // Lower case is not required, and "{" counts as a special character.
    QTest::newRow("password no lower needed") << "password"
                                              << "ABCDEFG1{"
                                              << "";
    // Seven characters with an upper-case letter, a digit and a special character, so only the
    // length is wrong.
    QTest::newRow("password short") << "password"
                                    << "Abcde1!"
                                    << "Password must be at least 8 characters long";
    QTest::newRow("password no upper") << "password"
                                       << "abcdef1!"
                                       << "Must contain at least one uppercase letter";
    QTest::newRow("password no digit") << "password"
                                       << "Abcdefg!"
                                       << "Must contain at least one number";
    QTest::newRow("password no special") << "password"
                                         << "Abcdefg1"
                                         << "Must contain at least one special character";
    // Special characters form a fixed set: the dash is outside it, while the quote and the pipe in
    // the next rows belong to it.
    QTest::newRow("password other symbol") << "password"
                                           << "Abcdefg1-"
                                           << "Must contain at least one special character";
    QTest::newRow("password quote") << "password"
                                    << "Abcdefg1\""
                                    << "";
    QTest::newRow("password pipe") << "password"
                                   << "Abcdefg1|"
                                   << "";
    // Eight UTF-16 code units: four characters outside the basic plane.
    QTest::newRow("password counts code units") << "password"
                                                << "A1!\U0001F600\U0001F600x"
                                                << "";
    // An empty password breaks each of the rules, but the length message is the one returned, so
    // length has to be checked first.
    QTest::newRow("password empty") << "password"
                                    << ""
                                    << "Password must be at least 8 characters long";
}

void TestValidationHelper::validators()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, error);
    // Any field name other than the first three falls through to the password validator, so a
    // misspelt name in the table would be tested against the password rules.
    std::optional<QString> (*validator)(const QString &) = field == "email" ? &ValidationHelper::validateEmail
        : field == "phone"                                                  ? &ValidationHelper::validatePhone
        : field == "pincode" ? &ValidationHelper::validatePincode
                             : &ValidationHelper::validatePassword;
    const std::optional<QString> result = validator(value);
    QCOMPARE(result.value_or(QString()), error);
    // value_or() turns nullopt into an empty string, so the comparison above cannot tell the two
    // apart. This one makes sure that a valid value gives nullopt and not an empty message.
    QCOMPARE(result.has_value(), !error.isEmpty());
}

void TestValidationHelper::confirmPassword()
{
    QCOMPARE(ValidationHelper::validateConfirmPassword("Abcdef1!", "Abcdef1!"), std::nullopt);
    // The comparison is case-sensitive: the two values differ only in their first letter.
    QCOMPARE(
        ValidationHelper::validateConfirmPassword("Abcdef1!", "abcdef1!"), QString("Passwords do not match"));
    // Two empty strings match. This validator compares only; strength and length are left to
    // validatePassword().
    QCOMPARE(ValidationHelper::validateConfirmPassword("", ""), std::nullopt);
}

QTEST_GUILESS_MAIN(TestValidationHelper)
#include "test_validationhelper.moc"
