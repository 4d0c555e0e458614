// Agent runs end to end: real Python agents from the runtime that the stand-in service serves,
// their environment, run log, exit report, status changes and artifact messages, stopping, the
// failure paths, the agent browser and the removal of an agent.
#include "agentrunner.h"
#include "agentsmanager.h"
#include "apimanager.h"
#include "appstate.h"
#include "chatfixtures.h"
#include "director.h"
#include "environment.h"
#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include <csignal>

using namespace Qt::StringLiterals;

namespace
{

// Runs real agent programs served by the service through the run manager and runner, then checks
// statuses, the run log, the environment each agent wrote, the traces the service recorded and the
// runner's process count. initTestCase installs the interpreter, the module set and the programs
// of three agents once. init reopens the state and waits for the sandbox trial before each case.
// cleanup stops every process, so no run reaches into the next case. Traces pile up across cases,
// so each case compares finished runs against a count taken before its own run.
constexpr qint64 reportAgentId = 101;  // run_report: both streams, artifacts, exit 0
constexpr qint64 chatAgentId = 102;    // selected by setAgents, never run here
constexpr qint64 neverFetchedId = 103; // no "agent.py" on this machine
constexpr qint64 failingAgentId = 104; // run_failing: exit 3
constexpr qint64 heartbeatId = 105;    // run_until_stopped
// Upper bound for each wait on a run to start, beat or end; a wait that reaches it fails its check
// instead of hanging the test.
constexpr int runTimeoutMs = 20000;

// A ready agent without a chat channel.
AgentPtr makeAgent(qint64 id, const Agent::Runtime &runtime = {})
{
    // The empty channel id gives the agent no chat channel; the runtime, empty by default, carries
    // env, secrets and artifacts into the run.
    return ChatFixtures::makeAgent(id, {.channelId = QString(), .runtime = runtime});
}

} // namespace

// m_state, m_service, m_user and m_store are not declared here and are inherited from
// SignedInCase; startSession, openState and closeState set them up around the cases.
class TestAgentProcesses : public TestSupport::SignedInCase
{
    Q_OBJECT

private:
    AgentsManager &manager() { return AgentsManager::shared(); }
    // Reached through the run manager, so the sandbox, grace period and process counts used below
    // belong to the same runner that runAgent and stopAgent drive.
    AgentRunner &runner() { return *m_state->runs()->runner(); }
    // value() requires a directory; the returned path ends with a separator, so callers append
    // file names directly, as in directory + "environment.json".
    QString agentDirectory(qint64 agentId) { return manager().agentDirectory(agentId, m_user.id).value(); }
    // Plain concatenation, so path must begin with '/', e.g. "/files/agents/101/agent.py".
    QString url(const QString &path) const { return m_service->baseURL().toString() + path; }

    // Lists the agents in the application state; the chat agent comes first and is the one
    // selected, so that the refresh that selection starts never touches the agents under test.
    void listAgents(const QList<AgentPtr> &agents)
    {
        setAgents(QList<AgentPtr>{makeAgent(chatAgentId)} + agents);
    }

    // The statuses the agent goes through while it runs, up to the first ready after running.
    QList<Agent::Status> runToEnd(const AgentPtr &agent)
    {
        QList<Agent::Status> statuses;
        // Records the status at each change; agent is captured by value so it stays alive while
        // connected.
        auto connection = connect(agent.get(), &Agent::statusChanged, this,
                                  [&statuses, agent] { statuses.append(agent->status()); });
        m_state->runs()->runAgent(agent);
        // Requires Running to have been seen, because the agent starts Ready and a check of Ready
        // alone would pass before the run began.
        const bool ended = QTest::qWaitFor(
            [&] {
                return statuses.contains(Agent::Status::Running) && agent->status() == Agent::Status::Ready;
            },
            runTimeoutMs);
        // statuses is a local captured by reference, so the connection must end before the
        // function returns.
        disconnect(connection);
        // A timeout only warns; the caller's comparison of the returned list then fails and shows
        // the statuses seen so far.
        if (!ended)
            qWarning("run of agent %lld did not end", agent->id());
        return statuses;
    }

    // The run traces the stand-in service recorded for an agent, oldest first.
    QList<nlohmann::json> traces(qint64 agentId)
    {
        QList<nlohmann::json> found;
        // run_traces keeps arrival order; an entry without agent_id defaults to -1 and so matches
        // no agent.
        for (const auto &trace : m_service->state()["run_traces"]) {
            if (trace.value("agent_id", qint64(-1)) == agentId)
                found.append(trace);
        }
        return found;
    }

    static int exitCode(const nlohmann::json &trace)
    {
        // -1 when the trace has no "finished" object or no exit code, so an unfinished run never
        // matches an expected code.
        return trace.value("finished", nlohmann::json::object()).value("exit_code", -1);
    }

