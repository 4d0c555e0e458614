import QtQuick
import QtTest
import Velmoran.App
import Velmoran.UI.Components
import Velmoran.UI.Console

// The console's own rules: the account button's colour per tab, the refresh button's one turn
// and one refresh, and the footer's two styles.
Item {
    id: root
    width: 1056
    height: 600

    Component {
        id: topComponent
        TopView {
            width: root.width
            height: 44
        }
    }
    Component {
        id: sidebarComponent
        SlidebarView {
            width: 300
            height: 500
        }
    }
    Component {
        id: footerComponent
        FooterView {}
    }

    TestCase {
        name: "TopView"
        when: windowShown

        function cleanup() {
            AppState.tab = AppEnums.Console
        }

        function test_accountButtonColour_data() {
            return [
                { tag: "console", tab: AppEnums.Console, accent: false },
                { tag: "wallet", tab: AppEnums.Wallet, accent: false },
                { tag: "settings", tab: AppEnums.Settings, accent: true },
                { tag: "profile", tab: AppEnums.Profile, accent: true },
                { tag: "invite", tab: AppEnums.Invite, accent: true },
            ]
        }

        function test_accountButtonColour(data) {
            const bar = createTemporaryObject(topComponent, root)
            AppState.tab = data.tab
            const button = findChild(bar, "accountButton")
            compare(button.foregroundColor, data.accent ? Style.aAccent : Style.aSecondary)
            compare(findChild(bar, "consoleButton").foregroundColor,
                    data.tab === AppEnums.Console ? Style.aAccent : Style.aSecondary)
        }

        function test_devBadgeInTheDevelopmentEnvironment() {
            const bar = createTemporaryObject(topComponent, root)
            verify(!AppState.isPro)
            const badge = findChild(bar, "devBadge")
            verify(badge.visible)
        }
    }

    TestCase {
        name: "Refresh"
        when: windowShown

        function test_oneClickOneTurnOneRefreshAfterTheTurn() {
            const sidebar = createTemporaryObject(sidebarComponent, root)
            const spy = createTemporaryObject(spyComponent, root, { target: sidebar, signalName: "refreshRequested" })
            const button = findChild(sidebar, "refreshButton")
            mouseClick(button)
            verify(sidebar.isRefreshing)
            wait(200)
            mouseClick(button)
            mouseClick(button)
            compare(spy.count, 0, "the refresh waits for the end of the turn")
            verify(findChild(sidebar, "refreshIcon").rotation > 0)
            tryCompare(spy, "count", 1, 1500)
            verify(!sidebar.isRefreshing)
            compare(findChild(sidebar, "refreshIcon").rotation, 0)
            wait(900)
            compare(spy.count, 1, "clicks during the turn were ignored")
        }
    }

    TestCase {
        name: "Footer"
        when: windowShown

        function visibleTexts(footer) {
            const texts = []
            for (let i = 0; i < footer.children.length; ++i) {
                const child = footer.children[i]
                if (child.visible && child.text !== undefined)
                    texts.push(child.text)
            }
            return texts
        }

        function test_styles() {
            const legal = createTemporaryObject(footerComponent, root, { style: 0 })
            compare(visibleTexts(legal), [qsTrId("Terms_Of_Service"), qsTrId("Privacy_Policy"), qsTrId("X"),
                                          qsTrId("Discord"), qsTrId("Email")])
            const profile = createTemporaryObject(footerComponent, root, { style: 1 })
            compare(visibleTexts(profile), [qsTrId("Copyright"), qsTrId("X"), qsTrId("Discord"), qsTrId("Email")])
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
