#pragma once

// The rows of a short list for its view, each one typed value under one role ("entry", "card"),
// each known by a key. Rows given again with the same keys in the same order take their new
// values in place (dataChanged for those that differ), so that the view keeps their delegates
// and the focus on them; other keys make the rows anew (a reset).
//
//   // C++: the state owns the model
//   ValueRowsModel m_entries{"entry"};
//   m_entries.update(variantList(entries), keys);
//
//   // QML: the delegate
//   delegate: ShellNavEntry { required property navEntry entry }

#include <QAbstractListModel>
#include <QByteArray>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace halvo {

class ValueRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rows of a state")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role { ValueRole = Qt::UserRole + 1 };

    explicit ValueRowsModel(QByteArray roleName, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_values.size()); }
    const QVariantList &values() const { return m_values; }
    template <class T> QList<T> valuesAs() const
    {
        QList<T> list;
        list.reserve(m_values.size());
        for (const QVariant &value : m_values)
            list.append(value.value<T>());
        return list;
    }

    // The rows `values`, row k known by keys[k] (as many keys as values): with the keys the rows
    // have, the rows whose values differ are updated in place; with others they are made anew.
    void update(const QVariantList &values, const QVariantList &keys);
    // The rows `values`, every row made anew.
    void reset(const QVariantList &values, const QVariantList &keys);

signals:
    void countChanged();

private:
    QByteArray m_roleName;
    QVariantList m_values;
    QVariantList m_keys;
};

} // namespace halvo
