#pragma once

// Filters of what a text field takes, applied to the whole text after every edit (a filter that
// cuts keeps what it can, where a validator would refuse the edit). In QML, FilteredTextField
// applies one:
//
//   FilteredTextField { inputFilter: InputFilter.Decimal }          // "12.5x" -> "12.5"
//   const QString kept = applyInputFilter(InputFilter::Digits, text); // C++
//
// Digits: only the digits 0-9 are kept, wherever they stand. Decimal: the leading match of
// ^\d*\.?\d* (digits, at most one point, digits), the rest cut. Alphanumeric: only ASCII letters
// and digits are kept. None: the text as it is.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace halvo {

namespace InputFilters {
Q_NAMESPACE
QML_NAMED_ELEMENT(InputFilter)

enum class InputFilter { None, Digits, Decimal, Alphanumeric };
Q_ENUM_NS(InputFilter)

} // namespace InputFilters

using InputFilter = InputFilters::InputFilter;

QString applyInputFilter(InputFilter filter, const QString &text);

// The filters for QML (InputFilterTool.apply(filter, text)).
class InputFilterTool : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString apply(halvo::InputFilters::InputFilter filter, const QString &text) const
    {
        return applyInputFilter(filter, text);
    }
};

} // namespace halvo
