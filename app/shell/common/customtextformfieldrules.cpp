/*
 * Works out a form field's label, spoken description, error, filtered text and keyboard hints from
 * the arguments alone, with no state kept between calls.
 */
#include "shell/common/customtextformfieldrules.h"

#include "shell/common/inputfilters.h"

namespace halvo {

QString CustomTextFormFieldRules::labelText(const QString &label, bool isRequired, bool showRequiredMark)
{
    return isRequired && showRequiredMark ? label + QStringLiteral(" *") : label;
}

QString CustomTextFormFieldRules::accessibleDescription(
    const QString &label, const QString &error, const QString &helper, bool hidden)
{
    // An error replaces the help line instead of joining it.
    const QString &detail = error.isEmpty() ? helper : error;
    if (!hidden)
        return detail;
    return detail.isEmpty() ? label : label + QStringLiteral(", ") + detail;
}

std::optional<QString> CustomTextFormFieldRules::validate(
    const QString &value, const QString &label, bool isRequired, const Validator &validator)
{
    // Trimming serves this test only. An optional field left blank passes without its validator
    // being run, so a validator need not handle blank text.
    const bool blank = value.trimmed().isEmpty();
    if (isRequired && blank)
        return label + QStringLiteral(" is required");
    if (!blank && validator)
        return validator(value);
    return std::nullopt;
}

QString CustomTextFormFieldRules::filtered(const QString &text, const QStringList &inputFormatters)
{
    // Other filter names in the list are ignored and leave the text as it is.
    if (!inputFormatters.contains(QStringLiteral("digitsOnly")))
        return text;
    return applyInputFilter(InputFilter::Digits, text);
}

int CustomTextFormFieldRules::inputMethodHints(const QString &keyboardType)
{
    if (keyboardType == QStringLiteral("emailAddress"))
        return Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase;
    if (keyboardType == QStringLiteral("phone"))
        return Qt::ImhDialableCharactersOnly;
    if (keyboardType == QStringLiteral("number"))
        return Qt::ImhDigitsOnly;
    // "text" ends here, and so does a keyboard kind not listed above.
    return Qt::ImhNone;
}

} // namespace halvo