    // Counts traces that carry a finish report; cases subtract a count taken before their run.
    int finishedRuns(qint64 agentId)
    {
        const auto all = traces(agentId);
        return int(
            std::count_if(all.cbegin(), all.cend(), [](const auto &t) { return t.contains("finished"); }));
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        // An unreadable or missing file yields an empty array, so the failure surfaces in the
        // content check that follows.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void installAgentProgram(qint64 agentId)
    {
        // Only agent.py is mapped, to the per-agent path on the service, e.g. agent 104 gives
        // /files/agents/104/agent.py.
        const auto files =
            QMap<QString, QString>{{u"agent.py"_s, url(u"/files/agents/%1/agent.py"_s.arg(agentId))}};
        const auto downloaded = TestSupport::await(manager().downloadAgentFiles(agentId, files, m_user));
        // describe() is only called when the download failed.
        QVERIFY2(downloaded.ok(), downloaded.ok() ? "" : qPrintable(describe(downloaded.error())));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startSession());
        for (const QString &name : {u"python"_s, u"modules"_s}) {
            // The interpreter package is unpacked; the modules archive is kept as a zip file.
            const bool unzip = name == u"python"_s;
            const auto installed = TestSupport::await(manager().downloadPackage(
                name, QUrl(url(u"/packages/%1.zip"_s.arg(name))), unzip, 0, 1, {}, {}));
            QVERIFY2(installed.ok(), installed.ok() ? "" : qPrintable(describe(installed.error())));
        }
        // neverFetchedId is left out, so its "agent.py missing" row finds no program on disk.
        for (qint64 agentId : {reportAgentId, failingAgentId, heartbeatId})
            installAgentProgram(agentId);
    }

    void init()
    {
        QVERIFY(openState());
        // The runs here are isolated, as on a user's system: stop and quit are shown to end
        // every process of a sandboxed run.
        runner().sandbox()->startTrial();
        // Cases start only after the sandbox trial has ended, and the next check fails with its
        // reason if isolation is unavailable.
        QTRY_VERIFY_WITH_TIMEOUT(runner().sandbox()->tried(), 20000);
        QVERIFY2(runner().sandbox()->available(), qPrintable(runner().sandbox()->unavailableReason()));
        // Faults a case set on the service would otherwise carry over into the next case.
        m_service->clearFaults();
        // Resets the grace period to 5 s, since some cases lower it to 300 ms.
        runner().terminationGracePeriod = std::chrono::milliseconds(5000);
        // A service that does not answer fails a request within the run's time limit.
        APIManager::shared().setTransferTimeout(std::chrono::milliseconds(2000));
    }

    void cleanup()
    {
        // Stops processes before the state closes, so no run from this case keeps writing logs or
        // traces into the next one.
        runner().stopAllProcesses();
        closeState();
    }

    void environmentFixedEntriesAndPath_data()
    {
        QTest::addColumn<QString>("clientPath");
        QTest::addColumn<QString>("agentPath");
        QTest::addColumn<QString>("secretPath");
        QTest::addColumn<QString>("expectedPrefix");
        // Default used when neither the agent nor its secrets set PATH; the client's own PATH
        // never reaches the agent.
        const QString system = u"/usr/local/bin:/usr/bin:/bin:"_s;
        QTest::newRow("no PATH anywhere") << QString() << QString() << QString() << system;
        QTest::newRow("client PATH is not passed on")
            << u"/home/ada/bin"_s << QString() << QString() << system;
        QTest::newRow("agent PATH wins") << u"/usr/bin"_s << u"/opt/agent"_s << QString() << u"/opt/agent:"_s;
        QTest::newRow("secret PATH wins")
            << u"/usr/bin"_s << u"/opt/agent"_s << u"/opt/secret"_s << u"/opt/secret:"_s;
    }

