// One conversation end to end: a real Python agent started by a run talks over the stand-in chat
// service to the client, which lists and stores what it sends and answers its question.
#include "agentsmanager.h"
#include "appstate.h"
#include "chatfixtures.h"
#include "chathub.h"
#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"

#include <memory>

using namespace Qt::StringLiterals;
using namespace ChatFixtures;

constexpr qint64 showcaseAgentId = 102; // chat_showcase: text, question with buttons, file, echo
// Used only as the agent the test switches to at the end; its connection is counted on the hub
// under "channel-103".
constexpr qint64 formAgentId = 103;

// Runs one conversation against the service, using m_service, m_state, m_store and m_user from
// TestSupport::SignedInCase.
class TestChatEndToEnd : public TestSupport::SignedInCase
{
    Q_OBJECT

private:
    // The hub attached to the service; the test reads from it how many user connections are open
    // on each channel and which frames each connection sent.
    ChatHub *hub() { return ChatHub::of(*m_service); }
    // Plain concatenation with no separator added, so every path passed in must begin with a
    // slash.
    QString url(const QString &path) const { return m_service->baseURL().toString() + path; }

private Q_SLOTS:
    // The run later in this case needs the Python runtime, its modules and the agent's script on
    // disk, so they are downloaded first; openState comes only after every download has succeeded.
    void initTestCase()
    {
        QVERIFY(startSession());

        AgentsManager &manager = AgentsManager::shared();
        for (const QString &name : {u"python"_s, u"modules"_s}) {
            // The third argument is true only for the python package.
            const auto installed = TestSupport::await(manager.downloadPackage(
                name, QUrl(url(u"/packages/%1.zip"_s.arg(name))), name == u"python"_s, 0, 1, {}, {}));
            QVERIFY(installed.ok());
        }
        // Maps the file name inside the agent's folder to the address it is fetched from.
        const QMap<QString, QString> files{
            {u"agent.py"_s, url(u"/files/agents/%1/agent.py"_s.arg(showcaseAgentId))}};
        QVERIFY(TestSupport::await(manager.downloadAgentFiles(showcaseAgentId, files, m_user)).ok());

        QVERIFY(openState());
    }

    void agentConversationOverRealSockets()
    {
        const AgentPtr showcase = makeAgent(showcaseAgentId);
        setAgents({showcase, makeAgent(formAgentId)});
        QCOMPARE(m_state->catalog()->selectedAgent(), showcase);
        // Both ends must see the connection on channel-102 before the run starts; only then does
        // the test expect every message the agent sends to arrive.
        QVERIFY(QTest::qWaitFor([this] { return m_state->conversation()->chatBot()->isConnected(); }, 5000));
        QVERIFY(QTest::qWaitFor([this] { return hub()->openUserConnections(u"channel-102"_s) == 1; }, 5000));

        m_state->runs()->runAgent(showcase);
        // Waits up to 20 s for the agent's first three messages, which must come in this order:
        // text, a question with two buttons, then the file report.pdf.
        QVERIFY(QTest::qWaitFor(
            [this] { return m_state->conversation()->messages()->messages().size() >= 3; }, 20000));
        const QList<ChatMessagePtr> received = m_state->conversation()->messages()->messages();
        QCOMPARE(received[0]->msgType(), ChatMessageType::Text);
        QCOMPARE(received[1]->msgType(), ChatMessageType::Interactive);
        QCOMPARE(received[2]->msgType(), ChatMessageType::File);
        QCOMPARE(received[2]->fileContent().filename, u"report.pdf"_s);
        const ChatMessageContent question = received[1]->interactiveContent();
        QCOMPARE(question.buttons.size(), 2);
        QCOMPARE(m_state->conversation()->messages()->rowCount(), 3);

        // Pressing "Yes" answers the question; the reply is sent, not listed or stored.
        const auto payload = question.buttons[0].replyPayload();
        QVERIFY(payload);
        // The reply is built from the question it answers, so it carries the question's id, which
        // the agent echoes back as reply_msg_id.
        const ChatMessagePtr reply =
            ChatMessage::makeReply(*received[1], *payload, showcase->id(), showcase->name());
        m_state->conversation()->chatBot()->send(*reply);
        // Exactly four messages: the echo is the only new one listed, so the sent reply never
        // appears in the list.
        QVERIFY(QTest::qWaitFor(
            [this] { return m_state->conversation()->messages()->messages().size() == 4; }, 20000));
        const QString echo = m_state->conversation()->messages()->messages()[3]->interactiveContent().text;
        QCOMPARE(echo, u"Reply received: {\"payload\": {\"id\": \"yes\"}, \"reply_msg_id\": \""_s +
                           received[1]->id() + u"\"}"_s);
        // The store is read only after the run is back to Ready.
        QVERIFY(QTest::qWaitFor([&] { return showcase->status() == Agent::Status::Ready; }, 20000));

        QStringList stored;
        for (const StorageChatMessage &record : StorageManager::fetchChatMessages(*showcase, m_store.get()))
            stored.prepend(record.id);
        QStringList listed;
        for (const ChatMessagePtr &message : m_state->conversation()->messages()->messages())
            listed.append(message->id());
        // Equal timestamps come back from the store in no fixed order.
        stored.sort();
        QStringList listedSorted = listed;
        listedSorted.sort();
        QCOMPARE(stored, listedSorted);
        QVERIFY(!listed.contains(reply->id()));

        // Another agent: the old connection goes at once, the new one authenticates first.
        m_state->catalog()->selectAgent(m_state->catalog()->agentWithId(formAgentId));
        QVERIFY(QTest::qWaitFor([this] { return hub()->openUserConnections(u"channel-102"_s) == 0; }, 2000));
        QVERIFY(QTest::qWaitFor([this] { return hub()->openUserConnections(u"channel-103"_s) == 1; }, 5000));
        // Covers every user connection the hub logged, old and new; value(0) yields an empty frame
        // when a connection sent nothing, and that fails the comparison.
        for (const ChatHub::ConnectionLog &connection : hub()->userConnections())
            QCOMPARE(connection.frames.value(0), R"({"access_token":"dev-token-ada","msg_type":"auth"})");
    }
};

QTEST_GUILESS_MAIN(TestChatEndToEnd)
#include "tst_chatendtoend.moc"
