// A run on a data folder whose disk fills up while the agent runs: the real agent process, the
// real store and run log on a small file system of their own, the stand-in service. The run ends
// truthfully: the service hears the agent's real exit status, the user is told, the log marks
// where it was cut and the history records the end once there is space again, or at the latest
// at the next start.
#include "agentsmanager.h"
#include "appstate.h"
#include "chatfixtures.h"
#include "director.h"
#include "environment.h"
#include "runlistmodel.h"
#include "storagemanager.h"
#include "testsupport.h"
#include "translations.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

using namespace Qt::StringLiterals;
using namespace ChatFixtures;

namespace
{

constexpr qint64 kAgentId = 104;
constexpr int kRunTimeoutMs = 30000;

// Where the test left the file "fill", fills the disk itself, keeps it full and ends with status 0.
// Else says it started, waits for the test's word, then writes more than the full disk can take
// and fails with status 3.
const QByteArray kAgentScript = "import os, sys, time\n"
                                "if os.path.exists('fill'):\n"
                                "    os.remove('fill')\n"
                                "    filler = os.open('filler', os.O_WRONLY | os.O_CREAT)\n"
                                "    try:\n"
                                "        while True:\n"
                                "            os.write(filler, b'x' * 65536)\n"
                                "    except OSError:\n"
                                "        pass\n"
                                "    print('filled', flush=True)\n"
                                "    sys.exit(0)\n"
                                "print('started', flush=True)\n"
                                "while not os.path.exists('go'):\n"
                                "    time.sleep(0.05)\n"
                                "print('x' * 200000, flush=True)\n"
                                "print('the end', flush=True)\n"
                                "sys.exit(3)\n";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT

    std::unique_ptr<DevService> m_service;
    std::unique_ptr<TestSupport::TinyFileSystem> m_disk;
    std::unique_ptr<StoreContext> m_store;
    std::unique_ptr<AppState> m_state;
    User m_user = signedInUser();

    QString storeDirectory() const { return m_disk->path() + u"/store"_s; }
    QString agentDirectory() const
    {
        return AgentsManager::shared().agentDirectory(kAgentId, m_user.id).value();
    }

    // Opens the store and the state; with `awaitRefresh`, waits until listing the agent has
    // refreshed its files, which stops its runs, so that a run started after stays.
    bool openState(bool awaitRefresh)
    {
        if (!TestSupport::openStoreAndState(storeDirectory(), m_store, m_state))
            return false;
        m_state->updateUser(m_user);
        QSignalSpy refreshed(&AgentsManager::shared(), &AgentsManager::agentDownloadFinished);
        m_state->catalog()->setAgents({makeAgent(kAgentId)}, false, m_user);
        return !awaitRefresh || !refreshed.isEmpty() || refreshed.wait(kRunTimeoutMs);
    }

    std::optional<StorageRun> newestRun() const
    {
        const auto runs = StorageManager::fetchRuns(kAgentId, 1, m_store.get());
        return runs.isEmpty() ? std::nullopt : std::optional<StorageRun>(runs.first());
    }

    // The exit codes the service was told, in order.
    QList<int> reportedExitCodes() const
    {
        QList<int> codes;
        for (const DevRequest &request : m_service->received()) {
            if (request.path.endsWith(u"/finish"_s))
                codes.append(request.json().value("exit_code", -1));
        }
        return codes;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestSupport::isolate();
        m_disk = std::make_unique<TestSupport::TinyFileSystem>(Environment::dataDirectory(), 8 << 20);
        if (!m_disk->isMounted())
            QSKIP("a small file system cannot be mounted here (needs root)");
        m_service = TestSupport::startService();
        // The service hands out this agent's script, so that refreshing the agent keeps it.
        for (auto &agent : m_service->state()["agents"]) {
            if (agent["id"] == kAgentId)
                agent["runtime"]["files"]["agent.py"] = "/test/fulldisk/agent.py";
        }
        m_service->addRoute("GET", u"/test/fulldisk/agent.py"_s, [](const DevRequest &, const auto &) {
            return DevResponse{200, kAgentScript, "text/x-python"};
        });
        for (const QString &name : {u"python"_s, u"modules"_s}) {
            const QUrl url(m_service->baseURL().toString() + u"/packages/%1.zip"_s.arg(name));
            const auto installed = TestSupport::await(
                AgentsManager::shared().downloadPackage(name, url, name == u"python"_s, 0, 1, {}, {}));
            QVERIFY(installed.ok());
        }
        QVERIFY(QDir().mkpath(agentDirectory()));
        QFile script(QDir(agentDirectory()).filePath(u"agent.py"_s));
        QVERIFY(script.open(QIODevice::WriteOnly) && script.write(kAgentScript) == kAgentScript.size());
        QVERIFY(openState(true));
    }

    void cleanupTestCase()
    {
        m_state->runs()->stopAllAgents();
        m_state.reset();
        m_store.reset();
    }

