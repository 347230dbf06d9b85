#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace halvo {

// The rules of the labelled single-line input of the sign-in flows and the forms.
class CustomTextFormFieldRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Validator = std::function<std::optional<QString>(const QString &)>;

    using QObject::QObject;

    // The label, with " *" when the field is required and the mark is wanted.
    Q_INVOKABLE static QString labelText(const QString &label, bool isRequired, bool showRequiredMark);
    // What assistive technology reads after the field's name (its label): the error, else the help
    // line. The tree gives a hidden password no name, so there the label comes first.
    Q_INVOKABLE static QString accessibleDescription(
        const QString &label, const QString &error, const QString &helper, bool hidden);

    // A blank value (empty after trimming) of a required field gives "<label> is required"
    // whatever the caller's validator says; a non-blank value goes to the validator as typed.
    static std::optional<QString> validate(
        const QString &value, const QString &label, bool isRequired, const Validator &validator = {});

    // The text after the input filters ("digitsOnly" keeps the digits 0 to 9).
    Q_INVOKABLE static QString filtered(const QString &text, const QStringList &inputFormatters);
    // Input method hints for a keyboard kind: "text", "emailAddress", "phone" or "number".
    Q_INVOKABLE static int inputMethodHints(const QString &keyboardType);
};

} // namespace halvo
