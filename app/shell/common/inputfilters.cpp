/*
 * Reduces a text to what a filter lets through, as a pure function of its input, so filtering a
 * result again changes nothing. Decimal keeps a prefix, while Digits and Alphanumeric pick
 * characters one by one and keep their order.
 */
#include "shell/common/inputfilters.h"

namespace halvo {

namespace {

bool isDigit(QChar c)
{
    // ASCII bounds, because QChar::isDigit() would also accept digits of other scripts.
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The length of the leading match of ^[0-9]*\.?[0-9]*.
qsizetype decimalPrefix(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && isDigit(text.at(i)))
        ++i;
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        while (i < text.size() && isDigit(text.at(i)))
            ++i;
    }
    // For "1.2.3" the scan stops at the second point and returns 3.
    return i;
}

} // namespace

QString applyInputFilter(InputFilter filter, const QString &text)
{
    switch (filter) {
    case InputFilter::None:
        return text;
    case InputFilter::Decimal:
        return text.left(decimalPrefix(text));
    case InputFilter::Digits:
    case InputFilter::Alphanumeric: {
        QString kept;
        kept.reserve(text.size());
        for (const QChar c : text)
            if (isDigit(c) || (filter == InputFilter::Alphanumeric && isAsciiLetter(c)))
                kept.append(c);
        return kept;
    }
    }
    return text;
}

} // namespace halvo
