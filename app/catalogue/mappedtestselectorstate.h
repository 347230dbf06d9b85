#pragma once

// The search-and-pick of a lab's mapped tests on the bulk discount page: a search 400 ms after
// the last change of the field, twelve mapped rows with a mapping id, each ticked while the tab
// holds its id. Only the latest search's answer is shown.

#include "shell/common/viewstate.h"
#include <QCoro/QCoroTask>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json.hpp>

#include <optional>

namespace halvo {

struct MappedTestRow {
    Q_GADGET
    QML_VALUE_TYPE(mappedTestRow)
    Q_PROPERTY(QString mappingId MEMBER mappingId FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(bool chosen MEMBER chosen FINAL)

public:
    QString mappingId;
    QString title;
    bool chosen = false;
    bool operator==(const MappedTestRow &) const = default;
};

class MappedTestSelectorState : public halvo::ViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString labId READ labId WRITE setLabId NOTIFY labIdChanged FINAL)
    // The mapping ids the tab holds (it owns them).
    Q_PROPERTY(QStringList chosenIds READ chosenIds WRITE setChosenIds NOTIFY resultsChanged FINAL)
    Q_PROPERTY(QVariantList results READ resultList NOTIFY resultsChanged FINAL)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged FINAL)
    Q_PROPERTY(bool showsResults READ showsResults NOTIFY resultsChanged FINAL)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY resultsChanged FINAL)

public:
    using Json = nlohmann::ordered_json;

    static constexpr int searchDelayMs = 400;
    static constexpr int pageSize = 12;

    explicit MappedTestSelectorState(QObject *parent = nullptr);

    QString labId() const { return m_labId; }
    void setLabId(const QString &labId);
    QStringList chosenIds() const { return m_chosen; }
    void setChosenIds(const QStringList &ids);
    const QList<MappedTestRow> &results() const { return m_results; }
    QVariantList resultList() const;
    bool searching() const { return m_searching; }
    bool showsResults() const { return !m_results.isEmpty() || m_searching; }
    QString emptyText() const;

    // The body of a search for the text.
    Json searchBody(const QString &text) const;

    // Each change of the field: the search runs 400 ms after the last one.
    Q_INVOKABLE void textChanged(const QString &text);
    // Runs a search now; the answers of earlier searches are dropped.
    Q_INVOKABLE void search(const QString &text);

signals:
    void labIdChanged();
    void resultsChanged();
    void searchingChanged();

private:
    static QCoro::Task<> run(QPointer<MappedTestSelectorState> self, quint64 request, Json body);

    QString m_labId;
    QStringList m_chosen;
    QString m_text;
    QString m_pending;
    QList<MappedTestRow> m_results;
    bool m_searching = false;
    quint64 m_generation = 0;
    QTimer m_debounce;
};

} // namespace halvo
