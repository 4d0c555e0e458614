// The chat connection against the stand-in chat service over real WebSockets.
#include "chatbot.h"
#include "chatfixtures.h"
#include "chathub.h"
#include "chatmessagepublisher.h"
#include "testsupport.h"
#include "translations.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

using namespace Qt::StringLiterals;
using namespace ChatFixtures;

// The first frame the client sends on every new connection: the signed-in user's token with
// msg_type auth.
static const QByteArray authFrame = R"({"access_token":"dev-token-ada","msg_type":"auth"})";

// Points the client at another server for the duration of a test.
class ServiceOverride
{
public:
    // Restores the previous value of the service URL variable when the object goes out of scope,
    // so an override ends with the test that made it.
    explicit ServiceOverride(const QByteArray &url)
        : m_previous(qgetenv("VELMORAN_SERVICE_URL"))
    {
        qputenv("VELMORAN_SERVICE_URL", url);
    }
    ~ServiceOverride() { qputenv("VELMORAN_SERVICE_URL", m_previous); }

private:
    QByteArray m_previous;
};

// Runs the chat client against the shared service's chat hub, or against private servers where a
// test overrides the address.
class TestChatBot : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DevService> m_service;
    QTranslator m_english;
    std::unique_ptr<ChatMessagePublisher> m_channel;
    std::unique_ptr<ChatBot> m_bot;
    // Every message the publisher emits, paired with the agent it came from, in arrival order.
    QList<QPair<ChatMessagePtr, AgentPtr>> m_published;

    // The chat side of the shared service. It counts open user connections per channel and records
    // the frames each one received.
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
        // Builds a fresh reply, from agent 501, to the interactive question "Q-1", with the
        // payload {"id":"yes"}.
        const ChatMessage question(u"Q-1"_s, ChatMessageType::Interactive, AnyCodable(), std::nullopt, 5);
        return ChatMessage::makeReply(
            question, AnyCodable(AnyCodable::Members{{u"id"_s, AnyCodable(u"yes"_s)}}), 501, u"Agent 501"_s);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolate();
        m_service = TestSupport::startService();
        // The English translation is installed so notices such as the too-large message compare
        // against their English wording.
        QVERIFY(m_english.load(Translations::resourcePath(AppEnums::Language::English)));
        QCoreApplication::installTranslator(&m_english);
    }

    void init()
    {
        m_channel = std::make_unique<ChatMessagePublisher>();
        m_bot = std::make_unique<ChatBot>();
        // Short retry pauses, 100 ms first and 400 ms at most, keep the reconnection tests within
        // a few seconds.
        m_bot->firstRetryDelay = std::chrono::milliseconds(100);
        m_bot->longestRetryDelay = std::chrono::milliseconds(400);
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
        // The channel id holds a space, &, = and +, so it only reaches the service as one value if
        // the query encodes it. The bot reports connected only once the open completes, not on
        // connect(), and the first frame on the new connection is the auth frame.
        const AgentPtr agent = makeAgent(501, {}, u"chan a&b=c+d"_s);
        m_bot->connect(agent, signedInUser(), m_channel.get());
        QVERIFY(!m_bot->isConnected());
        QVERIFY(waitConnected());
        QVERIFY(waitUserConnections(u"chan a&b=c+d"_s, 1));
        QCOMPARE(hub()->userConnections().constLast().frames.value(0), authFrame);

        const auto requests = m_service->receivedOn(u"/chatbot/connect"_s);
        // The token travels only in the auth frame, never in an authorization header on the
        // connect request.
        QVERIFY(requests.isEmpty() || requests.constLast().header("authorization").isEmpty());
    }

    void emptyChannelIdIsSentAsIs()
    {
        m_bot->connect(makeAgent(502, {}, QString()), signedInUser(), m_channel.get());
        QVERIFY(waitConnected());
        // An empty channel id still produces the channel_id parameter with an empty value, and the
        // service sees a connection for the empty channel.
        QCOMPARE(ChatBot::connectURL(QString()).query(), u"channel_id="_s);
        QVERIFY(waitUserConnections(QString(), 1));
    }

    // A frame too large to show becomes a one-line notice in its place; unreadable ones are dropped.
    void publishesReadableFramesAndDropsTheRest()
    {
        const AgentPtr agent = makeAgent(501, {}, u"chan-501"_s);
        m_bot->connect(agent, signedInUser(), m_channel.get());
        QVERIFY(waitConnected());
        QVERIFY(waitUserConnections(u"chan-501"_s, 1));

        // A text frame built from maxFrameLength characters plus wrapping, over the limit both in
        // bytes and in characters.
        const QByteArray huge = QByteArray(R"({"id":"H","msg_type":"text","content":{"text":"x)") +
                                QByteArray(ChatBot::maxFrameLength, 'x') + QByteArray(R"(x"}})");
        // Fewer characters than the limit, more bytes: each of these takes two. (The sender cuts
        // a message into frames of 512 KiB, which here fall between characters.)
        const QByteArray wide = QByteArray(R"({"id":"WW","msg_type":"text","content":{"text":")") +
                                QString(600 * 1024, QChar(0xE9)).toUtf8() + QByteArray(R"("}})");
        // The non-JSON text, the unknown type "Text", the frame with no msg_type, the JSON array
        // and the binary frame are all dropped. Only the two oversized frames, shown as notices,
        // and "hello" arrive, three in that order.
        for (const QByteArray &frame :
             {QByteArray("not json"), QByteArray(R"({"id":"U","msg_type":"Text","content":{}})"),
              QByteArray(R"({"id":"N","content":{},"user":{"user_type":2,"id":3}})"),
              QByteArray(R"([1,2,3])"), huge, wide})
            hub()->sendRawToUsers(u"chan-501"_s, frame);
        hub()->sendBinaryToUsers(u"chan-501"_s, R"({"id":"B","content":{}})");
        hub()->publish(u"chan-501"_s, {{"msg_type", "text"}, {"content", {{"text", "hello"}}}});

        QVERIFY(QTest::qWaitFor([this] { return m_published.size() >= 3; }, 5000));
        QTest::qWait(100);
        QCOMPARE(m_published.size(), 3);
        const ChatMessagePtr notice = m_published[0].first;
        QCOMPARE(notice->msgType(), ChatMessageType::Text);
        QCOMPARE(notice->interactiveContent().text, u"A message of 1.00 MiB was too large to show."_s);
        // The notice gets its own id rather than the oversized message's id.
        QVERIFY(notice->id() != u"H"_s);
        QCOMPARE(m_published[1].first->interactiveContent().text,
                 u"A message of 1.17 MiB was too large to show."_s);
        QCOMPARE(m_published[2].first->interactiveContent().text, u"hello"_s);
        QCOMPARE(m_published[2].second, agent);
        // Bad frames do not end the connection: the bot stays connected on its single connection.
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

        // A second connect clears the connected state at once. A frame published on the old
        // channel just afterwards is never delivered, the old connection closes, and the new one
        // authenticates first.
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
        // Only "fresh" arrived, and it came with the second agent.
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
        const AgentPtr agent = makeAgent(501, {}, u"chan-501"_s);
        m_bot->connect(agent, signedInUser(), m_channel.get());
        // The reply sent before the connection opened is dropped, so the service sees only the
        // auth frame and the later reply, two frames in all.
        m_bot->send(*reply()); // before "connected": dropped
        QVERIFY(waitConnected());
        QVERIFY(waitUserConnections(u"chan-501"_s, 1));
        const ChatMessagePtr sent = reply();
        m_bot->send(*sent);
        QVERIFY(
            QTest::qWaitFor([&] { return hub()->userConnections().constLast().frames.size() == 2; }, 5000));
        const auto frames = hub()->userConnections().constLast().frames;
        QCOMPARE(frames[0], authFrame);
        const auto written = nlohmann::json::parse(frames[1].toStdString());
        QCOMPARE(QString::fromStdString(written["id"]), sent->id());
        // The content carries the payload and the id of the question it answers. The user block is
        // agent 501 with user_type 1.
        QCOMPARE(written["content"].dump(), R"({"payload":{"id":"yes"},"reply_msg_id":"Q-1"})");
        QCOMPARE(written["user"].dump(), R"({"id":501,"name":"Agent 501","user_type":1})");

        // After close, sends are dropped: the frame count stays at 2, and the connection on the
        // service closes.
        m_bot->close();
        QVERIFY(!m_bot->isConnected());
        m_bot->send(*reply());
        QTest::qWait(200);
        QCOMPARE(hub()->userConnections().constLast().frames.size(), 2);
        QVERIFY(waitUserConnections(u"chan-501"_s, 0));
    }

    void retryPausesDoubleUpToTheLongestWithJitter_data()
    {
        // The full pause for attempt n is 1000 ms doubled n times, capped at 60000 ms. Attempt 5
        // gives 32000; attempt 6 would give 64000 and is capped; attempt 40 stays at the cap. A
        // default ChatBot is used so these are its own delays, not the shortened ones set in init.
        QTest::addColumn<int>("attempt");
        QTest::addColumn<int>("fullDelayMs");
        QTest::newRow("first") << 0 << 1000;
        QTest::newRow("second") << 1 << 2000;
        QTest::newRow("sixth") << 5 << 32000;
        QTest::newRow("seventh reaches the longest") << 6 << 60000;
        QTest::newRow("stays at the longest") << 40 << 60000;
    }

    void retryPausesDoubleUpToTheLongestWithJitter()
    {
        QFETCH(int, attempt);
        QFETCH(int, fullDelayMs);
        ChatBot bot;
        QSet<qint64> seen;
        for (int sample = 0; sample < 50; ++sample) {
            const qint64 delay = bot.retryDelay(attempt).count();
            // The actual pause is jittered to lie between half the full pause and the full pause.
            QVERIFY2(delay >= fullDelayMs / 2 && delay <= fullDelayMs, qPrintable(QString::number(delay)));
            seen.insert(delay);
        }
        // Fifty samples may not all be equal, so the jitter varies from call to call.
        QVERIFY(seen.size() > 1);
    }

    // A dropped connection comes back by itself, authenticates first again, and what arrives
    // afterwards is published as before.
    void droppedConnectionHeals()
    {
        const AgentPtr agent = makeAgent(501, {}, u"chan-501"_s);
        m_bot->connect(agent, signedInUser(), m_channel.get());
        QVERIFY(waitConnected());
        QVERIFY(waitUserConnections(u"chan-501"_s, 1));
        const int before = int(hub()->userConnections().size());
        QSignalSpy reconnecting(m_bot.get(), &ChatBot::reconnectingChanged);

        // The service closes the user's connections. reconnecting turns on, then off once a new
        // connection opens, so reconnectingChanged fires exactly twice. Exactly one connection is
        // added, and it starts with the auth frame.
        hub()->closeUsers(u"chan-501"_s);
        QVERIFY(QTest::qWaitFor([&] { return m_bot->reconnecting(); }, 5000));
        QVERIFY(!m_bot->isConnected());
        QVERIFY(waitConnected());
        QVERIFY(!m_bot->reconnecting());
        QCOMPARE(reconnecting.size(), 2);
        QVERIFY(waitUserConnections(u"chan-501"_s, 1));
        QCOMPARE(int(hub()->userConnections().size()), before + 1);
        QCOMPARE(hub()->userConnections().constLast().frames.value(0), authFrame);

        hub()->publish(u"chan-501"_s, {{"msg_type", "text"}, {"content", {{"text", "after"}}}});
        QVERIFY(QTest::qWaitFor([this] { return !m_published.isEmpty(); }, 5000));
        QCOMPARE(m_published[0].first->interactiveContent().text, u"after"_s);
        QCOMPARE(m_published[0].second, agent);
    }

    // The service goes away and comes back on the same address: the client keeps trying with
    // growing pauses and is back once the service listens again.
    void restartedServiceIsFoundAgain()
    {
        // Port 0 lets the system pick a free port. The override points the bot at this private
        // service, and the restart listens on the same port.
        auto service = std::make_unique<DevService>();
        const quint16 port = service->listen(0);
        QVERIFY(port != 0);
        ServiceOverride override("http://127.0.0.1:" + QByteArray::number(port));
        m_bot->connect(makeAgent(501, {}, u"chan-501"_s), signedInUser(), m_channel.get());
        QVERIFY(waitConnected());

        service.reset();
        QVERIFY(QTest::qWaitFor([&] { return m_bot->reconnecting(); }, 5000));
        // For this second, every attempt is refused, and the bot stays reconnecting and not
        // connected.
        QTest::qWait(1000); // several refused attempts
        QVERIFY(m_bot->reconnecting());
        QVERIFY(!m_bot->isConnected());

        service = std::make_unique<DevService>();
        QCOMPARE(service->listen(port), port);
        QVERIFY(waitConnected());
        QVERIFY(!m_bot->reconnecting());
        ChatHub *restarted = ChatHub::of(*service);
        QVERIFY(QTest::qWaitFor([&] { return restarted->openUserConnections(u"chan-501"_s) == 1; }, 5000));
        QCOMPARE(restarted->userConnections().constLast().frames.value(0), authFrame);
        // The bot is destroyed before the override and this service go out of scope.
        m_bot.reset();
    }

    // Closing on purpose, or moving to another agent, never brings the old connection back.
    void deliberateEndsNeverReconnect()
    {
        const AgentPtr first = makeAgent(501, {}, u"chan-501"_s);
        m_bot->connect(first, signedInUser(), m_channel.get());
        QVERIFY(waitConnected());
        QVERIFY(waitUserConnections(u"chan-501"_s, 1));
        // Moving to the second agent and then closing must leave both channels without a
        // connection. After a second of waiting, the service's connection count has not moved.
        m_bot->connect(makeAgent(502, {}, u"chan-502"_s), signedInUser(), m_channel.get());
        QVERIFY(waitConnected());
        m_bot->close();
        QVERIFY(!m_bot->isConnected());
        QVERIFY(!m_bot->reconnecting());
        const int connections = int(hub()->connections().size());
        QTest::qWait(1000);
        QCOMPARE(int(hub()->connections().size()), connections);
        QCOMPARE(hub()->openUserConnections(u"chan-501"_s), 0);
        QCOMPARE(hub()->openUserConnections(u"chan-502"_s), 0);
    }

    void failuresAreRetried_data()
    {
        // refused: the shared service with a wrong token. error: a port that was bound and then
        // closed, so nothing listens. silent: a raw TCP server that accepts but never answers the
        // WebSocket opening.
        QTest::addColumn<QString>("failure");
        QTest::newRow("refused token") << u"refused"_s;
        QTest::newRow("nothing listening") << u"error"_s;
        QTest::newRow("open never answered") << u"silent"_s;
    }

    void failuresAreRetried()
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
        const int connectionsBefore = int(hub()->connections().size());
        m_bot->connect(makeAgent(501, {}, u"chan-501"_s), user, m_channel.get());

        // A silent open only fails after openTimeoutMs, so that case gets the timeout plus a 3 s
        // margin.
        const int limit = failure == u"silent"_s ? ChatBot::openTimeoutMs + 3000 : 5000;
        QVERIFY(QTest::qWaitFor([&] { return m_bot->reconnecting(); }, limit));
        QVERIFY(!m_bot->isConnected());
        // For the refused token, two new connections show that a retry followed the refusal. For
        // the silent server, two accepted sockets show the same.
        if (failure == u"refused"_s)
            QVERIFY(
                QTest::qWaitFor([&] { return hub()->connections().size() >= connectionsBefore + 2; }, 5000));
        if (failure == u"silent"_s)
            QVERIFY(QTest::qWaitFor([&] { return accepted.size() >= 2; }, 5000));
        QVERIFY(m_bot->reconnecting());
        m_bot->close();
    }
};

// The chat tests need no GUI, so they run with a core application only.
QTEST_GUILESS_MAIN(TestChatBot)
#include "tst_chatbot.moc"
