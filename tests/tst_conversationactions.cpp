// What the conversation screen does in C++: its subscription to the received messages, and the
// controls of a row (the button table, the submitted texts), over the stand-in chat service.
#include "appstate.h"
#include "chatfixtures.h"
#include "chathub.h"
#include "chatmessagelistmodel.h"
#include "chatreplies.h"
#include "linkpolicy.h"
#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>

using namespace Qt::StringLiterals;
using namespace ChatFixtures;

// Checks, with no screen, how the conversation turns chat-service traffic into list rows and how a
// row's controls turn into replies. The fixture signs in once, opens the app state, attaches a
// model tester to the message list and waits until the single agent's channel is connected. The
// later slots then drive ChatReplies, LinkPolicy and the list model's static row rules directly,
// or go through Conversation and read back what the hub recorded. Qt runs the slots in declaration
// order, and the first and last slots measure counts against the shared list and the hub's frame
// log.
Q_DECLARE_METATYPE(ChatMessageType)

namespace
{

// The only agent the fixture registers; its id also appears as the sender id expected on every
// reply.
constexpr qint64 agentId = 102;
const QString channel = u"channel-102"_s;

// Serialises a codable value and unwraps the result with value(), so a failed conversion fails the
// test instead of comparing against nothing.
nlohmann::json jsonOf(const AnyCodable &value)
{
    return value.toJson().value();
}

// Every test message shares the id "M-1", the Interactive type and a fixed timestamp, so every
// reply check can expect reply_msg_id "M-1".
ChatMessagePtr messageWithContent(const nlohmann::json &content)
{
    return makeMessage(u"M-1"_s, ChatMessageType::Interactive, 1700000000, content);
}

} // namespace

class TestConversationActions : public TestSupport::SignedInCase
{
    Q_OBJECT

private:
    AgentPtr m_agent;
    // Records each link the code under test asks to open; it is given the https and http schemes,
    // and the last test compares its opened list.
    TestSupport::OpenedUrls m_links{{u"https"_s, u"http"_s}};
    // Kept for the whole run so that every row change the list model makes in any slot is checked
    // against the item-model contract.
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;

    ChatHub *hub() { return ChatHub::of(*m_service); }

    // The frames the client sent on its connection to the agent's channel after authenticating.
    QList<nlohmann::json> sentReplies()
    {
        QList<nlohmann::json> replies;
        // Only connections to the agent's channel that are still open count; other channels and
        // closed connections add no replies.
        for (const ChatHub::ConnectionLog &connection : hub()->userConnections()) {
            if (connection.channelId != channel || !connection.open)
                continue;
            // The first frame of each connection is skipped, and every later frame is parsed as
            // JSON, so a frame that is not JSON aborts with a parse exception.
            for (const QByteArray &frame : connection.frames.mid(1))
                replies.append(nlohmann::json::parse(frame.toStdString()));
        }
        return replies;
    }

