import QtQuick
import Qt.labs.platform as Platform
import Velmoran.App
import Velmoran.UI.Components

// The tray icon, shown while the desktop has a tray and running in the background is on: a click
// or "Open Velmoran" brings the window back, the menu tells how many agents run, and "Quit" stops
// them and ends the program.
Platform.SystemTrayIcon {
    visible: AppState.desktop.settings.trayAvailable && AppState.desktop.settings.backgroundRunning
    icon.name: "velmoran"
    icon.source: Style.image("icon")
    tooltip: AppState.appDisplayName

    onActivated: reason => {
        if (reason === Platform.SystemTrayIcon.Trigger || reason === Platform.SystemTrayIcon.DoubleClick)
            AppState.desktop.showWindow()
    }

    menu: Platform.Menu {
        Platform.MenuItem {
            text: qsTrId("Open_Velmoran")
            onTriggered: AppState.desktop.showWindow()
        }
        Platform.MenuItem {
            enabled: false
            text: qsTrId("Agents_Running").arg(AppState.runs.runningAgentCount)
        }
        Platform.MenuSeparator {}
        Platform.MenuItem {
            text: qsTrId("Quit")
            onTriggered: AppState.desktop.quit()
        }
    }
}
