#include "chatbotfilecontent.h"
#include "chatbotreplycontent.h"
#include "chatbotreqauth.h"
#include "chatmessage.h"
#include "testsupport.h"

#include <QDateTime>
#include <QRegularExpression>

// The chat records on the wire: how frames are read and written, the two derived views of a
// message's content, and the messages the client builds itself.
class TestChatMessage : public QObject
{
    Q_OBJECT

private:
    // JSON in the test texts is written with single quotes, which become double quotes here.
    static QByteArray j(const char *text) { return QByteArray(text).replace('\'', '"'); }
    // JSON compared as canonical text (members sorted).
    static QByteArray canonical(const Json::Value &value) { return QByteArray::fromStdString(value.dump()); }
    static QByteArray json(const QByteArray &text)
    {
        return canonical(Json::Value::parse(text.toStdString()));
    }
    static QByteArray json(const char *text) { return json(j(text)); }
    static QByteArray json(const QString &text) { return json(text.toUtf8()); }
    static AnyCodable any(const char *text) { return AnyCodable::fromBytes(j(text)).value(); }
    static QByteArray written(const AnyCodable &value) { return canonical(value.toJson().value()); }
    static ChatMessage message(const char *content, ChatMessageType type = ChatMessageType::Interactive)
    {
        return ChatMessage(QStringLiteral("m1"), type, any(content), std::nullopt, 0);
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::isolate(); }

    void decodesFrame_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("msgType");
        QTest::addColumn<qint64>("timestamp");
        QTest::addColumn<bool>("hasUser");

