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
};

} // namespace halvo
