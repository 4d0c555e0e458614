#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

// What a save committed survives the program being killed at any moment: this test binary,
// started again as a writer, saves in a loop and reports each finished save; it is killed with
// SIGKILL at random moments, and after every kill the store must open and hold every save that
// was reported.

static const char *const writerVariable = "VELMORAN_STORE_WRITER";
static const qint64 agentId = 7;

static AgentPtr writerAgent()
{
    Agent::Fields fields;
    fields.id = agentId;
    return Agent::create(fields);
}

static ChatMessagePtr numberedMessage(qint64 number)
{
    return ChatMessagePtr::create(
        QStringLiteral("m%1").arg(number), ChatMessageType::Text,
        AnyCodable(AnyCodable::Members{
            {QStringLiteral("text"), AnyCodable(QStringLiteral("message %1").arg(number))}}),
        std::nullopt, number);
}

// The artifact list saved with message `number`: its length tells which save the agent holds.
static QStringList artifactsFor(qint64 number)
{
    QStringList names;
    for (qint64 i = 0; i <= number % 5; ++i)
        names.append(QStringLiteral("artifact-%1-%2.txt").arg(number).arg(i));
    return names;
}

// The writer: continues after the newest stored message, reporting each number once its saves
// are committed.
static int runWriter(const QString &path)
{
    auto store = StoreContext::open(path);
    if (!store)
        return 2;
    StoreContext *context = store.value().get();
    const auto newest = StorageManager::fetchChatMessages(*writerAgent(), context);
    qint64 number = newest.isEmpty() ? 0 : newest.first().timestamp + 1;
    const AgentPtr agent = writerAgent();
    User user;
    user.id = 1;
    for (;; ++number) {
        StorageManager::saveChatMessage(*numberedMessage(number), *agent, context);
        Agent::Runtime runtime;
        runtime.artifacts = artifactsFor(number);
        agent->setRuntime(runtime);
        agent->setLatestBuiltAt(number);
        StorageManager::saveAgentRuntime(*agent, user, context);
        std::printf("%lld\n", static_cast<long long>(number));
        std::fflush(stdout);
    }
}

class TestStoreDurability : public QObject
{
    Q_OBJECT

private:
    // Runs the writer until it reported at least `reports` saves (or a short while passed),
    // kills it, and returns the last number it reported, or -1.
    static qint64 writeAndKill(const QString &path, int reports, int extraMs)
    {
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(writerVariable), path);
        writer.setProcessEnvironment(environment);
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QCoreApplication::applicationFilePath(), {});
        if (!writer.waitForStarted(10000))
            return -2;
        QByteArray output;
        const bool reported = QTest::qWaitFor(
            [&] {
                output += writer.readAllStandardOutput();
                return output.count('\n') >= reports;
            },
            10000);
        if (!reported)
            return -3;
        QTest::qWait(extraMs);
        ::kill(pid_t(writer.processId()), SIGKILL);
        writer.waitForFinished(10000);
        output += writer.readAllStandardOutput();
        // Only complete lines were reported.
        const QList<QByteArray> lines = output.left(output.lastIndexOf('\n')).split('\n');
        return lines.isEmpty() || lines.last().isEmpty() ? -1 : lines.last().toLongLong();
    }

private Q_SLOTS:
    void initTestCase() { TestSupport::isolate(); }

    void committedSavesSurviveKill()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Agent.store"));
        const AgentPtr agent = writerAgent();
        User user;
        user.id = 1;
        qint64 reported = -1;
        for (int round = 0; round < 25; ++round) {
            const int reports = int(QRandomGenerator::global()->bounded(1, 300));
            const int extraMs = int(QRandomGenerator::global()->bounded(0, 25));
            const qint64 last = writeAndKill(path, reports, extraMs);
            QVERIFY2(last >= reported,
                     qPrintable(QStringLiteral("round %1 reported %2").arg(round).arg(last)));
            reported = last;

            auto store = StoreContext::open(path);
            QVERIFY2(store, store ? "" : qPrintable(store.error()));
            StoreContext *context = store.value().get();
            QCOMPARE(
                context->select(QStringLiteral("PRAGMA integrity_check")).value().first().first().toString(),
                QStringLiteral("ok"));
            // Every reported message is there, at most one more save than reported.
            const qint64 stored =
                context
                    ->select(QStringLiteral("SELECT count(*) FROM chat_message WHERE timestamp <= ?"),
                             {reported})
                    .value()
                    .first()
                    .first()
                    .toLongLong();
            QCOMPARE(stored, reported + 1);
            // The agent record is one whole save: its stamp and its artifacts belong together.
            const StorageAgentV2 record = StorageManager::agentRecord(*agent, user, context);
            if (reported >= 0) {
                QVERIFY(record.updateAt == reported || record.updateAt == reported + 1);
                QCOMPARE(record.artifactValues(), artifactsFor(record.updateAt));
            }
        }
        QVERIFY(reported > 0);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(writerVariable))
        return runWriter(qEnvironmentVariable(writerVariable));
    TestStoreDurability test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storedurability.moc"
