import QtQuick
import QtQuick.Controls
import Halvo

// The product mark of the sign-in pages: the gradient tile with the pulse icon and the name.
Row {
    spacing: 12

    Rectangle {
        width: 48
        height: 48
        radius: 12
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: Theme.colors.primary
            }
            GradientStop {
                position: 1
                color: Theme.colors.accent
            }
        }

        AppIcon {
            anchors.centerIn: parent
            iconData: Icons.lucide("activity")
            color: "white"
            size: 26
        }
    }
    Column {
        anchors.verticalCenter: parent.verticalCenter

        Label {
            text: "Halvo"
            font.bold: true
            font.pixelSize: 20
            color: Theme.text.primary
        }
        Label {
            text: "Provider"
            color: Theme.text.textSecondary
        }
    }
}
