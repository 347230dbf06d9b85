/*
 * Turns a page stack into list rows while disturbing as few of them as it can. A new stack is
 * compared with the rows from the bottom up: the common part is updated in place, the rest is
 * removed and inserted anew. The shell's row has a nested model that takes its pages through the
 * same comparison, so a change inside the shell leaves the shell's row standing. For each row,
 * viewSource names the view file and initialProperties gives the values that the view is created
 * with.
 */
#include "shell/routing/routestackmodel.h"

#include "shell/routing/routetable.h"

#include <QFile>

namespace halvo {

namespace {

const QString placeholderView = QStringLiteral("RoutePlaceholderPage");

} // namespace

RouteStackModel::RouteStackModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

// Wraps the pages as plain entries, so a nested model filled through here gets no nested models of
// its own.
void RouteStackModel::setPages(const QList<RoutePage> &pages)
{
    PageStack entries;
    for (const RoutePage &page : pages)
        entries.append(StackEntry{page, false, {}});
    setEntries(entries);
}

void RouteStackModel::setEntries(const PageStack &entries)
{
    const int oldCount = count();
    qsizetype same = 0;
    // Rows match from the bottom and stop at the first difference: keys A, B, C against A, D, C
    // give same = 1, so C is removed and inserted again although its key is in both.
    while (same < m_rows.size() && same < entries.size()
        && m_rows.at(same).entry.page.key == entries.at(same).page.key
        && m_rows.at(same).entry.shell == entries.at(same).shell)
        ++same;

    for (qsizetype i = 0; i < same; ++i) {
        Row &row = m_rows[i];
        // Equal keys do not mean equal entries: the location, the parameters or the shell's pages
        // may still differ.
        if (row.entry == entries.at(i))
            continue;
        row.entry = entries.at(i);
        // The nested model is brought up to date first, so listeners to dataChanged find it
        // matching the entry.
        if (row.inner)
            row.inner->setPages(row.entry.shellPages);
        emit dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
    }
    if (same < m_rows.size()) {
        beginRemoveRows({}, static_cast<int>(same), static_cast<int>(m_rows.size() - 1));
        // Nested models are children of this model and would otherwise live as long as it does.
        for (qsizetype i = same; i < m_rows.size(); ++i)
            delete m_rows.at(i).inner;
        m_rows.remove(same, m_rows.size() - same);
        endRemoveRows();
    }
    if (same < entries.size()) {
        beginInsertRows({}, static_cast<int>(same), static_cast<int>(entries.size() - 1));
        for (qsizetype i = same; i < entries.size(); ++i) {
            Row row{entries.at(i), nullptr};
            if (row.entry.shell) {
                row.inner = new RouteStackModel(this);
                row.inner->setPages(row.entry.shellPages);
            }
            m_rows.append(row);
        }
        endInsertRows();
    }
    // The row on top changed when rows came or went.
    if (count() != oldCount) {
        // Only these two rows can gain or lose the top: a push from 2 to 3 rows reports rows 1 and
        // 2, a pop from 3 to 2 skips the vanished row 2 and reports row 1.
        for (const int row : {oldCount - 1, count() - 1}) {
            if (row >= 0 && row < count())
                emit dataChanged(index(row), index(row), {TopRole});
        }
        emit countChanged();
    }
}

int RouteStackModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RouteStackModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Row &row = m_rows.at(index.row());
    const RoutePage &page = row.entry.page;
    switch (role) {
    case KeyRole:
        return page.key;
    case NameRole:
        return page.name;
    case LocationRole:
        return row.entry.location();
    case ParametersRole:
        return page.parameters;
    case SourceRole:
        return viewSource(page.name);
    case ShellRole:
        return row.entry.shell;
    case ShellStackRole:
        return QVariant::fromValue<QObject *>(row.inner);
    case TopRole:
        return index.row() == count() - 1;
    default:
        return {};
    }
}

QHash<int, QByteArray> RouteStackModel::roleNames() const
{
    return {
        {KeyRole, "key"},
        {NameRole, "name"},
        {LocationRole, "location"},
        {ParametersRole, "parameters"},
        {SourceRole, "viewSource"},
        {ShellRole, "shell"},
        {ShellStackRole, "shellStack"},
        {TopRole, "topOfStack"},
    };
}

QVariantMap RouteStackModel::initialProperties(
    int row, ShellNavigationScope *scope, ResponsiveContext *media) const
{
    if (row < 0 || row >= count())
        return {};
    const Row &entry = m_rows.at(row);
    if (entry.inner) {
        return {{QStringLiteral("location"), entry.entry.location()},
            {QStringLiteral("shellStack"), QVariant::fromValue<QObject *>(entry.inner)}};
    }
    QVariantMap properties = viewProperties(entry.entry.page);
    // insert replaces an existing value, so a route parameter named like one of these two is
    // overridden.
    properties.insert(QStringLiteral("shellScope"), QVariant::fromValue(scope));
    properties.insert(QStringLiteral("media"), QVariant::fromValue(media));
    return properties;
}

QUrl RouteStackModel::viewSource(const QString &pageName)
{
    const QString own = QStringLiteral("/Halvo/") + pageName + QStringLiteral(".qml");
    // The same resource has two spellings: ":/" for file access and "qrc:/" for a URL.
    if (!pageName.isEmpty() && QFile::exists(QLatin1Char(':') + own))
        return QUrl(QStringLiteral("qrc:") + own);
    return QUrl(QStringLiteral("qrc:/Halvo/") + placeholderView + QStringLiteral(".qml"));
}

QVariantMap RouteStackModel::viewProperties(const RoutePage &page)
{
    const QString own = QStringLiteral(":/Halvo/") + page.name + QStringLiteral(".qml");
    // This has to choose the same way as viewSource, or a page's own view would be created with
    // the placeholder's properties.
    if (QFile::exists(own))
        return page.parameters;
    QStringList details;
    for (auto it = page.parameters.cbegin(); it != page.parameters.cend(); ++it)
        details.append(it.key() + QStringLiteral(": ") + it.value().toString());
    return {
        {QStringLiteral("pageName"), page.name},
        {QStringLiteral("title"), RouteTable::standard().titleOf(page.name)},
        {QStringLiteral("parameters"), page.parameters},
        {QStringLiteral("details"), details.join(QLatin1Char('\n'))},
    };
}

} // namespace halvo
