/*
 * Turns typing into catalogue searches and the answers into rows that can be ticked. A change of
 * the field only restarts a timer; when it fires, search() raises a counter and starts run(),
 * which waits for the call and writes its rows back only while its number is still the newest. The
 * ticks are not kept in the rows but worked out from the chosen ids at each read.
 */
#include "catalogue/mappedtestselectorstate.h"

#include "backend/api/catalogapi.h"
#include "domain/labtestlist.h"

#include <QDebug>

namespace halvo {

MappedTestSelectorState::MappedTestSelectorState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(searchDelayMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] {
        search(m_pending);
    });
}

void MappedTestSelectorState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

void MappedTestSelectorState::setChosenIds(const QStringList &ids)
{
    if (ids == m_chosen)
        return;
    m_chosen = ids;
    emit resultsChanged();
}

QVariantList MappedTestSelectorState::resultList() const
{
    QVariantList list;
    // Each row is a copy, so the tick goes into the list handed out while m_results keeps chosen
    // as false.
    for (MappedTestRow row : m_results) {
        row.chosen = m_chosen.contains(row.mappingId);
        list.append(QVariant::fromValue(row));
    }
    return list;
}

QString MappedTestSelectorState::emptyText() const
{
    return m_text.isEmpty() ? QStringLiteral("Type to search mapped tests")
                            : QStringLiteral("No mapped tests found");
}

MappedTestSelectorState::Json MappedTestSelectorState::searchBody(const QString &text) const
{
    // An empty text goes out as a null queryString, not as an empty string.
    return {{"labId", m_labId.toStdString()}, {"pageNumber", 1}, {"pageSize", pageSize}, {"mapped", true},
        {"queryString", text.isEmpty() ? Json(nullptr) : Json(text.toStdString())}};
}

void MappedTestSelectorState::textChanged(const QString &text)
{
    m_text = text;
    m_pending = text;
    m_debounce.start();
    emit resultsChanged();
}

void MappedTestSelectorState::search(const QString &text)
{
    m_text = text;
    // If searches 4 and 5 both run, the answer to 4 finds the counter at 5 and is dropped.
    const quint64 request = ++m_generation;
    if (!m_searching) {
        m_searching = true;
        emit searchingChanged();
    }
    emit resultsChanged();
    run(this, request, searchBody(text));
}

QCoro::Task<> MappedTestSelectorState::run(QPointer<MappedTestSelectorState> self, quint64 request, Json body)
{
    std::optional<ApiResponse<SearchResponse>> answer;
    try {
        CatalogApi api;
        auto call = api.getLabTests(std::move(body));
        answer = co_await std::move(call);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Mapped test search:" << QString::fromUtf8(e.what());
    }
    // Gone, or a later search runs: this answer no longer matches the field.
    if (!self || request != self->m_generation)
        co_return;
    QList<MappedTestRow> rows;
    try {
        // A failed call leaves the answer unset, so the list ends up empty instead of keeping the
        // previous rows.
        if (answer && answer->data && (*answer->data)->rows) {
            for (const JsonValue &value : *(*answer->data)->rows) {
                const LabTestList row = LabTestList::fromJson(value.json());
                if (!row->mapping || !(*row->mapping)->id || (*row->mapping)->id->isEmpty())
                    continue;
                const LabTestMap &mapping = *row->mapping;
                // The mapping's own test name wins over the catalogue's name.
                rows.append({*mapping->id, mapping->testName.value_or(row->name), false});
            }
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "Mapped test search could not be read:" << QString::fromUtf8(e.what());
        // One unreadable row discards those already read, so no partial list appears.
        rows.clear();
    }
    self->m_results = rows;
    // An overtaken search returns earlier, leaving the flag up for its successor.
    self->m_searching = false;
    emit self->searchingChanged();
    emit self->resultsChanged();
}

} // namespace halvo
