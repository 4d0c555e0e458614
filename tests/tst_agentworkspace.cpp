// The agent workspace against the stand-in service: working directory names, the refresh rules
// (field copy, status, secret precedence, files check and download), and the file downloads.
#include "agentsmanager.h"
#include "apimanager.h"
#include "appstate.h"
#include "chatfixtures.h"
#include "environment.h"
#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace
{

// Checks the agent workspace against the service. Cases edit what the service serves through
// serviceAgent, list agents built by this helper, call refreshAgent, and then check the agent's
// fields, status and secrets, the stored record's update time and which files were requested. init
// signs out, clears faults and received requests, deletes agent 101's directory and reinstalls the
// modules archive, so each case starts without agent files. Agents here are named "Listed <id>"
// with goal "old goal", so a refresh that replaces the goal but keeps the name shows which fields
// come from the service.
AgentPtr listedAgent(qint64 id, Agent::Status status = Agent::Status::Ready)
{
    return ChatFixtures::makeAgent(id,
                                   {.name = u"Listed %1"_s.arg(id), .goal = u"old goal"_s, .status = status});
}

} // namespace

class TestAgentWorkspace : public TestSupport::SignedInCase
{
    Q_OBJECT

private:
    // Joins with '/', e.g. "modules.zip" under the data directory.
    QString data(const QString &path) const { return Environment::dataDirectory() + u'/' + path; }

    // Returns a reference into the service state, so writes change what the service serves; an
    // unknown id aborts the test.
    nlohmann::json &serviceAgent(qint64 id)
    {
        for (auto &agent : m_service->state()["agents"]) {
            if (agent["id"] == id)
                return agent;
        }
        qFatal("no agent %lld in the service state", id);
    }

    // Lists the agents without a signed-in user (so that nothing refreshes on its own), then signs in.
    void listAgents(const QList<AgentPtr> &agents)
    {
        // The user is cleared before listing, so the listing starts no refresh; updateUser then
        // signs back in.
        m_state->clearUser();
        setAgents(agents);
        m_state->updateUser(m_user);
    }

    void refresh(const AgentPtr &agent)
    {
        // Waits for the refresh to end; the result is ignored, and cases inspect the agent and the
        // store instead.
        TestSupport::await(m_state->catalog()->refreshAgent(agent, m_user));
    }

    qint64 storedUpdateAt(const AgentPtr &agent) const
    {
        // The stored record's update time; it stays -1 in the cases where no files arrive.
        return StorageManager::agentRecord(*agent, m_user, m_store.get()).updateAt;
    }

