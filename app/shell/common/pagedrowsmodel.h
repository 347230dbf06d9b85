#pragma once

// The rows of a paged list for its view: pages are appended as inserted rows (the view keeps
// what it has built and its scroll position; the list is never reset), a reset removes them all,
// and while a further page loads one trailing cell stands for it. Each row is handed to the view
// as one typed value (role "row") made by the screen's presenter for the theme in force; the
// trailing cell has "loadingCell" true and an empty row value of the same type.
//
//   // C++: the screen's state owns the model
//   PagedRows<Lab> m_rows{[](const Lab &lab) { return QVariant::fromValue(LabCardModel::of(lab)); },
//       QVariant::fromValue(LabCardModel())};
//   m_rows.append(labsOfThePage);  m_rows.setLoadingCell(true);  m_rows.clear();
//   m_rows.appendPage(*page->rows);   // a page's rows read (by default each with T::fromJson)
//   m_rows.setReader(read);           // a reader of a page's rows of the screen's own
//   m_rows.refreshRows();          // after a theme change: the rows are presented again
//
// A row's key is its record's `id` (none for records without one); a card that had the keyboard
// focus while the rows were rebuilt goes back to the row of its record (rowAfterRebuild).
//
//   // QML: the delegate
//   delegate: Item {
//       required property labCard row
//       required property bool loadingCell
//   }

#include "domain/recordkit.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace halvo {

class PagedRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rows of a screen's state")
    // The rows, the loading cell not counted.
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    Q_PROPERTY(bool loadingCell READ hasLoadingCell NOTIFY loadingCellChanged FINAL)

public:
    enum Role { RowRole = Qt::UserRole + 1, LoadingCellRole };

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    virtual int count() const = 0;
    bool hasLoadingCell() const { return m_loadingCell; }
    // Shows or removes the trailing cell of a further page that loads.
    void setLoadingCell(bool on);
    // Every row is presented again (the theme changed, say).
    void refreshRows();
    // Every row goes (a list that starts again).
    virtual void clear() = 0;
    // The rows of a page's answer read and appended; throws when they cannot be read, and then
    // the rows are as they were.
    virtual void appendPage(const List<JsonValue> &rows) = 0;
    // The rows read again from the pages asked for anew: each row there is takes its new value in
    // place, rows past the new count go and new ones come after, so that the view keeps what it
    // has built and its scroll position; throws when they cannot be read, and then the rows are
    // as they were.
    virtual void replaceRows(const List<JsonValue> &rows) = 0;
    // The record's id of a row; empty when its record has none or there is no such row.
    virtual QString keyAt(int row) const = 0;
    // Where the focus held on `row`, which showed the record `key`, goes once the rows were
    // rebuilt: the row of that record, else the nearest row to where it was; -1 with no rows.
    int rowAfterRebuild(const QString &key, int row) const;

signals:
    void countChanged();
    void loadingCellChanged();

protected:
    using QAbstractListModel::QAbstractListModel;

    virtual QVariant rowValue(int row) const = 0;
    virtual QVariant emptyRow() const = 0;

    // Around appending n rows after the last one, and around removing every row.
    void beginAppend(int n);
    void endAppend();
    void beginClear();
    void endClear();
    // A row's value changed in place.
    void rowChanged(int row);
    // The values of rows first to last changed in place.
    void rowsChanged(int first, int last);
    // Around removing the rows from `first` to the last one.
    void beginTrim(int first);
    void endTrim();

private:
    bool m_loadingCell = false;
};

template <class T> class PagedRows final : public PagedRowsModel {
public:
    using Present = std::function<QVariant(const T &)>;
    // The rows of a page read from its answer's rows (throws when they cannot be read).
    using Read = std::function<QList<T>(const List<JsonValue> &)>;

    PagedRows(Present present, QVariant empty, QObject *parent = nullptr)
        : PagedRowsModel(parent)
        , m_present(std::move(present))
        , m_empty(std::move(empty))
    {
    }

    // The rows in a deque: a page appended never moves the rows there are, so appending the
    // hundredth page costs what the first does.
    const std::deque<T> &rows() const { return m_rows; }
    int count() const override { return int(m_rows.size()); }
    QString keyAt(int row) const override
    {
        if (row < 0 || row >= count())
            return {};
        return keyOf(m_rows[std::size_t(row)]);
    }

    // The rows of a page, after the ones there are (and before the loading cell).
    void append(const QList<T> &rows)
    {
        if (rows.isEmpty())
            return;
        beginAppend(int(rows.size()));
        m_rows.insert(m_rows.end(), rows.begin(), rows.end());
        endAppend();
    }

    // By default every row is read with T::fromJson, and a row it refuses fails the whole page.
    void setReader(Read read) { m_read = std::move(read); }
    void appendPage(const List<JsonValue> &rows) override
    {
        if (m_read) {
            append(m_read(rows));
            return;
        }
        append(readRows(rows));
    }
    void replaceRows(const List<JsonValue> &rows) override
    {
        replaceAll(m_read ? m_read(rows) : readRows(rows));
    }
    // Every row takes the value of the same place in `rows` (see replaceRows).
    void replaceAll(const QList<T> &rows)
    {
        const int kept = std::min(count(), int(rows.size()));
        for (int i = 0; i < kept; ++i)
            m_rows[std::size_t(i)] = rows.at(i);
        if (kept > 0)
            rowsChanged(0, kept - 1);
        if (count() > kept) {
            beginTrim(kept);
            m_rows.erase(m_rows.begin() + kept, m_rows.end());
            endTrim();
        }
        append(rows.mid(kept));
    }

    // A row takes a new value in place (the view rebuilds that row alone).
    void replace(std::size_t row, T value)
    {
        if (row >= m_rows.size())
            return;
        m_rows[row] = std::move(value);
        rowChanged(int(row));
    }
    void clear() override
    {
        if (m_rows.empty())
            return;
        beginClear();
        m_rows.clear();
        endClear();
    }

protected:
    QVariant rowValue(int row) const override { return m_present(m_rows.at(row)); }
    // By default every row is read with T::fromJson, and a row it refuses fails them all.
    static QList<T> readRows(const List<JsonValue> &rows)
    {
        if constexpr (requires(const Json &json) { T::fromJson(json); }) {
            QList<T> read;
            read.reserve(qsizetype(rows.size()));
            for (const JsonValue &row : rows)
                read.append(T::fromJson(row.json()));
            return read;
        } else {
            throw std::logic_error("the rows have no reader");
        }
    }
    QVariant emptyRow() const override { return m_empty; }
    static QString keyOf(const T &row)
    {
        if constexpr (requires { row->id; }) {
            if constexpr (std::is_same_v<std::decay_t<decltype(row->id)>, QString>)
                return row->id;
            else
                return row->id.value_or(QString());
        } else {
            return {};
        }
    }

private:
    Present m_present;
    QVariant m_empty;
    Read m_read;
    std::deque<T> m_rows;
};

} // namespace halvo
