/*
 * Checks form texts and returns the message for the first rule broken, or no value. The e-mail and
 * phone expressions each serve a validator and a yes/no test, so the two answers agree. The
 * expressions are built on first use and then shared.
 */
#include "backend/helpers/validationhelper.h"

#include <QRegularExpression>

namespace halvo {

namespace {

// Whole-text matches (\A...\z: a trailing line break does not pass). Word characters and digits
// are spelled out as ASCII classes, as in ECMAScript.
bool matchesWhole(const QString &value, const QRegularExpression &expression)
{
    // match() searches anywhere in the text; the \A and \z inside the expression are what make
    // this a whole match.
    return expression.match(value).hasMatch();
}

const QRegularExpression &emailExpression()
{
    static const QRegularExpression re(
        QStringLiteral(R"(\A[A-Za-z0-9_.-]+@(?:[A-Za-z0-9_-]+\.)+[A-Za-z0-9_-]{2,4}\z)"));
    return re;
}

const QRegularExpression &phoneExpression()
{
    // Ten digits and nothing else: 9876543210 passes, while a +91 prefix or a space fails.
    static const QRegularExpression re(QStringLiteral(R"(\A[6-9][0-9]{9}\z)"));
    return re;
}

const QRegularExpression &pincodeExpression()
{
    static const QRegularExpression re(QStringLiteral(R"(\A[0-9]{6}\z)"));
    return re;
}

bool containsAny(const QString &value, QStringView characters)
{
    return std::any_of(value.begin(), value.end(), [characters](QChar c) {
        return characters.contains(c);
    });
}

} // namespace

bool ValidationHelper::isEmail(const QString &value)
{
    return matchesWhole(value, emailExpression());
}

bool ValidationHelper::isMobile(const QString &value)
{
    return matchesWhole(value, phoneExpression());
}

std::optional<QString> ValidationHelper::validateEmail(const QString &value)
{
    if (!matchesWhole(value, emailExpression())) {
        return QStringLiteral("Enter a valid email");
    }
    return std::nullopt;
}

std::optional<QString> ValidationHelper::validatePhone(const QString &value)
{
    if (!matchesWhole(value, phoneExpression())) {
        return QStringLiteral("Enter a valid Indian phone number");
    }
    return std::nullopt;
}

std::optional<QString> ValidationHelper::validatePincode(const QString &value)
{
    if (!matchesWhole(value, pincodeExpression())) {
        return QStringLiteral("Enter a valid 6-digit Indian Pin Code");
    }
    return std::nullopt;
}

// The order of the tests decides which message appears: "abc" gets the length error, "abcdefgh"
// the uppercase one, "Abcdefgh" the number one, "Abcdefg1" the special character one, and
// "Abcdef1!" passes.
std::optional<QString> ValidationHelper::validatePassword(const QString &value)
{
    // size() counts UTF-16 code units.
    if (value.size() < 8) {
        return QStringLiteral("Password must be at least 8 characters long");
    }
    if (!containsAny(value, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        return QStringLiteral("Must contain at least one uppercase letter");
    }
    if (!containsAny(value, u"0123456789")) {
        return QStringLiteral("Must contain at least one number");
    }
    // Just the listed characters count, so "_" or "-" does not meet this rule.
    if (!containsAny(value, u"!@#$%^&*(),.?\":{}|<>")) {
        return QStringLiteral("Must contain at least one special character");
    }
    return std::nullopt;
}

std::optional<QString> ValidationHelper::validateConfirmPassword(
    const QString &password, const QString &confirmation)
{
    // Two empty texts are equal and pass here; the length rule is in validatePassword.
    if (password != confirmation) {
        return QStringLiteral("Passwords do not match");
    }
    return std::nullopt;
}

} // namespace halvo
