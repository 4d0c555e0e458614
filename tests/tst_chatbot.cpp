// The chat connection against the stand-in chat service over real WebSockets.
#include "agentsmanager.h"
#include "chatbot.h"
#include "chatfixtures.h"
#include "chathub.h"
#include "chatmessagepublisher.h"
#include "testsupport.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

using namespace Qt::StringLiterals;
using namespace ChatFixtures;

static const QByteArray authFrame = R"({"access_token":"dev-token-ada","msg_type":"auth"})";

// Points the client at another server for the duration of a test.
class ServiceOverride
{
public:
    explicit ServiceOverride(const QByteArray &url)
        : m_previous(qgetenv("VELMORAN_SERVICE_URL"))
    {
        qputenv("VELMORAN_SERVICE_URL", url);
    }
    ~ServiceOverride() { qputenv("VELMORAN_SERVICE_URL", m_previous); }

private:
    QByteArray m_previous;
};

class TestChatBot : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DevService> m_service;
    std::unique_ptr<ChatMessagePublisher> m_channel;
    std::unique_ptr<ChatBot> m_bot;
    QList<QPair<ChatMessagePtr, AgentPtr>> m_published;

    ChatHub *hub() { return ChatHub::of(*m_service); }
    bool waitConnected()
    {
        return QTest::qWaitFor([this] { return m_bot->isConnected(); }, 5000);
    }
    bool waitUserConnections(const QString &channelId, int count)
    {
        return QTest::qWaitFor([&] { return hub()->openUserConnections(channelId) == count; }, 5000);
    }
    ChatMessagePtr reply()
    {
        const ChatMessage question(u"Q-1"_s, ChatMessageType::Interactive, AnyCodable(), std::nullopt, 5);
        return ChatMessage::makeReply(
            question, AnyCodable(AnyCodable::Members{{u"id"_s, AnyCodable(u"yes"_s)}}), 501, u"Agent 501"_s);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolate();
        m_service = TestSupport::startService();
    }

    void init()
    {
        m_channel = std::make_unique<ChatMessagePublisher>();
        m_bot = std::make_unique<ChatBot>();
        m_published.clear();
        connect(m_channel.get(), &ChatMessagePublisher::published, this,
                [this](const ChatMessagePtr &message, const AgentPtr &agent) {
                    m_published.append({message, agent});
                });
    }

    void cleanup()
    {
        m_bot.reset();
        QTest::qWait(50); // lets the service see the close before the next test counts connections
    }

    void opensTheAgentsChannelAndAuthenticatesFirst()
    {
        const AgentPtr agent = makeAgent(501, {}, u"chan a&b=c+d"_s);
        m_bot->connect(agent, signedInUser(), m_channel.get());
        QVERIFY(!m_bot->isConnected());
        QVERIFY(waitConnected());
        QVERIFY(waitUserConnections(u"chan a&b=c+d"_s, 1));
        QCOMPARE(hub()->userConnections().constLast().frames.value(0), authFrame);

        const auto requests = m_service->receivedOn(u"/chatbot/connect"_s);
        QVERIFY(requests.isEmpty() || requests.constLast().header("authorization").isEmpty());
    }

    void emptyChannelIdIsSentAsIs()
    {
        m_bot->connect(makeAgent(502, {}, QString()), signedInUser(), m_channel.get());
        QVERIFY(waitConnected());
        QCOMPARE(ChatBot::connectURL(QString()).query(), u"channel_id="_s);
        QVERIFY(waitUserConnections(QString(), 1));
    }

    void publishesReadableFramesAndDropsTheRest()
    {
        const AgentPtr agent = makeAgent(501, {}, u"chan-501"_s);
        m_bot->connect(agent, signedInUser(), m_channel.get());
        QVERIFY(waitConnected());
        QVERIFY(waitUserConnections(u"chan-501"_s, 1));

        const QByteArray huge = QByteArray(R"({"id":"H","msg_type":"text","content":{"text":"x)") +
                                QByteArray(ChatBot::maxFrameLength, 'x') + QByteArray(R"(x"}})");
        for (const QByteArray &frame :
             {QByteArray("not json"), QByteArray(R"({"id":"U","msg_type":"Text","content":{}})"),
              QByteArray(R"({"id":"N","content":{},"user":{"user_type":2,"id":3}})"),
              QByteArray(R"([1,2,3])"), huge})
            hub()->sendRawToUsers(u"chan-501"_s, frame);
        hub()->sendBinaryToUsers(u"chan-501"_s, R"({"id":"B","content":{}})");
        hub()->publish(u"chan-501"_s, {{"msg_type", "text"}, {"content", {{"text", "hello"}}}});

        QVERIFY(QTest::qWaitFor([this] { return !m_published.isEmpty(); }, 5000));
        QTest::qWait(100);
        QCOMPARE(m_published.size(), 1);
        QCOMPARE(m_published[0].first->interactiveContent().text, u"hello"_s);
        QCOMPARE(m_published[0].second, agent);
        QVERIFY(m_bot->isConnected());
        QCOMPARE(hub()->openUserConnections(u"chan-501"_s), 1);
    }

    void selectingAnotherAgentClosesTheOldConnectionAtOnce()
    {
        const AgentPtr first = makeAgent(501, {}, u"chan-501"_s);
        const AgentPtr second = makeAgent(502, {}, u"chan-502"_s);
        m_bot->connect(first, signedInUser(), m_channel.get());
        QVERIFY(waitConnected());
        QVERIFY(waitUserConnections(u"chan-501"_s, 1));

        m_bot->connect(second, signedInUser(), m_channel.get());
        QVERIFY(!m_bot->isConnected());
        // A frame of the first agent that was already under way never reaches the channel.
        hub()->publish(u"chan-501"_s, {{"content", {{"text", "late"}}}});
        QVERIFY(waitConnected());
        QVERIFY(waitUserConnections(u"chan-501"_s, 0));
        QVERIFY(waitUserConnections(u"chan-502"_s, 1));
        QCOMPARE(hub()->userConnections().constLast().frames.value(0), authFrame);

        hub()->publish(u"chan-502"_s, {{"content", {{"text", "fresh"}}}});
        QVERIFY(QTest::qWaitFor([this] { return !m_published.isEmpty(); }, 5000));
        QTest::qWait(100);
        QCOMPARE(m_published.size(), 1);
        QCOMPARE(m_published[0].second, second);

        // The same agent again: closed and opened anew.
        m_bot->connect(second, signedInUser(), m_channel.get());
        QVERIFY(!m_bot->isConnected());
        QVERIFY(waitConnected());
        QVERIFY(waitUserConnections(u"chan-502"_s, 1));
    }

    void repliesGoOutOnlyWhileConnected()
    {
        AgentsManager &manager = AgentsManager::shared();
        const AgentPtr agent = makeAgent(501, {}, u"chan-501"_s);
        manager.chatBot()->connect(agent, signedInUser(), m_channel.get());
        manager.sendChatMessage(*reply()); // before "connected": dropped
        QVERIFY(QTest::qWaitFor([&] { return manager.chatBot()->isConnected(); }, 5000));
        QVERIFY(waitUserConnections(u"chan-501"_s, 1));
        const ChatMessagePtr sent = reply();
        manager.sendChatMessage(*sent);
        QVERIFY(
            QTest::qWaitFor([&] { return hub()->userConnections().constLast().frames.size() == 2; }, 5000));
        const auto frames = hub()->userConnections().constLast().frames;
        QCOMPARE(frames[0], authFrame);
        const auto written = nlohmann::json::parse(frames[1].toStdString());
        QCOMPARE(QString::fromStdString(written["id"]), sent->id());
        QCOMPARE(written["content"].dump(), R"({"payload":{"id":"yes"},"reply_msg_id":"Q-1"})");
        QCOMPARE(written["user"].dump(), R"({"id":501,"name":"Agent 501","user_type":1})");

        hub()->closeUsers(u"chan-501"_s);
        QVERIFY(QTest::qWaitFor([&] { return !manager.chatBot()->isConnected(); }, 5000));
        manager.sendChatMessage(*reply());
        QTest::qWait(200);
        QCOMPARE(hub()->userConnections().constLast().frames.size(), 2);
        QCOMPARE(hub()->openUserConnections(u"chan-501"_s), 0); // nothing reconnected
    }

    void failuresLeaveItClosedWithoutRetry_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("refused token") << u"refused"_s;
        QTest::newRow("nothing listening") << u"error"_s;
        QTest::newRow("open never answered") << u"silent"_s;
    }

    void failuresLeaveItClosedWithoutRetry()
    {
        QFETCH(QString, failure);
        QTcpServer server;
        QList<QTcpSocket *> accepted;
        std::unique_ptr<ServiceOverride> override;
        User user = signedInUser();
        if (failure == u"refused"_s) {
            user.accessToken = u"wrong"_s;
        } else {
            QVERIFY(server.listen(QHostAddress::LocalHost));
            connect(&server, &QTcpServer::newConnection, this,
                    [&] { accepted.append(server.nextPendingConnection()); });
            const quint16 port = server.serverPort();
            if (failure == u"error"_s)
                server.close();
            override = std::make_unique<ServiceOverride>("http://127.0.0.1:" + QByteArray::number(port));
        }
        QSignalSpy changes(m_bot.get(), &ChatBot::isConnectedChanged);
        const int connectionsBefore = int(hub()->connections().size());
        m_bot->connect(makeAgent(501, {}, u"chan-501"_s), user, m_channel.get());

        const int limit = failure == u"silent"_s ? ChatBot::openTimeoutMs + 3000 : 5000;
        QVERIFY(QTest::qWaitFor([&] { return !changes.isEmpty() && !m_bot->isConnected(); }, limit));
        QTest::qWait(300);
        QVERIFY(!m_bot->isConnected());
        const int expectedHubConnections = failure == u"refused"_s ? 1 : 0;
        QCOMPARE(int(hub()->connections().size()) - connectionsBefore, expectedHubConnections);
        if (failure == u"silent"_s)
            QCOMPARE(accepted.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestChatBot)
#include "tst_chatbot.moc"
