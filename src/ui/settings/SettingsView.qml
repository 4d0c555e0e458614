import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Velmoran.App
import Velmoran.UI.Components

// The settings page: the theme and the interface language, each chosen from a menu, the
// program's life on the desktop, the isolation of agents, the application's version, and the
// diagnostics a user can hand over.
PageFrame {
    id: page
    objectName: "settingsView"
    title: qsTrId("Settings")

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0

        ChoiceRow {
            objectName: "themeRow"
            label: qsTrId("Theme")
            currentText: qsTrId(SettingsChoices.themeLabelKey(AppState.theme))
            currentValue: AppState.theme
            choices: SettingsChoices.themes.map(theme => ({ value: theme.value, label: qsTrId(theme.labelKey) }))
            onChosen: value => AppState.setTheme(value)
        }

        Separator {
            Layout.fillWidth: true
        }

        ChoiceRow {
            objectName: "languageRow"
            label: qsTrId("Language")
            currentText: SettingsChoices.languageNativeName(AppState.language)
            currentValue: AppState.language
            choices: SettingsChoices.languages
            onChosen: value => AppState.setLanguage(value)
        }

        Separator {
            Layout.fillWidth: true
        }

        SwitchRow {
            objectName: "backgroundRow"
            label: qsTrId("Background_Running")
            // Without a tray the window's close always quits, so the choice would do nothing.
            enabled: AppState.desktop.settings.trayAvailable
            unavailableReason: qsTrId("Background_Running_Needs_Tray")
            checked: AppState.desktop.settings.backgroundRunning
            onToggled: value => AppState.desktop.settings.backgroundRunning = value
        }

        SwitchRow {
            objectName: "notificationsRow"
            label: qsTrId("Notifications")
            checked: AppState.desktop.settings.notificationsEnabled
            onToggled: value => AppState.desktop.settings.notificationsEnabled = value
        }

        SwitchRow {
            objectName: "startAtLoginRow"
            label: qsTrId("Start_At_Login")
            checked: AppState.desktop.settings.startAtLogin
            onToggled: value => AppState.desktop.settings.startAtLogin = value
        }

        Separator {
            Layout.fillWidth: true
        }

        // Isolation of agent runs: on wherever the system allows it; turning it off is confirmed.
        // Until the trial sandbox has answered, the switch shows and changes the user's setting.
        SwitchRow {
            objectName: "isolationRow"
            readonly property bool possible: !AppState.runs.sandbox.tried || AppState.runs.sandbox.available
            label: qsTrId("Isolate_Agents")
            enabled: possible
            checked: possible && AppState.runs.sandbox.enabled
            onToggled: value => {
                if (value)
                    AppState.runs.sandbox.enabled = true
                else
                    isolationConfirmation.open()
            }
        }

        Label {
            objectName: "isolationNotice"
            Layout.fillWidth: true
            Layout.bottomMargin: Style.spacingS
            // Where isolation works but the agents' own network could not be made, isolated
            // agents share this computer's network, which is said here too.
            readonly property bool sharedNetwork: AppState.runs.sandbox.available && AppState.runs.sandbox.enabled
                                                  && !AppState.runs.sandbox.networkIsolated
            visible: AppState.runs.sandbox.tried && (!AppState.runs.sandbox.available || sharedNetwork)
            text: sharedNetwork
                  ? qsTrId("Network_Isolation_Unavailable_Notice") + ": " + AppState.runs.sandbox.networkUnavailableReason
                  : qsTrId("Isolation_Unavailable_Notice") + ": " + AppState.runs.sandbox.unavailableReason
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Style.small
            color: Style.aSecondary
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Separator {
            Layout.fillWidth: true
        }

        RowLayout {
            objectName: "versionRow"
            Layout.fillWidth: true
            Layout.topMargin: Style.spacingL
            Layout.bottomMargin: Style.spacingL
            spacing: Style.spacingM

            Label {
                text: qsTrId("Version")
                font: Style.small
                color: Style.aSecondary
            }
            Label {
                objectName: "version"
                Layout.fillWidth: true
                text: SettingsChoices.version
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Style.small
                color: Style.aSecondary
                Accessible.name: qsTrId("Version") + " " + text
            }
        }

        Separator {
            Layout.fillWidth: true
        }

        DiagnosticsRow {}
    }

    AlertDialog {
        id: isolationConfirmation
        objectName: "isolationConfirmation"
        title: qsTrId("Isolation_Off_Title")
        message: qsTrId("Isolation_Off_Message")
        acceptText: qsTrId("Isolation_Turn_Off")
        destructive: true
        onAccepted: AppState.runs.sandbox.enabled = false
    }

    // A label and a switch; `toggled` reports the user's new value, `checked` follows the setting
    // (a change the owner refuses or postpones, such as one waiting for confirmation, shows the
    // setting as it stands).
    // While the row is disabled its switch shows off and unavailable, with `unavailableReason`
    // in a short line below saying why.
    component SwitchRow: ColumnLayout {
        id: switchRow
        required property string label
        property bool checked
        property string unavailableReason: ""
        signal toggled(bool value)
        Layout.fillWidth: true
        Layout.topMargin: Style.spacingS
        Layout.bottomMargin: Style.spacingS
        spacing: Style.spacingXS
        RowLayout {
            Layout.fillWidth: true
            spacing: Style.spacingL
            Label {
                Layout.fillWidth: true
                text: switchRow.label
                elide: Text.ElideRight
                font: Style.strong
                color: Style.aPrimary
                opacity: switchRow.enabled ? 1 : 0.5
            }
            Switch {
                objectName: "switch"
                checked: switchRow.enabled && switchRow.checked
                focusPolicy: Qt.StrongFocus
                opacity: switchRow.enabled ? 1 : 0.5
                palette.dark: Style.aAccent
                palette.midlight: Style.aStroke
                Accessible.name: switchRow.label
                Accessible.description: switchRow.enabled ? "" : switchRow.unavailableReason
                Accessible.onToggleAction: flip()
                Accessible.onPressAction: flip()
                Keys.onReturnPressed: flip()
                onToggled: report()
                function flip() {
                    if (!enabled)
                        return
                    toggle()
                    report()
                }
                function report() {
                    const value = checked
                    checked = Qt.binding(() => switchRow.enabled && switchRow.checked)
                    switchRow.toggled(value)
                }
            }
        }
        Label {
            objectName: "unavailableReason"
            Layout.fillWidth: true
            visible: !switchRow.enabled && switchRow.unavailableReason.length > 0
            text: switchRow.unavailableReason
            wrapMode: Text.Wrap
            font: Style.small
            color: Style.aSecondary
        }
    }

    // A label and a borderless button showing the current choice, which opens the menu of all
    // choices. `choices` holds objects with `value` and `label`.
    component ChoiceRow: RowLayout {
        id: row
        required property string label
        required property string currentText
        required property int currentValue
        required property var choices
        signal chosen(int value)

        Layout.fillWidth: true
        Layout.topMargin: Style.spacingL
        Layout.bottomMargin: Style.spacingL
        spacing: Style.spacingL

        Label {
            Layout.fillWidth: true
            text: row.label
            elide: Text.ElideRight
            font: Style.strong
            color: Style.aPrimary
        }

        PlainButton {
            id: menuButton
            objectName: "menuButton"
            // At most half the row; never squeezed below its own text by the label beside it.
            Layout.preferredWidth: Math.min(implicitWidth, Style.pageMaxWidth / 2)
            Layout.minimumWidth: Math.min(implicitWidth, Style.pageMaxWidth / 2)
            text: row.currentText
            font: Style.title
            foregroundColor: Style.aPrimary
            Accessible.description: row.label
            onClicked: menu.open()

            Menu {
                id: menu
                objectName: "menu"
                y: menuButton.height

                Instantiator {
                    model: row.choices
                    onObjectAdded: (index, object) => menu.insertItem(index, object)
                    onObjectRemoved: (index, object) => menu.removeItem(object)

                    MenuItem {
                        required property var modelData
                        readonly property bool current: modelData.value === row.currentValue
                        text: modelData.label
                        font: Style.body
                        icon.source: current ? Style.image("checkmark") : ""
                        icon.color: Style.aAccent
                        Accessible.name: text
                        Accessible.checkable: true
                        Accessible.checked: current
                        Accessible.onPressAction: {
                            triggered()
                            menu.close()
                        }
                        onTriggered: {
                            // Choosing the current value changes nothing.
                            if (modelData.value !== row.currentValue)
                                row.chosen(modelData.value)
                        }
                    }
                }
            }
        }
    }
}
