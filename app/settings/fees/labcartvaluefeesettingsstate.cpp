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
    self->setSaving(true);
    try {
        OrderApi api;
        auto call = api.updateLabCartValueFees(self->labId(), self->m_editor.slabs());
        const ApiResponse<OrderApi::Json> answer = co_await std::move(call);
        if (!self)
            co_return;
        self->saveAnswered(answer);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        self->saveFailed(e);
    }
    self->setSaving(false);
}

} // namespace halvo