    void environmentFixedEntriesAndPath()
    {
        QFETCH(QString, clientPath);
        QFETCH(QString, agentPath);
        QFETCH(QString, secretPath);
        QFETCH(QString, expectedPrefix);
        // Of the client's entries, HOME is replaced, LANG passes through and the token is dropped.
        QProcessEnvironment client;
        client.insert(u"HOME"_s, u"/home/ada"_s);
        client.insert(u"GITHUB_TOKEN"_s, u"ghp_client"_s);
        client.insert(u"LANG"_s, u"de_DE.UTF-8"_s);
        if (!clientPath.isNull())
            client.insert(u"PATH"_s, clientPath);
        AgentRunner::AgentLaunch agent;
        // MY_KEY is in both env and secrets, and the secret wins. DIRECTOR_ENV, the access token
        // and the socket URL are replaced by fixed values.
        agent.env = {{u"DIRECTOR_ENV"_s, u"CLOUD"_s}, {u"MY_KEY"_s, u"env"_s}, {u"BAD=NAME"_s, u"x"_s}};
        agent.secrets = {{u"AGENT_ACCESS_TOKEN"_s, u"forged"_s},
                         {u"MY_KEY"_s, u"secret"_s},
                         {u"CHATBOT_SERVICE_URL"_s, u"ws://elsewhere"_s}};
        if (!agentPath.isNull())
            agent.env.insert(u"PATH"_s, agentPath);
        if (!secretPath.isNull())
            agent.secrets.insert(u"PATH"_s, secretPath);

        // The arguments after the token are the interpreter's bin directory, HOME and TMPDIR, as
        // the checks below show.
        const QProcessEnvironment environment = AgentRunner::agentEnvironment(
            client, agent, u"run-token"_s, u"/data/python/bin"_s, u"/data/agent"_s, u"/tmp"_s);
        // The interpreter directory always comes last, e.g. row "secret PATH wins" gives
        // "/opt/secret:" followed by "/data/python/bin".
        QCOMPARE(environment.value(u"PATH"_s), expectedPrefix + u"/data/python/bin"_s);
        QCOMPARE(environment.value(u"HOME"_s), u"/data/agent"_s);
        QCOMPARE(environment.value(u"TMPDIR"_s), u"/tmp"_s);
        QCOMPARE(environment.value(u"LANG"_s), u"de_DE.UTF-8"_s);
        QVERIFY(!environment.contains(u"GITHUB_TOKEN"_s));
        QCOMPARE(environment.value(u"MY_KEY"_s), u"secret"_s);
        QCOMPARE(environment.value(u"DIRECTOR_ENV"_s), u"DESKTOP"_s);
        QCOMPARE(environment.value(u"AGENT_ACCESS_TOKEN"_s), u"run-token"_s);
        QCOMPARE(environment.value(u"CHATBOT_SERVICE_URL"_s), Environment::chatAgentSocketURL().toString());
        QCOMPARE(environment.value(u"VELMORAN_LLM_URL"_s),
                 Environment::apiBaseURL().toString() + u"/wrapper/openrouter/api/v1"_s);
        // A name with "=" would smuggle a value into another variable; it is left out.
        QVERIFY(!environment.toStringList().join(u'\n').contains(u"BAD"_s));
    }

    void successfulRunLogsEnvironmentExitAndArtifacts()
    {
        Agent::Runtime runtime;
        // The agent's PATH embeds this process's PATH, so the expected value can be rebuilt from
        // it below.
        const QString clientPath = qEnvironmentVariable("PATH");
        runtime.env = {{u"REPORT_TITLE"_s, u"Weekly numbers"_s},
                       {u"REPORT_KEY"_s, u"from env"_s},
                       {u"PATH"_s, u"/opt/agent/bin:"_s + clientPath},
                       {u"DIRECTOR_ENV"_s, u"CLOUD"_s}};
        // The secret REPORT_KEY overrides the env value; the forged token is replaced by the token
        // the service issued for the run.
        runtime.secrets = {{u"REPORT_KEY"_s, u"s3cret"_s}, {u"AGENT_ACCESS_TOKEN"_s, u"forged"_s}};
        // Three artifacts are named, one of them missing.csv; the run must end with two chat
        // messages.
        runtime.artifacts = {u"report.txt"_s, u"missing.csv"_s, u"summary.md"_s};
        const AgentPtr agent = makeAgent(reportAgentId, runtime);
        listAgents({agent});
        const QString directory = agentDirectory(reportAgentId);

        // Exactly two changes: Running on start, Ready on end, with nothing in between.
        QCOMPARE(runToEnd(agent), (QList<Agent::Status>{Agent::Status::Running, Agent::Status::Ready}));
        QVERIFY(!m_state->toastMessage());

        // The agent program writes the environment it saw into environment.json in its own
        // directory.
        const QJsonObject seen =
            QJsonDocument::fromJson(readFile(directory + u"environment.json"_s)).object();
        const auto trace = traces(reportAgentId).last();
        // The token the agent received equals the one the service recorded for this run.
        QCOMPARE(seen[u"AGENT_ACCESS_TOKEN"_s].toString().toStdString(), trace["token"].get<std::string>());
        QCOMPARE(seen[u"DIRECTOR_ENV"_s].toString(), u"DESKTOP"_s);
        QCOMPARE(seen[u"REPORT_KEY"_s].toString(), u"s3cret"_s);
        QCOMPARE(seen[u"REPORT_TITLE"_s].toString(), u"Weekly numbers"_s);
        // The interpreter's own launcher may put its directories in front; the rest is ours.
        const QString path = u"/opt/agent/bin:"_s + clientPath + u":"_s + manager().pythonBinDirectory();
        QVERIFY2(seen[u"PATH"_s].toString().endsWith(path), qPrintable(seen[u"PATH"_s].toString()));
        QCOMPARE(seen[u"CHATBOT_SERVICE_URL"_s].toString(), Environment::chatAgentSocketURL().toString());
        QCOMPARE(seen[u"VELMORAN_LLM_URL"_s].toString(), Environment::llmProxyURL().toString());

        // First line is a timestamp like "YYYY-MM-DD hh:mm:ss"; each output line follows with its
        // stream prefix, in arrival order, with UTF-8 bytes passed through unchanged.
        const QByteArray log = readFile(Director::logPath(directory));
        const qsizetype lineEnd = log.indexOf('\n');
        QVERIFY(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"_s)
                    .match(QString::fromUtf8(log.first(lineEnd)))
                    .hasMatch());
        QCOMPARE(log.sliced(lineEnd + 1),
                 QByteArray("out: starting\nerr: warming up\nout: caf\xC3\xA9\nerr: done\n"));

        // The finish report carries empty stdout and stderr, since the output went to the log.
        const nlohmann::json expectedReport{
            {"access_token", trace["token"]}, {"exit_code", 0}, {"stdout", ""}, {"stderr", ""}};
        QVERIFY2(trace["finished"] == expectedReport, trace["finished"].dump().c_str());
        // Messages are stored asynchronously after the run ends, hence the retrying comparison.
        QTRY_COMPARE(StorageManager::fetchChatMessages(*agent, m_store.get()).size(), 2);
        // No process of the agent is left once its run has ended.
        QCOMPARE(runner().processCount(reportAgentId), 0);
    }

