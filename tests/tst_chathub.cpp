// The stand-in chat service and the agents' chat helper module, over real WebSockets with a real
// Python agent process.
#include "chathub.h"
#include "testsupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QWebSocket>

#include <memory>

using namespace Qt::StringLiterals;

// Agent 501 belongs to user 7 on this channel; agent 777 belongs to user 8, and its channel serves
// the refusal rows.
static const QString channel = u"chan-501"_s;
static const QString otherUsersChannel = u"chan-777"_s;
// initTestCase registers this token as a run of agent 501, which lets an agent connect with it.
static const QString runToken = u"run-token-501"_s;

// A user connection as a test drives it: every text frame received is kept.
struct UserSocket {
    QWebSocket socket;
    QList<QJsonObject> received;
    bool closed = false;

    explicit UserSocket(const QUrl &url)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            // Each text frame is parsed as a JSON object; a frame that is not an object is stored
            // as an empty one.
            received.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        // Tests wait on this flag to see the service drop a connection.
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
        // Opening is asynchronous; waitConnected polls the state afterwards.
        socket.open(url);
    }
    bool waitConnected()
    {
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000);
    }
};

class TestChatHub : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DevService> m_service;

    ChatHub *hub() { return ChatHub::of(*m_service); }
    // The user endpoint sits on the service's base address with the ws scheme, and the channel
    // goes in the query.
    QUrl userURL(const QString &channelId) const
    {
        QUrl url = m_service->baseURL();
        url.setScheme(u"ws"_s);
        url.setPath(u"/chatbot/connect"_s);
        url.setQuery(u"channel_id="_s + channelId);
        return url;
    }
    QUrl agentURL() const
    {
        QUrl url = m_service->baseURL();
        url.setScheme(u"ws"_s);
        url.setPath(u"/chatbot/connect_agent"_s);
        return url;
    }
    // The service runs on this thread, so the wait must keep serving events.
    static bool finishes(QProcess &process)
    {
        // A blocking waitForFinished would stop the service on this thread from answering the
        // agent. Polling keeps events running, for up to 20 seconds.
        return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000);
    }
    std::unique_ptr<UserSocket> signedInUser(const QString &channelId)
    {
        auto user = std::make_unique<UserSocket>(userURL(channelId));
        if (!user->waitConnected())
            return nullptr;
        // The first frame must authorise the user. The caller gets nullptr if either the
        // connection or the hub's count of it times out, so QVERIFY(user) fails.
        user->socket.sendTextMessage(uR"({"msg_type":"auth","access_token":"dev-token-ada"})"_s);
        if (!QTest::qWaitFor([&] { return hub()->openUserConnections(channelId) > 0; }, 5000))
            return nullptr;
        return user;
    }
    // A sample agent run as the client would run it: its chat address and run token in the
    // environment, the helper module on the path.
    std::unique_ptr<QProcess> startAgent(const QString &name, const QString &token)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The packages folder on PYTHONPATH lets the agent import the helper module, and -u keeps
        // the agent's output unbuffered.
        environment.insert(u"PYTHONPATH"_s, DevService::sourceDirectory() + u"/packages"_s);
        environment.insert(u"CHATBOT_SERVICE_URL"_s, agentURL().toString());
        environment.insert(u"AGENT_ACCESS_TOKEN"_s, token);
        process->setProcessEnvironment(environment);
        process->start(u"python3"_s,
                       {u"-u"_s, DevService::sourceDirectory() + u"/agents/"_s + name + u"/agent.py"_s});
        return process;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Isolation happens before the service starts. The state written next holds two agents of
        // different users and one run trace for agent 501.
        TestSupport::isolate();
        m_service = TestSupport::startService();
        auto &state = m_service->state();
        state["agents"] = nlohmann::json::array(
            {{{"id", 501}, {"user_id", 7}, {"chatbot_channel_id", channel.toStdString()}},
             {{"id", 777}, {"user_id", 8}, {"chatbot_channel_id", otherUsersChannel.toStdString()}}});
        state["run_traces"] = nlohmann::json::array(
            {{{"token", runToken.toStdString()}, {"agent_id", 501}, {"trace_id", "trace-1"}}});
    }

    void agentMessagesReachUserAndRepliesReachAgent()
    {
        auto user = signedInUser(channel);
        QVERIFY(user);
        auto agent = startAgent(u"chat_showcase"_s, runToken);
        // The showcase agent sends three messages, text, interactive and file, in that order.
        QVERIFY(QTest::qWaitFor([&] { return user->received.size() >= 3; }, 10000));

        const QStringList kinds{user->received[0][u"msg_type"_s].toString(),
                                user->received[1][u"msg_type"_s].toString(),
                                user->received[2][u"msg_type"_s].toString()};
        QCOMPARE(kinds, (QStringList{u"text"_s, u"interactive"_s, u"file"_s}));
        for (const QJsonObject &message : std::as_const(user->received)) {
            QVERIFY(!message[u"id"_s].toString().isEmpty());
            // Every message carries a non-empty id and a timestamp within 30 seconds of now.
            QVERIFY(qAbs(message[u"timestamp"_s].toInteger() - QDateTime::currentSecsSinceEpoch()) < 30);
        }
        const QJsonObject question = user->received[1];
        QCOMPARE(question[u"content"_s][u"buttons"_s][0][u"id"_s].toString(), u"yes"_s);
        QCOMPARE(user->received[2][u"content"_s][u"filename"_s].toString(), u"report.pdf"_s);

        // The reply names the question's id and the chosen button as payload; the agent echoes it
        // back before exiting.
        const QJsonObject reply{{u"id"_s, u"R-1"_s},
                                {u"msg_type"_s, u"reply"_s},
                                {u"content"_s, QJsonObject{{u"reply_msg_id"_s, question[u"id"_s]},
                                                           {u"payload"_s, QJsonObject{{u"id"_s, u"yes"_s}}}}},
                                {u"timestamp"_s, 1}};
        user->socket.sendTextMessage(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
        QVERIFY(finishes(*agent));
        QCOMPARE(agent->exitCode(), 0);
        QVERIFY(QTest::qWaitFor([&] { return user->received.size() == 4; }, 5000));
        const QString echo = user->received[3][u"content"_s][u"text"_s].toString();
        QCOMPARE(echo, u"Reply received: {\"payload\": {\"id\": \"yes\"}, \"reply_msg_id\": \""_s +
                           question[u"id"_s].toString() + u"\"}"_s);
    }

    void agentSendsEveryKindAndReadsInputReplies()
    {
        auto user = signedInUser(channel);
        QVERIFY(user);
        auto agent = startAgent(u"chat_form"_s, runToken);
        // Builds a reply to the message at index in received, with the given payload.
        const auto answer = [&](int index, const QJsonObject &payload) {
            const QJsonObject reply{
                {u"id"_s, u"R-%1"_s.arg(index)},
                {u"msg_type"_s, u"reply"_s},
                {u"content"_s,
                 QJsonObject{{u"reply_msg_id"_s, user->received[index][u"id"_s]}, {u"payload"_s, payload}}}};
            user->socket.sendTextMessage(
                QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
        };
        // The form agent sends a system message, then an input prompt. After the first answer it
        // sends a textarea. After the second it sends two texts quoting the answers and a final
        // open_browser action.
        QVERIFY(QTest::qWaitFor([&] { return user->received.size() == 2; }, 10000));
        QCOMPARE(user->received[0][u"msg_type"_s].toString(), u"system"_s);
        QCOMPARE(user->received[1][u"content"_s][u"input"_s][u"placeholder"_s].toString(), u"Your name"_s);
        answer(1, {{u"input"_s, u"Ada"_s}});
        QVERIFY(QTest::qWaitFor([&] { return user->received.size() == 3; }, 10000));
        QCOMPARE(user->received[2][u"content"_s][u"textarea"_s][u"rows"_s].toInt(), 3);
        answer(2, {{u"textarea"_s, u"All good"_s}});
        QVERIFY(finishes(*agent));
        QCOMPARE(agent->exitCode(), 0);
        QVERIFY(QTest::qWaitFor([&] { return user->received.size() == 6; }, 5000));
        QCOMPARE(user->received[3][u"content"_s][u"text"_s].toString(), u"Thanks, Ada."_s);
        QCOMPARE(user->received[4][u"content"_s][u"text"_s].toString(), u"Noted:\n\n> All good"_s);
        QCOMPARE(user->received[5][u"msg_type"_s].toString(), u"interactive"_s);
        QCOMPARE(user->received[5][u"content"_s][u"actions"_s][0][u"action"_s].toString(), u"open_browser"_s);
    }

    void firstFrameMustAuthoriseTheUser_data()
    {
        QTest::addColumn<QString>("channelId");
        QTest::addColumn<QString>("firstFrame");
        // Each first frame must make the service close the connection: text that is not JSON, a
        // non-auth type, a missing or unknown token, or a valid token on another user's channel.
        QTest::newRow("not json") << channel << u"hello"_s;
        QTest::newRow("reply first") << channel
                                     << uR"({"msg_type":"reply","access_token":"dev-token-ada"})"_s;
        QTest::newRow("unknown token") << channel << uR"({"msg_type":"auth","access_token":"nope"})"_s;
        QTest::newRow("no token") << channel << uR"({"msg_type":"auth"})"_s;
        QTest::newRow("another user's channel")
            << otherUsersChannel << uR"({"msg_type":"auth","access_token":"dev-token-ada"})"_s;
    }

    void firstFrameMustAuthoriseTheUser()
    {
        QFETCH(QString, channelId);
        QFETCH(QString, firstFrame);
        UserSocket user(userURL(channelId));
        QVERIFY(user.waitConnected());
        user.socket.sendTextMessage(firstFrame);
        QVERIFY(QTest::qWaitFor([&] { return user.closed; }, 5000));
        // Closed connections must also leave the hub's count for the channel at zero.
        QCOMPARE(hub()->openUserConnections(channelId), 0);
    }

    void agentWithoutCurrentRunIsRefused_data()
    {
        QTest::addColumn<QString>("token");
        // Neither an unknown token nor a user's token is a run token, so the agent must be
        // refused.
        QTest::newRow("unknown token") << u"run-token-unknown"_s;
        QTest::newRow("user token") << u"dev-token-ada"_s;
    }

    void agentWithoutCurrentRunIsRefused()
    {
        QFETCH(QString, token);
        auto user = signedInUser(channel);
        QVERIFY(user);
        auto agent = startAgent(u"chat_showcase"_s, token);
        QVERIFY(finishes(*agent));
        QVERIFY(agent->exitCode() != 0);
        // After the agent fails, the short wait lets any frame it might have sent reach the user,
        // and none may arrive.
        QTest::qWait(100);
        QVERIFY(user->received.isEmpty());
    }
};

// Runs without a GUI: sockets and processes need only the core event loop.
QTEST_GUILESS_MAIN(TestChatHub)
#include "tst_chathub.moc"