    // Reads each listed row's interactive text, whatever the row's type, so received plain
    // messages are compared through that same field.
    QStringList listedTexts()
    {
        QStringList texts;
        for (const ChatMessagePtr &message : m_state->conversation()->messages()->messages())
            texts.append(message->interactiveContent().text);
        return texts;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startSession());
        QVERIFY(openState());
        // Attached before any agent is set, so the rows added by the later subscription are
        // already observed.
        m_modelTester = std::make_unique<QAbstractItemModelTester>(
            m_state->conversation()->messages(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_agent = makeAgent(agentId);
        setAgents({m_agent});
        // Exactly one open connection is required, so a duplicate subscription to the channel
        // would keep this wait from succeeding.
        QVERIFY(QTest::qWaitFor([this] { return hub()->openUserConnections(channel) == 1; }, 5000));
        QVERIFY(QTest::qWaitFor([this] { return m_state->conversation()->chatBot()->isConnected(); }, 5000));
    }

    // The conversation listens to the chat connection for the program's whole life: every
    // delivered message of the shown agent is listed and stored once, with no screen involved.
    void receivedMessagesListedAndStoredOnce()
    {
        const ChatMessageListModel *list = m_state->conversation()->messages();
        const QStringList texts{u"first"_s, u"second"_s, u"third"_s};
        // Each publish waits for the row count to grow before the next one goes out, so the final
        // order can be compared exactly.
        for (const QString &text : texts) {
            const int before = list->rowCount();
            hub()->publish(channel, {{"content", {{"text", text.toStdString()}}}});
            QVERIFY(QTest::qWaitFor([&] { return list->rowCount() > before; }, 5000));
        }
        // Comparing the whole list, not just its tail, relies on this slot running first, when the
        // list is still empty; a message listed twice would add an extra entry.
        QCOMPARE(listedTexts(), texts);
        // Three publishes must leave exactly three stored messages for the agent.
        QCOMPARE(StorageManager::fetchChatMessages(*m_agent, m_store.get()).size(), texts.size());
    }

    void buttonReplies_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("buttonId");
        QTest::addColumn<QByteArray>("payload"); // empty: no reply
        // A click reply echoes the pressed id as {"id":"B"}; the two wallet actions reply only for
        // the id connect_wallet, with the fixed payloads given here.
        QTest::newRow("click") << u"click"_s << u"B"_s << QByteArray("{\"id\":\"B\"}");
        QTest::newRow("ethereum connect_wallet")
            << u"ethereum"_s << u"connect_wallet"_s << QByteArray("[\"\"]");
        QTest::newRow("ethereum other id") << u"ethereum"_s << u"pay"_s << QByteArray();
        QTest::newRow("phantom connect_wallet")
            << u"phantom"_s << u"connect_wallet"_s << QByteArray("{\"publicKey\":\"\"}");
        QTest::newRow("phantom other id") << u"phantom"_s << u"connect"_s << QByteArray();
        // open_url and unknown actions never produce a reply message.
        QTest::newRow("open_url") << u"open_url"_s << u"B"_s << QByteArray();
        QTest::newRow("unknown") << u"unknown"_s << u"B"_s << QByteArray();
        // Here the message lists a button "other" while "missing" is pressed, so the lookup finds
        // nothing and no reply is built.
        QTest::newRow("no such button") << u"click"_s << u"missing"_s << QByteArray();
    }

    void buttonReplies()
    {
        QFETCH(QString, action);
        QFETCH(QString, buttonId);
        QFETCH(QByteArray, payload);
        // Only the no-such-button row lists a different id from the pressed one.
        const QString listedId = buttonId == u"missing"_s ? u"other"_s : buttonId;
        const ChatMessagePtr message = messageWithContent(
            {{"buttons",
              {{{"id", listedId.toStdString()}, {"action", action.toStdString()}, {"text", "Press"}}}}});

        const ChatMessagePtr reply = ChatReplies::buttonReply(*message, buttonId, *m_agent);

        if (payload.isEmpty()) {
            QVERIFY(!reply);
            return;
        }
        QVERIFY(reply);
        QCOMPARE(reply->msgType(), ChatMessageType::Reply);
        // A reply gets its own id; it points back to the pressed message through reply_msg_id.
        QVERIFY(reply->id() != message->id());
        const nlohmann::json content = jsonOf(reply->content());
        QVERIFY2(content["reply_msg_id"] == "M-1", (content["reply_msg_id"]).dump().c_str());
        QVERIFY2(content["payload"] == nlohmann::json::parse(payload.toStdString()),
                 (content["payload"]).dump().c_str());
        // The reply's user is the agent itself, with user type 1, its id and its name.
        QCOMPARE(reply->user()->userType, 1);
        QCOMPARE(reply->user()->id, agentId);
        QCOMPARE(reply->user()->name, m_agent->name());
    }

