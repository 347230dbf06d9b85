/*
 * Loads a lab's agents through the subclass's load() and keeps a copy of the one chosen.
 * startFetch() leads by way of _fetch() to the coroutine fetch(), which writes its outcome back
 * only while the object lives and no later fetch has begun. rows() and assignText() are worked out
 * from the options and the choice whenever they are read. pick() is the caller's side: it presents
 * the selector view and awaits the value it closes with. Set labId before startFetch(), since
 * changing it does not load again.
 */
#include "orders/sheets/agentselectorstate.h"

#include "backend/api/userapi.h"
#include "shell/feedback/viewcontext.h"
#include "shell/feedback/widgethelper.h"

#include <QDebug>

namespace halvo {

AgentSelectorState::AgentSelectorState(QObject *parent)
    : ViewState(MessageStyle::Docked, parent)
{
}

void AgentSelectorState::setLabId(const QString &id)
{
    if (id == m_labId)
        return;
    m_labId = id;
    emit labIdChanged();
}

QList<AgentOptionRow> AgentSelectorState::rows() const
{
    QList<AgentOptionRow> list;
    for (int i = 0; i < m_options.size(); ++i) {
        AgentOptionRow row;
        row.index = i;
        row.label = m_options[i].label;
        // The choice is a copy compared by value and not a row number, so it is still marked after
        // a reload that moves its row.
        row.chosen = m_choice && m_choice->value == m_options[i].value;
        list.append(row);
    }
    return list;
}

QVariantList AgentSelectorState::rowList() const
{
    QVariantList list;
    for (const AgentOptionRow &row : rows())
        list.append(QVariant::fromValue(row));
    return list;
}

QString AgentSelectorState::assignText() const
{
    return m_choice ? QStringLiteral("Assign ") + m_choice->label : QString();
}

void AgentSelectorState::_fetch()
{
    m_loading = true;
    m_error.reset();
    emit changed();
    // Raising the generation makes a fetch still under way stale, so of two overlapping loads only
    // the later one writes its result.
    fetch(QPointer<AgentSelectorState>(this), ++m_generation);
}

void AgentSelectorState::startFetch()
{
    _fetch();
}

QCoro::Task<> AgentSelectorState::fetch(QPointer<AgentSelectorState> self, quint64 generation)
{
    std::optional<QList<Option>> received;
    try {
        UserApi api;
        auto loading = self->load(api, self->m_labId);
        received = co_await std::move(loading);
    } catch (const std::exception &e) {
        qInfo().noquote() << "Loading the lab's agents failed:" << QString::fromUtf8(e.what());
    }
    if (!self || generation != self->m_generation)
        co_return;
    self->m_loading = false;
    // After a failure the earlier options stay in m_options, but showsList() is false as long as
    // m_error is set.
    if (received) {
        self->m_options.clear();
        for (const Option &option : *received)
            self->m_options.append(AgentOption{option->label, option->value});
    } else {
        self->m_error = self->failureText();
    }
    emit self->changed();
}

void AgentSelectorState::choose(int index)
{
    if (index < 0 || index >= m_options.size())
        return;
    m_choice = m_options[index];
    emit changed();
}

QString AgentSelectorState::viewOf(Kind kind)
{
    return kind == Kind::Phlebotomist ? QStringLiteral("PhlebotomistSelector")
                                      : QStringLiteral("TechnicianSelector");
}

QCoro::Task<std::optional<AgentOption>> AgentSelectorState::pick(QObject *context, Kind kind, QString labId)
{
    // The sheet or dialog of WidgetHelper::showBottomSheetOrDialog, awaited for the value its
    // content closes it with.
    const auto form = WidgetHelper::formPresentationFor(ViewContext::mediaSizeOf(context).width())
            == WidgetHelper::FormPresentation::Dialog
        ? PresentationRequest::Dialog
        : PresentationRequest::BottomSheet;
    PresentationRequest *request = PresentationRequest::withContent(
        form, PresentedContent::ofView(viewOf(kind), {{QStringLiteral("labId"), labId}}));
    const PendingAnswer pending = request->pendingAnswer();
    WidgetHelper::present(request, context);
    auto waiting = pending.wait();
    const std::optional<QVariant> answer = co_await waiting;
    // A popup closed without a value, or with one of another type, counts as no choice.
    if (!answer || answer->metaType() != QMetaType::fromType<AgentOption>())
        co_return std::nullopt;
    co_return answer->value<AgentOption>();
}

} // namespace halvo
