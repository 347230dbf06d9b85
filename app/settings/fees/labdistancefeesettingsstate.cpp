#include "settings/fees/labdistancefeesettingsstate.h"

#include "backend/api/orderapi.h"

namespace halvo {

LabDistanceFeeSettingsState::LabDistanceFeeSettingsState(QObject *parent)
    : SlabFeeSettingsState(parent)
{
}

void LabDistanceFeeSettingsState::fetch(quint64 request)
{
    fetchDistanceFees(QPointer<LabDistanceFeeSettingsState>(this), request);
}

void LabDistanceFeeSettingsState::send()
{
    const QList<LabDistanceSlab> slabs = m_editor.slabs();
    const LabDistanceFeeUpdateRequest request(
        LabDistanceFeeUpdateRequestFields{List<LabDistanceSlab>(std::vector(slabs.cbegin(), slabs.cend()))});
    updateSlots(QPointer<LabDistanceFeeSettingsState>(this), request.toJson());
}

QCoro::Task<> LabDistanceFeeSettingsState::fetchDistanceFees(
    QPointer<LabDistanceFeeSettingsState> self, quint64 request)
{
    const QString labId = self->labId();
    try {
        OrderApi api;
        auto call = api.getLabDistanceFees(labId);
        QList<LabDistanceSlab> slabs = co_await std::move(call);
        if (!self || !self->isCurrent(request))
            co_return;
        self->m_editor.load(std::move(slabs));
        self->loaded();
    } catch (const std::exception &e) {
        if (!self || !self->isCurrent(request))
            co_return;
        self->loadFailed(e);
    }
}

QCoro::Task<> LabDistanceFeeSettingsState::updateSlots(
    QPointer<LabDistanceFeeSettingsState> self, ApiService::Json body)
{
    return self->saveWith<OrderApi>(
        self.data(),
        [body = std::move(body), labId = self->labId()](OrderApi &api) {
            return api.updateLabDistanceFees(body, labId);
        },
        [](LabDistanceFeeSettingsState &panel, ApiResponse<OrderApi::Json> answer) {
            panel.saveAnswered(answer);
        },
        [](LabDistanceFeeSettingsState &panel, const std::exception &e) {
            panel.saveFailed(e);
        });
}

} // namespace halvo
