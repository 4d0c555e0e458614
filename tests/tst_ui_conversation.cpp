// The agent page in a real window: messages that the chat connection receives
// while the page is shown are listed and the list follows them to the bottom;
// the platform notice and the control bar follow the agent; the schedule list
// stays open after a pick and the next-run row appears; the settings sheet
// shows secrets masked; quick switching between agents ends on the last one.
#include "anycodable.h"
#include "appstate.h"
#include "chatfixtures.h"
#include "chathub.h"
#include "helpers.h"
#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <nlohmann/json.hpp>

#include "qmlplugins.h"

using namespace Qt::StringLiterals;
using namespace ChatFixtures;

namespace
{

constexpr qint64 agentId = 102;
const QString channel = u"channel-102"_s;

const char *pageSource = "import QtQuick\n"
                         "import QtQuick.Controls\n"
                         "import Velmoran.UI.Conversation\n"
                         "ApplicationWindow {\n"
                         "    width: 720; height: 480; visible: true\n"
                         "    ChatBotView { anchors.fill: parent }\n"
                         "}\n";

} // namespace

class TestConversationPage : public TestSupport::SignedInCase
{
    Q_OBJECT

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    AgentPtr m_agent;

    ChatHub *hub() { return ChatHub::of(*m_service); }

    // Every item of the window's visual tree (pop-ups and list rows included), breadth first.
    QList<QQuickItem *> allItems() const
    {
        QList<QQuickItem *> items{m_window->contentItem()};
        for (qsizetype i = 0; i < items.size(); ++i)
            items.append(items[i]->childItems());
        return items;
    }

    QQuickItem *find(const QString &name) const
    {
        const auto items = allItems();
        const auto found = std::find_if(items.cbegin(), items.cend(), [&name](const QQuickItem *item) {
            return item->objectName() == name;
        });
        return found == items.cend() ? nullptr : *found;
    }

    // The first visible item after `from` (or of all, without `from`) whose property has this value.
    QQuickItem *itemWith(const char *property, const QString &value, QQuickItem *from = nullptr) const
    {
        const auto items = allItems();
        for (qsizetype i = from ? items.indexOf(from) + 1 : 0; i < items.size(); ++i) {
            if (items[i]->isVisible() && items[i]->property(property).toString() == value)
                return items[i];
        }
        return nullptr;
    }

    // The frames the page sent to the agent's channel after authenticating.
    QList<nlohmann::json> sentFrames()
    {
        QList<nlohmann::json> frames;
        for (const ChatHub::ConnectionLog &connection : hub()->userConnections()) {
            if (connection.channelId == channel && connection.open) {
                for (const QByteArray &frame : connection.frames.mid(1))
                    frames.append(nlohmann::json::parse(frame.toStdString()));
            }
        }
        return frames;
    }

