/*
 * Serves variants to a view under one named role, and uses a parallel list of keys to decide
 * whether rows can be patched or must be reset.
 */
#include "shell/common/valuerowsmodel.h"

namespace halvo {

ValueRowsModel::ValueRowsModel(QByteArray roleName, QObject *parent)
    : QAbstractListModel(parent)
    , m_roleName(std::move(roleName))
{
}

int ValueRowsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a row has no children.
    return parent.isValid() ? 0 : count();
}

QVariant ValueRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != ValueRole || !index.isValid() || index.row() >= count())
        return {};
    return m_values.at(index.row());
}

QHash<int, QByteArray> ValueRowsModel::roleNames() const
{
    return {{ValueRole, m_roleName}};
}

void ValueRowsModel::update(const QVariantList &values, const QVariantList &keys)
{
    Q_ASSERT(values.size() == keys.size());
    // Order counts too: keys a, b followed by b, a cause a reset. Equal keys also mean an equal
    // count, which keeps the indexes below in range.
    if (keys != m_keys) {
        reset(values, keys);
        return;
    }
    for (int k = 0; k < count(); ++k) {
        if (values.at(k) == m_values.at(k))
            continue;
        m_values[k] = values.at(k);
        emit dataChanged(index(k), index(k), {ValueRole});
    }
}

void ValueRowsModel::reset(const QVariantList &values, const QVariantList &keys)
{
    Q_ASSERT(values.size() == keys.size());
    const int before = count();
    beginResetModel();
    m_values = values;
    m_keys = keys;
    endResetModel();
    // Emitted after the reset has ended, so that listeners read the new rows.
    if (count() != before)
        emit countChanged();
}

} // namespace halvo
