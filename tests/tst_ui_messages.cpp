// Messages that arrive while the console is not on screen: the whole window is loaded, the
// console is left (another page shown, the window hidden, another agent's page visited), a
// message arrives over the stand-in service's WebSocket, and once the console shows again the
// message is listed, stored exactly once.
#include "appstate.h"
#include "chatfixtures.h"
#include "chathub.h"
#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"

#include <QQuickItem>
#include <QQuickWindow>

#include "qmlplugins.h"

using namespace Qt::StringLiterals;
using namespace ChatFixtures;

namespace
{

// Agent whose chat receives the message in every row; otherAgentId is only selected in between for
// the OtherAgentInBetween row.
constexpr qint64 agentId = 101;
constexpr qint64 otherAgentId = 102;

// How the console is left while the message arrives.
enum class Away { SettingsPage, HiddenWindow, OtherAgentInBetween };

} // namespace

// Registers Away as a metatype so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Away)

class TestMessagesWhileAway : public TestSupport::SignedInCase
{
    Q_OBJECT

    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Root window of m_engine, set in initTestCase; the engine owns it, so the pointer is only
    // valid while m_engine lives.
    QQuickWindow *m_window = nullptr;

    ChatHub *hub() { return ChatHub::of(*m_service); }

    // Breadth-first search of the visual item tree below the content item, returning the first
    // item whose objectName matches, or nullptr so callers can also wait for an item to disappear.
    QQuickItem *find(const QString &name) const
    {
        QList<QQuickItem *> items{m_window->contentItem()};
        // Children are appended while walking, so the loop indexes by position and re-reads size()
        // on each pass instead of using a range-for over a list that grows.
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i]->objectName() == name)
                return items[i];
            items.append(items[i]->childItems());
        }
        return nullptr;
    }

    // Dereferences the catalog lookup, so id must already be in the catalog; initTestCase waits
    // for that for otherAgentId.
    QString channelOf(qint64 id) const { return m_state->catalog()->agentWithId(id)->chatbotChannelId(); }

    // False when no agent is shown, as well as when a different agent is.
    bool isShown(qint64 id) const
    {
        const AgentPtr shown = m_state->conversation()->agent();
        return shown && shown->id() == id;
    }

    // Selects the agent unless it is shown already, and waits until its conversation is listed
    // and its chat is open.
    bool select(qint64 id)
    {
        // Selection is skipped when the agent is already shown, so a repeated select only waits
        // for the conditions below.
        if (!isShown(id))
            m_state->catalog()->selectAgentWithId(id);
        return QTest::qWaitFor(
            [&] {
                // Ready means the agent is shown, its conversation has finished loading, its chat
                // bot reports connected, and the hub counts exactly one open user connection on
                // the agent's channel; qWaitFor gives up after 10000 ms and returns false.
                return isShown(id) && !m_state->conversation()->loading() &&
                       m_state->conversation()->chatBot()->isConnected() &&
                       hub()->openUserConnections(channelOf(id)) == 1;
            },
            10000);
    }

    // Counts matches instead of testing for presence, so a message stored twice gives 2 and fails
    // the exact comparisons.
    int storedCount(qint64 id, const QString &messageId) const
    {
        const auto stored =
            StorageManager::fetchChatMessages(*m_state->catalog()->agentWithId(id), m_store.get());
        return int(std::count_if(stored.cbegin(), stored.cend(),
                                 [&](const StorageChatMessage &message) { return message.id == messageId; }));
    }

    // Looks only at the conversation that is currently shown, so it reads 0 for a message that
    // belongs to another agent.
    int listedCount(const QString &messageId) const
    {
        const auto &listed = m_state->conversation()->messages()->messages();
        return int(std::count_if(listed.cbegin(), listed.cend(),
                                 [&](const ChatMessagePtr &message) { return message->id() == messageId; }));
    }

private Q_SLOTS:
    // Order matters: the session and state exist before the window is loaded, and the window must
    // exist before the catalog is filled.
    void initTestCase()
    {
        QVERIFY(startSession());
        QVERIFY(openState());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        loadMainWindow(*m_engine);
        QCOMPARE(m_engine->rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        // The console fetches the user's agents from the service as it appears.
        QVERIFY(QTest::qWaitFor([this] { return m_state->catalog()->agentWithId(otherAgentId) != nullptr; },
                                10000));
    }

    // Each row leaves the console in a different way before the message is sent.
    void listedOnceWhenTheConsoleShowsAgain_data()
    {
        QTest::addColumn<Away>("away");
        QTest::newRow("settings page shown") << Away::SettingsPage;
        QTest::newRow("window hidden") << Away::HiddenWindow;
        QTest::newRow("another agent's page in between") << Away::OtherAgentInBetween;
    }

    void listedOnceWhenTheConsoleShowsAgain()
    {
        QFETCH(Away, away);
        QVERIFY(select(agentId));
        // Confirms the chat view is on screen before leaving it, so the later absence check means
        // something.
        QTRY_VERIFY(find(u"chatBotView"_s));

        // The two settings-based rows switch tabs and wait until the chat view item has gone from
        // the tree.
        if (away == Away::HiddenWindow) {
            m_window->hide();
            QTRY_VERIFY(!m_window->isVisible());
        } else {
            m_state->setTab(AppEnums::Tab::Settings);
            QTRY_VERIFY(!find(u"chatBotView"_s));
        }

        // The data tag is the message id, so each row's message is distinct and counts left over
        // from earlier rows, which share the same agent and store, do not interfere.
        const QString messageId = QString::fromLatin1(QTest::currentDataTag());
        const ChatMessagePtr message = makeMessage(
            messageId, ChatMessageType::Text, QDateTime::currentSecsSinceEpoch(), {{"text", "while away"}});
        // Pushes the encoded message as raw UTF-8 to the user connections on the agent's channel.
        hub()->sendRawToUsers(channelOf(agentId), message->encoded()->toUtf8());
        // Waiting for exactly one stored copy proves the message was received while the console
        // was away.
        QTRY_COMPARE(storedCount(agentId, messageId), 1);

        // The other agent's list must not show the message; selecting the first agent again
        // reloads its conversation.
        if (away == Away::OtherAgentInBetween) {
            QVERIFY(select(otherAgentId));
            QCOMPARE(listedCount(messageId), 0);
            QVERIFY(select(agentId));
        }
        // Both steps run in every row: show() brings back a hidden window, and the tab switch
        // brings back the console after the settings rows.
        m_window->show();
        m_state->setTab(AppEnums::Tab::Console);

        QQuickItem *list = nullptr;
        // The assignment inside the macro keeps the found list for the next check.
        QTRY_VERIFY((list = find(u"messageList"_s)) != nullptr);
        // Waits until the QML list's count matches the model's row count, so the view has caught
        // up before the message is counted.
        QTRY_COMPARE(list->property("count").toInt(), m_state->conversation()->messages()->rowCount());
        // Showing the console again must list the message once and add no second stored copy.
        QCOMPARE(listedCount(messageId), 1);
        QCOMPARE(storedCount(agentId, messageId), 1);
    }
};

QTEST_MAIN(TestMessagesWhileAway)
#include "tst_ui_messages.moc"
