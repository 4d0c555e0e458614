// The conversation of the selected agent: loading, the rules for received messages, artifact
// messages and the list model, with a real store file and the stand-in service.
#include "agentsmanager.h"
#include "appstate.h"
#include "chatfixtures.h"
#include "chathub.h"
#include "chatmessagelistmodel.h"
#include "environment.h"
#include "helpers.h"
#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"
#include "translations.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;
using namespace ChatFixtures;

// Whole seconds since the epoch, the unit that every message timestamp in these tests uses, so
// ages compare by plain subtraction.
static qint64 now()
{
    return QDateTime::currentSecsSinceEpoch();
}

// Collects ids in list order, so comparing the result checks both which messages are listed and
// their order.
static QStringList ids(const QList<ChatMessagePtr> &messages)
{
    QStringList result;
    for (const ChatMessagePtr &message : messages)
        result.append(message->id());
    return result;
}

// Reads back what StorageManager holds for the agent. Tests count copies of one id in it, e.g. a
// duplicate must leave exactly one row.
static QStringList storedIds(const Agent &agent, StoreContext *store)
{
    QStringList result;
    for (const StorageChatMessage &record : StorageManager::fetchChatMessages(agent, store))
        result.append(record.id);
    return result;
}

class TestChatHistory : public TestSupport::SignedInCase
{
    Q_OBJECT

private:
    // Created in init and reset in cleanup before closeState, so it never watches a model that is
    // gone. It fails the running test on any inconsistent model signal.
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;
    // The seeded agent of the signed-in user and a second one.
    AgentPtr m_agent = makeAgent(101);
    // 101 is the agent whose channel the tests expect as "channel-101"; 102 is the second agent
    // that selections switch to.
    AgentPtr m_other = makeAgent(102);