    void buttonLinks_data()
    {
        QTest::addColumn<QByteArray>("payload"); // the button's "payload" member, "" for none
        QTest::addColumn<bool>("development");
        QTest::addColumn<QString>("opened"); // empty: nothing opens
        // Only https links open in production, and extra text members beside url are tolerated.
        QTest::newRow("https") << QByteArray("{\"url\":\"https://example.com/a?b=1\"}") << false
                               << u"https://example.com/a?b=1"_s;
        QTest::newRow("other texts beside") << QByteArray("{\"url\":\"https://example.com\",\"label\":\"x\"}")
                                            << false << u"https://example.com"_s;
        QTest::newRow("no payload") << QByteArray() << false << QString();
        QTest::newRow("empty object") << QByteArray("{}") << false << QString();
        // The rows from here are refused either by buttonLink or by the policy: no url member, a
        // non-text member such as "n":1, a non-object payload, an unparsable URL with a space, a
        // relative path, or the file and javascript schemes.
        QTest::newRow("no url member")
            << QByteArray("{\"link\":\"https://example.com\"}") << false << QString();
        QTest::newRow("a value not a text")
            << QByteArray("{\"url\":\"https://example.com\",\"n\":1}") << false << QString();
        QTest::newRow("not an object") << QByteArray("[\"https://example.com\"]") << false << QString();
        QTest::newRow("not a URL") << QByteArray("{\"url\":\"https://exa mple.com\"}") << false << QString();
        QTest::newRow("relative") << QByteArray("{\"url\":\"/files/a\"}") << false << QString();
        QTest::newRow("file scheme") << QByteArray("{\"url\":\"file:///etc/passwd\"}") << false << QString();
        QTest::newRow("javascript") << QByteArray("{\"url\":\"javascript:alert(1)\"}") << false << QString();
        // Plain http to a public host stays closed even in development.
        QTest::newRow("plain http") << QByteArray("{\"url\":\"http://example.com\"}") << true << QString();
        // Loopback http opens only in development, with its port and path kept; the same kind of
        // link in production is refused.
        QTest::newRow("http loopback in development")
            << QByteArray("{\"url\":\"http://127.0.0.1:8931/x\"}") << true << u"http://127.0.0.1:8931/x"_s;
        QTest::newRow("http loopback in production")
            << QByteArray("{\"url\":\"http://localhost/x\"}") << false << QString();
    }

