#pragma once

// The Distance Fees panel: the lab's fee slabs by distance, edited under the distance rules and
// saved as one table of slabs.

#include "settings/fees/slabfeesettingsstate.h"
#include "settings/fees/slabtableeditor.h"

namespace halvo {

class LabDistanceFeeSettingsState : public halvo::SlabFeeSettingsState {
    Q_OBJECT
    QML_ELEMENT

public:
    using Editor = SlabTableEditor<DistanceSlabRules>;

    explicit LabDistanceFeeSettingsState(QObject *parent = nullptr);

    const Editor &editor() const { return m_editor; }

protected:
    SlabTable &table() override { return m_editor; }
    void fetch(quint64 request) override;
    void send() override;

private:
    Editor m_editor;
};

} // namespace halvo
