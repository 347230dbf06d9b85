#include "settings/fees/labcartvaluefeesettingsstate.h"

#include "backend/api/orderapi.h"

namespace halvo {

LabCartValueFeeSettingsState::LabCartValueFeeSettingsState(QObject *parent)
    : SlabFeeSettingsState(parent)
{
}

void LabCartValueFeeSettingsState::fetch(quint64 request)
{
    fetchCartValueFees(QPointer<LabCartValueFeeSettingsState>(this), request);
}

void LabCartValueFeeSettingsState::send()
{
    updateCartValueFees(QPointer<LabCartValueFeeSettingsState>(this));
}

QCoro::Task<> LabCartValueFeeSettingsState::fetchCartValueFees(
    QPointer<LabCartValueFeeSettingsState> self, quint64 request)
{
    const QString labId = self->labId();
    try {
        OrderApi api;
        auto call = api.getLabCartValueFees(labId);
        QList<LabCartValueFee> slabs = co_await std::move(call);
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

QCoro::Task<> LabCartValueFeeSettingsState::updateCartValueFees(QPointer<LabCartValueFeeSettingsState> self)
{
    return self->saveWith<OrderApi>(
        self.data(),
        [labId = self->labId(), slabs = self->m_editor.slabs()](OrderApi &api) {
            return api.updateLabCartValueFees(labId, slabs);
        },
        [](LabCartValueFeeSettingsState &panel, ApiResponse<OrderApi::Json> answer) {
            panel.saveAnswered(answer);
        },
        [](LabCartValueFeeSettingsState &panel, const std::exception &e) {
            panel.saveFailed(e);
        });
}

} // namespace halvo