    void failedRunAddsNoArtifactMessages()
    {
        Agent::Runtime runtime;
        runtime.artifacts = {u"report.txt"_s};
        const AgentPtr agent = makeAgent(failingAgentId, runtime);
        listAgents({agent});
        // An empty report.txt exists before the run, so the absence of messages below comes from
        // the exit code, not from a missing file.
        QFile artifact(agentDirectory(failingAgentId) + u"report.txt"_s);
        QVERIFY(artifact.open(QIODevice::WriteOnly));
        artifact.close();

        QCOMPARE(runToEnd(agent), (QList<Agent::Status>{Agent::Status::Running, Agent::Status::Ready}));
        // The failing program's exit code 3 reaches the service in the finish report.
        QCOMPARE(exitCode(traces(failingAgentId).last()), 3);
        const QByteArray log = readFile(Director::logPath(agentDirectory(failingAgentId)));
        QVERIFY2(log.contains("\nabout to fail\n") && log.contains("something went wrong\n"),
                 log.constData());
        // Gives any late artifact message time to arrive before asserting that there is none.
        QTest::qWait(200);
        QVERIFY(StorageManager::fetchChatMessages(*agent, m_store.get()).isEmpty());
        // A nonzero exit of the agent itself raises no toast.
        QVERIFY(!m_state->toastMessage());
    }

    void failuresBeforeTheRun_data()
    {
        QTest::addColumn<qint64>("agentId");
        QTest::addColumn<QString>("faultPath");
        QTest::addColumn<DevService::Fault>("fault");
        QTest::addColumn<bool>("hideInterpreter");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("starts");
        QTest::addColumn<int>("finishes");
        // A reply that is not JSON stands for a refused request in these rows.
        const auto refused = DevService::Fault::NotJson;
        // No program on disk: the run fails before contacting the service, with no start and a
        // fixed toast text.
        QTest::newRow("agent.py missing")
            << neverFetchedId << QString() << refused << false << u"Invalid Agent File"_s << 0 << 0;
        // "<any>" accepts any non-empty error text; the refused start was still received once.
        QTest::newRow("start refused")
            << failingAgentId << u"/v1/agent/104/local_execute"_s << refused << false << u"<any>"_s << 1 << 0;
        QTest::newRow("start never answered") << failingAgentId << u"/v1/agent/104/local_execute"_s
                                              << DevService::Fault::NoAnswer << false << u"<any>"_s << 1 << 0;
        QTest::newRow("interpreter missing")
            << failingAgentId << QString() << refused << true << u"<any>"_s << 1 << 0;
        // The finish path uses ".*" to cover any run id; a refused finish leaves no finished trace
        // and raises no toast, since toast is null.
        QTest::newRow("finish refused") << failingAgentId << u"/v1/agent/104/local_execute/.*/finish"_s
                                        << refused << false << QString() << 1 << 0;
    }

