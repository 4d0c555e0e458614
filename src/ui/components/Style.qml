pragma Singleton
import QtQuick
import Velmoran.App

// The visual vocabulary of every screen: the named colours (light and dark value each), the
// type scale, the spacing scale, the sizes of the design and the named images. Screens take
// colours, fonts, spacing, sizes and images only from here.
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
    // The dimming behind a modal dialog.
    readonly property color aScrim: Qt.rgba(0, 0, 0, 0.35)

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
    // Code blocks of the conversation: the monospaced face at 0.94 of the body size.
    readonly property font code: Qt.font({ family: monospace, pixelSize: Math.round(body.pixelSize * 0.94) })
    // The gap between the lines of a code block: 0.15 of its type size.
    readonly property real codeLineSpacing: 0.15 * code.pixelSize

    // The spacing scale: the gaps between items and the paddings and margins around them.
    readonly property int spacing2XS: 2
    readonly property int spacingXS: 4
    readonly property int spacingS: 6
    readonly property int spacingM: 8
    readonly property int spacingL: 12
    readonly property int spacingXL: 16
    readonly property int spacing2XL: 24
    readonly property int spacing3XL: 36
    readonly property int spacing4XL: 48
    // Paddings the design sets apart from the scale: the buttons of the conversation's control
    // bar, alert dialogs, the wide "Update" button of the date picker, the top of the account and
    // settings pages, and the top and bottom of a conversation row.
    readonly property int controlPadding: 10
    readonly property int dialogPadding: 20
    readonly property int wideButtonPadding: 56
    readonly property int pageTopPadding: 72
    readonly property int messageInset: 9
    // Where the placeholder text of a text area sits inside it.
    readonly property int placeholderLeftInset: 11
    readonly property int placeholderTopInset: 7

    // Lines and corners.
    readonly property int strokeWidth: 1
    readonly property int focusWidth: 2
    readonly property int quoteBarWidth: 3
    readonly property int radiusS: 4
    readonly property int radius: 6
    readonly property int radiusL: 12

    // Images: symbols in buttons and labels, the agent's avatar, the product mark, the
    // illustration of an empty page, and the dots that mark a state.
    readonly property int iconSizeS: 12
    readonly property int iconSizeM: 16
    readonly property int iconSizeL: 18
    // The top bar's globe, drawn smaller inside a larger padding than its neighbours.
    readonly property int globeSize: 15
    readonly property int globePadding: 9
    readonly property int avatarSizeS: 24
    readonly property int avatarSizeM: 32
    readonly property int markSizeS: 28
    readonly property int markSizeL: 188
    readonly property int illustrationSize: 120
    readonly property int dotSizeS: 6
    readonly property int dotSizeM: 8
    readonly property int progressLineWidth: 4
    readonly property int separatorLengthS: 12
    readonly property int separatorLength: 16

    // Heights of controls and bars.
    readonly property int controlHeightS: 24
    readonly property int controlHeightM: 32
    readonly property int controlHeightL: 36
    readonly property int controlHeightXL: 48
    readonly property int topBarHeight: 44
    readonly property int footerHeight: 32

    // The window, its fixed columns and the widths and heights of its panels.
    readonly property int windowWidth: 1056
    readonly property int windowHeight: 640
    readonly property int windowMinimumWidth: 960
    readonly property int windowMinimumHeight: 360
    readonly property int sidebarWidth: 300
    readonly property int detailWidth: 320
    readonly property int runHistoryHeight: 260
    readonly property int runListMaxHeight: 220
    readonly property int logMinimumHeight: 120
    readonly property int pageMaxWidth: 456
    readonly property int formWidth: 300
    readonly property int fieldMaxWidth: 420
    readonly property int textAreaMinimumHeight: 66
    readonly property int noticeMaxWidth: 560
    readonly property int dialogWidth: 380
    readonly property int sheetWidth: 480
    readonly property int sheetHeight: 450
    readonly property int menuMinimumWidth: 160
    readonly property int listPopupMinimumSize: 168
    readonly property int pickerWidth: 280
    readonly property int tumblerWidth: 48
    readonly property int tumblerHeight: 120

    // How long the sign-in screen and the signed-in window take to slide in for each other.
    readonly property int slideDuration: 250

    // The named images and system symbols ("agent", "globe", "chevron.right", ...).
    function image(name: string): url {
        return Qt.resolvedUrl("images/" + name + ".svg")
    }
}
