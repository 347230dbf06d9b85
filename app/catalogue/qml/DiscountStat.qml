import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Halvo

// One figure: the value in bold above its label.
ColumnLayout {
    id: stat

    property string label
    property string value
    property color labelColor: Theme.colors.textSecondary

    spacing: 2

    // Filling the column lets a row of figures share its width evenly.
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        text: stat.value
        font.bold: true
        font.pixelSize: 18
        color: Theme.colors.textPrimary
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        text: stat.label
        font.pixelSize: 12
        color: Theme.current.textShade(stat.labelColor)
    }
}
