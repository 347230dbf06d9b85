import QtQuick
import QtQuick.Controls
import Halvo

// The days of one month for the date pickers: a round cell per day of `month` (from 0, as
// MonthGrid counts), the neighbouring months' days left blank. `isPickable` and `isChosen` take
// (year, month from 0, day); a tap on a pickable day, or Enter or Space on it, emits dayPicked.
// Each day of the month is named `cellPrefix` followed by the day.
// Without `pragma ComponentBehavior: Bound`: MonthGrid sets a context property on every cell,
// which the context of a bound delegate refuses with a warning per cell.
MonthGrid {
    id: grid

    property var isPickable: (year, month, day) => false
    property var isChosen: (year, month, day) => false
    property string cellPrefix

    signal dayPicked(int year, int month, int day)

    // The cells read the grid by its id from their own context.
    // qmllint disable unqualified
    delegate: Item {
        id: cell

        required property int year
        required property int month
        required property int day
        readonly property bool inMonth: cell.month === grid.month
        readonly property bool pickable: cell.inMonth && grid.isPickable(cell.year, cell.month, cell.day)
        readonly property bool chosen: cell.inMonth && grid.isChosen(cell.year, cell.month, cell.day)

        objectName: cell.inMonth ? grid.cellPrefix + cell.day : ""
        implicitWidth: 36
        implicitHeight: 36
        opacity: cell.inMonth ? 1 : 0
        enabled: cell.pickable

        Rectangle {
            anchors.centerIn: parent
            width: 36
            height: 36
            radius: 18
            color: cell.chosen ? Theme.colors.primary : "transparent"
        }
        Label {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: cell.day
            font: Theme.current.font("bodyMedium")
            color: cell.chosen ? "white" : cell.pickable ? Theme.colors.textPrimary : Theme.colors.disabled
        }
        ChoiceTapArea {
            anchors.centerIn: parent
            width: 36
            height: 36
            radius: 18
            enabled: cell.pickable
            name: cell.day.toString()
            checked: cell.chosen
            onActivated: grid.dayPicked(cell.year, cell.month, cell.day)
        }
    }
    // qmllint enable unqualified
}
