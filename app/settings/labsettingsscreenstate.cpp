/*
 * Runs the lab settings page: it loads the lab record, hands out the cards and turns a tap into a
 * pushed route or a settings dialog. Each load takes a request number, and an answer is used only
 * while that number is current and the page still exists. When the dialog answers with true, the
 * record is dropped and loaded again. Failures are only logged, so the cards stay usable without a
 * record.
 */
#include "settings/labsettingsscreenstate.h"

#include "backend/api/labapi.h"
#include "settings/labrecord.h"
#include "shell/common/failuretext.h"
#include "shell/feedback/presentationrequest.h"
#include "shell/feedback/widgethelper.h"
#include "shell/routing/router.h"

#include <QDebug>

namespace halvo {

namespace {

const QString kDepartments = QStringLiteral("LabDepartmentSettings");
const QString kPlaceholder = QStringLiteral("SettingsPanelPlaceholder");

} // namespace

LabSettingsScreenState::LabSettingsScreenState(QObject *parent)
    : ScreenState(parent)
{
    // The layout values are computed from the media width on reading, so they have no setter to
    // announce them. At a width of 900 the page still has two columns and a drawer; above it,
    // three and none.
    connect(this, &ViewState::mediaChanged, this, &LabSettingsScreenState::layoutChanged);
}

void LabSettingsScreenState::setLabId(const QString &labId)
{
    if (labId == m_labId)
        return;
    m_labId = labId;
    emit labIdChanged();
}

QVariantList LabSettingsScreenState::cardList() const
{
    QVariantList out;
    for (const LabSettingsCard &card : cards())
        out.append(QVariant::fromValue(card));
    return out;
}

// Starts from the card's panel name and swaps in the placeholder when no view is built for it. An
// empty view name ends as an empty panelSource.
QVariantMap LabSettingsScreenState::dialogContent(const LabSettingsCard &card) const
{
    QVariantMap properties{{QStringLiteral("labId"), m_labId}};
    QString view = card.panel;
    if (!LabSettingsCards::builtPanels().contains(view)) {
        view = kPlaceholder;
        properties.insert(QStringLiteral("title"), card.title);
    } else if (view == kDepartments) {
        // Built only with the record; until it is there the dialog shows a spinner.
        if (m_lab)
            properties.insert(QStringLiteral("lab"), QVariant::fromValue(LabRecord(*m_lab)));
        else
            view.clear();
    }
    return {{QStringLiteral("title"), card.title}, {QStringLiteral("icon"), QVariant::fromValue(card.icon)},
        {QStringLiteral("panelSource"), view.isEmpty() ? QUrl() : PresentedContent::ofView(view).source()},
        {QStringLiteral("panelProperties"), properties}};
}

void LabSettingsScreenState::openCard(int index)
{
    const QList<LabSettingsCard> all = cards();
    if (index < 0 || index >= all.size())
        return;
    // A reference into the local list, valid because dialogContent builds its map before this
    // method returns.
    const LabSettingsCard &card = all.at(index);
    if (!card.route.isEmpty()) {
        Router::instance()->push(card.route);
        return;
    }
    openSettingsModal(QPointer<LabSettingsScreenState>(this), dialogContent(card));
}

void LabSettingsScreenState::dialogClosed(const std::optional<QVariant> &value)
{
    // The type is checked first because QVariant would also turn a non-zero number or the text
    // "true" into true.
    if (!value || value->typeId() != QMetaType::Bool || !value->toBool())
        return;
    reload();
}

void LabSettingsScreenState::reload()
{
    m_lab.reset();
    emit labChanged();
    fetchLab();
}

void LabSettingsScreenState::fetchLab()
{
    setLoading(true);
    emit statusChanged();
    loadLab(QPointer<LabSettingsScreenState>(this), beginRequest());
}

QCoro::Task<> LabSettingsScreenState::loadLab(QPointer<LabSettingsScreenState> self, quint64 request)
{
    // Copied before the wait, since the page may be gone or hold another id afterwards.
    const QString labId = self->m_labId;
    try {
        LabApi api;
        auto call = api.getLab(labId);
        const ApiResponse<Lab> answer = co_await std::move(call);
        if (!self || !self->isCurrent(request))
            co_return;
        self->setLoading(false);
        emit self->statusChanged();
        // A refusal changes nothing: the page stays silent.
        if (answer.success) {
            self->m_lab = answer.data;
            emit self->labChanged();
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "Error fetching lab:" << FailureText::exception(e);
        if (self && self->isCurrent(request)) {
            self->setLoading(false);
            emit self->statusChanged();
        }
    }
}

QCoro::Task<> LabSettingsScreenState::openSettingsModal(
    QPointer<LabSettingsScreenState> self, QVariantMap content)
{
    PresentationRequest *request
        = PresentationRequest::ownView(QStringLiteral("SettingsDialog"), std::move(content));
    // The answer handle is taken before the request is presented; the request pointer is not used
    // after that.
    const PendingAnswer answer = request->pendingAnswer();
    WidgetHelper::present(request, self->view());
    auto waiting = answer.wait();
    const std::optional<QVariant> value = co_await waiting;
    if (self)
        self->dialogClosed(value);
}

} // namespace halvo