    void failuresBeforeTheRun()
    {
        QFETCH(qint64, agentId);
        QFETCH(QString, faultPath);
        QFETCH(DevService::Fault, fault);
        QFETCH(bool, hideInterpreter);
        QFETCH(QString, toast);
        QFETCH(int, starts);
        QFETCH(int, finishes);
        const AgentPtr agent = makeAgent(agentId);
        listAgents({agent});
        if (!faultPath.isEmpty())
            m_service->setFault(faultPath, fault);
        const QString python = manager().pythonBinDirectory();
        // Renaming the interpreter's directory makes the launch fail; it is renamed back right
        // after the run, before any check can return early.
        if (hideInterpreter)
            QVERIFY(QDir().rename(python, python + u".hidden"_s));
        // Baselines for counting this run's start requests and finish reports.
        const qsizetype startsBefore =
            m_service->receivedOn(u"/v1/agent/%1/local_execute"_s.arg(agentId)).size();
        const int finishesBefore = finishedRuns(agentId);

        const QList<Agent::Status> statuses = runToEnd(agent);
        if (hideInterpreter)
            QVERIFY(QDir().rename(python + u".hidden"_s, python));

        // Every failure still shows Running and then returns to Ready.
        QCOMPARE(statuses, (QList<Agent::Status>{Agent::Status::Running, Agent::Status::Ready}));
        if (toast.isNull()) {
            QVERIFY(!m_state->toastMessage());
        } else {
            QVERIFY(m_state->toastMessage() && m_state->toastMessage()->isError);
            if (toast != u"<any>"_s)
                QCOMPARE(m_state->toastMessage()->text, toast);
            QVERIFY(!m_state->toastMessage()->text.isEmpty());
        }
        QCOMPARE(m_service->receivedOn(u"/v1/agent/%1/local_execute"_s.arg(agentId)).size() - startsBefore,
                 starts);
        QCOMPARE(finishedRuns(agentId) - finishesBefore, finishes);
        // No process is left over, whatever the failure.
        QCOMPARE(runner().processCount(agentId), 0);
    }

    void stopTerminatesEveryProcessOfTheAgent()
    {
        const AgentPtr agent = makeAgent(heartbeatId);
        listAgents({agent});
        const int finishesBefore = finishedRuns(heartbeatId);
        // Two runs of one agent at once give two processes, both counted under the same id.
        m_state->runs()->runAgent(agent);
        m_state->runs()->runAgent(agent);
        QTRY_COMPARE_WITH_TIMEOUT(runner().processCount(heartbeatId), 2, runTimeoutMs);

        // Stopping is synchronous for status and process count; the finish reports arrive later.
        m_state->runs()->stopAgent(agent);
        QCOMPARE(agent->status(), Agent::Status::Ready);
        QCOMPARE(runner().processCount(heartbeatId), 0);
        QTRY_COMPARE_WITH_TIMEOUT(finishedRuns(heartbeatId) - finishesBefore, 2, runTimeoutMs);
        const auto all = traces(heartbeatId);
        for (const auto &trace : all.sliced(all.size() - 2))
            QCOMPARE(exitCode(trace), 15); // ended by the termination signal
    }

    void stopWhileStartingEndsTheRun_data()
    {
        QTest::addColumn<bool>("duringLaunch"); // else while the start request is in flight
        QTest::newRow("start request in flight") << false;
        QTest::newRow("launch in flight") << true;
    }

    void stopWhileStartingEndsTheRun()
    {
        QFETCH(bool, duringLaunch);
        const AgentPtr agent = makeAgent(heartbeatId);
        listAgents({agent});
        const int finishesBefore = finishedRuns(heartbeatId);
        const QString log = Director::logPath(agentDirectory(heartbeatId));
        // Removes any earlier log, so the line count below refers to this run alone.
        QFile::remove(log);
        QList<Agent::Status> statuses;
        // The watcher is the connection's context, so the connection ends with this scope and
        // never touches statuses afterwards.
        QObject watcher;
        connect(agent.get(), &Agent::statusChanged, &watcher,
                [&statuses, agent] { statuses.append(agent->status()); });

        m_state->runs()->runAgent(agent);
        if (duringLaunch) {
            // Whether the run is isolated is recorded right before the launch; until the process
            // is listed, the launch is in flight.
            const auto isolationRecorded = [&] {
                const auto runs = StorageManager::fetchRuns(heartbeatId, 1, m_store.get());
                return !runs.isEmpty() && runs.first().isolated.has_value();
            };
            QDeadlineTimer deadline(runTimeoutMs);
            // A busy event loop instead of a retrying check, so the stop lands as soon as the flag
            // appears, before the launch lists the process.
            while (!isolationRecorded() && !deadline.hasExpired())
                QCoreApplication::processEvents();
            QVERIFY(isolationRecorded());
            // No process is listed yet, so the stop below hits the launch in flight.
            QCOMPARE(runner().processCount(heartbeatId), 0);
        }
        m_state->runs()->stopAgent(agent);

        // Even a run stopped before its launch sends a finish report with 15.
        QTRY_COMPARE_WITH_TIMEOUT(finishedRuns(heartbeatId) - finishesBefore, 1, runTimeoutMs);
        QCOMPARE(exitCode(traces(heartbeatId).last()), 15);
        // Waits for a process that might still appear after the stop.
        QTest::qWait(300);
        QCOMPARE(runner().processCount(heartbeatId), 0);
        // The button showed "Stop" from the press and "Run" from the stop on, without a flicker.
        QCOMPARE(statuses.first(), Agent::Status::Running);
        // Every change after the first is Ready, e.g. [Running, Ready] or [Running, Ready, Ready].
        QCOMPARE(statuses.mid(1), QList<Agent::Status>(statuses.size() - 1, Agent::Status::Ready));
        // Stopped before its launch, the agent never ran: its log holds the start line alone.
        if (!duringLaunch)
            QCOMPARE(readFile(log).count('\n'), 1);
        else
            QVERIFY(!readFile(log).contains("beat 2"));
        QVERIFY(!m_state->toastMessage());
    }

