#pragma once

#include <QString>

#include <optional>

namespace halvo {

// Form validators: each gives no value for valid text, or the error to show under the field.
// The static functions serve as the fields' validator function values.
class ValidationHelper {
public:
    ValidationHelper() = delete;

    static std::optional<QString> validateEmail(const QString &value);
    static std::optional<QString> validatePhone(const QString &value);
    static std::optional<QString> validatePincode(const QString &value);
    static std::optional<QString> validatePassword(const QString &value);
    static std::optional<QString> validateConfirmPassword(
        const QString &password, const QString &confirmation);

    // Whether the whole text is an e-mail address / a ten-digit mobile number beginning with 6 to
    // 9, by the patterns of validateEmail and validatePhone.
    static bool isEmail(const QString &value);
    static bool isMobile(const QString &value);
};

} // namespace halvo
