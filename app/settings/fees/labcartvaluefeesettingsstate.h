#pragma once

// The Cart Value Fees panel: the lab's home-collection fee slabs by cart value, edited under the
// cart-value rules and saved as one table with the service type.

#include "settings/fees/slabfeesettingsstate.h"
#include "settings/fees/slabtableeditor.h"

namespace halvo {

class LabCartValueFeeSettingsState : public halvo::SlabFeeSettingsState {
    Q_OBJECT
    QML_ELEMENT

public:
    using Editor = SlabTableEditor<CartValueSlabRules>;

    explicit LabCartValueFeeSettingsState(QObject *parent = nullptr);

    const Editor &editor() const { return m_editor; }

protected:
    SlabTable &table() override { return m_editor; }
    void fetch(quint64 request) override;
    void send() override;

private:
    Editor m_editor;
};

} // namespace halvo