    void runAgainAfterAStopWhileStartingKeepsTheNewRun()
    {
        const AgentPtr agent = makeAgent(heartbeatId);
        listAgents({agent});
        const int finishesBefore = finishedRuns(heartbeatId);
        // Run, stop and run again without waiting: the stop must end only the first run.
        m_state->runs()->runAgent(agent);
        m_state->runs()->stopAgent(agent);
        m_state->runs()->runAgent(agent);

        // The first run ends unlaunched; the second one runs on, shown as running.
        QTRY_COMPARE_WITH_TIMEOUT(finishedRuns(heartbeatId) - finishesBefore, 1, runTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(runner().processCount(heartbeatId), 1, runTimeoutMs);
        // Waits and checks again, so a late end of the first run cannot turn the status to Ready.
        QTest::qWait(300);
        QCOMPARE(agent->status(), Agent::Status::Running);
        QCOMPARE(runner().processCount(heartbeatId), 1);

        // Stopping the remaining run makes two finish reports in total.
        m_state->runs()->stopAgent(agent);
        QTRY_COMPARE_WITH_TIMEOUT(finishedRuns(heartbeatId) - finishesBefore, 2, runTimeoutMs);
        QCOMPARE(agent->status(), Agent::Status::Ready);
    }

    // A new list from the service leaves the run of an agent that it still lists alone; an
    // agent that it no longer lists is stopped, and its run is recorded as ended by the removal.
    void refreshKeepsTheRunsOfListedAgents_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::newRow("still listed") << false;
        QTest::newRow("gone from the service") << true;
    }

