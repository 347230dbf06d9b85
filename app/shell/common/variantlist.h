#pragma once

// A list of values handed to QML as a list of variants, one value each.

#include <QList>
#include <QVariantList>

namespace halvo {

template <class T> QVariantList variantList(const QList<T> &items)
{
    QVariantList list;
    list.reserve(items.size());
    for (const T &item : items)
        list.append(QVariant::fromValue(item));
    return list;
}

} // namespace halvo
