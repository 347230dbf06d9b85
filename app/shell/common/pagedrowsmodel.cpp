/*
 * Turns changes of the stored rows into the model signals a view follows. The subclass holds the
 * rows and brackets each insertion or removal with a begin and end pair, while the loading cell,
 * when shown, takes the index right after the last row.
 */
#include "shell/common/pagedrowsmodel.h"

#include <algorithm>

namespace halvo {

int PagedRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count() + (m_loadingCell ? 1 : 0);
}

QVariant PagedRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const bool trailing = index.row() >= count();
    switch (role) {
    case RowRole:
        return trailing ? emptyRow() : rowValue(index.row());
    case LoadingCellRole:
        return trailing;
    default:
        return {};
    }
}

QHash<int, QByteArray> PagedRowsModel::roleNames() const
{
    return {{RowRole, "row"}, {LoadingCellRole, "loadingCell"}};
}

int PagedRowsModel::rowAfterRebuild(const QString &key, int row) const
{
    const int rows = count();
    if (rows == 0)
        return -1;
    if (!key.isEmpty())
        for (int i = 0; i < rows; ++i)
            if (keyAt(i) == key)
                return i;
    // The record is gone or has no key: the old position is kept within range, so row 7 in a list
    // of 5 becomes 4.
    return std::clamp(row, 0, rows - 1);
}

void PagedRowsModel::setLoadingCell(bool on)
{
    if (on == m_loadingCell)
        return;
    const int at = count();
    if (on) {
        beginInsertRows({}, at, at);
        m_loadingCell = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, at, at);
        m_loadingCell = false;
        endRemoveRows();
    }
    emit loadingCellChanged();
}

void PagedRowsModel::refreshRows()
{
    if (count() > 0)
        emit dataChanged(index(0), index(count() - 1), {RowRole});
}

void PagedRowsModel::beginAppend(int n)
{
    // Must run before the rows are stored, since count() gives the insertion point: 3 rows added
    // to 20 are announced as 20 to 22, ahead of a loading cell.
    beginInsertRows({}, count(), count() + n - 1);
}

void PagedRowsModel::endAppend()
{
    endInsertRows();
    emit countChanged();
}

void PagedRowsModel::beginClear()
{
    // Needs at least one row, as an empty list would give the range 0 to -1.
    beginRemoveRows({}, 0, count() - 1);
}

void PagedRowsModel::endClear()
{
    endRemoveRows();
    emit countChanged();
}

void PagedRowsModel::rowChanged(int row)
{
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {RowRole});
}

void PagedRowsModel::rowsChanged(int first, int last)
{
    emit dataChanged(index(first), index(last), {RowRole});
}

void PagedRowsModel::beginTrim(int first)
{
    beginRemoveRows({}, first, count() - 1);
}

void PagedRowsModel::endTrim()
{
    endRemoveRows();
    emit countChanged();
}

} // namespace halvo