    ChatHub *hub() { return ChatHub::of(*m_service); }
    // The message ids committed to the store file, as a second connection sees them.
    QStringList committedIds() const
    {
        QStringList result;
        {
            // A second SQLite connection on the same file sees only rows that have been committed,
            // not rows still pending on the application's own connection. A failed open yields an
            // empty list.
            QSqlDatabase reader = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"reader"_s);
            reader.setDatabaseName(m_store->filePath());
            if (reader.open()) {
                QSqlQuery query(u"SELECT id FROM chat_message"_s, reader);
                while (query.next())
                    result.append(query.value(0).toString());
            }
        }
        // The inner scope has already destroyed the database and query handles, which Qt requires
        // before a named connection is removed.
        QSqlDatabase::removeDatabase(u"reader"_s);
        return result;
    }
    // Selection starts an asynchronous load. The result is false when loading has not ended within
    // five seconds, so callers wrap it in QVERIFY.
    bool select(const AgentPtr &agent)
    {
        m_state->catalog()->selectAgent(agent);
        return QTest::qWaitFor([this] { return !m_state->conversation()->loading(); }, 5000);
    }
    // Writes straight to the store, bypassing the conversation, so the messages act as history
    // that a later selection loads.
    void store(const AgentPtr &agent, const QList<ChatMessagePtr> &messages)
    {
        for (const ChatMessagePtr &message : messages)
            StorageManager::saveChatMessage(*message, *agent, m_store.get());
    }
    // The file the launcher below appends to. Its existence is the only sign the tests use that a
    // browser start was attempted.
    QString browserMarker() const { return Environment::dataDirectory() + u"/chromium/profile/opened.txt"_s; }
    // A stand-in for the installed browser: a launcher that records that it was started, in its
    // profile, the one folder it can write inside the sandbox.
    void installBrowserLauncher()
    {
        const QString directory = Environment::dataDirectory() + u"/chromium/chrome-linux"_s;
        QDir().mkpath(directory);
        QFile launcher(directory + u"/chrome"_s);
        QVERIFY(launcher.open(QIODevice::WriteOnly));
        // The script takes the folder after --user-data-dir= from its arguments and appends all
        // arguments to opened.txt there. For example, "--user-data-dir=/d/profile x" adds
        // "--user-data-dir=/d/profile x" to /d/profile/opened.txt. The marker therefore appears at
        // browserMarker only if the profile folder passed is chromium/profile under the data
        // directory.
        launcher.write(
            "#!/bin/sh\nfor a; do case $a in --user-data-dir=*) dir=${a#--user-data-dir=};; esac; done\n"
            "echo \"$@\" >> \"$dir/opened.txt\"\n");
        launcher.close();
        // Without the owner execute bit the launcher cannot be started, and no marker could ever
        // appear.
        launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private Q_SLOTS:
    // One session serves every test in the case; the application state is reopened for each test
    // in init.
    void initTestCase() { QVERIFY(startSession()); }

    void init()
    {
        QVERIFY(openState());
        m_modelTester = std::make_unique<QAbstractItemModelTester>(
            m_state->conversation()->messages(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void cleanup()
    {
        m_modelTester.reset();
        closeState();
    }

    // Stores 150 messages with timestamps 1001 to 1150, so the newest hundred are M51 to M150, and
    // the list must show them oldest first. Only once loading is over does the test expect exactly
    // one user connection on the agent's channel.
    void loadsTheNewestHundredOldestFirstThenConnects()
    {
        QList<ChatMessagePtr> messages;
        for (int i = 1; i <= 150; ++i)
            messages.append(makeMessage(u"M%1"_s.arg(i), ChatMessageType::Text, 1000 + i));
        store(m_agent, messages);

        m_state->catalog()->selectAgent(m_agent);
        // Right after the call the load is still pending and the list is empty, which shows that
        // selection does not block.
        QVERIFY(m_state->conversation()->loading());
        QVERIFY(m_state->conversation()->messages()->messages().isEmpty());
        QVERIFY(QTest::qWaitFor([this] { return !m_state->conversation()->loading(); }, 5000));
        const QList<ChatMessagePtr> listed = m_state->conversation()->messages()->messages();
        QCOMPARE(listed.size(), 100);
        QCOMPARE(listed.first()->id(), u"M51"_s);
        QCOMPARE(listed.last()->id(), u"M150"_s);
        QVERIFY(std::is_sorted(listed.cbegin(), listed.cend(),
                               [](const auto &a, const auto &b) { return a->timestamp() < b->timestamp(); }));
        QVERIFY(QTest::qWaitFor([this] { return hub()->openUserConnections(u"channel-101"_s) == 1; }, 5000));
    }

    // Four selections in quick succession alternate between the two agents. Only the last agent's
    // history may be listed, and only its channel may keep a connection.
    void quickSelectionsLeaveTheLastOnesListAndConnection()
    {
        store(m_agent, {makeMessage(u"A1"_s, ChatMessageType::Text, 10)});
        store(m_other, {makeMessage(u"B1"_s, ChatMessageType::Text, 10)});
        m_state->catalog()->selectAgent(m_agent);
        m_state->catalog()->selectAgent(m_other);
        m_state->catalog()->selectAgent(m_agent);
        m_state->catalog()->selectAgent(m_other);
        QVERIFY(QTest::qWaitFor([this] { return !m_state->conversation()->loading(); }, 5000));
        QCOMPARE(ids(m_state->conversation()->messages()->messages()), QStringList{u"B1"_s});
        QVERIFY(QTest::qWaitFor([this] { return hub()->openUserConnections(u"channel-102"_s) == 1; }, 5000));
        // The pause gives a late connection from a superseded selection time to appear before the
        // test checks that channel-101 has none.
        QTest::qWait(200);
        QCOMPARE(hub()->openUserConnections(u"channel-101"_s), 0);
        QCOMPARE(hub()->openUserConnections(u"channel-102"_s), 1);
    }

    // listed means the message is appended to the model and stored. opensBrowser means the
    // launcher marker appears. refreshes means a request on /v1/agent/101 reaches the service.
    void receivedMessagesFollowTheHistoryRules_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("content");
        QTest::addColumn<qint64>("age"); // seconds before now; the last listed message is 60 old
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("opensBrowser");
        QTest::addColumn<bool>("refreshes");

        const int text = int(ChatMessageType::Text), system = int(ChatMessageType::System),
                  interactive = int(ChatMessageType::Interactive);
        const QString plain = uR"({"text":"hi"})"_s;
        const QString openBrowser = uR"({"actions":[{"action":"open_browser"}]})"_s;
        // L3, the newest listed message, is 60 seconds old. An age of 60 equals its timestamp and
        // passes, while 61 is one second older and is dropped.
        QTest::newRow("equal timestamp passes") << u"N"_s << text << plain << 60LL << true << false << false;
        QTest::newRow("one second older") << u"N"_s << text << plain << 61LL << false << false << false;
        // An id already listed is dropped, but the same id with the File kind is listed, so a
        // duplicate is recognised by id and kind together.
        QTest::newRow("duplicate") << u"L3"_s << text << plain << 0LL << false << false << false;
        QTest::newRow("same id, other kind")
            << u"L3"_s << int(ChatMessageType::File) << uR"({})"_s << 0LL << true << false << false;
        QTest::newRow("reply") << u"N"_s << int(ChatMessageType::Reply) << plain << 0LL << false << false
                               << false;
        QTest::newRow("auth") << u"N"_s << int(ChatMessageType::Auth) << plain << 0LL << false << false
                              << false;
        // Interactive messages with buttons are listed, while ones whose actions are all unknown
        // are dropped. An open_browser action is never listed; it starts the browser only when
        // received fresh, not at 10 seconds old.
        QTest::newRow("buttons without actions")
            << u"N"_s << interactive << uR"({"buttons":[{"id":"y","action":"click","text":"Y"}]})"_s << 0LL
            << true << false << false;
        QTest::newRow("unknown actions only")
            << u"N"_s << interactive << uR"({"actions":[{"action":"dance"}]})"_s << 0LL << false << false
            << false;
        QTest::newRow("fresh open browser")
            << u"N"_s << interactive << openBrowser << 0LL << false << true << false;
        QTest::newRow("old open browser")
            << u"N"_s << interactive << openBrowser << 10LL << false << false << false;
        // A system message is listed either way, but only at 4 seconds old does it refresh the
        // agent, so the cut-off lies between 4 and 5 seconds.
        QTest::newRow("fresh system") << u"N"_s << system << plain << 4LL << true << false << true;
        QTest::newRow("system five seconds old")
            << u"N"_s << system << plain << 5LL << true << false << false;
    }

    void receivedMessagesFollowTheHistoryRules()
    {
        QFETCH(QString, id);
        QFETCH(int, kind);
        QFETCH(QString, content);
        QFETCH(qint64, age);
        QFETCH(bool, listed);
        QFETCH(bool, opensBrowser);
        QFETCH(bool, refreshes);

        // History sits 60 seconds in the past, so every received message with an age below 60 is
        // newer than L3.
        const qint64 last = now() - 60;
        store(m_agent, {makeMessage(u"L1"_s, ChatMessageType::Text, last - 2),
                        makeMessage(u"L2"_s, ChatMessageType::Text, last - 1),
                        makeMessage(u"L3"_s, ChatMessageType::Text, last)});
        m_service->clearReceived();
        QVERIFY(select(m_agent));
        // The refresh that the selection starts must be over before the counting begins.
        QVERIFY(QTest::qWaitFor(
            [this] { return !m_service->receivedOn(u"/v1/agent/101/runtime"_s).isEmpty(); }, 5000));
        // The extra 50 ms lets requests that follow the refresh arrive before the log is cleared.
        // Later checks then see only requests that the received message causes.
        QTest::qWait(50);
        m_service->clearReceived();
        installBrowserLauncher();
        QFile::remove(browserMarker());
        // The spies start after the load, so they count only the effect of receive: an append must
        // be one rowsInserted and never a reset.
        QSignalSpy resets(m_state->conversation()->messages(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(m_state->conversation()->messages(), &QAbstractItemModel::rowsInserted);

        // Ages from 60 on are measured from the listed messages, younger ones from the moment of
        // receipt, so that a second passing during the set-up changes neither comparison.
        const qint64 timestamp = age >= 60 ? last + 60 - age : now() - age;
        const ChatMessagePtr message =
            makeMessage(id, ChatMessageType(kind), timestamp, nlohmann::json::parse(content.toStdString()));
        m_state->conversation()->receive(message, m_agent);

        const QStringList expected =
            listed ? QStringList{u"L1"_s, u"L2"_s, u"L3"_s, id} : QStringList{u"L1"_s, u"L2"_s, u"L3"_s};
        QCOMPARE(ids(m_state->conversation()->messages()->messages()), expected);
        // Checks that the listed row holds the very message object that was received.
        QCOMPARE(m_state->conversation()->messages()->messages().size() == 4 &&
                     m_state->conversation()->messages()->messages().last() == message,
                 listed);
        QCOMPARE(m_state->conversation()->messages()->rowCount(), int(expected.size()));
        QCOMPARE(resets.size(), 0);
        QCOMPARE(inserts.size(), listed ? 1 : 0);
        // L3 has its one row from set-up, and each other listed id adds one. In "same id, other
        // kind" the File message L3 is listed, yet L3 still has a single stored row.
        const int storedCopies = int(storedIds(*m_agent, m_store.get()).count(id));
        QCOMPARE(storedCopies, (id == u"L3"_s ? 1 : 0) + (listed && id != u"L3"_s ? 1 : 0));

        // Absence is checked with a 300 ms wait, while expected effects get up to five seconds.
        const bool refreshed = QTest::qWaitFor(
            [this] { return !m_service->receivedOn(u"/v1/agent/101"_s).isEmpty(); }, refreshes ? 5000 : 300);
        QCOMPARE(refreshed, refreshes);
        const bool opened =
            QTest::qWaitFor([this] { return QFile::exists(browserMarker()); }, opensBrowser ? 5000 : 300);
        QCOMPARE(opened, opensBrowser);
    }

    // A message for an agent that is not selected is neither listed nor stored. After clearUser,
    // nothing is listed or stored even for the agent now selected.
    void messagesOfOtherAgentsOrWithoutUserAreDropped()
    {
        QVERIFY(select(m_agent));
        m_state->conversation()->receive(makeMessage(u"X"_s, ChatMessageType::Text, now()), m_other);
        QVERIFY(storedIds(*m_other, m_store.get()).isEmpty());
        QVERIFY(select(m_other));
        QVERIFY(m_state->conversation()->messages()->messages().isEmpty());

        m_state->clearUser();
        m_state->conversation()->receive(makeMessage(u"Y"_s, ChatMessageType::Text, now()), m_other);
        QVERIFY(m_state->conversation()->messages()->messages().isEmpty());
        QVERIFY(storedIds(*m_other, m_store.get()).isEmpty());
    }

    // A list that grows while it is watched keeps a window of the newest rows; the store keeps
    // every message, and earlier pages come back above the first row in order, each message
    // once, also when all of them share one second.
    void watchedListKeepsTheNewestWindowAndLoadsEarlierPages_data()
    {
        QTest::addColumn<bool>("oneSecond");
        QTest::newRow("a second each") << false;
        QTest::newRow("all in one second") << true;
    }
    void watchedListKeepsTheNewestWindowAndLoadsEarlierPages()
    {
        QFETCH(bool, oneSecond);
        constexpr int window = ChatMessageListModel::windowRows;
        constexpr int page = Conversation::earlierPageRows;
        // total exceeds the window by one and a half pages, so two loads of earlier pages are
        // needed, the second one partial.
        constexpr int total = window + page + page / 2;
        QVERIFY(select(m_agent));
        Conversation *conversation = m_state->conversation();
        QVERIFY(!conversation->hasEarlier());
        QStringList sent;
        for (int i = 0; i < total; ++i) {
            sent.append(u"W%1"_s.arg(i));
            // Timestamps 5000+i give a strict order; in the oneSecond row every message shares
            // second 5000.
            conversation->receive(
                makeMessage(sent.last(), ChatMessageType::Text, oneSecond ? 5000 : 5000 + i), m_agent);
        }
        const auto listedIds = [conversation](bool sorted) {
            QStringList listed = ids(conversation->messages()->messages());
            if (sorted)
                listed.sort();
            return listed;
        };
        // Within one second the store gives no order, so only the set of ids is compared then.
        const auto expectListed = [&](qsizetype count) {
            QStringList expected = sent.mid(total - count);
            if (oneSecond)
                expected.sort();
            return listedIds(oneSecond) == expected;
        };
        QVERIFY(expectListed(window));
        QVERIFY(conversation->hasEarlier());
        // All total messages reach the store although only a window of them is listed. Asking for
        // total+1 messages not after 5000+total returns exactly total.
        QCOMPARE(StorageManager::fetchChatMessagesNotAfter(*m_agent, 5000 + total, total + 1, m_store.get())
                     .size(),
                 total);

        // A message sent again after its row left the window stays unlisted.
        conversation->receive(makeMessage(sent.first(), ChatMessageType::Text, 5000), m_agent);
        // W0 left the window, so receiving it again, even at its original timestamp, adds no row.
        QVERIFY(expectListed(window));

        conversation->loadEarlier();
        // Within one second the page boundary cannot be predicted, so only a lower bound on the
        // row count is checked.
        QVERIFY(oneSecond ? conversation->messages()->rowCount() >= window + page
                          : expectListed(window + page));
        // Ten loads at most, so a hasEarlier that never clears fails the test instead of looping
        // forever.
        for (int pages = 0; pages < 10 && conversation->hasEarlier(); ++pages)
            conversation->loadEarlier();
        QVERIFY(!conversation->hasEarlier());
        QVERIFY(expectListed(total));
        // With distinct seconds the whole list equals the sending order, which shows each page was
        // placed above the first row.
        if (!oneSecond)
            QCOMPARE(listedIds(false), sent);

        // Reselecting lists the newest stored page again.
        QVERIFY(select(m_agent));
        // Reselection replaces the grown list with one fetch of chatFetchLimit rows, and older
        // messages remain reachable.
        QCOMPARE(conversation->messages()->rowCount(), StorageManager::chatFetchLimit);
        QVERIFY(conversation->hasEarlier());
    }

    // Received messages are stored at the end of the slice they arrive in: while one is handed
    // out it is listed but not yet committed, and once the burst is over all of them are.
    void receivedSliceIsStoredAtItsEnd()
    {
        QVERIFY(select(m_agent));
        // Waits for both the conversation's chatbot connection and the connection count for the
        // channel, so the burst cannot be sent before anyone listens.
        QVERIFY(QTest::qWaitFor(
            [this] {
                return m_state->conversation()->chatBot()->isConnected() &&
                       hub()->openUserConnections(m_agent->chatbotChannelId()) == 1;
            },
            5000));
        QList<bool> committedWhenListed;
        ChatMessageListModel *list = m_state->conversation()->messages();
        // For each inserted row, records whether its id was already committed, as seen through the
        // second connection.
        connect(list, &QAbstractItemModel::rowsInserted, this, [&](const QModelIndex &, int first) {
            committedWhenListed.append(committedIds().contains(list->messages().at(first)->id()));
        });

        QStringList sent;
        for (int i = 0; i < 50; ++i) {
            const ChatMessagePtr message = makeMessage(u"burst-%1"_s.arg(i), ChatMessageType::Text, now());
            sent.append(message->id());
            // Raw encoded frames go straight to the user channel, the same path that agent
            // messages take.
            hub()->sendRawToUsers(m_agent->chatbotChannelId(), message->encoded()->toUtf8());
        }
        QTRY_COMPARE(m_state->conversation()->messages()->messages().size(), sent.size());
        // No row was committed when it was listed. After the burst all 50 ids are committed; they
        // are compared sorted because all share the current second.
        QCOMPARE(committedWhenListed, QList<bool>(sent.size(), false));
        QStringList committed = committedIds();
        committed.sort();
        sent.sort();
        QCOMPARE(committed, sent);
    }

    void artifactMessagesListedInOrderAndStoredForUnselectedAgents()
    {
        const auto directory = AgentsManager::shared().agentDirectory(101, m_user.id);
        QVERIFY(directory);
        QDir().mkpath(directory.value());
        // b.txt and a.txt lie inside the agent directory, while ../outside.txt is created one
        // level above it.
        for (const QString &name : {u"b.txt"_s, u"a.txt"_s, u"../outside.txt"_s}) {
            QFile file(QDir(directory.value()).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Of the five artifact paths, only b.txt and a.txt lead to messages, as the stored count
        // of 2 shows. The missing file, the one reached through "..", and the absolute path
        // produce none.
        const AgentPtr agent =
            makeAgent(101, {u"b.txt"_s, u"gone.txt"_s, u"a.txt"_s, u"../outside.txt"_s, u"/etc/hostname"_s});

        // Not selected: stored only, listed when the agent is selected.
        QVERIFY(select(m_other));
        m_state->conversation()->addArtifactMessages(agent, m_user);
        QVERIFY(m_state->conversation()->messages()->messages().isEmpty());
        QCOMPARE(storedIds(*agent, m_store.get()).size(), 2);
        QVERIFY(select(agent));
        // Selecting the agent lists the two messages stored while it was unselected.
        QCOMPARE(m_state->conversation()->messages()->messages().size(), 2);

        // Selected: listed at once, in artifact order, one second ahead of now.
        m_state->conversation()->addArtifactMessages(agent, m_user);
        const QList<ChatMessagePtr> listed = m_state->conversation()->messages()->messages();
        QCOMPARE(listed.size(), 4);
        QStringList names;
        // The two rows added by the second call follow the two loaded rows.
        for (const ChatMessagePtr &message : listed.mid(2)) {
            QCOMPARE(message->msgType(), ChatMessageType::File);
            QVERIFY(message->fileContent().isLocal);
            // All new rows share one timestamp, within a second of now.
            QVERIFY(message->timestamp() >= now() && message->timestamp() <= now() + 1);
            QCOMPARE(message->timestamp(), listed[2]->timestamp());
            names.append(message->fileContent().filename.value_or(QString()));
        }
        QCOMPARE(names, (QStringList{u"b.txt"_s, u"a.txt"_s}));

        // A service message stamped now is older than the artifact messages and is dropped.
        m_state->conversation()->receive(
            makeMessage(u"S"_s, ChatMessageType::Text, listed[2]->timestamp() - 1), agent);
        // The message is one second older than the artifact rows, so the age rule drops it.
        QCOMPARE(m_state->conversation()->messages()->messages().size(), 4);
    }

    // A row's time reads as every date of the screens and follows a change of the interface
    // language while the conversation is listed.
    void timesFollowTheInterfaceLanguage()
    {
        const QDateTime time(QDate(2026, 12, 13), QTime(16, 47, 50));
        store(m_agent, {makeMessage(u"T1"_s, ChatMessageType::Text, time.toSecsSinceEpoch())});
        // Lives until the end of the test, across both language changes.
        Translations translations(m_state.get(), nullptr);
        QVERIFY(select(m_agent));
        ChatMessageListModel *list = m_state->conversation()->messages();
        const QModelIndex row = list->index(0);
        // The English text must equal displayDateTime for the en locale, the same function other
        // screens use.
        QCOMPARE(row.data(ChatMessageListModel::TimeTextRole).toString(),
                 displayDateTime(time, QLocale(u"en"_s)));

        QSignalSpy changed(list, &QAbstractItemModel::dataChanged);
        m_state->setLanguage(AppEnums::Language::German);
        QVERIFY(changed.wait(5000));
        // The change announces only TimeTextRole, and its third argument carries the list of
        // roles.
        QCOMPARE(changed.first().at(2).value<QList<int>>(), QList<int>{ChatMessageListModel::TimeTextRole});
        // German shows day.month.year and hours:minutes, without seconds.
        QCOMPARE(row.data(ChatMessageListModel::TimeTextRole).toString(), u"13.12.2026 16:47"_s);
        // Switching back must signal again. It leaves English for the tests that follow.
        m_state->setLanguage(AppEnums::Language::English);
        QVERIFY(changed.wait(5000));
    }
};

QTEST_MAIN(TestChatHistory)
#include "tst_chathistory.moc"
