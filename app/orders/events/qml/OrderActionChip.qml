import QtQuick
import Halvo
import QtQuick.Controls

// A compact chip: icon and label in its colour (tint), a tinted outline, or filled with the colour when
// primary; the colour is taken in the shade that its label reads on. While loading it is a small
// spinner that ignores taps.
Rectangle {
    id: chip

    property appIconData icon
    property string label
    property color tint: Theme.colors.primary
    property bool loading: false
    property bool primary: false
    property bool isLight: true
    // The tint's strength behind an outlined chip and in its outline.
    property real fillAlpha: isLight ? 0.08 : 0.14
    property real borderAlpha: 0.35

    signal tapped

    implicitWidth: loading ? 44 : row.implicitWidth + 24
    implicitHeight: 34
    radius: 17
    // The label's colour: white on the fill, else the tint on its light fill.
    readonly property color ink: primary ? "white" : Theme.current.readable(chip.tint, chip.color)

    color: primary ? Theme.current.readable(chip.tint, "white")
                   : Qt.alpha(chip.tint, tap.containsMouse ? chip.fillAlpha + 0.06 : chip.fillAlpha)
    border.width: primary ? 0 : 1
    border.color: Qt.alpha(chip.tint, chip.borderAlpha)
    activeFocusOnTab: !loading

    Accessible.role: Accessible.Button
    Accessible.name: chip.label
    Accessible.onPressAction: if (!chip.loading) chip.tapped()
    Keys.onReturnPressed: if (!chip.loading) chip.tapped()
    Keys.onSpacePressed: if (!chip.loading) chip.tapped()

    AppBusyIndicator {
        objectName: "chipSpinner"
        anchors.centerIn: parent
        width: 24
        height: 24
        visible: chip.loading
        running: visible
    }

    Row {
        id: row

        anchors.centerIn: parent
        spacing: 6
        visible: !chip.loading

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            iconData: chip.icon
            color: chip.ink
            size: 14
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: chip.label
            color: chip.ink
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }

    MouseArea {
        id: tap

        anchors.fill: parent
        enabled: !chip.loading
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.tapped()
    }
}
