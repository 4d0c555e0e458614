import QtQuick

// A borderless button: its label only, in `foregroundColor`, on no background.
AppButton {
    foregroundColor: Style.aAccent
    backgroundColor: "transparent"
    font: Style.body
    padding: Style.spacingS
    horizontalPadding: Style.spacingS
}