    // An agent fills the disk itself and keeps it full. Its run is recorded as ended with its own
    // status all the same (the store keeps room for that), and a run that then finds no room for
    // its log does not start and says so, instead of passing for a run without output.
    void agentThatFillsTheDiskEndsTruthfully()
    {
        Translations translations(m_state.get(), nullptr);
        const QString directory = agentDirectory();
        const auto removeFiller = qScopeGuard([&] {
            QFile::remove(QDir(directory).filePath(u"filler"_s));
            m_disk->unfill();
        });
        QFile fill(QDir(directory).filePath(u"fill"_s));
        QVERIFY(fill.open(QIODevice::WriteOnly));
        fill.close();
        m_service->clearReceived();
        const qint64 previous = newestRun() ? newestRun()->id : 0;
        const auto newEndedRun = [&] {
            const auto run = newestRun();
            return run && run->id > previous && run->outcome != RunOutcome::Running ? run : std::nullopt;
        };

        m_state->runs()->runAgentWithId(kAgentId);
        QTRY_VERIFY_WITH_TIMEOUT(newEndedRun(), kRunTimeoutMs);
        const StorageRun filled = *newEndedRun();
        QCOMPARE(filled.outcome, RunOutcome::Succeeded);
        QCOMPARE(filled.exitStatus, std::optional<int>(0));
        QTRY_COMPARE_WITH_TIMEOUT(reportedExitCodes(), QList<int>{0}, kRunTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_state->runs()->runningAgentCount(), 0, kRunTimeoutMs);
        QVERIFY(QFileInfo(QDir(directory).filePath(u"filler"_s)).size() > 0);

        // The room the store gave up is taken as well.
        m_disk->fill();
        QSignalSpy ended(m_state->runs(), &RunManager::runEnded);
        m_state->runs()->runAgentWithId(kAgentId);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, kRunTimeoutMs);
        QCOMPARE(ended.first().at(1).toString(), u"The run could not start: Disk full"_s);
        QCOMPARE(m_state->runs()->runningAgentCount(), 0);
        QVERIFY(newestRun()->outcome != RunOutcome::Running);
        QCOMPARE(reportedExitCodes(), QList<int>{0}); // the service heard of no second run
    }

    void runOnAFullDiskEndsTruthfully_data()
    {
        QTest::addColumn<bool>("restart"); // quit while the disk is still full
        QTest::newRow("space returns while the program runs") << false;
        QTest::newRow("space returns after the program quit") << true;
    }

    void runOnAFullDiskEndsTruthfully()
    {
        QFETCH(bool, restart);
        Translations translations(m_state.get(), nullptr);
        QFile::remove(QDir(agentDirectory()).filePath(u"go"_s));
        m_service->clearReceived();
        m_state->dismissToast();
        const auto toast = [this] {
            const auto shown = m_state->toastMessage();
            return shown && shown->isError ? shown->text : QString();
        };

        m_state->runs()->runAgentWithId(kAgentId);
        QTRY_VERIFY_WITH_TIMEOUT(newestRun() && newestRun()->outcome == RunOutcome::Running, kRunTimeoutMs);
        const StorageRun run = *newestRun();
        QTRY_VERIFY2_WITH_TIMEOUT(readFile(run.logFile).contains("started\n"),
                                  readFile(run.logFile).constData(), kRunTimeoutMs);

        m_disk->fill();
        QFile go(QDir(agentDirectory()).filePath(u"go"_s)); // an empty file needs no space
        QVERIFY(go.open(QIODevice::WriteOnly));
        go.close();

        // The user is told, and the service hears the agent's own status.
        QTRY_COMPARE_WITH_TIMEOUT(
            toast(), u"The disk is full: the run of “Agent 104” could not be recorded completely."_s,
            kRunTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(reportedExitCodes(), QList<int>{3}, kRunTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(m_state->runs()->runningAgentCount(), 0, kRunTimeoutMs);

        if (restart) {
            m_state.reset();
            m_store.reset();
            m_disk->unfill();
            QVERIFY(openState(false));
            // The end is what the program knew: the agent's status if it could record it, else
            // that the disk was full; never a run left running or merely interrupted.
            const StorageRun ended = *newestRun();
            QCOMPARE(ended.id, run.id);
            QCOMPARE(ended.outcome, RunOutcome::Failed);
            QVERIFY2(ended.exitStatus == 3 || ended.error == StorageRun::diskFullError(),
                     qPrintable(ended.error));
            QVERIFY(!QFile::exists(run.logFile + u".disk-full"_s));
            return;
        }
        m_disk->unfill();
        QTRY_VERIFY_WITH_TIMEOUT(readFile(run.logFile).endsWith("\n[log truncated: disk full]\n"),
                                 kRunTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(newestRun()->outcome != RunOutcome::Running, kRunTimeoutMs);
        const StorageRun ended = *newestRun();
        QCOMPARE(ended.outcome, RunOutcome::Failed);
        QCOMPARE(ended.exitStatus, std::optional<int>(3));
        QCOMPARE(ended.error, StorageRun::logCutError());
        QVERIFY(readFile(run.logFile).contains("started\n"));
        QVERIFY(!readFile(run.logFile).contains("the end"));
        QVERIFY(!QFile::exists(run.logFile + u".disk-full"_s));
    }
};

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
