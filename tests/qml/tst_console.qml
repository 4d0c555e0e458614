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
        id: rowComponent
        AgentRow {
            width: 300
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
        name: "AgentRow"
        when: windowShown

        // The service's names and goals are plain text that never widens or breaks the row.
        function test_hostileTexts_data() {
            return [
                { tag: "long name", name: "N".repeat(10000), goal: "g" },
                { tag: "markup", name: "<b>bold</b> <img src=x>", goal: "<a href='x'>link</a>" },
                { tag: "right to left", name: "وكيل التقارير", goal: "يكتب تقريرا قصيرا كل أسبوع" },
                { tag: "emoji", name: "🤖🚀 Agent 👩‍💻", goal: "🎉".repeat(500) },
            ]
        }

        function test_hostileTexts(data) {
            const row = createTemporaryObject(rowComponent, root, { agentId: 1, name: data.name, goal: data.goal,
                                                                    running: true, selected: false })
            compare(row.width, 300)
            verify(row.implicitHeight < 120, "two lines of goal at most: " + row.implicitHeight)
            for (const label of [findChild(row, "agentName"), findChild(row, "agentGoal")]) {
                compare(label.textFormat, Text.PlainText)
                verify(label.width <= 300)
            }
        }
    }

    TestCase {
        name: "Refresh"
        when: windowShown

        function test_oneClickOneTurnOneRefreshAfterTheTurn() {
            const sidebar = createTemporaryObject(sidebarComponent, root)
            const spy = createTemporaryObject(spyComponent, root, { target: sidebar, signalName: "refreshRequested" })
            const button = findChild(sidebar, "refreshButton")
            // The turn lasts until the test ends it, so that the clicks surely fall within it.
            const turn = findChild(sidebar, "refreshTurn")
            turn.duration = 3600000
            mouseClick(button)
            verify(sidebar.isRefreshing)
            mouseClick(button)
            mouseClick(button)
            tryVerify(() => findChild(sidebar, "refreshIcon").rotation > 0)
            compare(spy.count, 0, "the refresh waits for the end of the turn")
            turn.complete()
            compare(spy.count, 1)
            compare(findChild(sidebar, "refreshIcon").rotation, 0)
            verify(!sidebar.isRefreshing, "clicks during the turn were ignored, not kept for later")
        }
    }

    TestCase {
        name: "Footer"
        when: windowShown

        function visibleItems(footer) {
            const row = findChild(footer, "footerRow")
            const items = []
            for (let i = 0; i < row.children.length; ++i) {
                if (row.children[i].visible)
                    items.push(row.children[i])
            }
            return items
        }

        function visibleTexts(footer) {
            return visibleItems(footer).filter(item => item.text !== undefined).map(item => item.text)
        }

        // Given far more width than it needs, the footer stays one compact row: its items 8 apart,
        // the row in the middle.
        function test_compactInAWideSpace() {
            const footer = createTemporaryObject(footerComponent, root, { style: 1, width: 900 })
            const items = visibleItems(footer)
            for (let i = 1; i < items.length; ++i)
                compare(items[i].x - (items[i - 1].x + items[i - 1].width), Style.spacingM)
            const row = findChild(footer, "footerRow")
            fuzzyCompare(row.x, (footer.width - row.width) / 2, 1)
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
