import QtQuick
import Halvo

// The lab's phlebotomists in a sheet or dialog: the popup closes with the agent assigned, or
// with nothing on close.
AgentSelectorPanel {
    id: view

    required property string labId

    objectName: "PhlebotomistSelector"
    selector: PhlebotomistSelectorState {
        labId: view.labId
    }
    onSelected: option => Navigator.pop(option)
    onClosed: Navigator.pop()
}