    void refreshKeepsTheRunsOfListedAgents()
    {
        QFETCH(bool, dropped);
        const AgentPtr agent = makeAgent(heartbeatId);
        listAgents({agent});
        const int finishesBefore = finishedRuns(heartbeatId);
        const QString log = Director::logPath(agentDirectory(heartbeatId));
        QFile::remove(log);
        m_state->runs()->runAgent(agent);
        // The first beat shows that the process is launched before the list is refreshed.
        QTRY_VERIFY_WITH_TIMEOUT(readFile(log).contains("beat 1\n"), runTimeoutMs);
        // Keeps the served list, so the dropped agent can be served again after the fetch.
        const nlohmann::json served = m_service->state()["agents"];
        if (dropped) {
            auto &agents = m_service->state()["agents"];
            // Removes the running agent from what the service lists.
            agents.erase(std::remove_if(agents.begin(), agents.end(),
                                        [](const nlohmann::json &a) { return a["id"] == heartbeatId; }),
                         agents.end());
        }
        // Created before the fetch, so a runEnded emitted while it runs is caught.
        QSignalSpy ended(m_state->runs(), &RunManager::runEnded);

        const bool fetched = TestSupport::await(m_state->catalog()->fetchAgents(m_user, true));
        // Restored before the check, so a failed fetch still leaves the service listing the agent.
        m_service->state()["agents"] = served;
        QVERIFY(fetched);

        if (!dropped) {
            // The new list's agent shows the run, which beats on well after the list arrived.
            const AgentPtr listed = m_state->catalog()->agentWithId(heartbeatId);
            // The refresh creates a new Agent object, which takes over the Running status of the
            // run.
            QVERIFY(listed && listed != agent);
            QCOMPARE(listed->status(), Agent::Status::Running);
            const int beats = int(readFile(log).count("beat "));
            // E.g. with 3 beats logged, waits for "beat 8", proving that the process kept running
            // after the list arrived.
            QTRY_VERIFY_WITH_TIMEOUT(readFile(log).contains(("beat " + QByteArray::number(beats + 5)) + '\n'),
                                     runTimeoutMs);
            QCOMPARE(runner().processCount(heartbeatId), 1);
            // No finish report was sent while the agent stayed listed.
            QCOMPARE(finishedRuns(heartbeatId), finishesBefore);
            QCOMPARE(m_state->runs()->runningAgentCount(), 1);
            m_state->runs()->stopAgent(listed);
            QTRY_COMPARE_WITH_TIMEOUT(finishedRuns(heartbeatId) - finishesBefore, 1, runTimeoutMs);
            return;
        }
        QVERIFY(!m_state->catalog()->agentWithId(heartbeatId));
        QTRY_COMPARE_WITH_TIMEOUT(finishedRuns(heartbeatId) - finishesBefore, 1, runTimeoutMs);
        QCOMPARE(exitCode(traces(heartbeatId).last()), 15);
        QCOMPARE(runner().processCount(heartbeatId), 0);
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, runTimeoutMs);
        // The second argument of runEnded is the notice text shown for the removal.
        QCOMPARE(ended.first().at(1).toString(), qtTrId("Run_Agent_Removed_Notice"));
        // value(0) gives a default record if none was stored, so the comparisons fail instead of
        // reading past the list.
        const StorageRun run = StorageManager::fetchRuns(heartbeatId, 1, m_store.get()).value(0);
        QCOMPARE(run.outcome, RunOutcome::Interrupted);
        QCOMPARE(run.error, StorageRun::agentRemovedError());
        QCOMPARE(run.exitStatus, std::optional<int>(15));
        QCOMPARE(agent->status(), Agent::Status::Ready);
        QCOMPARE(m_state->runs()->runningAgentCount(), 0);
    }

    void stopOfAnUnlistedAgentStopsNothing()
    {
        listAgents({});
        const AgentPtr unlisted = makeAgent(heartbeatId);
        bool ended = false;
        // Starts a process on the runner directly, so no listed agent owns it; the continuation
        // marks its end.
        runner().runAgentProcess({heartbeatId, {}, {}}, m_user).then([&](auto) { ended = true; });
        QTRY_COMPARE_WITH_TIMEOUT(runner().processCount(heartbeatId), 1, runTimeoutMs);

        // A separate Agent object with the same id that is not listed does not stop the process.
        m_state->runs()->stopAgent(unlisted);
        QTest::qWait(300);
        QCOMPARE(runner().processCount(heartbeatId), 1);
        QVERIFY(!ended);

        // Stopping through the runner ends it, and the continuation runs.
        runner().stopAgentProcesses(heartbeatId);
        QTRY_VERIFY_WITH_TIMEOUT(ended, runTimeoutMs);
    }

    void processIgnoringTerminationIsKilled()
    {
        Agent::Runtime runtime;
        // Makes the program ignore the termination request, so only the kill after the grace
        // period ends it.
        runtime.env = {{u"IGNORE_TERMINATION"_s, u"1"_s}};
        const AgentPtr agent = makeAgent(heartbeatId, runtime);
        listAgents({agent});
        // A short grace period keeps the wait for the kill brief.
        runner().terminationGracePeriod = std::chrono::milliseconds(300);
        const int finishesBefore = finishedRuns(heartbeatId);
        m_state->runs()->runAgent(agent);
        QTRY_COMPARE_WITH_TIMEOUT(runner().processCount(heartbeatId), 1, runTimeoutMs);
        // Give the agent time to install its handler before asking it to end.
        QTRY_VERIFY_WITH_TIMEOUT(readFile(Director::logPath(agentDirectory(heartbeatId))).contains("beat 2"),
                                 runTimeoutMs);

        m_state->runs()->stopAgent(agent);
        QTRY_COMPARE_WITH_TIMEOUT(finishedRuns(heartbeatId) - finishesBefore, 1, runTimeoutMs);
        // 9 is the kill signal's number, so the process was killed after the grace period.
        QCOMPARE(exitCode(traces(heartbeatId).last()), 9);
    }

    // Stop and quit reach every process of the agent's group: children it started, children
    // that ignore the termination request, and those left when the agent itself ended on it.
    void stopAndQuitEndTheWholeProcessGroup_data()
    {
        QTest::addColumn<bool>("ignoreTermination");
        QTest::addColumn<bool>("quit");
        QTest::newRow("stop, agent ignores the request") << true << false;
        QTest::newRow("quit, agent ignores the request") << true << true;
    }

    void stopAndQuitEndTheWholeProcessGroup()
    {
        QFETCH(bool, ignoreTermination);
        QFETCH(bool, quit);
        Agent::Runtime runtime;
        // SPAWN_CHILD makes the agent start a child that logs "child <pid>".
        runtime.env = {{u"IGNORE_TERMINATION"_s, ignoreTermination ? u"1"_s : u"0"_s},
                       {u"SPAWN_CHILD"_s, u"1"_s}};
        const AgentPtr agent = makeAgent(heartbeatId, runtime);
        listAgents({agent});
        runner().terminationGracePeriod = std::chrono::milliseconds(300);
        // The run log of an earlier row must not be mistaken for this run's.
        const QString log = Director::logPath(agentDirectory(heartbeatId));
        // Removes the log, so the child line read below comes from this run.
        QFile::remove(log);
        m_state->runs()->runAgent(agent);
        const QRegularExpression childLine(u"child (\\d+)"_s);
        QRegularExpressionMatch match;
        QTRY_VERIFY_WITH_TIMEOUT((match = childLine.match(QString::fromUtf8(readFile(log)))).hasMatch() &&
                                     readFile(log).contains("beat 2"),
                                 runTimeoutMs);
        // The pid comes from the agent's log; hostProcessId turns it into the id checked on the
        // host, given the child's command text and the data directory.
        const qint64 child = TestSupport::hostProcessId(match.captured(1).toLongLong(), "sleep(600)",
                                                        Environment::dataDirectory().toUtf8());
        QVERIFY(child > 0 && TestSupport::isRunning(child));

        // Quit goes through the runner's shutdown, not the run manager's per-agent stop.
        if (quit)
            runner().shutdown();
        else
            m_state->runs()->stopAgent(agent);
        // The child must be gone within 5 s, although it never got the termination request itself.
        QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::isRunning(child), 5000);
    }

    void agentBrowserOpensOnce()
    {
        // A shell script is written at the launcher path under the data directory; the runner
        // starts it as the agent browser.
        const QString launcherDirectory = Environment::dataDirectory() + u"/chromium/chrome-linux"_s;
        QVERIFY(QDir().mkpath(launcherDirectory));
        const QString profile = Environment::dataDirectory() + u"/chromium/profile"_s;
        const QString record = profile + u"/arguments.txt"_s;
        QFile::remove(record);
        QFile launcher(launcherDirectory + u"/chrome"_s);
        QVERIFY(launcher.open(QIODevice::WriteOnly));
        // It records its arguments in its profile, the one folder it can write inside the sandbox.
        launcher.write(
            "#!/bin/sh\nfor a; do case $a in --user-data-dir=*) dir=${a#--user-data-dir=};; esac; done\n"
            "echo \"$@\" >> \"$dir/arguments.txt\"\nsleep 20\n");
        launcher.close();
        // Owner-only permissions, with execute set so the runner can start it.
        launcher.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QCOMPARE(TestSupport::await(runner().openAgentBrowser()), AgentRunner::BrowserOpening::Started);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 5000);
        // The running browser is reported, and no second one is started.
        QCOMPARE(TestSupport::await(runner().openAgentBrowser()), AgentRunner::BrowserOpening::AlreadyOpen);
        QVERIFY(readFile(record).startsWith(
            (u"--user-data-dir="_s + profile + u" --remote-debugging-port=9222"_s).toUtf8()));
        // One line means the launcher ran once.
        QCOMPARE(readFile(record).count('\n'), 1);
        ::kill(pid_t(runner().agentBrowserProcessId()), SIGKILL);
    }

    void removeAgentDeletesAtTheServiceThenTheDirectory()
    {
        const QString directory = agentDirectory(neverFetchedId);
        // The agent directory, with a modules folder inside it.
        QVERIFY(QDir().mkpath(directory + u"modules"_s));
        // A link the agent planted to a folder of the user's: the link goes, not what it points to.
        QTemporaryDir outside(QDir::homePath() + u"/outside-XXXXXX"_s);
        QVERIFY(QFile(outside.filePath(u"kept.txt"_s)).open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(outside.path(), directory + u"modules/outside"_s));

        // With the service's delete refused, removal fails and the directory stays, so the service
        // is asked first.
        m_service->setFault(u"/v1/agent/103/delete"_s, DevService::Fault::NotJson);
        QVERIFY(!TestSupport::await(manager().removeAgent(neverFetchedId, m_user)).ok());
        QVERIFY(QFileInfo::exists(directory));

        m_service->clearFaults();
        QVERIFY(TestSupport::await(manager().removeAgent(neverFetchedId, m_user)).ok());
        QVERIFY(!QFileInfo::exists(directory));
        // The link is deleted without following it; the file it pointed to survives.
        QVERIFY(QFileInfo::exists(outside.filePath(u"kept.txt"_s)));
        // Both attempts reached the service's delete endpoint.
        QCOMPARE(m_service->receivedOn(u"/v1/agent/103/delete"_s).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestAgentProcesses)
#include "tst_agentprocesses.moc"