    void buttonLinks()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, development);
        QFETCH(QString, opened);
        nlohmann::json button{{"id", "open"}, {"action", "open_url"}, {"text", "Open"}};
        // An empty column means the button carries no payload member at all, which differs from
        // the "{}" row.
        if (!payload.isEmpty())
            button["payload"] = nlohmann::json::parse(payload.toStdString());
        const ChatMessagePtr message = messageWithContent({{"buttons", {button}}});
        const auto &buttons = message->interactiveContent().buttons;
        QCOMPARE(buttons.size(), 1);

        const std::optional<QUrl> link = ChatReplies::buttonLink(buttons.first());
        // A link counts as openable only when both buttonLink yields a URL and the policy accepts
        // it for a chat button.
        const bool openable =
            link && LinkPolicy::isOpenable(*link, LinkPolicy::Source::ChatButton, development);

        QCOMPARE(openable, !opened.isEmpty());
        if (openable)
            QCOMPARE(link->toString(), opened);
    }

    void textReplies_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("payload"); // empty: no reply
        // Shared content with only an input control.
        const QByteArray input = "{\"input\":{\"placeholder\":\"Name\"}}";
        QTest::newRow("input") << input << u"Ada"_s << QByteArray("{\"input\":\"Ada\"}");
        // Submitting nothing still replies, with an empty string.
        QTest::newRow("input, nothing typed") << input << QString() << QByteArray("{\"input\":\"\"}");
        // The typed text is sent as is, with no trimming of spaces and the newline kept.
        QTest::newRow("input text unchanged")
            << input << u"  two\nlines  "_s << QByteArray("{\"input\":\"  two\\nlines  \"}");
        // When a message has an input, a text area and buttons, the input is the one that takes
        // the typed text.
        QTest::newRow("input wins over text area and buttons")
            << QByteArray(
                   "{\"input\":{\"placeholder\":\"a\"},\"textarea\":{\"placeholder\":\"b\",\"rows\":3},"
                   "\"buttons\":[{\"id\":\"x\",\"action\":\"click\",\"text\":\"X\"}]}")
            << u"t"_s << QByteArray("{\"input\":\"t\"}");
        QTest::newRow("text area") << QByteArray("{\"textarea\":{\"placeholder\":\"b\",\"rows\":3}}")
                                   << u"long"_s << QByteArray("{\"textarea\":\"long\"}");
        // A message with neither an input nor a text area yields no reply to typed text.
        QTest::newRow("neither") << QByteArray("{\"text\":\"hi\"}") << u"t"_s << QByteArray();
    }

    void textReplies()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, typed);
        QFETCH(QByteArray, payload);
        const ChatMessagePtr message = messageWithContent(nlohmann::json::parse(content.toStdString()));

        const ChatMessagePtr reply = ChatReplies::textReply(*message, typed, *m_agent);

        // An empty payload column expects a null reply; otherwise the reply's payload must equal
        // it.
        QCOMPARE(bool(reply), !payload.isEmpty());
        if (reply)
            QVERIFY2(jsonOf(reply->content())["payload"] == nlohmann::json::parse(payload.toStdString()),
                     (jsonOf(reply->content())["payload"]).dump().c_str());
    }

    void rowContentRules_data()
    {
        using Control = ChatMessageListModel::Control;
        QTest::addColumn<ChatMessageType>("type");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("timestamp");
        QTest::addColumn<Control>("control");
        QTest::addColumn<bool>("tip");
        QTest::addColumn<bool>("time");
        const QByteArray all =
            "{\"input\":{\"placeholder\":\"a\"},\"textarea\":{\"placeholder\":\"b\",\"rows\":2},"
            "\"buttons\":[{\"id\":\"x\",\"action\":\"click\",\"text\":\"X\"}]}";
        const QByteArray areaAndButtons = "{\"textarea\":{\"placeholder\":\"b\",\"rows\":2},"
                                          "\"buttons\":[{\"id\":\"x\",\"action\":\"click\",\"text\":\"X\"}]}";
        const QByteArray buttons = "{\"buttons\":[{\"id\":\"x\",\"action\":\"click\",\"text\":\"X\"}]}";
        // A text message has no control and no tip line, but a positive timestamp shows the time
        // line.
        QTest::newRow("text with title")
            << ChatMessageType::Text << QByteArray("{\"title\":\"T\",\"text\":\"t\"}") << qint64(5)
            << Control::NoControl << false << true;
        // Control precedence is input, then text area, then buttons; every interactive row shows a
        // tip line.
        QTest::newRow("interactive: input first")
            << ChatMessageType::Interactive << all << qint64(5) << Control::Input << true << true;
        QTest::newRow("interactive: text area before buttons")
            << ChatMessageType::Interactive << areaAndButtons << qint64(5) << Control::Textarea << true
            << true;
        QTest::newRow("interactive: buttons")
            << ChatMessageType::Interactive << buttons << qint64(1) << Control::Buttons << true << true;
        // A timestamp of 0 hides the time line, and empty interactive content has no control.
        QTest::newRow("interactive: empty, timestamp 0") << ChatMessageType::Interactive << QByteArray("{}")
                                                         << qint64(0) << Control::NoControl << true << false;
        // System messages still get their buttons as the control but never a tip line.
        QTest::newRow("system with buttons")
            << ChatMessageType::System << buttons << qint64(5) << Control::Buttons << false << true;
        // A file row gets the Download control and a tip line; with timestamp -3 it shows no time
        // line.
        QTest::newRow("file") << ChatMessageType::File
                              << QByteArray("{\"filename\":\"a.txt\",\"isLocal\":true}") << qint64(-3)
                              << Control::Download << true << false;
        // Content that is a bare JSON string rather than an object gives no control.
        QTest::newRow("content not an object") << ChatMessageType::Text << QByteArray("\"just text\"")
                                               << qint64(5) << Control::NoControl << false << true;
    }

    void rowContentRules()
    {
        QFETCH(ChatMessageType, type);
        QFETCH(QByteArray, content);
        QFETCH(qint64, timestamp);
        QFETCH(ChatMessageListModel::Control, control);
        QFETCH(bool, tip);
        QFETCH(bool, time);
        const ChatMessagePtr message =
            makeMessage(u"R"_s, type, timestamp, nlohmann::json::parse(content.toStdString()));
        QCOMPARE(ChatMessageListModel::controlOf(*message), control);
        QCOMPARE(ChatMessageListModel::showsTipLine(*message), tip);
        QCOMPARE(ChatMessageListModel::showsTimeLine(*message), time);
    }

    // Drives the real Conversation: only presses and submits that build a reply reach the hub, and
    // the open_url press goes to the link recorder instead.
    void pressesAndSubmitsReachTheService()
    {
        Conversation *actions = m_state->conversation();
        const ChatMessagePtr message =
            messageWithContent({{"input", {{"placeholder", "Name"}}},
                                {"buttons",
                                 {{{"id", "yes"}, {"action", "click"}, {"text", "Yes"}},
                                  {{"id", "pay"}, {"action", "ethereum"}, {"text", "Pay"}},
                                  {{"id", "docs"},
                                   {"action", "open_url"},
                                   {"text", "Docs"},
                                   {"payload", {{"url", "https://example.com/docs"}}}}}}});
        // Both counts are taken as offsets, since earlier slots may already have sent frames and
        // listed rows.
        const qsizetype before = sentReplies().size();
        const qsizetype listedBefore = m_state->conversation()->messages()->messages().size();

        // The list model hands out the message as a pointer.
        const QVariant row = QVariant::fromValue(message.get());
        // Of the four presses and the submit, "pay" (an ethereum button not named connect_wallet)
        // and "docs" (open_url) send nothing, which leaves three frames.
        actions->pressButton(row, u"yes"_s);
        actions->pressButton(row, u"pay"_s);
        actions->pressButton(row, u"docs"_s);
        // Passing the shared pointer instead of the raw pointer must work too; it accounts for the
        // second "yes" reply.
        actions->pressButton(QVariant::fromValue(message), u"yes"_s);
        // The message has an input, so an empty submit still sends {"input":""}.
        actions->submitText(row, QString());

        // Waits until exactly three new frames have been recorded; replies[0..2] below rely on
        // that count.
        QTRY_COMPARE(sentReplies().size() - before, 3);
        const QList<nlohmann::json> replies = sentReplies().mid(before);
        QVERIFY2(replies[0]["content"]["payload"] == nlohmann::json({{"id", "yes"}}),
                 (replies[0]["content"]["payload"]).dump().c_str());
        QVERIFY2(replies[1]["content"]["payload"] == nlohmann::json({{"id", "yes"}}),
                 (replies[1]["content"]["payload"]).dump().c_str());
        QVERIFY2(replies[2]["content"]["payload"] == nlohmann::json({{"input", ""}}),
                 (replies[2]["content"]["payload"]).dump().c_str());
        for (const nlohmann::json &reply : replies) {
            QVERIFY2(reply["msg_type"] == "reply", (reply["msg_type"]).dump().c_str());
            QVERIFY2(reply["content"]["reply_msg_id"] == "M-1",
                     (reply["content"]["reply_msg_id"]).dump().c_str());
            // The sender object must equal this exactly; it matches what buttonReplies expects
            // from the agent.
            const nlohmann::json sender{{"user_type", 1}, {"id", agentId}, {"name", "Agent 102"}};
            QVERIFY2(reply["user"] == sender, reply["user"].dump().c_str());
        }
        // Exactly one link was opened in the whole run, the https docs URL from the open_url
        // button.
        QCOMPARE(m_links.opened, QList<QUrl>{QUrl(u"https://example.com/docs"_s)});
        // Replies are sent, never listed.
        QCOMPARE(m_state->conversation()->messages()->messages().size(), listedBefore);
    }
};

QTEST_GUILESS_MAIN(TestConversationActions)
#include "tst_conversationactions.moc"
