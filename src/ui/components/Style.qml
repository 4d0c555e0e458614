pragma Singleton
import QtQuick
import Velmoran.App

// The visual vocabulary of every screen: the named colours (light and dark value each), the
// type scale and the named images. Screens take colours, fonts and images only from here.
QtObject {
    id: style

    // Whether the window is drawn dark: the chosen theme, or the system's appearance.
    readonly property bool dark: AppState.theme === AppEnums.Dark
                                 || (AppState.theme === AppEnums.System && systemDark)
    // The desktop's colour scheme where its portal states one, else the palette's lightness.
    readonly property bool systemDark: SystemAppearance.dark

    // Text colours reach at least 4.5:1 against both backgrounds in either appearance; "aWhite"
    // is the text on the coloured fills (accent, red), so in the dark appearance, where those
    // fills are light, it is a near-black.
    readonly property color aAccent: dark ? "#8ab4ff" : "#2f5bd3"
    readonly property color aBackground: dark ? "#1e1f24" : "#ffffff"
    readonly property color aGreen: dark ? "#5fd38a" : "#1e7b3a"
    readonly property color aListBackground: dark ? "#2c3550" : "#e6ebf5"
    readonly property color aOrange: dark ? "#ffb35c" : "#b25400"
    readonly property color aPrimary: dark ? "#ecedf0" : "#1b1d22"
    readonly property color aRed: dark ? "#ff8a80" : "#c62828"
    readonly property color aSecondary: dark ? "#a4a9b4" : "#5f6470"
    readonly property color aSecondaryBackground: dark ? "#15161a" : "#f2f3f5"
    readonly property color aStroke: dark ? "#3a3c44" : "#dadde3"
    readonly property color aWhite: dark ? "#10131a" : "#ffffff"
    readonly property color aYellowBackground: dark ? "#3a3320" : "#fff4d1"

    // The type scale: one point is one device-independent pixel.
    readonly property font display: Qt.font({ pixelSize: 36, weight: Font.DemiBold })
    readonly property font heading: Qt.font({ pixelSize: 24, weight: Font.DemiBold })
    readonly property font title: Qt.font({ pixelSize: 18, weight: Font.DemiBold })
    readonly property font subtitle: Qt.font({ pixelSize: 16, weight: Font.DemiBold })
    readonly property font strong: Qt.font({ pixelSize: 14, weight: Font.DemiBold })
    readonly property font body: Qt.font({ pixelSize: 14, weight: Font.Normal })
    readonly property font small: Qt.font({ pixelSize: 12, weight: Font.Normal })
    readonly property font smallStrong: Qt.font({ pixelSize: 12, weight: Font.DemiBold })
    readonly property string monospace: "monospace"

    readonly property int radius: 6

    // The named images and system symbols ("agent", "globe", "chevron.right", ...).
    function image(name: string): url {
        return Qt.resolvedUrl("images/" + name + ".svg")
    }
}