    // A module set in the data directory, as a runtime installation leaves it.
    void installModulesArchive()
    {
        // Downloaded into the data directory, where the file downloads take the modules from.
        QUrl url = m_service->baseURL();
        url.setPath(u"/packages/modules.zip"_s);
        QVERIFY(TestSupport::await(APIManager::shared().download(url, data(u"modules.zip"_s))).ok());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSession()); }

    void init()
    {
        QVERIFY(openStateSignedOut());
        m_service->clearFaults();
        m_service->clearReceived();
        // Directory named <user id>_Agent_<agent id>, by the rule checked in the first case.
        QDir(data(u"7_Agent_101"_s)).removeRecursively();
        installModulesArchive();
    }

    void cleanup()
    {
        QTest::qWait(50); // let background downloads of the test end
        closeState();
    }

    void agentDirectoryIsUserAgentAndId()
    {
        // With a root, the directory is "<root>/<user>_Agent_<agent>/" with a trailing slash.
        AgentsManager manager(u"/data/Velmoran"_s);
        QCOMPARE(manager.agentDirectory(41, 3).value(), u"/data/Velmoran/3_Agent_41/"_s);
        // Without a root, directory lookups fail with invalidAgentFile, and module installation
        // fails with the directory error.
        AgentsManager without(std::nullopt);
        QCOMPARE(without.agentDirectory(41, 3).error(), AgentError::invalidAgentFile());
        auto modules = TestSupport::await(without.installModules(41, m_user));
        QCOMPARE(describe(modules.error()), u"Invalid Velmoran Directory"_s);
        QCOMPARE(AgentError::invalidEnvtFile().description(), u"Invalid Env File"_s);
        QCOMPARE(AgentError::unknown().description(), u"Unknown error"_s);
    }

    void refreshCopiesFieldsAndKeepsLocalStatus_data()
    {
        QTest::addColumn<Agent::Status>("listed");
        QTest::addColumn<int>("service");
        QTest::addColumn<Agent::Status>("expected");
        // The service's status codes are given as numbers; the rows show 2 taken as Building and 4
        // as BuildFailed, while 1 and 3 never replace the local status.
        QTest::newRow("local run keeps running") << Agent::Status::Running << 1 << Agent::Status::Running;
        QTest::newRow("service running does not override")
            << Agent::Status::Ready << 3 << Agent::Status::Ready;
        QTest::newRow("service building is taken") << Agent::Status::Ready << 2 << Agent::Status::Building;
        QTest::newRow("build failure is taken") << Agent::Status::Ready << 4 << Agent::Status::BuildFailed;
    }

    void refreshCopiesFieldsAndKeepsLocalStatus()
    {
        QFETCH(Agent::Status, listed);
        QFETCH(int, service);
        QFETCH(Agent::Status, expected);
        serviceAgent(101)["status"] = service;
        serviceAgent(101)["name"] = "Renamed at the service";
        const AgentPtr agent = listedAgent(101);
        listAgents({agent});
        // Set after listing, as a local run would, so the refresh sees a local status.
        agent->setStatus(listed); // a local run marks the listed agent after the list arrived

        refresh(agent);

        QCOMPARE(agent->status(), expected);
        // The service's rename is not taken, while the goal and the rest below come from the
        // service.
        QCOMPARE(agent->name(), u"Listed 101"_s);
        QCOMPARE(agent->goal(), u"Write a short report every week."_s);
        QCOMPARE(agent->latestBuiltAt(), 1717003600);
        QCOMPARE(agent->domainName(), u"Research"_s);
        QCOMPARE(agent->blockchain(), u"Ethereum"_s);
        // Env keys keep their case.
        QCOMPARE(agent->runtime().env.value(u"Mixed_Case_KEY"_s), u"kept"_s);
        QCOMPARE(agent->runtime().artifacts, QStringList({u"report.txt"_s, u"summary.md"_s}));
        // Status is set back for later cases; the name is not.
        serviceAgent(101)["status"] = 1;
    }

    void localNonEmptySecretsWin()
    {
        serviceAgent(101)["runtime"]["secrets"] = {
            {"EMPTY_AT_SERVICE", ""}, {"EMPTY_LOCALLY", "service"}, {"BOTH", "service"}};
        // The local record, saved as after an edit of the secrets, for the current build.
        const AgentPtr edited = listedAgent(101);
        // Same build time as the service's latest build, so the record counts as the current
        // build.
        edited->setLatestBuiltAt(1717003600);
        Agent::Runtime local;
        local.secrets = {{u"EMPTY_AT_SERVICE"_s, u"local"_s},
                         {u"EMPTY_LOCALLY"_s, QString()},
                         {u"BOTH"_s, u"local"_s},
                         {u"ONLY_LOCAL"_s, u"local"_s}};
        edited->setRuntime(local);
        // Saved before listing, so the refresh finds this record.
        StorageManager::saveAgentRuntime(*edited, m_user, m_store.get());

        const AgentPtr agent = listedAgent(101);
        listAgents({agent});
        refresh(agent);

        // Rule traced: BOTH and EMPTY_AT_SERVICE keep the non-empty local value, EMPTY_LOCALLY
        // takes the service value, and ONLY_LOCAL is dropped because the service does not list it.
        const QMap<QString, QString> expected{
            {u"EMPTY_AT_SERVICE"_s, u"local"_s}, {u"EMPTY_LOCALLY"_s, u"service"_s}, {u"BOTH"_s, u"local"_s}};
        QCOMPARE(agent->runtime().secrets, expected);
        // Puts back the secrets that other cases expect.
        serviceAgent(101)["runtime"]["secrets"] = {{"REPORT_KEY", "dev-report-key"}};
    }

    void filesAreFetchedOnlyForANewBuild_data()
    {
        QTest::addColumn<qint64>("storedBuild"); // -1: no local record
        QTest::addColumn<bool>("downloads");
        QTest::newRow("never fetched") << qint64(-1) << true;
        QTest::newRow("older build") << qint64(1717000000) << true;
        QTest::newRow("same build") << qint64(1717003600) << false;
    }

    void filesAreFetchedOnlyForANewBuild()
    {
        QFETCH(qint64, storedBuild);
        QFETCH(bool, downloads);
        // A stored record with the given build time; the "never fetched" row saves none.
        if (storedBuild >= 0) {
            const AgentPtr saved = listedAgent(101);
            saved->setLatestBuiltAt(storedBuild);
            StorageManager::saveAgentRuntime(*saved, m_user, m_store.get());
        }
        const AgentPtr agent = listedAgent(101);
        listAgents({agent});

        refresh(agent);

        // The record is brought to the build once the files arrived.
        if (downloads) {
            // The update time becomes the service's build time only after the files arrived.
            QTRY_COMPARE_WITH_TIMEOUT(storedUpdateAt(agent), 1717003600, 10000);
            QVERIFY(QFileInfo::exists(data(u"7_Agent_101/modules/agentchat.py"_s)));
            QFile program(data(u"7_Agent_101/agent.py"_s));
            QVERIFY(program.open(QIODevice::ReadOnly));
            QVERIFY(program.readAll().contains("import"));
            // The program is fetched without an authorization header.
            QVERIFY(m_service->receivedOn(u"/files/agents/101/agent.py"_s)
                        .first()
                        .header("authorization")
                        .isEmpty());
        } else {
            QTest::qWait(200);
            QCOMPARE(storedUpdateAt(agent), storedBuild);
            QVERIFY(m_service->receivedOn(u"/files/agents/101/agent.py"_s).isEmpty());
            // With the same build, the agent directory is never created.
            QVERIFY(!QFileInfo::exists(data(u"7_Agent_101"_s)));
        }
    }

    // An error answer from the file host is no program: nothing is written, the build time is
    // not recorded, and the next refresh fetches the files once the host has recovered.
    void aFailedFileDownloadIsTriedAgain_data()
    {
        QTest::addColumn<DevService::Fault>("fault");
        QTest::newRow("server error") << DevService::Fault::ServerErrorEnvelope;
        QTest::newRow("not found") << DevService::Fault::NotFound;
        QTest::newRow("redirect without target") << DevService::Fault::RedirectNowhere;
        QTest::newRow("body cut off") << DevService::Fault::TruncatedBody;
    }

    void aFailedFileDownloadIsTriedAgain()
    {
        QFETCH(DevService::Fault, fault);
        const AgentPtr agent = listedAgent(101);
        listAgents({agent});
        m_service->setFault(u"/files/agents/101/agent.py"_s, fault);
        refresh(agent);
        // Exactly one request for the program was made.
        QTRY_COMPARE(m_service->receivedOn(u"/files/agents/101/agent.py"_s).size(), 1);
        // Lets the failed download finish its handling before the checks.
        QTest::qWait(300);
        QCOMPARE(storedUpdateAt(agent), -1);
        QVERIFY(!QFileInfo::exists(data(u"7_Agent_101/agent.py"_s)));

        m_service->clearFaults();
        // The build time was not stored, so this refresh fetches the files again.
        refresh(agent);
        QTRY_COMPARE_WITH_TIMEOUT(storedUpdateAt(agent), 1717003600, 10000);
        QFile program(data(u"7_Agent_101/agent.py"_s));
        QVERIFY(program.open(QIODevice::ReadOnly));
        QVERIFY(program.readAll().contains("import"));
    }

    void aFailedRuntimeRequestKeepsTheListedRuntime()
    {
        const AgentPtr agent = listedAgent(101);
        Agent::Runtime kept;
        kept.env = {{u"KEY"_s, u"value"_s}};
        kept.secrets = {{u"TOKEN"_s, u"edited locally"_s}};
        agent->setRuntime(kept);
        listAgents({agent});
        // Only the runtime request fails; the agent request still succeeds.
        m_service->setFault(u"/v1/agent/101/runtime"_s, DevService::Fault::NotJson);

        refresh(agent);

        // The runtime stays as listed while the goal is still replaced from the agent request.
        QCOMPARE(agent->runtime(), kept);
        QCOMPARE(agent->goal(), u"Write a short report every week."_s);
        QCOMPARE(storedUpdateAt(agent), -1); // nothing saved, the files check runs again next time
        QTest::qWait(200);
        // Without a saved record, no files are requested.
        QVERIFY(m_service->receivedOn(u"/files/agents/101/agent.py"_s).isEmpty());
    }

    void aFailedAgentRequestChangesNothing()
    {
        const AgentPtr agent = listedAgent(101, Agent::Status::Draft);
        listAgents({agent});
        // A garbled agent reply leaves every field, including the Draft status, as listed.
        m_service->setFault(u"/v1/agent/101"_s, DevService::Fault::Garbage);
        refresh(agent);
        QCOMPARE(agent->goal(), u"old goal"_s);
        QCOMPARE(agent->status(), Agent::Status::Draft);
        QCOMPARE(storedUpdateAt(agent), -1);

        // An agent that is no longer listed takes nothing either.
        m_service->clearFaults();
        // Agent 102 is not listed, so its refresh changes nothing.
        const AgentPtr gone = listedAgent(102);
        refresh(gone);
        QCOMPARE(gone->goal(), u"old goal"_s);
    }

    void downloadAgentFilesFailures()
    {
        AgentsManager &manager = AgentsManager::shared();
        // Without agent.py in the map, the download fails with invalidAgentFile before any
        // directory is made.
        const QMap<QString, QString> noProgram{
            {u"helper.py"_s, m_service->resolvedURL(u"/files/agents/101/agent.py"_s)}};
        auto missing = TestSupport::await(manager.downloadAgentFiles(101, noProgram, m_user));
        QCOMPARE(std::get<AgentError>(missing.error()), AgentError::invalidAgentFile());
        QVERIFY(!QFileInfo::exists(data(u"7_Agent_101"_s)));

        const QMap<QString, QString> files{
            {u"agent.py"_s, m_service->resolvedURL(u"/files/agents/101/agent.py"_s)}};
        // Two downloads of one agent at once: both complete, one after the other.
        auto first = manager.downloadAgentFiles(101, files, m_user);
        auto second = manager.downloadAgentFiles(101, files, m_user);
        QVERIFY(TestSupport::await(std::move(first)).ok());
        QVERIFY(TestSupport::await(std::move(second)).ok());
        QVERIFY(QFileInfo::exists(data(u"7_Agent_101/modules/agentchat.py"_s)));

        // A damaged module archive: "agent.py" is in place, the old modules stay.
        QFile damaged(data(u"modules.zip"_s));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("<html>502</html>");
        damaged.close();
        auto broken = TestSupport::await(manager.downloadAgentFiles(101, files, m_user));
        QVERIFY(std::holds_alternative<ZipError>(broken.error()));
        QVERIFY(QFileInfo::exists(data(u"7_Agent_101/agent.py"_s)));
        QVERIFY(QFileInfo::exists(data(u"7_Agent_101/modules/agentchat.py"_s)));

        // A download that fails keeps the previous program.
        QUrl closed = m_service->baseURL();
        // Port 1 on the service host makes the request fail with an APIError, while the earlier
        // program stays in place.
        closed.setPort(1);
        auto failed =
            TestSupport::await(manager.downloadAgentFiles(101, {{u"agent.py"_s, closed.toString()}}, m_user));
        QVERIFY(std::holds_alternative<APIError>(failed.error()));
        QFile program(data(u"7_Agent_101/agent.py"_s));
        QVERIFY(program.open(QIODevice::ReadOnly));
        QVERIFY(program.readAll().contains("import"));
    }
};

QTEST_GUILESS_MAIN(TestAgentWorkspace)
#include "tst_agentworkspace.moc"