        QTest::newRow("id and text content only")
            << j("{'id':'a','content':{'text':'hi'}}") << true << "text" << qint64(0) << false;
        QTest::newRow("null kind reads as text")
            << j("{'id':'a','msg_type':null,'content':{},'timestamp':null}") << true << "text" << qint64(0)
            << false;
        QTest::newRow("every field and unknown keys")
            << j("{'id':'a','msg_type':'file','content':{},'timestamp':1700000000,'extra':[1],"
                 "'user':{'user_type':2,'id':9,'name':'Bot'}}")
            << true << "file" << qint64(1700000000) << true;
        QTest::newRow("whole number written with a fraction part")
            << j("{'id':'a','content':1,'timestamp':12.0}") << true << "text" << qint64(12) << false;
        QTest::newRow("null content")
            << j("{'id':'a','content':null}") << true << "text" << qint64(0) << false;
        QTest::newRow("misspelt kind")
            << j("{'id':'a','msg_type':'txt','content':{}}") << false << "" << qint64(0) << false;
        QTest::newRow("kind in upper case")
            << j("{'id':'a','msg_type':'TEXT','content':{}}") << false << "" << qint64(0) << false;
        QTest::newRow("kind not a text")
            << j("{'id':'a','msg_type':3,'content':{}}") << false << "" << qint64(0) << false;
        QTest::newRow("user without name") << j("{'id':'a','content':{},'user':{'user_type':1,'id':2}}")
                                           << false << "" << qint64(0) << false;
        QTest::newRow("timestamp with a fraction")
            << j("{'id':'a','content':{},'timestamp':1.5}") << false << "" << qint64(0) << false;
        QTest::newRow("timestamp as text")
            << j("{'id':'a','content':{},'timestamp':'12'}") << false << "" << qint64(0) << false;
        QTest::newRow("id missing") << j("{'content':{}}") << false << "" << qint64(0) << false;
        QTest::newRow("id not a text") << j("{'id':7,'content':{}}") << false << "" << qint64(0) << false;
        QTest::newRow("content missing") << j("{'id':'a'}") << false << "" << qint64(0) << false;
        QTest::newRow("array") << j("[{'id':'a','content':{}}]") << false << "" << qint64(0) << false;
        QTest::newRow("not JSON") << QByteArray("hello") << false << "" << qint64(0) << false;
        QTest::newRow("empty") << QByteArray() << false << "" << qint64(0) << false;
        QTest::newRow("cut off") << QByteArray("{\"id\":\"a\",\"content\":{\"te") << false << "" << qint64(0)
                                 << false;
        QTest::newRow("nested beyond reason")
            << j("{'id':'a','content':") + QByteArray(100000, '[') + QByteArray(100000, ']') + "}" << false
            << "" << qint64(0) << false;
    }

    void decodesFrame()
    {
        QFETCH(QByteArray, frame);
        QFETCH(bool, accepted);
        const ChatMessagePtr decoded = decodeChatMessage(QString::fromUtf8(frame));
        QCOMPARE(bool(decoded), accepted);
        if (!accepted)
            return;
        QTEST(decoded->msgTypeValue(), "msgType");
        QTEST(decoded->timestamp(), "timestamp");
        QTEST(decoded->user().has_value(), "hasUser");
        QCOMPARE(decoded->id(), QStringLiteral("a"));
    }

    void decodesUserAndContentExactly()
    {
        const ChatMessagePtr decoded = decodeChatMessage(
            QString::fromUtf8(j("{'id':'é','content':{'big':18446744073709551615,'x':[1,'a',null]},"
                                "'user':{'user_type':2,'id':9,'name':'Bot'}}")));
        QVERIFY(decoded);
        QCOMPARE(decoded->id(), QStringLiteral("é"));
        QCOMPARE(*decoded->user(), (ChatBotReqUser{2, 9, QStringLiteral("Bot")}));
        QCOMPARE(written(decoded->content()), json("{'big':18446744073709551615,'x':[1,'a',null]}"));
    }

    // Texts and keys keep every character through a write and a read, including a leading
    // U+FEFF that a UTF-8 reader might take for a byte order mark; both the frame and the stored
    // content form are checked.
    void keepsEveryCharacter_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("key starting with two U+FEFF (fuzzer input)") << QByteArray::fromBase64(
            "eyJpZCI6ImYxIiwibXNnX3R5cGUiOiJmaWxlIiwiY29udGVudCI6eyJ0ZXh0IjoicmVwb3J0Iiwic2l6ZSI6MTIsIu+7v++"
            "7v3Vy"
            "bCI6Imh0dHBzOi8vaC9mIiwiZmlsZW5hbWUiOiJmLmNzdiIsImlzTG9jYWwiOmZhbHNlfSwidGltZXN0YW1wIjoxfQ==");
        QTest::newRow("value starting with U+FEFF")
            << QByteArray("{\"id\":\"\xEF\xBB\xBF\",\"content\":{\"text\":\"\xEF\xBB\xBFhi\"}}");
        QTest::newRow("content a text starting with U+FEFF")
            << QByteArray("{\"id\":\"a\",\"content\":\"\xEF\xBB\xBF\xEF\xBB\xBF\"}");
    }

    void keepsEveryCharacter()
    {
        QFETCH(QByteArray, frame);
        const ChatMessagePtr received = decodeChatMessage(QString::fromUtf8(frame));
        QVERIFY(received);
        const auto encoded = received->encoded();
        QVERIFY(encoded);
        const ChatMessagePtr again = decodeChatMessage(*encoded);
        QVERIFY(again);
        QCOMPARE(again->content(), received->content());
        QCOMPARE(again->id(), received->id());
        const auto stored = received->content().toJsonBytes();
        QVERIFY(stored);
        QCOMPARE(AnyCodable::fromBytes(stored.value()).value(), received->content());
        // The parsed frame's own content, member for member, is what was received.
        const Json::Value parsed = Json::Value::parse(frame.toStdString());
        QCOMPARE(written(received->content()), canonical(parsed["content"]));
        QCOMPARE(received->id().toUtf8(), QByteArray::fromStdString(parsed["id"].get<std::string>()));
    }

    void encodesMessage_data()
    {
        QTest::addColumn<bool>("withUser");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("with user") << true
                                   << j("{'id':'m1','msg_type':'reply','content':{'a':[1,2.5]},"
                                        "'user':{'user_type':1,'id':4,'name':'N'},'timestamp':99}");
        QTest::newRow("without user") << false
                                      << j("{'id':'m1','msg_type':'reply','content':{'a':[1,2.5]},"
                                           "'timestamp':99}");
    }

    void encodesMessage()
    {
        QFETCH(bool, withUser);
        QFETCH(QByteArray, expected);
        std::optional<ChatBotReqUser> user;
        if (withUser)
            user = ChatBotReqUser{1, 4, QStringLiteral("N")};
        const ChatMessage reply(QStringLiteral("m1"), ChatMessageType::Reply, any("{'a':[1,2.5]}"), user, 99);
        const auto text = reply.encoded();
        QVERIFY(text);
        QCOMPARE(json(*text), json(expected.constData()));
        // What the client writes, it reads back as the same message.
        const ChatMessagePtr again = decodeChatMessage(*text);
        QVERIFY(again && *again == reply);
        QCOMPARE(again->user(), user);
        QCOMPARE(again->content(), reply.content());
    }

    void contentWithoutJsonFormIsNotEncoded()
    {
        const ChatMessage broken(QStringLiteral("m1"), ChatMessageType::Reply, AnyCodable(std::nan("")), {},
                                 0);
        QVERIFY(!broken.encoded());
    }

    void encodesAuthentication()
    {
        const ChatBotReqAuth auth{QStringLiteral("tok\"en")};
        QCOMPARE(json(auth.encoded()), json("{\"msg_type\":\"auth\",\"access_token\":\"tok\\\"en\"}"));
    }

    void readsInteractiveContent_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("buttonActions");
        QTest::addColumn<QString>("inputPlaceholder");
        QTest::addColumn<qint64>("textareaRows");
        QTest::addColumn<QList<int>>("actions");
        using B = ChatMessageContent::Button::ActionValue;
        using A = ChatMessageContent::Action::ActionValue;

        QTest::newRow("text only") << j("{'text':'**hi**'}") << ""
                                   << "**hi**" << QList<int>() << "" << qint64(-1) << QList<int>();
        QTest::newRow("every control")
            << j("{'title':'T','text':'x','buttons':[{'id':'b1','action':'open_url','text':'Go',"
                 "'payload':{'url':'u'}},{'id':'b2','action':'click','text':'C'},"
                 "{'id':'b3','action':'ethereum','text':'E'},{'id':'b4','action':'phantom','text':'P'}],"
                 "'input':{'placeholder':'name'},'textarea':{'placeholder':'p','rows':4}}")
            << "T"
            << "x" << QList<int>{int(B::OpenURL), int(B::Click), int(B::Ethereum), int(B::Phantom)} << "name"
            << qint64(4) << QList<int>();
        QTest::newRow("unlisted and unknown button actions")
            << j("{'buttons':[{'id':'a','action':'launch','text':'L'},{'id':'b','action':'unknown','text':'U'"
                 "}]}")
            << ""
            << "" << QList<int>{int(B::Unknown), int(B::Unknown)} << "" << qint64(-1) << QList<int>();
        QTest::newRow("actions") << j("{'actions':[{'action':'open_browser'},{'action':'OPEN_BROWSER'}]}")
                                 << ""
                                 << "" << QList<int>() << "" << qint64(-1)
                                 << QList<int>{int(A::OpenBroswer), int(A::Unknown)};
        QTest::newRow("null members count as absent")
            << j("{'title':null,'input':null,'textarea':null,'buttons':null}") << ""
            << "" << QList<int>() << "" << qint64(-1) << QList<int>();
        QTest::newRow("button without text empties the record")
            << j("{'title':'T','buttons':[{'id':'a','action':'click'}]}") << ""
            << "" << QList<int>() << "" << qint64(-1) << QList<int>();
        QTest::newRow("button action not a text empties the record")
            << j("{'text':'x','buttons':[{'id':'a','action':1,'text':'t'}]}") << ""
            << "" << QList<int>() << "" << qint64(-1) << QList<int>();
        QTest::newRow("buttons not an array") << j("{'text':'x','buttons':{}}") << ""
                                              << "" << QList<int>() << "" << qint64(-1) << QList<int>();
        QTest::newRow("content a text") << j("'hello'") << ""
                                        << "" << QList<int>() << "" << qint64(-1) << QList<int>();
        QTest::newRow("content an array") << j("[{'text':'x'}]") << ""
                                          << "" << QList<int>() << "" << qint64(-1) << QList<int>();
        QTest::newRow("content null") << QByteArray("null") << ""
                                      << "" << QList<int>() << "" << qint64(-1) << QList<int>();
        QTest::newRow("reply content") << j("{'reply_msg_id':'x','payload':['']}") << ""
                                       << "" << QList<int>() << "" << qint64(-1) << QList<int>();
    }

    void readsInteractiveContent()
    {
        QFETCH(QByteArray, content);
        const ChatMessageContent read = message(content.constData()).interactiveContent();
        QTEST(read.title, "title");
        QTEST(read.text, "text");
        QList<int> buttonActions;
        for (const auto &button : read.buttons)
            buttonActions.append(int(button.action));
        QTEST(buttonActions, "buttonActions");
        QTEST(read.input ? read.input->placeholder : QString(), "inputPlaceholder");
        QTEST(read.textarea ? read.textarea->rows : qint64(-1), "textareaRows");
        QList<int> actions;
        for (const auto &action : read.actions)
            actions.append(int(action.action));
        QTEST(actions, "actions");
    }

    void writesInteractiveContentBack()
    {
        const char *full = "{'title':'T','text':'x','buttons':[{'id':'b','action':'open_url','text':'Go',"
                           "'payload':{'url':'u'}},{'id':'c','action':'unknown','text':'?'}],"
                           "'input':{'placeholder':'n'},'textarea':{'placeholder':'p','rows':3},"
                           "'actions':[{'action':'open_browser'},{'action':'unknown'}]}";
        QCOMPARE(canonical(message(full).interactiveContent().toJson().value()), json(full));
        // Absent controls are omitted, the lists and texts always written.
        QCOMPARE(canonical(ChatMessageContent{}.toJson().value()),
                 json("{'title':'','text':'','buttons':[],'actions':[]}"));
    }

    void readsFileContent_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("writtenBack");
        QTest::newRow("empty object") << QByteArray("{}") << j("{'text':'','size':0,'isLocal':false}");
        QTest::newRow("every member")
            << j("{'text':'t','size':12,'url':'https://h/f','filename':'f.csv','isLocal':true}")
            << j("{'text':'t','size':12,'url':'https://h/f','filename':'f.csv','isLocal':true}");
        QTest::newRow("snake-case key is another key")
            << j("{'is_local':true,'url':null}") << j("{'text':'','size':0,'isLocal':false}");
        QTest::newRow("member of the wrong type")
            << j("{'text':'t','size':'12'}") << j("{'text':'','size':0,'isLocal':false}");
        QTest::newRow("content not an object")
            << QByteArray("42") << j("{'text':'','size':0,'isLocal':false}");
    }

    void readsFileContent()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, writtenBack);
        QCOMPARE(canonical(message(content.constData(), ChatMessageType::File).fileContent().toJson()),
                 json(writtenBack.constData()));
    }

    void contentViewsFollowContentChanges()
    {
        ChatMessage changing = message("{'text':'before'}");
        QCOMPARE(changing.interactiveContent().text, QStringLiteral("before"));
        QSignalSpy changed(&changing, &ChatMessage::contentChanged);
        changing.setContent(any("{'text':'after','filename':'f'}"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changing.interactiveContent().text, QStringLiteral("after"));
        QCOMPARE(changing.fileContent().filename, std::optional<QString>(QStringLiteral("f")));
    }

    void equalityAndHashFollowIdAndKind()
    {
        const ChatMessage text(QStringLiteral("x"), ChatMessageType::Text, any("{'text':'a'}"), {}, 1);
        const ChatMessage sameIdOtherContent(QStringLiteral("x"), ChatMessageType::Text, any("[]"), {}, 2);
        const ChatMessage sameIdOtherKind(QStringLiteral("x"), ChatMessageType::System, any("{'text':'a'}"),
                                          {}, 1);
        QVERIFY(text == sameIdOtherContent);
        QCOMPARE(qHash(text), qHash(sameIdOtherContent));
        QVERIFY(!(text == sameIdOtherKind));
        QCOMPARE(qHash(text, 7), qHashMulti(7, QStringLiteral("x"), QStringLiteral("text")));
    }

    void makesReply()
    {
        const ChatMessage interactive(QStringLiteral("X"), ChatMessageType::Interactive, any("{}"), {}, 5);
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        const ChatMessagePtr reply =
            ChatMessage::makeReply(interactive, any("{'id':'b1'}"), 42, QStringLiteral("Agent Smith"));
        const qint64 after = QDateTime::currentSecsSinceEpoch();

        static const QRegularExpression uuidForm(
            QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        QVERIFY(uuidForm.match(reply->id()).hasMatch());
        QVERIFY(reply->id() != interactive.id());
        QVERIFY(reply->timestamp() >= before && reply->timestamp() <= after);
        const Json::Value frame = Json::Value::parse(reply->encoded()->toStdString());
        QCOMPARE(canonical(frame["msg_type"]), json("'reply'"));
        QCOMPARE(canonical(frame["content"]), json("{'reply_msg_id':'X','payload':{'id':'b1'}}"));
        QCOMPARE(canonical(frame["user"]), json("{'user_type':1,'id':42,'name':'Agent Smith'}"));
        QCOMPARE(frame["timestamp"].get<qint64>(), reply->timestamp());
        QCOMPARE(ChatMessage::makeReply(interactive, any("1"), 42, {})->id() == reply->id(), false);
        // The reply content reads back as its record.
        const auto content = Json::decodeValue<ChatBotReplyContent>(frame["content"], Json::KeyStyle::Exact);
        QVERIFY(content);
        QCOMPARE(content.value().replyMsgId, QStringLiteral("X"));
    }

    void replyPayloads_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("buttonId");
        QTest::addColumn<QByteArray>("payload"); // empty: no reply
        QTest::newRow("click") << "click"
                               << "b7" << j("{'id':'b7'}");
        QTest::newRow("ethereum wallet") << "ethereum"
                                         << "connect_wallet" << j("['']");
        QTest::newRow("phantom wallet") << "phantom"
                                        << "connect_wallet" << j("{'publicKey':''}");
        QTest::newRow("ethereum other id") << "ethereum"
                                           << "sign" << QByteArray();
        QTest::newRow("phantom other id") << "phantom"
                                          << "sign" << QByteArray();
        QTest::newRow("link") << "open_url"
                              << "b1" << QByteArray();
        QTest::newRow("unknown") << "dance"
                                 << "b1" << QByteArray();
    }

    void replyPayloads()
    {
        QFETCH(QString, action);
        QFETCH(QString, buttonId);
        QFETCH(QByteArray, payload);
        ChatMessageContent::Button button;
        button.id = buttonId;
        button.action = EnumTexts::fromRawValue<ChatMessageContent::Button::ActionValue>(action).value_or(
            ChatMessageContent::Button::ActionValue::Unknown);
        const auto reply = button.replyPayload();
        QCOMPARE(reply.has_value(), !payload.isEmpty());
        if (reply)
            QCOMPARE(written(*reply), json(payload.constData()));
    }

    void submitPayloads()
    {
        QCOMPARE(written(ChatMessageContent::Input::replyPayload(QStringLiteral("typed"))),
                 json("{'input':'typed'}"));
        QCOMPARE(written(ChatMessageContent::Textarea::replyPayload(QStringLiteral("a\nb"))),
                 json("{'textarea':'a\\nb'}"));
    }

    void makesLocalFileMessages()
    {
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        const auto messages =
            ChatMessage::makeLocalFileMessages({QStringLiteral("report.csv"), QStringLiteral("b.png")});
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        QCOMPARE(messages.size(), 2);
        QVERIFY(messages[0]->id() != messages[1]->id());
        QCOMPARE(messages[0]->timestamp(), messages[1]->timestamp());
        QVERIFY(messages[0]->timestamp() >= before + 1 && messages[0]->timestamp() <= after + 1);
        const ChatMessagePtr &first = messages.first();
        QCOMPARE(first->msgType(), ChatMessageType::File);
        QVERIFY(!first->user());
        QCOMPARE(first->id().size(), 36);
        QCOMPARE(written(first->content()),
                 json("{\"text\":\"\xF0\x9F\x93\xA6 "
                      "report.csv\",\"size\":0,\"filename\":\"report.csv\",\"isLocal\":true}"));
        QCOMPARE(first->fileContent().filename, std::optional<QString>(QStringLiteral("report.csv")));
    }
};

QTEST_GUILESS_MAIN(TestChatMessage)
#include "tst_chatmessage.moc"
