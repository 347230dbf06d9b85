/*
 * Groups legend entries two to a row in their order, so five entries give three rows, the last
 * with hasRight false.
 */
#include "shell/common/figures/pipelinerows.h"

namespace halvo {

QList<LegendRow> LegendRow::pairs(const QList<LegendEntryRow> &entries)
{
    QList<LegendRow> rows;
    for (qsizetype i = 0; i < entries.size(); i += 2) {
        LegendRow row;
        row.left = entries.at(i);
        row.hasRight = i + 1 < entries.size();
        if (row.hasRight)
            row.right = entries.at(i + 1);
        rows.append(row);
    }
    return rows;
}

} // namespace halvo