    // Clicks an item in its middle, as a user would.
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startSession());
        QVERIFY(openState());
        m_agent = makeAgent(agentId);
        Agent::Runtime runtime;
        runtime.secrets = {{u"API_KEY"_s, u"hidden value"_s}};
        m_agent->setRuntime(runtime);
        setAgents({m_agent});
        QVERIFY(QTest::qWaitFor([this] { return hub()->openUserConnections(channel) == 1; }, 5000));

        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(u"qrc:/"_s);
        m_engine->loadData(pageSource);
        QCOMPARE(m_engine->rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanupTestCase()
    {
        m_engine.reset();
        m_state.reset();
        m_store.reset();
    }

    void receivedMessagesAreListedAndFollowed()
    {
        auto *list = find(u"messageList"_s);
        QVERIFY(list);
        for (int i = 0; i < 30; ++i) {
            const std::string text = "Message " + std::to_string(i) + "\n\nwith a second paragraph";
            hub()->publish(channel, {{"content", {{"text", text}}}});
        }
        QTRY_COMPARE(list->property("count").toInt(), 30);
        // The list scrolled to its bottom anchor.
        QTRY_VERIFY(list->property("atYEnd").toBool());
        // Only the rows on screen exist.
        QVERIFY(list->property("contentItem").value<QQuickItem *>()->childItems().size() < 30);
    }

    void rowControlsReplyThroughTheChat()
    {
        hub()->publish(channel, {{"msg_type", "interactive"},
                                 {"content",
                                  {{"title", "Question"},
                                   {"text", "Pick **one**"},
                                   {"buttons", {{{"id", "yes"}, {"action", "click"}, {"text", "Yes"}}}}}}});
        hub()->publish(channel,
                       {{"msg_type", "interactive"},
                        {"content", {{"text", "Your name?"}, {"input", {{"placeholder", "Name"}}}}}});
        QQuickItem *yes = nullptr;
        QQuickItem *field = nullptr;
        QTRY_VERIFY((yes = itemWith("text", u"Yes"_s)) && (field = itemWith("placeholderText", u"Name"_s)));
        const qsizetype before = sentFrames().size();

        click(yes);
        field->forceActiveFocus();
        for (const char key : {'A', 'd', 'a'})
            QTest::keyClick(m_window, key);
        click(itemWith("text", u"Submit"_s, field));

        QTRY_COMPARE(sentFrames().size() - before, 2);
        const QList<nlohmann::json> frames = sentFrames().mid(before);
        QVERIFY2(frames[0]["content"]["payload"] == nlohmann::json({{"id", "yes"}}),
                 frames[0].dump().c_str());
        QVERIFY2(frames[1]["content"]["payload"] == nlohmann::json({{"input", "Ada"}}),
                 frames[1].dump().c_str());
        // The typed text stays in the field.
        QCOMPARE(field->property("text").toString(), u"Ada"_s);
    }

    void controlBarFollowsTheAgent()
    {
        auto *bar = find(u"controlBar"_s);
        auto *notice = find(u"platformNotice"_s);
        auto *run = find(u"runButton"_s);
        QVERIFY(bar && notice && run);
        QVERIFY(bar->isEnabled());
        QVERIFY(!notice->isVisible());
        QCOMPARE(run->property("text").toString(), u"Run"_s);

        m_agent->setStatus(Agent::Status::Running);
        QCOMPARE(run->property("text").toString(), u"Stop"_s);
        m_agent->setStatus(Agent::Status::Building);
        QVERIFY(!bar->isEnabled());
        m_agent->setStatus(Agent::Status::Ready);
        m_agent->setPlatformSupports(Agent::PlatformSupports{.cloud = true, .desktop = false});
        QVERIFY(notice->isVisible());
        QVERIFY(!bar->isEnabled());
        m_agent->setPlatformSupports(std::nullopt);
        QVERIFY(bar->isEnabled());
    }

    void scheduleListStaysOpenAfterAPick()
    {
        auto *nextRun = find(u"nextRunRow"_s);
        QVERIFY(nextRun);
        QVERIFY(!nextRun->isVisible());
        click(find(u"scheduleButton"_s));
        auto *list = find(u"scheduleList"_s);
        QTRY_VERIFY(list && list->isVisible());
        QQuickItem *hourRow = nullptr;
        QTRY_VERIFY((hourRow = [&]() -> QQuickItem * {
            for (QQuickItem *item : list->property("contentItem").value<QQuickItem *>()->childItems()) {
                if (item->property("text").toString() == u"Schedule_Hour"_s)
                    return item;
            }
            return nullptr;
        }()));
        click(hourRow);
        QTRY_COMPARE(m_agent->schedule(), Schedule::Hour);
        QVERIFY(list->isVisible());
        QTRY_VERIFY(nextRun->isVisible());
        // The next run reads as every date of the screens, in the interface language.
        QTRY_COMPARE(find(u"nextRunTime"_s)->property("text").toString(),
                     displayDateTime(QDateTime::fromSecsSinceEpoch(m_agent->scheduledAt()),
                                     QLocale(m_state->localeIdentifier())));

        click(find(u"cancelScheduleButton"_s));
        QTRY_COMPARE(m_agent->schedule(), Schedule::None);
        QTRY_VERIFY(!nextRun->isVisible());
    }

    void settingsSheetMasksSecrets()
    {
        // The refresh of the selection brought the service's runtime; give the agent a secret.
        Agent::Runtime runtime = m_agent->runtime();
        runtime.secrets = {{u"API_KEY"_s, u"hidden value"_s}};
        m_agent->setRuntime(runtime);
        QTest::keyClick(m_window, Qt::Key_Escape); // close the schedule list
        QTRY_VERIFY(!find(u"scheduleList"_s));
        QTRY_VERIFY(find(u"settingsButton"_s)->isVisible());
        // As the accessibility press does.
        QMetaObject::invokeMethod(find(u"settingsButton"_s), "clicked");
        QQuickItem *field = nullptr;
        QTRY_VERIFY((field = find(u"secretField_API_KEY"_s)));
        QCOMPARE(field->property("echoMode").toInt(), 2); // TextInput.Password
        QCOMPARE(field->property("text").toString(), u"hidden value"_s);
        click(find(u"revealButton_API_KEY"_s));
        QTRY_COMPARE(field->property("echoMode").toInt(), 0);
        click(find(u"closeSettingsButton"_s));
        QTRY_VERIFY(!find(u"secretField_API_KEY"_s) || !find(u"secretField_API_KEY"_s)->isVisible());
    }

    // A stored conversation opens at its newest row and rests there, also when rows grow as they
    // are laid out after the move to the end.
    void storedConversationOpensAtItsEnd()
    {
        for (int i = 0; i < 100; ++i) {
            const nlohmann::json content{
                {"text", "Stored row " + std::to_string(i) +
                             " with a paragraph long enough to wrap over more than one line of the "
                             "conversation, so that rows laid out late change their height.\n\n"
                             "- a list item\n- and **another** one"}};
            const auto message =
                ChatMessagePtr::create(u"stored-%1"_s.arg(i), ChatMessageType::Text,
                                       AnyCodable::read(content), std::nullopt, 1600000000 + i);
            StorageManager::saveChatMessage(*message, *m_agent, m_store.get());
        }
        m_state->catalog()->selectAgent(nullptr);
        m_state->catalog()->selectAgent(m_agent);
        auto *list = find(u"messageList"_s);
        QVERIFY(list);
        QTRY_VERIFY(!m_state->conversation()->loading() && list->property("count").toInt() >= 100 &&
                    list->property("contentHeight").toReal() > list->height() &&
                    list->property("atYEnd").toBool() && !list->property("moving").toBool());
    }

    // Switching quickly between agents with stored Markdown conversations, faster than their files
    // are fetched, ends on the last one chosen, with its whole conversation listed.
    void quickSwitchingEndsOnTheLastAgent()
    {
        const AgentPtr other = makeAgent(103);
        setAgents({m_agent, other}, true);
        constexpr int storedRows = 60;
        for (int i = 0; i < storedRows; ++i) {
            const nlohmann::json content{
                {"text", "Row " + std::to_string(i) +
                             " with **bold** text and a table\n\n| a | b |\n|---|---|\n"
                             "| 1 | 2 |\n\n```\ncode\n```"}};
            const auto message =
                ChatMessagePtr::create(u"other-%1"_s.arg(i), ChatMessageType::Text, AnyCodable::read(content),
                                       std::nullopt, 1600000000 + i);
            StorageManager::saveChatMessage(*message, *other, m_store.get());
        }
        // Each switch lets the event loop run a little longer than the one before, so that
        // selections land while fetches and rows of the previous one are under way.
        for (int round = 0; round <= 100; ++round) {
            m_state->catalog()->selectAgent(round % 2 ? m_agent : other);
            QTest::qWait(round % 7);
        }
        auto *list = find(u"messageList"_s);
        QVERIFY(list);
        QTRY_VERIFY(m_state->catalog()->selectedAgent() == other && !m_state->conversation()->loading() &&
                    list->property("count").toInt() == storedRows);
    }
};

QTEST_MAIN(TestConversationPage)
#include "tst_ui_conversation.moc"
