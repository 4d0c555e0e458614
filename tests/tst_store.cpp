/*
 * Tests StoreContext, the local SQLite store, and the StorageManager functions that keep agents
 * with their artifacts, chat messages and runtimes in it. init() closes the previous store,
 * deletes Agent.store in the test's temporary directory and opens it again, so every test starts
 * from an empty store at the current schema. Tests about odd files or locations make a temporary
 * directory of their own. The vault is loaded once with a key file, because agent secrets pass
 * through it on their way into the store, and one test starts the built program to see it end when
 * no store can be made.
 */
#include "chatfixtures.h"
#include "environment.h"
#include "helpers.h"
#include "secretvault.h"
#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// The local store: where it lives, how it opens, and every StorageManager operation on a real
// SQLite file.
class TestStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<StoreContext> m_store;
    // Only its id, 11, is set; records read back for it must carry that user.
    User m_user;

    StoreContext *store() { return m_store.get(); }

    // An unbuilt draft without a channel; latestBuiltAt becomes the record's updateAt once a
    // runtime is saved.
    static AgentPtr makeAgent(qint64 id, qint64 latestBuiltAt = 0)
    {
        return ChatFixtures::makeAgent(
            id, {.status = Agent::Status::Draft, .channelId = QString(), .latestBuiltAt = latestBuiltAt});
    }

    // Replaces the agent's whole runtime: anything not passed is empty afterwards.
    static void setRuntime(Agent &agent, const QMap<QString, QString> &env,
                           const QMap<QString, QString> &secrets, const QStringList &artifacts)
    {
        Agent::Runtime runtime;
        runtime.env = env;
        runtime.secrets = secrets;
        runtime.artifacts = artifacts;
        agent.setRuntime(runtime);
    }

    // Assumes the query succeeds and yields a row; the table name is pasted into the SQL, so only
    // the tests' fixed names belong here.
    qint64 count(const QString &table)
    {
        return store()
            ->select(QStringLiteral("SELECT count(*) FROM ") + table)
            .value()
            .first()
            .first()
            .toLongLong();
    }

    // The bot user given here is not stored, as convertsChatMessages checks.
    static ChatMessagePtr textMessage(const QString &id, qint64 timestamp,
                                      const QString &text = QStringLiteral("hi"))
    {
        return ChatMessagePtr::create(
            id, ChatMessageType::Text,
            AnyCodable(AnyCodable::Members{{QStringLiteral("text"), AnyCodable(text)}}),
            ChatBotReqUser{2, 3, QStringLiteral("Bot")}, timestamp);
    }

    // Only the code and the Python download address vary between tests; the modules version stays
    // "m1".
    static Runtime runtime(const QString &code, const QString &python = QStringLiteral("https://h/py.zip"))
    {
        return {code, QStringLiteral("3.11"), python, QStringLiteral("m1"),
                QStringLiteral("https://h/modules.zip")};
    }

    // The vault with its key in a key file (the keychain is the vault's own test's concern).
    static void loadVault()
    {
        SecretVault::shared().resetForTesting();
        SecretVault::shared().setKeychainEnabledForTesting(false);
        QVERIFY(TestSupport::await(SecretVault::shared().load()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolate();
        loadVault();
        m_user.id = 11;
    }

    void init()
    {
        // The old store is closed before its file is deleted, then a fresh file is opened at the
        // current schema.
        m_store.reset();
        QFile::remove(m_dir.filePath(QStringLiteral("Agent.store")));
        auto opened = StoreContext::open(m_dir.filePath(QStringLiteral("Agent.store")));
        QVERIFY2(opened, opened ? "" : qPrintable(opened.error()));
        m_store = std::move(opened).value();
    }

    void livesInTheDataDirectoryOfTheEnvironment_data()
    {
        QTest::addColumn<bool>("production");
        QTest::addColumn<QString>("folder");
        QTest::newRow("development") << false << "/Velmoran-Dev/Agent.store";
        QTest::newRow("production") << true << "/Velmoran/Agent.store";
    }

    void livesInTheDataDirectoryOfTheEnvironment()
    {
        QFETCH(bool, production);
        QFETCH(QString, folder);
        // isolate(true) switches to the production environment, whose data folder has another
        // name.
        TestSupport::isolate(production);
        const QString path = StoreContext::defaultFilePath();
        QVERIFY(path.endsWith(folder));
        QCOMPARE(path, Environment::dataDirectory() + QStringLiteral("/Agent.store"));
        QVERIFY(StoreContext::open(path));
        QVERIFY(QFile::exists(path));
        // Back to the isolation the other tests use.
        TestSupport::isolate();
    }

    void programEndsWhenItsStoreCannotOpen()
    {
        const QString program = QStringLiteral(VELMORAN_BINARY_DIR "/src/velmoran");
        if (!QFileInfo::exists(program))
            QSKIP("the program is not built");
        // A home of its own whose data folder is taken by a file, so the store cannot be made.
        QTemporaryDir home;
        for (const char *folder : {"data", "config", "run"})
            QVERIFY(QDir(home.path()).mkpath(QString::fromLatin1(folder)));
        QFile::setPermissions(home.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile blocker(home.filePath(QStringLiteral("data/Velmoran")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess velmoran;
        velmoran.setProcessEnvironment(environment);
        velmoran.start(program, {});
        QVERIFY(velmoran.waitForFinished(20000));
        QCOMPARE(velmoran.exitStatus(), QProcess::NormalExit);
        // Exit code 1 after a normal exit, with the store's path named on standard error, is how
        // the program reports a store it cannot open.
        QCOMPARE(velmoran.exitCode(), 1);
        const QString errors = QString::fromUtf8(velmoran.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("Agent.store\" could not be opened")), qPrintable(errors));
    }

    void opensWithWalForeignKeysAndSchemaVersion()
    {
        // WAL journaling, enforced foreign keys and a user_version equal to schemaVersion are what
        // every opened store must report.
        QCOMPARE(store()->select(QStringLiteral("PRAGMA journal_mode")).value().first().first().toString(),
                 "wal");
        QCOMPARE(store()->select(QStringLiteral("PRAGMA foreign_keys")).value().first().first().toInt(), 1);
        QCOMPARE(store()->select(QStringLiteral("PRAGMA user_version")).value().first().first().toInt(),
                 StoreContext::schemaVersion);
        // Reopening an existing store keeps what it holds.
        StorageManager::saveRuntime(runtime(QStringLiteral("1.0.0")), store());
        // Closes the store so the reopen below reads the file afresh.
        m_store.reset();
        auto again = StoreContext::open(m_dir.filePath(QStringLiteral("Agent.store")));
        QVERIFY(again);
        QCOMPARE(StorageManager::latestRuntime(again.value().get())->id, QStringLiteral("1.0.0"));
    }

    void refusesWhatItCannotOpen_data()
    {
        QTest::addColumn<QByteArray>("existing");
        QTest::addColumn<QString>("reason");
        QTest::newRow("newer schema") << QByteArray("schema") << "another version";
        QTest::newRow("folder is a file") << QByteArray("folder") << "folder";
    }

    void refusesWhatItCannotOpen()
    {
        QFETCH(QByteArray, existing);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("Agent.store"));
        // Marking the store with user_version 20000, a version this build does not use, must make
        // the next open refuse it.
        if (existing == "schema") {
            auto newer = StoreContext::open(path);
            QVERIFY(newer && newer.value()->execute(QStringLiteral("PRAGMA user_version=20000")));
        } else if (existing == "folder") {
            QFile blocker(dir.filePath(QStringLiteral("blocker")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            // A path below a regular file, whose folder can therefore never be made.
            path = blocker.fileName() + QStringLiteral("/Agent.store");
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(existing) == existing.size());
        }
        const auto opened = StoreContext::open(path);
        QVERIFY(!opened);
        // The refusal names both its reason and the path.
        QVERIFY2(opened.error().contains(reason) && opened.error().contains(path),
                 qPrintable(opened.error()));
    }

    // A damaged store is kept aside, with its write-ahead files, and a fresh one starts.
    void setsADamagedStoreAside_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("withJournal");
        // Three damaged stores: 4096 bytes of 'x' alone, the same with leftover -wal and -shm
        // files, and the 16-byte SQLite header string followed by 8192 bytes of 0x7f.
        QTest::newRow("not a database") << QByteArray(4096, 'x') << false;
        QTest::newRow("not a database, with write-ahead files") << QByteArray(4096, 'x') << true;
        QTest::newRow("store header over garbage")
            << QByteArray("SQLite format 3\0", 16) + QByteArray(8192, '\x7f') << true;
    }

    void setsADamagedStoreAside()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, withJournal);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Agent.store"));
        const auto write = [](const QString &file, const QByteArray &bytes) {
            QFile out(file);
            return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
        };
        QVERIFY(write(path, content));
        if (withJournal)
            QVERIFY(write(path + u"-wal"_s, "wal") && write(path + u"-shm"_s, "shm"));

        // A damaged store does not make open fail: the file is moved aside and a fresh store opens
        // in its place.
        auto opened = StoreContext::open(path);
        QVERIFY2(opened, opened ? "" : qPrintable(opened.error()));
        // The kept file's name is the store's path with ".damaged-" and a suffix; its bytes must
        // equal what was written.
        const QString kept = opened.value()->setAsideFilePath();
        QVERIFY2(kept.startsWith(path + u".damaged-"_s), qPrintable(kept));
        const auto read = [](const QString &file) {
            QFile in(file);
            return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
        };
        QCOMPARE(read(kept), content);
        // The damaged store's write-ahead files never meet the fresh store. (SQLite itself drops
        // a write-ahead file as broken as this one while trying to open the store.)
        if (withJournal) {
            QVERIFY(read(path + u"-wal"_s) != QByteArray("wal"));
            QVERIFY(read(path + u"-shm"_s) != QByteArray("shm"));
        }
        // The fresh store works and, opened again, has nothing to set aside.
        StorageManager::saveRuntime(runtime(QStringLiteral("1.0.0")), opened.value().get());
        // Closes the store before the reopen, which must find an intact store and nothing to set
        // aside.
        opened.value().reset();
        auto again = StoreContext::open(path);
        QVERIFY(again);
        QVERIFY(again.value()->setAsideFilePath().isEmpty());
        QCOMPARE(StorageManager::latestRuntime(again.value().get())->id, QStringLiteral("1.0.0"));
    }

    // The chat history and sealed secrets are the user's alone.
    void storeIsOwnerOnly()
    {
        QTemporaryDir dir;
        // The folders do not exist yet; open creates them.
        const QString folder = dir.filePath(QStringLiteral("data/Velmoran"));
        const QString path = folder + u"/Agent.store"_s;
        auto opened = StoreContext::open(path);
        QVERIFY(opened);
        StorageManager::saveRuntime(runtime(QStringLiteral("1.0.0")), opened.value().get());
        // Masks with 07777 to compare all permission bits; a file that cannot be stat'ed gives -1,
        // so a missing -wal file fails the check too.
        const auto mode = [](const QString &file) {
            struct stat info {};
            return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
        };
        QCOMPARE(mode(folder), 0700);
        QCOMPARE(mode(path), 0600);
        // The -wal file exists here because the store runs in WAL mode and a save has just been
        // written.
        QCOMPARE(mode(path + u"-wal"_s), 0600);
    }

    // Reading an agent that was never saved yields a default record: updateAt -1, schedule "none",
    // scheduledAt 0 and no lists, and no row is written; latestBuiltAt 77 plays no part without a
    // saved runtime.
    void freshAgentRecordIsNotStored()
    {
        const AgentPtr agent = makeAgent(5, 77);
        const StorageAgentV2 record = StorageManager::agentRecord(*agent, m_user, store());
        QCOMPARE(record.id, 5);
        QCOMPARE(record.userId, m_user.id);
        QCOMPARE(record.updateAt, -1);
        QCOMPARE(record.schedule, QStringLiteral("none"));
        QCOMPARE(record.scheduledAt, 0);
        QVERIFY(record.envs.isEmpty() && record.secrets.isEmpty() && record.artifacts.isEmpty());
        QCOMPARE(count(QStringLiteral("agent")), 0);
    }

    void savesScheduleOfNewAgent()
    {
        const AgentPtr agent = makeAgent(5, 77);
        agent->setSchedule(Schedule::Hour);
        agent->setScheduledAt(1700000000);
        // Saving only the schedule creates the row but leaves updateAt at -1, so no runtime counts
        // as stored.
        StorageManager::saveAgentSchedule(*agent, m_user, store());
        const StorageAgentV2 record = StorageManager::agentRecord(*agent, m_user, store());
        QCOMPARE(count(QStringLiteral("agent")), 1);
        QCOMPARE(record.scheduleValue(), Schedule::Hour);
        QCOMPARE(record.scheduledAt, 1700000000);
        QCOMPARE(record.updateAt, -1);
        QVERIFY(record.envs.isEmpty() && record.secrets.isEmpty() && record.artifacts.isEmpty());
    }

    void savesRuntimeInPlaceOfTheFormer()
    {
        const AgentPtr agent = makeAgent(5, 1000);
        agent->setSchedule(Schedule::Day);
        StorageManager::saveAgentSchedule(*agent, m_user, store());
        setRuntime(*agent, {{QStringLiteral("MY_KEY"), QStringLiteral("v")}},
                   {{QStringLiteral("TOKEN"), QStringLiteral("t")}},
                   {QStringLiteral("c.csv"), QStringLiteral("a.png"), QStringLiteral("b.txt")});
        StorageManager::saveAgentRuntime(*agent, m_user, store());

        // Edited secrets, a shorter artifact list, a later build and another signed-in user.
        agent->setLatestBuiltAt(2000);
        setRuntime(*agent, {}, {{QStringLiteral("OTHER"), QStringLiteral("o")}}, {QStringLiteral("z.md")});
        User otherUser;
        otherUser.id = 99;
        // The second save comes from another user; the record read afterwards still has user 11
        // and the schedule kept from before, with everything of the runtime replaced, old artifact
        // rows included.
        StorageManager::saveAgentRuntime(*agent, otherUser, store());

        const StorageAgentV2 record = StorageManager::agentRecord(*agent, m_user, store());
        QCOMPARE(record.updateAt, 2000);
        QCOMPARE(record.userId, m_user.id);
        QCOMPARE(record.scheduleValue(), Schedule::Day);
        QVERIFY(record.envs.isEmpty());
        QCOMPARE(record.secrets, (QMap<QString, QString>{{QStringLiteral("OTHER"), QStringLiteral("o")}}));
        QCOMPARE(record.artifactValues(), QStringList{QStringLiteral("z.md")});
        // Only one artifact row remains, so replaced artifacts are deleted rather than left
        // behind.
        QCOMPARE(count(QStringLiteral("artifact")), 1);
    }

    void keepsArtifactOrderAndListsTheUsersAgents()
    {
        const AgentPtr mine = makeAgent(1);
        const AgentPtr theirs = makeAgent(2);
        const QStringList names{QStringLiteral("z"), QStringLiteral("a"), QStringLiteral("m")};
        setRuntime(*mine, {{QStringLiteral("K"), QStringLiteral("v")}}, {}, names);
        StorageManager::saveAgentRuntime(*mine, m_user, store());
        User other;
        other.id = 12;
        // Saved for user 12, so it must not appear among user 11's agents.
        StorageManager::saveAgentSchedule(*theirs, other, store());

        const QList<StorageAgentV2> records = StorageManager::agentRecords(m_user, store());
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().id, 1);
        // Artifacts come back in saved order, z, a, m, not sorted.
        QCOMPARE(records.first().artifactValues(), names);
        QCOMPARE(records.first().envs.value(QStringLiteral("K")), QStringLiteral("v"));
    }

    void deletesAgentWithItsArtifacts()
    {
        const AgentPtr agent = makeAgent(5);
        const AgentPtr other = makeAgent(6);
        setRuntime(*agent, {}, {}, {QStringLiteral("a"), QStringLiteral("b")});
        setRuntime(*other, {}, {}, {QStringLiteral("c")});
        StorageManager::saveAgentRuntime(*agent, m_user, store());
        StorageManager::saveAgentRuntime(*other, m_user, store());

        // Deleting one agent removes its own artifact rows and leaves the other's.
        StorageManager::deleteAgentRecord(*agent, store());
        QCOMPARE(count(QStringLiteral("agent")), 1);
        QCOMPARE(count(QStringLiteral("artifact")), 1);
        // An agent that was never stored is deleted without error and without touching other rows.
        StorageManager::deleteAgentRecord(*makeAgent(404), store());
        QCOMPARE(count(QStringLiteral("agent")), 1);
        QCOMPARE(StorageManager::agentRecord(*other, m_user, store()).artifactValues(),
                 QStringList{QStringLiteral("c")});
    }

    void unknownScheduleNameReadsAsNone()
    {
        const AgentPtr agent = makeAgent(5);
        agent->setSchedule(Schedule::Week);
        StorageManager::saveAgentSchedule(*agent, m_user, store());
        // Replaces the stored schedule name with one that no Schedule value has, which must read
        // back as None.
        QVERIFY(store()->execute(QStringLiteral("UPDATE agent SET schedule = 'fortnight'")));
        QCOMPARE(StorageManager::agentRecord(*agent, m_user, store()).scheduleValue(), Schedule::None);
    }

    void secretValuesAreNotReadableInTheFile()
    {
        const QString secret = QStringLiteral("s3cr3t-Value-4711");
        const AgentPtr agent = makeAgent(5);
        setRuntime(*agent, {}, {{QStringLiteral("API_KEY"), secret}}, {});
        StorageManager::saveAgentRuntime(*agent, m_user, store());

        const StorageAgentV2 record = StorageManager::agentRecord(*agent, m_user, store());
        // The secret opens again on reading, while the description shows its name only.
        QCOMPARE(record.secrets.value(QStringLiteral("API_KEY")), secret);
        QVERIFY(!record.description().contains(secret));
        QVERIFY(record.description().contains(QStringLiteral("API_KEY")));
        // Both the store file and its -wal file are searched, for the secret in UTF-8 and in the
        // two-byte form QString holds, size() * 2 bytes from utf16().
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(store()->filePath() + suffix);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY(!bytes.contains(secret.toUtf8()));
            QVERIFY(!bytes.contains(
                QByteArray(reinterpret_cast<const char *>(secret.utf16()), secret.size() * 2)));
        }
    }

    void keepsStoredSecretsWhenTheVaultCannotSeal()
    {
        loadVault(); // a key file of this data directory, which the reload below finds again
        const AgentPtr agent = makeAgent(5);
        setRuntime(*agent, {}, {{QStringLiteral("KEY"), QStringLiteral("first")}}, {});
        StorageManager::saveAgentRuntime(*agent, m_user, store());

        // The vault forgets its key, so the next save cannot seal secrets.
        SecretVault::shared().resetForTesting();
        agent->setLatestBuiltAt(5);
        setRuntime(*agent, {}, {{QStringLiteral("KEY"), QStringLiteral("second")}}, {QStringLiteral("a")});
        // That save still writes the new build time and artifacts, but keeps the stored secret
        // rather than dropping it or writing it unsealed.
        StorageManager::saveAgentRuntime(*agent, m_user, store());
        // With the vault back, the kept secret opens as "first".
        loadVault();

        const StorageAgentV2 record = StorageManager::agentRecord(*agent, m_user, store());
        QCOMPARE(record.updateAt, 5);
        QCOMPARE(record.artifactValues(), QStringList{QStringLiteral("a")});
        QCOMPARE(record.secrets.value(QStringLiteral("KEY")), QStringLiteral("first"));
    }

    void describesAgentRecord()
    {
        // Arguments: id 3, user 4, updateAt 0, schedule minute, scheduledAt 0, then the env,
        // secret and artifact lists.
        StorageAgentV2 record(3, 4, 0, Schedule::Minute, 0, {{QStringLiteral("E"), QStringLiteral("e")}},
                              {{QStringLiteral("S"), QStringLiteral("hidden")}}, {QStringLiteral("a.csv")});
        const QString epoch = formatDateTime(qint64(0));
        // Times print through formatDateTime, the schedule by its lower-case name, and each secret
        // value as "***".
        QCOMPARE(record.description(),
                 QStringLiteral("\nid: 3\nuserId: 4\nupdateAt: %1\nschedule: minute\nscheduledAt: %1\n"
                                "envs: [\"E\": \"e\"]\nsecrets: [\"S\": \"***\"]\n"
                                "artifacts: [\"a.csv\"]\n")
                     .arg(epoch));
    }

    void replacesChatMessageById()
    {
        const AgentPtr first = makeAgent(1);
        const AgentPtr second = makeAgent(2);
        // Messages are keyed by id alone: saving "m" again for another agent moves it there and
        // replaces its content, leaving one row.
        StorageManager::saveChatMessage(*textMessage(QStringLiteral("m"), 10, QStringLiteral("old")), *first,
                                        store());
        StorageManager::saveChatMessage(*textMessage(QStringLiteral("m"), 20, QStringLiteral("new")), *second,
                                        store());
        QCOMPARE(count(QStringLiteral("chat_message")), 1);
        QVERIFY(StorageManager::fetchChatMessages(*first, store()).isEmpty());
        const QList<StorageChatMessage> stored = StorageManager::fetchChatMessages(*second, store());
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().agentId, 2);
        QCOMPARE(stored.first().content, QStringLiteral("{\"text\":\"new\"}"));
    }

    // A batch writes the file once at its end; each of its steps still takes effect whole or
    // not at all, also a failing step between two good ones.
    void batchCommitsOnceAndKeepsEachStepWhole()
    {
        const AgentPtr agent = makeAgent(1);
        // Counts rows through a second connection named "reader", so it sees only what has been
        // committed; -1 means it could not open or read.
        const auto storedElsewhere = [this] {
            QSqlDatabase reader =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
            reader.setDatabaseName(m_dir.filePath(QStringLiteral("Agent.store")));
            int rows = -1;
            if (reader.open()) {
                QSqlQuery query(QStringLiteral("SELECT count(*) FROM chat_message"), reader);
                rows = query.next() ? query.value(0).toInt() : -1;
            }
            // The handle is dropped first, so removeDatabase finds no copy of the connection still
            // in use.
            reader = {};
            QSqlDatabase::removeDatabase(QStringLiteral("reader"));
            return rows;
        };

        store()->beginBatch();
        StorageManager::saveChatMessage(*textMessage(QStringLiteral("a"), 1), *agent, store());
        // The step inserts a row and then fails; the transaction must undo the insert, leaving
        // only "a" and "c".
        const auto failed = store()->transaction([this]() -> Result<Success, QString> {
            if (auto inserted = store()->execute(
                    QStringLiteral("INSERT INTO chat_message (id, agent_id, msg_type, content, timestamp)"
                                   " VALUES ('half', 1, 'text', '{}', 2)"));
                !inserted)
                return inserted.error();
            // A returned QString is the step's error, so the transaction counts as failed.
            return QStringLiteral("the second half failed");
        });
        QVERIFY(!failed);
        StorageManager::saveChatMessage(*textMessage(QStringLiteral("c"), 3), *agent, store());
        QCOMPARE(count(QStringLiteral("chat_message")), 2);
        // This connection already sees two rows, the other connection none until endBatch commits.
        QCOMPARE(storedElsewhere(), 0);
        store()->endBatch();
        QCOMPARE(storedElsewhere(), 2);

        // After the batch, every transaction commits on its own again; an empty batch writes nothing.
        store()->beginBatch();
        store()->endBatch();
        StorageManager::saveChatMessage(*textMessage(QStringLiteral("d"), 4), *agent, store());
        QCOMPARE(storedElsewhere(), 3);
    }

    void fetchesNewestHundredNewestFirst()
    {
        const AgentPtr agent = makeAgent(1);
        const AgentPtr other = makeAgent(2);
        for (int i = 0; i < 150; ++i) {
            // Saved out of order, so that the order comes from the timestamps.
            const int timestamp = (i * 37) % 150;
            StorageManager::saveChatMessage(
                *textMessage(QStringLiteral("m%1").arg(timestamp), 1000 + timestamp), *agent, store());
        }
        StorageManager::saveChatMessage(*textMessage(QStringLiteral("elsewhere"), 5000), *other, store());
        const QList<StorageChatMessage> stored = StorageManager::fetchChatMessages(*agent, store());
        // Only the newest 100 come back, 1149 down to 1050, strictly decreasing; the other agent's
        // message at 5000 is not among them.
        QCOMPARE(stored.size(), 100);
        QCOMPARE(stored.first().timestamp, 1149);
        QCOMPARE(stored.last().timestamp, 1050);
        for (qsizetype i = 1; i < stored.size(); ++i)
            QVERIFY(stored.at(i - 1).timestamp > stored.at(i).timestamp);
    }

    void convertsChatMessages()
    {
        const AgentPtr agent = makeAgent(1);
        // A local file message, stored with kind "file", must convert back equal to the original.
        const ChatMessagePtr original = ChatMessage::makeLocalFileMessages({QStringLiteral("r.csv")}).first();
        StorageManager::saveChatMessage(*original, *agent, store());
        const StorageChatMessage record = StorageManager::fetchChatMessages(*agent, store()).first();
        QCOMPARE(record.msgType, QStringLiteral("file"));
        const ChatMessagePtr back = record.toChatMessage();
        QVERIFY(back && *back == *original);
        QCOMPARE(back->content(), original->content());
        QCOMPARE(back->timestamp(), original->timestamp());
        QVERIFY(!back->user());
        // A user of the original is not kept.
        StorageManager::saveChatMessage(*textMessage(QStringLiteral("t"), 1), *agent, store());
        // The text message was saved with a bot user, yet it comes back without one.
        QVERIFY(!StorageManager::fetchChatMessages(*agent, store()).last().toChatMessage()->user());
    }

    void skipsDamagedChatRecords()
    {
        // Fields: id, agent id, kind, content JSON, timestamp.
        const QList<StorageChatMessage> records{
            {QStringLiteral("ok"), 1, QStringLiteral("text"), QStringLiteral("{\"text\":\"a\"}"), 3},
            {QStringLiteral("bad json"), 1, QStringLiteral("text"), QStringLiteral("{\"text\":"), 2},
            {QStringLiteral("bad kind"), 1, QStringLiteral("TEXT"), QStringLiteral("{}"), 1},
            {QStringLiteral("scalar"), 1, QStringLiteral("system"), QStringLiteral("7"), 0},
        };
        const QList<ChatMessagePtr> messages = StorageChatMessage::toChatMessages(records);
        // Invalid JSON and the upper-case kind "TEXT" are dropped, while a "system" record whose
        // content is the bare number 7 is kept, in input order, with empty interactive text.
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0)->id(), QStringLiteral("ok"));
        QCOMPARE(messages.at(1)->id(), QStringLiteral("scalar"));
        QCOMPARE(messages.at(1)->interactiveContent().text, QString());
    }

    void picksLatestRuntimeByNumericVersion()
    {
        QVERIFY(!StorageManager::latestRuntime(store()));
        for (const char *code : {"1.9.0", "1.10.0", "1.2.11"})
            StorageManager::saveRuntime(runtime(QString::fromLatin1(code)), store());
        // Versions compare part by part as numbers, so 1.10.0 beats 1.9.0 and 1.2.11; as plain
        // text, 1.9.0 would win.
        QCOMPARE(StorageManager::latestRuntime(store())->id, QStringLiteral("1.10.0"));

        // The same code again replaces its record; other versions stay.
        StorageManager::saveRuntime(runtime(QStringLiteral("1.10.0"), QStringLiteral("https://h/new.zip")),
                                    store());
        // Still three rows: the record for 1.10.0 was replaced in place and now holds the new
        // Python address.
        QCOMPARE(count(QStringLiteral("runtime")), 3);
        const auto latest = StorageManager::latestRuntime(store());
        QCOMPARE(latest->pythonURL, QUrl(QStringLiteral("https://h/new.zip")));
        QCOMPARE(latest->modulesVer, QStringLiteral("m1"));

        // A runtime whose download address does not parse is not stored.
        StorageManager::saveRuntime(runtime(QStringLiteral("9.0.0"), QStringLiteral("http://[broken")),
                                    store());
        QCOMPARE(count(QStringLiteral("runtime")), 3);
    }

    void withoutStoreNothingBreaks()
    {
        const AgentPtr agent = makeAgent(1);
        // Every write given no store does nothing, and every read returns an empty or default
        // result, updateAt -1 for an agent record.
        StorageManager::saveAgentSchedule(*agent, m_user, nullptr);
        StorageManager::saveAgentRuntime(*agent, m_user, nullptr);
        StorageManager::saveChatMessage(*textMessage(QStringLiteral("m"), 1), *agent, nullptr);
        StorageManager::saveRuntime(runtime(QStringLiteral("1.0.0")), nullptr);
        StorageManager::deleteAgentRecord(*agent, nullptr);
        QVERIFY(!StorageManager::latestRuntime(nullptr));
        QVERIFY(StorageManager::fetchChatMessages(*agent, nullptr).isEmpty());
        QVERIFY(StorageManager::agentRecords(m_user, nullptr).isEmpty());
        QCOMPARE(StorageManager::agentRecord(*agent, m_user, nullptr).updateAt, -1);
    }
};

// No GUI is needed; the event loop serves the awaited vault load.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
