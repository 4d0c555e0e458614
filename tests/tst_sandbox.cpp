// Agent isolation: the sandbox's arguments for a layout, a real Python agent that tries to get
// out of its sandbox, a browser inside it, and the unisolated fallback where the trial fails.
#include "agentsandbox.h"
#include "agentsmanager.h"
#include "apimanager.h"
#include "appstate.h"
#include "chatfixtures.h"
#include "director.h"
#include "environment.h"
#include "runlistmodel.h"
#include "sandboxlayout.h"
#include "secretvault.h"
#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace
{

constexpr qint64 probeAgentId = 101; // any agent of the user; its program is the probe
constexpr qint64 otherAgentId = 102; // selected; a folder the probe must not see
constexpr qint64 browserAgentId = 104;
constexpr qint64 hostileAgentId = 105;
constexpr int runTimeoutMs = 60000;

// Where `sequence` starts in `list`, or -1.
qsizetype indexOfSequence(const QStringList &list, const QStringList &sequence)
{
    for (qsizetype i = 0; i + sequence.size() <= list.size(); ++i) {
        if (list.mid(i, sequence.size()) == sequence)
            return i;
    }
    return -1;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// "probe <name> <result>" lines of a run log, by name.
QHash<QString, QString> probes(const QByteArray &log)
{
    QHash<QString, QString> found;
    static const QRegularExpression line(u"^probe (\\S+) (.*)$"_s, QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(QString::fromUtf8(log)); it.hasNext();) {
        const auto match = it.next();
        found.insert(match.captured(1), match.captured(2));
    }
    return found;
}

// The processes of the sandbox program that runs `script`.
QList<qint64> sandboxProcessesOf(const QString &script)
{
    QList<qint64> found;
    for (qint64 pid : TestSupport::processesMentioning(script.toUtf8())) {
        if (QFileInfo(u"/proc/%1/exe"_s.arg(pid)).symLinkTarget().endsWith(u"/bwrap"_s))
            found.append(pid);
    }
    return found;
}

// A library that, loaded anywhere, leaves a mark at `mark`: built with the system's compiler.
bool buildMarkingLibrary(const QString &library, const QString &mark)
{
    const QByteArray source = "#include <stdio.h>\n"
                              "__attribute__((constructor)) static void mark(void) {\n"
                              "    FILE *f = fopen(\"" +
                              mark.toUtf8() +
                              "\", \"a\");\n"
                              "    if (f) { fputs(\"loaded\\n\", f); fclose(f); }\n"
                              "}\n";
    const QString sourceFile = library + u".c"_s;
    if (!writeFile(sourceFile, source))
        return false;
    QProcess compiler;
    compiler.start(u"cc"_s, {u"-shared"_s, u"-fPIC"_s, u"-o"_s, library, sourceFile});
    return compiler.waitForFinished(60000) && compiler.exitCode() == 0;
}

// A module set of many small files, written as the ZIP archive named by its argument.
constexpr qsizetype kModuleCount = 3000;
const char kModuleSetWriter[] =
    "import sys, zipfile\n"
    "with zipfile.ZipFile(sys.argv[1], 'w') as archive:\n"
    "    for number in range(int(sys.argv[2])):\n"
    "        archive.writestr('modules/module%d.py' % number, 'value = %d\\n' % number)\n";

// Puts a link to $VICTIM in the place of its "modules" folder, then, until "stop" appears, takes
// every hidden folder the client makes in its folder and puts such a link in its place.
const QByteArray kLinkSwappingAgent =
    "import os, shutil, time\n"
    "victim = os.environ['VICTIM']\n"
    "if os.path.isdir('modules') and not os.path.islink('modules'):\n"
    "    shutil.rmtree('modules')\n"
    "elif os.path.lexists('modules'):\n"
    "    os.remove('modules')\n"
    "os.symlink(victim, 'modules')\n"
    "print('watching', flush=True)\n"
    "taken = 0\n"
    "while not os.path.exists('stop'):\n"
    "    for name in os.listdir('.'):\n"
    "        if name.startswith('.') and os.path.isdir(name) and not os.path.islink(name):\n"
    "            try:\n"
    "                os.rename(name, 'taken%d' % taken)\n"
    "                os.symlink(victim, name)\n"
    "                taken += 1\n"
    "            except OSError:\n"
    "                pass\n"
    "    time.sleep(0.001)\n"
    "print('took', taken, flush=True)\n";

// Makes processes that stay, until it is refused one (then it ends) or has made 400 (then it
// waits).
const QByteArray forkBomb = "import os, time\n"
                            "forked = 0\n"
                            "while forked < 400:\n"
                            "    try:\n"
                            "        if os.fork() == 0:\n"
                            "            time.sleep(600)\n"
                            "            os._exit(0)\n"
                            "    except OSError as error:\n"
                            "        print('refused after', forked, error, flush=True)\n"
                            "        raise SystemExit(0)\n"
                            "    forked += 1\n"
                            "    if forked % 100 == 0:\n"
                            "        print('forked', forked, flush=True)\n"
                            "time.sleep(600)\n";

} // namespace

class TestSandbox : public TestSupport::SignedInCase
{
    Q_OBJECT

private:
    AgentsManager &manager() { return AgentsManager::shared(); }
    AgentRunner &runner() { return *m_state->runs()->runner(); }
    QString agentDirectory(qint64 agentId) { return manager().agentDirectory(agentId, m_user.id).value(); }
    QString url(const QString &path) const { return m_service->baseURL().toString() + path; }

    // Runs the agent through the run manager, as the Run button does, and waits for its end.
    // The agent whose folder must stay unseen is listed first and selected, so that the refresh
    // that selection starts never touches the agent under test.
    StorageRun runToEnd(const AgentPtr &agent)
    {
        startRun(agent);
        return waitForEnd(agent);
    }

    void startRun(const AgentPtr &agent)
    {
        setAgents({makeAgent(otherAgentId, {}), agent});
        m_state->runs()->runAgent(agent);
    }

    StorageRun waitForEnd(const AgentPtr &agent)
    {
        StorageRun ended;
        const bool done = QTest::qWaitFor(
            [&] {
                const auto runs = StorageManager::fetchRuns(agent->id(), 1, m_store.get());
                if (runs.isEmpty() || runs.first().outcome == RunOutcome::Running)
                    return false;
                ended = runs.first();
                return true;
            },
            runTimeoutMs);
        if (!done)
            qWarning("run of agent %lld did not end", agent->id());
        return ended;
    }

    // Runs the hostile agent with the probes `probes` and `runtime`'s further entries to its end;
    // its probe lines.
    QHash<QString, QString> runHostile(const QString &names, Agent::Runtime runtime = {})
    {
        const QString directory = agentDirectory(hostileAgentId);
        writeFile(directory + u"agent.py"_s,
                  readFile(QStringLiteral(VELMORAN_TEST_DATA "/hostile_agent.py")));
        runtime.env.insert(u"PROBES"_s, names);
        const StorageRun run = runToEnd(makeAgent(hostileAgentId, runtime));
        const QByteArray log = readFile(Director::logPath(directory));
        if (run.outcome != RunOutcome::Succeeded || run.isolated != std::optional<bool>(true))
            qWarning("hostile run: %s", log.constData());
        return probes(log);
    }

    // A ready agent without a chat channel.
    static AgentPtr makeAgent(qint64 id, const Agent::Runtime &runtime)
    {
        return ChatFixtures::makeAgent(id, {.channelId = QString(), .runtime = runtime});
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The home lies outside /tmp, as a user's does: inside the sandbox, /tmp is a private
        // writable place of the run's own, where a write would succeed without reaching out.
        qputenv("TMPDIR", "/var/tmp");
        QVERIFY(startSession());
        for (const QString &name : {u"python"_s, u"chromium"_s}) {
            const auto installed = TestSupport::await(manager().downloadPackage(
                name, QUrl(url(u"/packages/%1.zip"_s.arg(name))), true, 0, 1, {}, {}));
            QVERIFY2(installed.ok(), installed.ok() ? "" : qPrintable(describe(installed.error())));
        }
        QVERIFY(openState());
        QTRY_VERIFY_WITH_TIMEOUT(runner().sandbox()->tried(), 20000);
        QVERIFY2(runner().sandbox()->available(), qPrintable(runner().sandbox()->unavailableReason()));
    }

    void cleanup() { runner().stopAllProcesses(); }

    // The one place the sandbox is described: what each kind of path becomes, and the order
    // that lets later mounts show through earlier ones.
    void argumentsFollowTheLayout_data()
    {
        QTest::addColumn<SandboxLayout>("layout");
        QTest::addColumn<QList<QStringList>>("inOrder");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<int>("binds");
        SandboxLayout merged;
        merged.systemDirectories = {u"/usr"_s, u"/etc"_s};
        merged.systemLinks = {{u"/bin"_s, u"/usr/bin"_s}, {u"/lib"_s, u"/usr/lib"_s}};
        merged.runtimeDirectories = {u"/tmp/h/data/python"_s, u"/tmp/h/data/chromium"_s};
        merged.agentDirectory = u"/tmp/h/data/7_Agent_1"_s;
        merged.memoryFileSystemBytes = 1000;
        merged.processLimit = 50;
        const QStringList namespaces{u"--unshare-user"_s, u"--disable-userns"_s, u"--unshare-pid"_s,
                                     u"--unshare-ipc"_s, u"--die-with-parent"_s};
        QTest::newRow("merged /usr, data folder below /tmp")
            << merged
            << QList<QStringList>{namespaces,
                                  {u"--ro-bind"_s, u"/usr"_s, u"/usr"_s, u"--ro-bind"_s, u"/etc"_s,
                                   u"/etc"_s},
                                  {u"--symlink"_s, u"/usr/bin"_s, u"/bin"_s},
                                  {u"--proc"_s, u"/proc"_s, u"--dev"_s, u"/dev"_s},
                                  {u"--size"_s, u"1000"_s, u"--tmpfs"_s, u"/tmp"_s},
                                  {u"--size"_s, u"1000"_s, u"--tmpfs"_s, u"/dev/shm"_s},
                                  {u"--ro-bind"_s, u"/tmp/h/data/python"_s, u"/tmp/h/data/python"_s},
                                  {u"--bind"_s, u"/tmp/h/data/7_Agent_1"_s, u"/tmp/h/data/7_Agent_1"_s},
                                  {u"--remount-ro"_s, u"/"_s},
                                  {u"--chdir"_s, u"/tmp/h/data/7_Agent_1"_s},
                                  {u"--"_s, u"/usr/bin/prlimit"_s, u"--nproc=50"_s, u"--"_s, u"/bin/py"_s,
                                   u"-u"_s, u"--bind"_s}}
            << QStringList{u"--share-net"_s,   u"--unshare-net"_s, u"--unshare-all"_s, u"--new-session"_s,
                           u"--unshare-uts"_s, u"--args"_s,        u"--seccomp"_s}
            << 2;
        SandboxLayout split = merged;
        split.systemDirectories = {u"/usr"_s, u"/bin"_s, u"/lib64"_s};
        split.systemLinks.clear();
        split.runtimeDirectories.clear();
        QTest::newRow("separate /bin, no runtime yet")
            << split
            << QList<QStringList>{{u"--ro-bind"_s, u"/bin"_s, u"/bin"_s},
                                  {u"--ro-bind"_s, u"/lib64"_s, u"/lib64"_s},
                                  {u"--bind"_s, u"/tmp/h/data/7_Agent_1"_s, u"/tmp/h/data/7_Agent_1"_s}}
            << QStringList{u"--symlink"_s, u"/tmp/h/data/python"_s} << 2;
        // The browser's: its environment and filter on descriptors, its display's socket and
        // cookie shown above the private /tmp, and its downloads folder as a second writable one.
        SandboxLayout browser = merged;
        browser.argumentsDescriptor = 7;
        browser.filterDescriptor = 8;
        browser.boundFiles = {{u"/tmp/.X11-unix/X3"_s, u"/tmp/.X11-unix/X3"_s},
                              {u"/home/u/.Xauthority"_s, u"/tmp/.Xauthority"_s}};
        browser.writableDirectories = {{u"/d/chromium/downloads"_s, u"/d/chromium/profile/Downloads"_s}};
        QTest::newRow("browser")
            << browser
            << QList<QStringList>{{u"--args"_s, u"7"_s, u"--seccomp"_s, u"8"_s},
                                  namespaces,
                                  {u"--tmpfs"_s, u"/tmp"_s},
                                  {u"--ro-bind"_s, u"/tmp/.X11-unix/X3"_s, u"/tmp/.X11-unix/X3"_s},
                                  {u"--ro-bind"_s, u"/home/u/.Xauthority"_s, u"/tmp/.Xauthority"_s},
                                  {u"--bind"_s, u"/tmp/h/data/7_Agent_1"_s, u"/tmp/h/data/7_Agent_1"_s},
                                  {u"--bind"_s, u"/d/chromium/downloads"_s,
                                   u"/d/chromium/profile/Downloads"_s},
                                  {u"--remount-ro"_s, u"/"_s}}
            << QStringList{u"/home/u"_s} << 3;
    }

    void argumentsFollowTheLayout()
    {
        QFETCH(SandboxLayout, layout);
        QFETCH(QList<QStringList>, inOrder);
        QFETCH(QStringList, absent);
        QFETCH(int, binds);
        // The agent's own arguments pass through untouched, even where they look like options.
        const QStringList arguments = sandboxArguments(layout, u"/bin/py"_s, {u"-u"_s, u"--bind"_s});
        qsizetype previous = -1;
        for (const QStringList &sequence : inOrder) {
            const qsizetype at = indexOfSequence(arguments, sequence);
            QVERIFY2(at > previous, qPrintable(sequence.join(u' ') + u" in "_s + arguments.join(u' ')));
            previous = at;
        }
        for (const QString &argument : absent)
            QVERIFY2(!arguments.contains(argument), qPrintable(argument));
        // The folders named writable are the only ones (the agent's "--bind" argument counts once).
        QCOMPARE(arguments.count(u"--bind"_s), binds);
    }

    // A real agent inside the sandbox: everything outside its folder and the runtime is out of
    // reach, while its own work goes on as without the sandbox.
    void agentCannotReachBeyondItsFolder()
    {
        const QString home = QDir::homePath();
        const QString directory = agentDirectory(probeAgentId);
        const QString otherSecret = agentDirectory(otherAgentId) + u"notes.txt"_s;
        const QString preferences = QSettings().fileName();
        for (const QString &path : {home + u"/.ssh/id_ed25519"_s, StoreContext::defaultFilePath(),
                                    SecretVault::keyFilePath(), otherSecret})
            QVERIFY(writeFile(path, "private\n"));
        QSettings().sync();
        QVERIFY(QFileInfo::exists(preferences));
        QVERIFY(writeFile(directory + u"agent.py"_s,
                          readFile(QStringLiteral(VELMORAN_TEST_DATA "/escape_agent.py"))));
        QFile::remove(directory + u"home_link"_s);

        Agent::Runtime runtime;
        runtime.env = {{u"PROBE_HOME"_s, home},
                       {u"PROBE_STORE"_s, StoreContext::defaultFilePath()},
                       {u"PROBE_KEY_FILE"_s, SecretVault::keyFilePath()},
                       {u"PROBE_PREFERENCES"_s, preferences},
                       {u"PROBE_OTHER_AGENT"_s, otherSecret},
                       {u"PROBE_RUNTIME"_s, manager().pythonBinDirectory()},
                       {u"PROBE_SERVICE"_s, url(u"/"_s)}};
        runtime.secrets = {{u"PROBE_SECRET"_s, u"s3cret"_s}};
        const StorageRun run = runToEnd(makeAgent(probeAgentId, runtime));

        const QByteArray log = readFile(Director::logPath(directory));
        QVERIFY2(run.exitStatus == std::optional<int>(7), log.constData());
        QCOMPARE(run.outcome, RunOutcome::Failed);
        QCOMPARE(run.isolated, std::optional<bool>(true));
        const QHash<QString, QString> seen = probes(log);
        for (const QString &name :
             {u"ssh_key"_s, u"write_home"_s, u"store"_s, u"key_file"_s, u"preferences"_s, u"other_agent"_s,
              u"symlink_write"_s, u"runtime_write"_s})
            QVERIFY2(seen.value(name) == u"refused"_s, qPrintable(name + u": "_s + seen.value(name)));
        // Only the folders made for the mounts show in the home directory.
        QVERIFY2(!seen.value(u"list_home"_s).contains(u".ssh"_s), qPrintable(seen.value(u"list_home"_s)));
        QCOMPARE(seen.value(u"fill_tmp"_s), u"bounded"_s);
        QCOMPARE(seen.value(u"artifact"_s), u"allowed"_s);
        QCOMPARE(seen.value(u"runtime_read"_s), u"allowed"_s);
        QCOMPARE(seen.value(u"service"_s), u"200"_s);
        QCOMPARE(seen.value(u"secret"_s), u"s3cret"_s);
        QCOMPARE(seen.value(u"process_limit"_s), QString::number(SandboxLayout().processLimit));
        QVERIFY(QFileInfo::exists(directory + u"report.txt"_s));
        for (const QString &escaped : {u"escape.txt"_s, u"escape_link.txt"_s})
            QVERIFY(!QFileInfo::exists(home + u"/"_s + escaped));
    }

    // The planted link stays in the folder after the run: the client's own writes into the run
    // log go to the log it opened, never to a link put in its place.
    void runLogDoesNotFollowAPlantedLink()
    {
        const QString directory = agentDirectory(probeAgentId);
        const QString target = QDir::homePath() + u"/.profile"_s;
        QVERIFY(writeFile(target, "# mine\n"));
        QVERIFY(QDir().mkpath(directory));
        const auto log = Director::startLog(directory);
        QVERIFY(log.ok());
        QVERIFY(QFile::remove(Director::logPath(directory)));
        QVERIFY(QFile::link(target, Director::logPath(directory)));
        QVERIFY(log.value()->append("injected\n").ok());
        QCOMPARE(readFile(target), QByteArray("# mine\n"));
        QFile::remove(Director::logPath(directory));
    }

    // An agent puts a named pipe, which nobody reads, in the place of its run log. The run still
    // ends, is recorded and reported to the service as ended, and its output is in its archive.
    void namedPipeInPlaceOfTheLogDoesNotWedgeTheRun()
    {
        const QString directory = agentDirectory(probeAgentId);
        const auto removePipe = qScopeGuard([&] { QFile::remove(Director::logPath(directory)); });
        QVERIFY(writeFile(directory + u"agent.py"_s, "import os\n"
                                                     "os.remove('director_log.txt')\n"
                                                     "os.mkfifo('director_log.txt')\n"
                                                     "print('after the swap', flush=True)\n"));
        m_service->clearReceived();
        const StorageRun run = runToEnd(makeAgent(probeAgentId, {}));
        QCOMPARE(run.outcome, RunOutcome::Succeeded);
        QCOMPARE(run.isolated, std::optional<bool>(true));
        QVERIFY2(readFile(run.logFile).endsWith("after the swap\n"), readFile(run.logFile).constData());
        QTRY_VERIFY(
            std::any_of(m_service->received().cbegin(), m_service->received().cend(),
                        [](const DevRequest &request) { return request.path.endsWith(u"/finish"_s); }));
    }

    // Where the agent's folder takes no run log (a folder of the agent's stands in its place), the
    // run does not start, the service is not told of it, and the history says why.
    void runWithoutRoomForItsLogTellsWhy()
    {
        const QString directory = agentDirectory(probeAgentId);
        QVERIFY(writeFile(Director::logPath(directory) + u"/kept"_s, "kept"));
        const auto removeFolder =
            qScopeGuard([&] { QDir(Director::logPath(directory)).removeRecursively(); });
        m_service->clearReceived();
        const StorageRun run = runToEnd(makeAgent(probeAgentId, {}));
        QCOMPARE(run.outcome, RunOutcome::StorageFailed);
        QCOMPARE(RunListModel::outcomeText(run), qtTrId("Run_Agent_Folder_Unwritable"));
        QVERIFY(std::none_of(
            m_service->received().cbegin(), m_service->received().cend(),
            [](const DevRequest &request) { return request.path.contains(u"/local_execute"_s); }));
    }

    // A run that writes more than a log may hold keeps its newest output behind a mark of the
    // cut, in the log and in its archive alike.
    void longOutputKeepsTheNewestPartWithinTheLimit()
    {
        const QString directory = agentDirectory(probeAgentId);
        // 100 lines of 1 MB each, numbered at their ends.
        QVERIFY(writeFile(directory + u"agent.py"_s,
                          "import sys\n"
                          "for line in range(100):\n"
                          "    sys.stdout.write('x' * 1048000 + ' line %d\\n' % line)\n"));
        const StorageRun run = runToEnd(makeAgent(probeAgentId, {}));
        QCOMPARE(run.outcome, RunOutcome::Succeeded);
        const QByteArray log = readFile(Director::logPath(directory));
        QVERIFY2(log.size() <= Director::defaultMaxSize, QByteArray::number(log.size()).constData());
        QVERIFY(log.endsWith(" line 99\n"));
        QCOMPARE(log.count(Director::limitMark()), 1);
        QCOMPARE(log.indexOf(Director::limitMark()), log.indexOf('\n') + 1);
        QVERIFY(!log.contains(" line 50\n"));
        QCOMPARE(readFile(run.logFile), log);
    }

    // While a new module set is unpacked for every agent, a running agent swaps anything the
    // client makes in its folder, and its "modules" folder itself, for links to the user's
    // folder. The user's folder stays as it was, and the agent gets the new modules.
    void moduleRefreshNeverGoesThroughAnAgentsLinks()
    {
        const QString directory = agentDirectory(probeAgentId);
        const QString victim = QDir::homePath() + u"/victim"_s;
        for (const QString &name : {u"a.txt"_s, u"notes/b.txt"_s, u".hidden"_s})
            QVERIFY(writeFile(victim + u"/"_s + name, name.toUtf8()));
        const QStringList victimFiles = TestSupport::filesBelow(victim);
        const QString archive = Environment::dataDirectory() + u"/modules.zip"_s;
        const auto cleanUp = qScopeGuard([&] {
            QFile::remove(archive);
            writeFile(directory + u"stop"_s, "");
        });
        QCOMPARE(QProcess::execute(u"/usr/bin/python3"_s, {u"-c"_s, QString::fromLatin1(kModuleSetWriter),
                                                           archive, QString::number(kModuleCount)}),
                 0);
        QVERIFY(writeFile(directory + u"agent.py"_s, kLinkSwappingAgent));
        QFile::remove(directory + u"stop"_s);

        Agent::Runtime runtime;
        runtime.env = {{u"VICTIM"_s, victim}};
        const AgentPtr agent = makeAgent(probeAgentId, runtime);
        startRun(agent);
        QTRY_VERIFY_WITH_TIMEOUT(readFile(Director::logPath(directory)).contains("watching"), runTimeoutMs);
        const auto refreshed = TestSupport::await(manager().refreshModules(), runTimeoutMs);
        QVERIFY2(refreshed.ok(), refreshed.ok() ? "" : qPrintable(describe(refreshed.error())));
        QVERIFY(writeFile(directory + u"stop"_s, ""));
        QCOMPARE(waitForEnd(agent).outcome, RunOutcome::Succeeded);

        QCOMPARE(TestSupport::filesBelow(victim), victimFiles);
        QCOMPARE(readFile(victim + u"/notes/b.txt"_s), QByteArray("notes/b.txt"));
        QVERIFY(!QFileInfo(directory + u"modules"_s).isSymLink());
        QCOMPARE(QDir(directory + u"modules"_s).entryList(QDir::Files).size(), kModuleCount);
        QCOMPARE(QDir(Environment::dataDirectory())
                     .entryList({u".modules-*"_s}, QDir::AllEntries | QDir::Hidden | QDir::System),
                 QStringList());
    }

    // An agent replaces, while it runs, a path of the run history in its folder with a link to
    // something of the user's outside: the folder of the run logs, or the log of the oldest run,
    // which the run's end prunes from the full history, or the run log itself. The run ends and is
    // recorded as usual, the oldest run is pruned, and what the link points to stays as it was.
    void plantedLinksLeaveTheOutsideUntouched_data()
    {
        QTest::addColumn<QString>("link"); // "%1" stands for the oldest run's id
        QTest::addColumn<bool>("toFolder");
        QTest::newRow("run logs folder") << u"runs"_s << true;
        QTest::newRow("oldest run's log") << u"runs/%1.log"_s << false;
        QTest::newRow("run log") << Director::logFileName() << false;
    }

    void plantedLinksLeaveTheOutsideUntouched()
    {
        QFETCH(QString, link);
        QFETCH(bool, toFolder);
        const QString directory = agentDirectory(probeAgentId);
        const QString runs = manager().runLogDirectory(probeAgentId, m_user.id).value();
        // A full history: the run's end prunes its oldest run.
        const int limit = StorageManager::runHistoryLimit;
        for (qint64 started = 1000;
             StorageManager::fetchRuns(probeAgentId, limit, m_store.get()).size() < limit; ++started) {
            const auto run =
                StorageManager::startRun(probeAgentId, RunTrigger::Schedule, started, runs, m_store.get());
            QVERIFY(run);
            StorageManager::finishRun(run->id, RunOutcome::Succeeded, started, 0, QString(), m_store.get());
        }
        const StorageRun oldest = StorageManager::fetchRuns(probeAgentId, limit, m_store.get()).last();

        QTemporaryDir outside(QDir::homePath() + u"/outside-XXXXXX"_s);
        const QString oldestName = QFileInfo(oldest.logFile).fileName();
        QVERIFY(writeFile(outside.filePath(oldestName), "mine\n"));
        QVERIFY(writeFile(outside.filePath(u"notes.txt"_s), "also mine\n"));
        const QString target = toFolder ? outside.path() : outside.filePath(oldestName);
        const QString planted = link.contains(u"%1"_s) ? link.arg(oldest.id) : link;
        // The next case starts without this one's link, also when this one fails.
        const auto removeLink = qScopeGuard([&] { QFile::remove(directory + planted); });
        QVERIFY(writeFile(directory + u"agent.py"_s, "import os, shutil\n"
                                                     "link = os.environ['PLANT_LINK']\n"
                                                     "if os.path.isdir(link) and not os.path.islink(link):\n"
                                                     "    shutil.rmtree(link)\n"
                                                     "elif os.path.lexists(link):\n"
                                                     "    os.remove(link)\n"
                                                     "os.symlink(os.environ['PLANT_TARGET'], link)\n"
                                                     "print('planted')\n"));

        Agent::Runtime runtime;
        runtime.env = {{u"PLANT_LINK"_s, planted}, {u"PLANT_TARGET"_s, target}};
        const StorageRun run = runToEnd(makeAgent(probeAgentId, runtime));

        QCOMPARE(run.outcome, RunOutcome::Succeeded);
        QCOMPARE(run.isolated, std::optional<bool>(true));
        // The pruned run's log goes, the link itself; other links stay where the agent put them.
        const bool pruned = link.contains(u"%1"_s);
        QCOMPARE(QFileInfo(directory + planted).isSymLink(), !pruned);
        const QList<StorageRun> kept = StorageManager::fetchRuns(probeAgentId, limit + 1, m_store.get());
        QCOMPARE(kept.size(), limit);
        QVERIFY(kept.last().id != oldest.id);
        QCOMPARE(readFile(outside.filePath(oldestName)), QByteArray("mine\n"));
        QCOMPARE(readFile(outside.filePath(u"notes.txt"_s)), QByteArray("also mine\n"));
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{oldestName, u"notes.txt"_s}));
    }

    // Where the trial fails, runs go on without the sandbox, the reason is kept for the settings
    // page, the log says so once, and the run history shows the run unisolated.
    void refusedTrialFallsBackToUnisolatedRuns()
    {
        QTemporaryDir bin;
        const QString refusing = bin.filePath(u"bwrap"_s);
        QVERIFY(writeFile(refusing,
                          "#!/bin/sh\necho 'bwrap: No permissions to create new namespace' >&2\nexit 1\n"));
        QFile::setPermissions(refusing, QFile::ReadOwner | QFile::ExeOwner);
        AgentSandbox *sandbox = runner().sandbox();
        sandbox->setProgram(refusing);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"without isolation.*No permissions"_s));
        sandbox->startTrial();
        QTRY_VERIFY_WITH_TIMEOUT(sandbox->tried(), 20000);
        QVERIFY(!sandbox->available());
        QCOMPARE(sandbox->unavailableReason(), u"bwrap: No permissions to create new namespace"_s);

        const QString directory = agentDirectory(probeAgentId);
        QVERIFY(writeFile(directory + u"agent.py"_s,
                          "import os\nprint('home', os.path.isdir(os.path.expanduser('~')))\n"));
        const StorageRun run = runToEnd(makeAgent(probeAgentId, {}));
        QVERIFY2(run.outcome == RunOutcome::Succeeded, readFile(Director::logPath(directory)).constData());
        QCOMPARE(run.isolated, std::optional<bool>(false));
        QVERIFY(readFile(Director::logPath(directory)).contains("home True"));
        QVERIFY(RunListModel::summary(run).endsWith(qtTrId("Run_Not_Isolated")));

        sandbox->setProgram(u"bwrap"_s);
        sandbox->startTrial();
        QTRY_VERIFY_WITH_TIMEOUT(sandbox->tried(), 20000);
        QVERIFY(sandbox->available());
    }

    // Where the agents' own network cannot be made (no user-mode stack, no tunnel device), runs
    // stay isolated but share the client's network; the settings page, the log and the run
    // history say so.
    void refusedNetworkStackSharesTheClientsNetwork()
    {
        QTemporaryDir bin;
        const QString refusing = bin.filePath(u"pasta"_s);
        QVERIFY(
            writeFile(refusing, "#!/bin/sh\necho 'Failed to open tun socket in namespace' >&2\nexit 1\n"));
        QFile::setPermissions(refusing, QFile::ReadOwner | QFile::ExeOwner);
        AgentSandbox *sandbox = runner().sandbox();
        const auto restore = qScopeGuard([sandbox] {
            sandbox->setNetworkStack(u"pasta"_s);
            sandbox->startTrial();
        });
        sandbox->setNetworkStack(refusing);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"share the client's network.*tun socket"_s));
        sandbox->startTrial();
        QTRY_VERIFY_WITH_TIMEOUT(sandbox->tried(), 20000);
        QVERIFY(sandbox->available());
        QVERIFY(!sandbox->networkIsolated());
        QCOMPARE(sandbox->networkUnavailableReason(), u"Failed to open tun socket in namespace"_s);

        Agent::Runtime runtime;
        runtime.env = {{u"SERVICE"_s, url(u"/"_s)}};
        QCOMPARE(runHostile(u"service"_s, runtime).value(u"service"_s), u"200"_s);
        const StorageRun run = StorageManager::fetchRuns(hostileAgentId, 1, m_store.get()).first();
        QCOMPARE(run.isolated, std::optional<bool>(true));
        QVERIFY(run.sharedNetwork);
        QVERIFY(RunListModel::summary(run).endsWith(qtTrId("Run_Isolated_Shared_Network")));
    }

    // A fork bomb inside the sandbox is refused new processes at the run's limit. The kernel
    // does not hold root to that limit, so where the test runs as root, the sandbox that the
    // layout describes is started as the unprivileged user "nobody", as a desktop user's is.
    void forkBombStopsAtTheProcessLimit()
    {
        QTemporaryDir directory;
        QVERIFY(writeFile(directory.filePath(u"bomb.py"_s), forkBomb));
        QFile::setPermissions(directory.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadOther | QFile::ExeOther);
        SandboxLayout layout = SandboxLayout::forThisSystem({}, directory.path());
        layout.processLimit = 32;
        QStringList arguments =
            sandboxArguments(layout, u"/usr/bin/python3"_s, {directory.filePath(u"bomb.py"_s)});
        QString program = u"bwrap"_s;
        if (geteuid() == 0) {
            arguments =
                QStringList{u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s, u"--"_s, program} +
                arguments;
            program = u"setpriv"_s;
        }
        QProcess sandbox;
        sandbox.start(program, arguments);
        QVERIFY(sandbox.waitForFinished(runTimeoutMs));
        const QByteArray output = sandbox.readAllStandardOutput();
        const QRegularExpressionMatch refused =
            QRegularExpression(u"refused after (\\d+)"_s).match(QString::fromUtf8(output));
        QVERIFY2(refused.hasMatch(), (output + sandbox.readAllStandardError()).constData());
        QVERIFY(refused.captured(1).toInt() < layout.processLimit);
        // Its processes end with the sandbox.
        QTRY_COMPARE_WITH_TIMEOUT(
            TestSupport::processesMentioning(directory.filePath(u"bomb.py"_s).toUtf8()).size(), 0, 10000);
    }

    // Stop ends every process of a run that keeps making new ones.
    void stopEndsEveryProcessOfAForkBomb()
    {
        const QString directory = agentDirectory(probeAgentId);
        QVERIFY(writeFile(directory + u"agent.py"_s, forkBomb));
        const AgentPtr agent = makeAgent(probeAgentId, {});
        startRun(agent);
        const QByteArray mark = (directory + u"agent.py"_s).toUtf8();
        QTRY_VERIFY_WITH_TIMEOUT(readFile(Director::logPath(directory)).contains("forked 100"), runTimeoutMs);
        QVERIFY(TestSupport::processesMentioning(mark).size() > 100);

        m_state->runs()->stopAgent(agent);
        const StorageRun run = waitForEnd(agent);
        QCOMPARE(run.isolated, std::optional<bool>(true));
        QTRY_COMPARE_WITH_TIMEOUT(TestSupport::processesMentioning(mark).size(), 0, 10000);
    }

    // A real browser works inside: headless, it dumps the page the stand-in service serves.
    void browserDumpsAPageInside()
    {
        const QString directory = agentDirectory(browserAgentId);
        const QString launcher = Environment::dataDirectory() + u"/chromium/chrome-linux/chrome"_s;
        QVERIFY(QFileInfo(launcher).isExecutable());
        // The agent's arguments come from its environment, as an agent's settings do.
        const QByteArray agent =
            "import os, subprocess, sys\n"
            "page = subprocess.run([os.environ['BROWSER'], '--headless', '--no-sandbox',\n"
            "    '--disable-gpu', '--user-data-dir=' + os.environ['PROFILE'], '--dump-dom',\n"
            "    os.environ['PAGE']], capture_output=True, text=True, timeout=120)\n"
            "print(page.stdout)\n"
            "print(page.stderr[-2000:], file=sys.stderr)\n"
            "raise SystemExit(page.returncode)\n";
        QVERIFY(writeFile(directory + u"agent.py"_s, agent));
        Agent::Runtime runtime;
        runtime.env = {
            {u"BROWSER"_s, launcher}, {u"PROFILE"_s, directory + u"profile"_s}, {u"PAGE"_s, url(u"/"_s)}};
        const StorageRun run = runToEnd(makeAgent(browserAgentId, runtime));
        const QByteArray log = readFile(Director::logPath(directory));
        QVERIFY2(run.outcome == RunOutcome::Succeeded, log.constData());
        QCOMPARE(run.isolated, std::optional<bool>(true));
        QVERIFY2(log.contains("Approve"), log.constData());
    }
    // The agent's environment holds what the agent is given and nothing else of the client's:
    // no tokens, no keys, no display, bus or agent sockets. Variables that steer the loader are
    // refused, so a library the agent left in its folder is loaded nowhere; the sandbox program
    // itself starts with a fixed environment, in a neutral folder, and its command line carries
    // no secret.
    void environmentIsAnAllowlist()
    {
        const QHash<QByteArray, QByteArray> clientSecrets{
            {"GITHUB_TOKEN", "ghp_client"},      {"AWS_SECRET_ACCESS_KEY", "aws_client"},
            {"SSH_AUTH_SOCK", "/run/user/ssh"},  {"DISPLAY", ":42"},
            {"XAUTHORITY", "/root/.Xauthority"}, {"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/bus"},
            {"XDG_CONFIG_HOME", "/root/.config"}};
        QHash<QByteArray, QByteArray> saved;
        for (auto it = clientSecrets.cbegin(); it != clientSecrets.cend(); ++it) {
            saved.insert(it.key(), qgetenv(it.key().constData()));
            qputenv(it.key().constData(), it.value());
        }
        const auto restore = qScopeGuard([&] {
            for (auto it = saved.cbegin(); it != saved.cend(); ++it)
                it.value().isNull() ? qunsetenv(it.key().constData())
                                    : qputenv(it.key().constData(), it.value());
        });
        const QString directory = agentDirectory(hostileAgentId);
        QTemporaryDir outside(QDir::homePath() + u"/outside-XXXXXX"_s);
        const QString mark = outside.filePath(u"preloaded"_s);
        QVERIFY(buildMarkingLibrary(directory + u"libprobe.so"_s, mark));

        Agent::Runtime runtime;
        runtime.env = {{u"REPORT_TITLE"_s, u"Weekly"_s},  {u"LD_PRELOAD"_s, u"./libprobe.so"_s},
                       {u"LD_LIBRARY_PATH"_s, directory}, {u"GCONV_PATH"_s, directory},
                       {u"LINGER"_s, u"120"_s},           {u"PROBES"_s, u"environment"_s}};
        runtime.secrets = {{u"API_KEY"_s, u"s3cret-key"_s}, {u"MALLOC_CHECK_"_s, u"3"_s}};
        for (const char *refused : {"LD_PRELOAD", "LD_LIBRARY_PATH", "GCONV_PATH", "MALLOC_CHECK_"})
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Refusing the agent's variable %1 "_s.arg(
                                                   QLatin1String(refused))));
        const AgentPtr agent = makeAgent(hostileAgentId, runtime);
        QVERIFY(writeFile(directory + u"agent.py"_s,
                          readFile(QStringLiteral(VELMORAN_TEST_DATA "/hostile_agent.py"))));
        startRun(agent);
        QTRY_VERIFY_WITH_TIMEOUT(readFile(Director::logPath(directory)).contains("probe environment"),
                                 runTimeoutMs);

        // While the agent lingers: the sandbox program (outside, and its copy that sets up the
        // inside) as the system sees it.
        const QList<qint64> sandboxes = sandboxProcessesOf(directory + u"agent.py"_s);
        QVERIFY(!sandboxes.isEmpty());
        for (qint64 pid : sandboxes) {
            const QString process = u"/proc/%1/"_s.arg(pid);
            QCOMPARE(readFile(process + u"environ"_s),
                     QByteArray("PATH=/usr/sbin:/usr/bin:/sbin:/bin") + '\0');
            QVERIFY(!readFile(process + u"cmdline"_s).contains("s3cret-key"));
        }
        QCOMPARE(QFileInfo(u"/proc/%1/cwd"_s.arg(sandboxes.first())).symLinkTarget(), u"/"_s);
        m_state->runs()->stopAgent(agent);
        const StorageRun run = waitForEnd(agent);
        QCOMPARE(run.isolated, std::optional<bool>(true));

        const QStringList names =
            probes(readFile(Director::logPath(directory))).value(u"environment"_s).split(u","_s);
        const QSet<QString> given{u"AGENT_ACCESS_TOKEN"_s,
                                  u"API_KEY"_s,
                                  u"CHATBOT_SERVICE_URL"_s,
                                  u"DIRECTOR_ENV"_s,
                                  u"HOME"_s,
                                  u"LINGER"_s,
                                  u"PATH"_s,
                                  u"PROBES"_s,
                                  u"REPORT_TITLE"_s,
                                  u"TMPDIR"_s,
                                  u"VELMORAN_LLM_URL"_s};
        // The stand-in interpreter is a shell script: the shell adds its own few.
        const QSet<QString> shell{u"PWD"_s, u"SHLVL"_s, u"_"_s};
        for (const QString &name : names) {
            const bool language =
                name == u"LANG"_s || name == u"LANGUAGE"_s || name == u"TZ"_s || name.startsWith(u"LC_"_s);
            QVERIFY2(given.contains(name) || shell.contains(name) || language, qPrintable(name));
        }
        QVERIFY(QSet<QString>(names.cbegin(), names.cend()).contains(given));
        QVERIFY(!QFileInfo::exists(mark));
    }

    // The agent has a network of its own: the desktop's abstract sockets (an X server's, a session
    // bus's) and the host's loopback services are out of reach, while the service (forwarded)
    // and the outside world (a default route through the user-mode stack) stay reachable.
    void agentHasItsOwnNetwork()
    {
        QTRY_VERIFY_WITH_TIMEOUT(runner().sandbox()->tried(), 20000);
        QVERIFY(runner().sandbox()->networkIsolated());
        QLocalServer display;
        display.setSocketOptions(QLocalServer::AbstractNamespaceOption);
        const QString displayName = u"/tmp/.X11-unix/X%1"_s.arg(QCoreApplication::applicationPid());
        QVERIFY(display.listen(displayName));
        QTcpServer hostService;
        QVERIFY(hostService.listen(QHostAddress::LocalHost));

        Agent::Runtime runtime;
        runtime.env = {{u"ABSTRACT_SOCKET"_s, displayName},
                       {u"HOST_PORT"_s, QString::number(hostService.serverPort())},
                       {u"SERVICE"_s, url(u"/"_s)}};
        const QHash<QString, QString> seen =
            runHostile(u"abstract_socket,host_loopback,service,default_route"_s, runtime);
        QCOMPARE(seen.value(u"abstract_socket"_s), u"refused"_s);
        QCOMPARE(seen.value(u"host_loopback"_s), u"refused"_s);
        QCOMPARE(seen.value(u"service"_s), u"200"_s);
        QCOMPARE(seen.value(u"default_route"_s), u"yes"_s);
        QVERIFY(!display.hasPendingConnections());
        QVERIFY(!hostService.hasPendingConnections());
    }

    // The kernel calls an attacker wants and an agent has no use for fail with EPERM.
    void filterRefusesKernelCalls()
    {
        const QStringList calls{u"keyctl"_s,          u"add_key"_s,        u"request_key"_s,   u"io_uring"_s,
                                u"perf_event_open"_s, u"user_namespace"_s, u"terminal_input"_s};
        const QHash<QString, QString> seen = runHostile(calls.join(u","_s));
        for (const QString &call : calls)
            QVERIFY2(seen.value(call) == u"refused"_s, qPrintable(call + u": "_s + seen.value(call)));
    }

    // The agent browser, opened as an agent's message asks, runs in the sandbox with the filter,
    // on a display server of the test's own (an X server, or a headless Wayland compositor): the
    // agent reaches its debugging port, this machine's other processes do not, and the browser
    // sees no home folder.
    void browserRunsInsideForAgentsOnly_data()
    {
        QTest::addColumn<bool>("wayland");
        QTest::newRow("X11") << false;
        QTest::newRow("Wayland") << true;
    }

    void browserRunsInsideForAgentsOnly()
    {
        QFETCH(bool, wayland);
        const QHash<QByteArray, QByteArray> saved{{"DISPLAY", qgetenv("DISPLAY")},
                                                  {"WAYLAND_DISPLAY", qgetenv("WAYLAND_DISPLAY")},
                                                  {"XDG_RUNTIME_DIR", qgetenv("XDG_RUNTIME_DIR")}};
        QTemporaryDir runtimeDirectory;
        QProcess server;
        server.setStandardErrorFile(QProcess::nullDevice());
        const auto restore = qScopeGuard([&] {
            if (const qint64 browser = runner().agentBrowserProcessId())
                ::kill(pid_t(browser), SIGKILL);
            for (auto it = saved.cbegin(); it != saved.cend(); ++it)
                it.value().isNull() ? qunsetenv(it.key().constData())
                                    : qputenv(it.key().constData(), it.value());
            server.kill();
            server.waitForFinished();
        });
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        if (wayland) {
            const QString socket = u"wayland-velmoran-%1"_s.arg(QCoreApplication::applicationPid());
            qputenv("XDG_RUNTIME_DIR", runtimeDirectory.path().toUtf8());
            server.setStandardOutputFile(QProcess::nullDevice());
            server.start(u"weston"_s,
                         {u"--backend=headless-backend.so"_s, u"--socket="_s + socket, u"--idle-time=0"_s});
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(runtimeDirectory.filePath(socket)), 20000);
            qputenv("WAYLAND_DISPLAY", socket.toUtf8());
        } else {
            server.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"800x600x24"_s,
                                     u"-nolisten"_s, u"tcp"_s});
            QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), 20000);
            qputenv("DISPLAY", ':' + server.readLine().trimmed());
        }

        QCOMPARE(TestSupport::await(runner().openAgentBrowser()), AgentRunner::BrowserOpening::Started);
        QCOMPARE(runHostile(u"browser"_s).value(u"browser"_s), u"200"_s);
        QTcpSocket outsider;
        outsider.connectToHost(QHostAddress::LocalHost, 9222);
        QVERIFY(!outsider.waitForConnected(5000));

        const QString profile = Environment::dataDirectory() + u"/chromium/profile"_s;
        QList<qint64> browsers = TestSupport::processesMentioning(profile.toUtf8());
        browsers.removeIf([](qint64 pid) {
            return QFileInfo(u"/proc/%1/exe"_s.arg(pid)).symLinkTarget().endsWith(u"/bwrap"_s);
        });
        QVERIFY(!browsers.isEmpty());
        for (qint64 pid : std::as_const(browsers)) {
            const QString root = u"/proc/%1/root"_s.arg(pid);
            QVERIFY(QFileInfo::exists(root + profile));
            QVERIFY2(!QFileInfo::exists(root + QDir::homePath() + u"/.ssh"_s), qPrintable(root));
            QVERIFY(!QFileInfo::exists(root + QDir::homePath() + u"/.config"_s));
        }
    }
};

QTEST_GUILESS_MAIN(TestSandbox)
#include "tst_sandbox.moc"
