// The agent detail panel's and settings sheet's operations against the stand-in service:
// duplicating an agent, destroying one (its local record goes only once the service deleted it),
// and saving the edited values of its secrets.
#include "agentfacts.h"
#include "agentlistmodel.h"
#include "agentsecretlistmodel.h"
#include "agentsmanager.h"
#include "appstate.h"
#include "chatfixtures.h"
#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QDir>

using namespace Qt::StringLiterals;

// Q_DECLARE_METATYPE lets the QTest data columns of pageFacts hold an optional PlatformSupports.
// Each test starts from the service's seed state, a signed-out store and state, and a
// QAbstractItemModelTester watching the catalog's list model. listQuietly() then puts fixture
// agents in place and signs the user in. Catalog calls are run to completion with
// TestSupport::await, and their results are checked in three places: the catalog's list and
// selection, the row count of its model, and the records StorageManager keeps for the user.
// AgentFacts and AgentSecretListModel are driven directly on fixture agents, and a NotJson fault
// on a service path makes the service refuse that request.
Q_DECLARE_METATYPE(std::optional<Agent::PlatformSupports>)

namespace
{

// Keeps the list's order, so one QCOMPARE checks both which agents are listed and where each
// stands.
QList<qint64> idsOf(const QList<AgentPtr> &agents)
{
    QList<qint64> ids;
    for (const AgentPtr &agent : agents)
        ids.append(agent->id());
    return ids;
}

// Only the secrets are replaced; the fixture's other runtime values stay because the changed copy
// is written back with setRuntime().
AgentPtr agentWithSecrets(qint64 id, const QMap<QString, QString> &secrets)
{
    AgentPtr agent = ChatFixtures::makeAgent(id);
    Agent::Runtime runtime = agent->runtime();
    runtime.secrets = secrets;
    agent->setRuntime(runtime);
    return agent;
}

} // namespace

class TestAgentDetail : public TestSupport::SignedInCase
{
    Q_OBJECT

private:
    // The service's JSON state as it is right after startSession(); init() assigns it back before
    // every test.
    nlohmann::json m_seedState;
    // Created in init() for the model of the newly opened state, and reset in cleanup() before
    // closeState() so it stops watching that model before the state goes.
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;

    // Lists the agents without the loads and refreshes a selection starts, then signs the user in.
    void listQuietly(const QList<AgentPtr> &agents, qint64 selectedId)
    {
        // With no user, setAgents() and selectAgent() start no conversation loads; the user is
        // signed in only once the list and selection are set.
        m_state->clearUser();
        setAgents(agents);
        // setAgents() selects on its own, so the wanted selection is set afterwards.
        m_state->catalog()->selectAgent(m_state->catalog()->agentWithId(selectedId));
        m_state->updateUser(m_user);
    }

    QMap<QString, QString> storedSecrets(qint64 agentId)
    {
        // Reads the store's records for m_user and takes the first with this id; it gives an empty
        // map when there is none, which the "no user" row of saveSettings expects.
        for (const StorageAgentV2 &record : StorageManager::agentRecords(m_user, m_store.get())) {
            if (record.id == agentId)
                return record.secrets;
        }
        return {};
    }

    bool hasRecord(qint64 agentId)
    {
        // Shows whether a local deletion ran: the record stays only when the service refused.
        const QList<StorageAgentV2> records = StorageManager::agentRecords(m_user, m_store.get());
        return std::any_of(records.cbegin(), records.cend(),
                           [agentId](const StorageAgentV2 &record) { return record.id == agentId; });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A vault that does not load fails the whole test case here.
        QVERIFY(startSession());
        // The seed is taken after the service has started, so it holds the service's initial
        // agents.
        m_seedState = m_service->state();
    }

    void init()
    {
        // Duplicating and deleting change the service's agents: each test starts from the seed.
        m_service->state() = m_seedState;
        // A fault set by a "refused" row would otherwise also hit the rows that follow.
        m_service->clearFaults();
        QVERIFY(openStateSignedOut());
        // Made after openStateSignedOut() because the model belongs to the state just opened.
        m_modelTester = std::make_unique<QAbstractItemModelTester>(
            m_state->catalog()->agentList(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void cleanup()
    {
        QTest::qWait(100); // let the loads and refreshes of the last selection end
        m_modelTester.reset();
        closeState();
    }

    void cloneListsAndSelectsTheCopy_data()
    {
        QTest::addColumn<QList<qint64>>("listed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::addColumn<qint64>("selected");
        // The stand-in numbers a copy one above the highest id it holds (201).
        QTest::newRow("new copy first")
            << QList<qint64>{101, 102} << false << QList<qint64>{202, 101, 102} << qint64(202);
        // 202 is already listed, so the copy adds no row and the existing object becomes the
        // selection.
        QTest::newRow("copy already listed")
            << QList<qint64>{101, 202} << false << QList<qint64>{101, 202} << qint64(202);
        // The fault makes the duplicate request fail: the list and the selection of 101 made by
        // listQuietly() stay.
        QTest::newRow("refused") << QList<qint64>{101, 102} << true << QList<qint64>{101, 102} << qint64(101);
    }

    void cloneListsAndSelectsTheCopy()
    {
        QFETCH(QList<qint64>, listed);
        QFETCH(bool, refused);
        QFETCH(QList<qint64>, expected);
        QFETCH(qint64, selected);
        QList<AgentPtr> agents;
        for (qint64 id : listed)
            agents.append(ChatFixtures::makeAgent(id));
        listQuietly(agents, 101);
        if (refused)
            m_service->setFault(u"/v1/agent/101/duplicate"_s, DevService::Fault::NotJson);
        const AgentPtr listedCopy = m_state->catalog()->agentWithId(202);

        TestSupport::await(m_state->catalog()->cloneAgent(m_state->catalog()->agentWithId(101), m_user));

        QCOMPARE(idsOf(m_state->catalog()->agents()), expected);
        QCOMPARE(m_state->catalog()->selectedAgent(), m_state->catalog()->agentWithId(selected));
        if (listedCopy)
            QCOMPARE(m_state->catalog()->selectedAgent(), listedCopy);
        // The model's rows follow the catalog's list, copy included.
        QCOMPARE(m_state->catalog()->agentList()->rowCount(), int(expected.size()));
    }

    void destroyDeletesLocallyOnlyAfterTheService_data()
    {
        QTest::addColumn<QList<qint64>>("listed");
        QTest::addColumn<qint64>("selectedBefore");
        QTest::addColumn<qint64>("destroyed");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::addColumn<qint64>("selectedAfter"); // 0: none
        // Destroying the selected 101 leaves 102 and 103, and the first of them, 102, is selected.
        QTest::newRow("selected of three") << QList<qint64>{101, 102, 103} << qint64(101) << qint64(101)
                                           << false << QList<qint64>{102, 103} << qint64(102);
        // Destroying the only agent leaves an empty list and no selection.
        QTest::newRow("only agent") << QList<qint64>{103} << qint64(103) << qint64(103) << false
                                    << QList<qint64>{} << qint64(0);
        // Destroying an agent that is not selected leaves the selection of 102 unchanged.
        QTest::newRow("not the selected one") << QList<qint64>{101, 102, 103} << qint64(102) << qint64(103)
                                              << false << QList<qint64>{101, 102} << qint64(102);
        QTest::newRow("refused by the service") << QList<qint64>{101, 102, 103} << qint64(101) << qint64(101)
                                                << true << QList<qint64>{101, 102, 103} << qint64(101);
    }

    void destroyDeletesLocallyOnlyAfterTheService()
    {
        QFETCH(QList<qint64>, listed);
        QFETCH(qint64, selectedBefore);
        QFETCH(qint64, destroyed);
        QFETCH(bool, refused);
        QFETCH(QList<qint64>, expected);
        QFETCH(qint64, selectedAfter);
        QList<AgentPtr> agents;
        for (qint64 id : listed)
            agents.append(agentWithSecrets(id, {{u"API_KEY"_s, u"local %1"_s.arg(id)}}));
        listQuietly(agents, selectedBefore);
        // Stored records make the local deletion visible to hasRecord() and storedSecrets().
        for (const AgentPtr &agent : agents)
            StorageManager::saveAgentRuntime(*agent, m_user, m_store.get());
        const AgentPtr target = m_state->catalog()->agentWithId(destroyed);
        target->setSchedule(Schedule::Day);
        StorageManager::saveAgentSchedule(*target, m_user, m_store.get());
        const QString directory = AgentsManager::shared().agentDirectory(destroyed, m_user.id).value();
        // The directory is created so that its removal shows the local clean-up ran.
        QVERIFY(QDir().mkpath(directory));
        if (refused)
            m_service->setFault(u"/v1/agent/%1/delete"_s.arg(destroyed), DevService::Fault::NotJson);

        // Completes only after the service's reply, so the checks below see its final outcome.
        TestSupport::await(m_state->catalog()->destroyAgent(target, m_user));

        QCOMPARE(idsOf(m_state->catalog()->agents()), expected);
        QCOMPARE(m_state->catalog()->agentList()->rowCount(), int(expected.size()));
        if (selectedAfter == 0)
            QVERIFY(!m_state->catalog()->selectedAgent());
        else
            QCOMPARE(m_state->catalog()->selectedAgent(), m_state->catalog()->agentWithId(selectedAfter));
        // A refused deletion loses nothing: the secrets, the schedule and the files stay.
        QCOMPARE(hasRecord(destroyed), refused);
        // The agent's directory exists afterwards only when the service refused.
        QCOMPARE(QFileInfo::exists(directory), refused);
        if (refused) {
            QCOMPARE(storedSecrets(destroyed).value(u"API_KEY"_s), u"local %1"_s.arg(destroyed));
            QCOMPARE(StorageManager::agentRecord(*target, m_user, m_store.get()).scheduleValue(),
                     Schedule::Day);
        }
        // The other agents' records stay.
        for (qint64 id : listed) {
            // Only the destroyed agent's record may go.
            if (id != destroyed)
                QVERIFY(hasRecord(id));
        }
    }

    void pageFacts_data()
    {
        using Platforms = std::optional<Agent::PlatformSupports>;
        QTest::addColumn<Platforms>("platforms");
        QTest::addColumn<Agent::Status>("status");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("statusKey");
        // Fields not named in these initialisers keep their defaults; mobileOnly sets only mobile.
        const Platforms desktop = Agent::PlatformSupports{.cloud = true, .desktop = true};
        const Platforms webOnly = Agent::PlatformSupports{.cloud = true, .desktop = false};
        const Platforms mobileOnly = Agent::PlatformSupports{.mobile = true};
        // No reported platforms means no notice, so controls follow the status alone.
        QTest::newRow("not reported, ready")
            << Platforms() << Agent::Status::Ready << QString() << true << u"Ready"_s;
        QTest::newRow("desktop, running")
            << desktop << Agent::Status::Running << QString() << true << u"Running"_s;
        // Building and a failed build disable the controls even on the desktop.
        QTest::newRow("desktop, building")
            << desktop << Agent::Status::Building << QString() << false << u"Building"_s;
        QTest::newRow("desktop, build failed")
            << desktop << Agent::Status::BuildFailed << QString() << false << u"Failed"_s;
        // A platform notice disables the controls even for Ready or Running, while the status key
        // still follows the status.
        QTest::newRow("web only") << webOnly << Agent::Status::Ready << u"Platform_Web_Only"_s << false
                                  << u"Ready"_s;
        QTest::newRow("mobile only") << mobileOnly << Agent::Status::Running << u"Platform_Mobile_Only"_s
                                     << false << u"Running"_s;
    }

    void pageFacts()
    {
        using Platforms = std::optional<Agent::PlatformSupports>;
        QFETCH(Platforms, platforms);
        QFETCH(Agent::Status, status);
        QFETCH(QString, notice);
        QFETCH(bool, enabled);
        QFETCH(QString, statusKey);
        const AgentPtr agent = ChatFixtures::makeAgent(101);
        AgentFacts facts;
        // Before an agent is set, the controls are off and the status key is empty.
        QCOMPARE(facts.controlsEnabled(), false);
        QCOMPARE(facts.statusKey(), QString());
        // Draft differs from the status of every row, so the later setStatus() is always a change.
        agent->setStatus(Agent::Status::Draft);
        facts.setAgent(agent.get());
        // Created after setAgent(), so only changes made on the agent itself are counted.
        QSignalSpy changed(&facts, &AgentFacts::factsChanged);

        agent->setPlatformSupports(platforms);
        agent->setStatus(status);

        // Only requires at least one emission; two setters ran, so more than one may arrive.
        QVERIFY(!changed.isEmpty());
        QCOMPARE(facts.platformNoticeKey(), notice);
        QCOMPARE(facts.controlsEnabled(), enabled);
        QCOMPARE(facts.statusKey(), statusKey);
        QCOMPARE(facts.running(), status == Agent::Status::Running);
    }

    void pageFactsOptionalRows()
    {
        const AgentPtr agent = ChatFixtures::makeAgent(101);
        AgentFacts facts;
        facts.setAgent(agent.get());
        // hasBlockchain follows the context's second value: false while it is nullopt, true once
        // it is set.
        QVERIFY(!facts.hasBlockchain());
        agent->setContext(Agent::Context{u"English"_s, std::nullopt});
        QVERIFY(!facts.hasBlockchain());
        agent->setContext(Agent::Context{u"English"_s, u"Ethereum"_s});
        QVERIFY(facts.hasBlockchain());
        QVERIFY(!facts.hasSecrets());
        agent->setRuntime(Agent::Runtime{.secrets = {{u"KEY"_s, u"v"_s}}});
        QVERIFY(facts.hasSecrets());
        // The fixture's schedule gives "none" and no schedule row until a schedule is set.
        QCOMPARE(facts.scheduleName(), u"none"_s);
        QVERIFY(!facts.hasSchedule());
        agent->setSchedule(Schedule::Week);
        QVERIFY(facts.hasSchedule());
        QCOMPARE(facts.scheduleName(), u"week"_s);
    }

    void settingsRowsFollowTheAgentsSecrets()
    {
        // B_KEY is given first, but QMap keeps its keys sorted, so row 0 is A_KEY and row 1 holds
        // B_KEY's "b".
        const AgentPtr agent = agentWithSecrets(101, {{u"B_KEY"_s, u"b"_s}, {u"A_KEY"_s, u"a"_s}});
        listQuietly({agent}, 101);
        AgentSecretListModel rows;
        const QAbstractItemModelTester rowsTester(&rows,
                                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.load(agent.get());
        QCOMPARE(rows.count(), 2);
        // The map's own order.
        QCOMPARE(rows.data(rows.index(0), AgentSecretListModel::SecretIdRole).toString(), u"A_KEY"_s);
        QCOMPARE(rows.data(rows.index(1), AgentSecretListModel::ValueRole).toString(), u"b"_s);
        QVERIFY(rows.setValue(0, u"edited"_s));
        // Only two rows exist, so row 2 is refused.
        QVERIFY(!rows.setValue(2, u"nowhere"_s));
        // Edits stay in the rows: closing the sheet without saving leaves the agent as it was.
        QCOMPARE(agent->runtime().secrets.value(u"A_KEY"_s), u"a"_s);
        // A null agent empties the rows.
        rows.load(nullptr);
        QCOMPARE(rows.count(), 0);
    }

    void saveSettings_data()
    {
        using Secrets = QMap<QString, QString>;
        QTest::addColumn<Secrets>("rowsFrom"); // the agent's secrets when the sheet appeared
        QTest::addColumn<Secrets>("agentHas"); // the agent's secrets when "Save" is pressed
        QTest::addColumn<QString>("editedName");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<Secrets>("stored");
        const Secrets ab{{u"A"_s, u"a"_s}, {u"B"_s, u"b"_s}};
        QTest::newRow("one edited, one unchanged")
            << ab << ab << u"A"_s << true << Secrets{{u"A"_s, u"new"_s}, {u"B"_s, u"b"_s}};
        // The rows hold C, but the agent no longer has it: the edit to C is dropped, and A and B
        // are stored as the rows hold them.
        QTest::newRow("row of a name the agent lost is dropped")
            << Secrets{{u"A"_s, u"a"_s}, {u"B"_s, u"b"_s}, {u"C"_s, u"c"_s}} << ab << u"C"_s << true << ab;
        // The agent gained B after the sheet appeared; with no row for it, B is stored with an
        // empty value.
        QTest::newRow("name without a row stored empty") << Secrets{{u"A"_s, u"a"_s}} << ab << u"A"_s << true
                                                         << Secrets{{u"A"_s, u"new"_s}, {u"B"_s, QString()}};
        QTest::newRow("no user") << ab << ab << u"A"_s << false << Secrets{};
    }

    void saveSettings()
    {
        using Secrets = QMap<QString, QString>;
        QFETCH(Secrets, rowsFrom);
        QFETCH(Secrets, agentHas);
        QFETCH(QString, editedName);
        QFETCH(bool, signedIn);
        QFETCH(Secrets, stored);
        const AgentPtr agent = agentWithSecrets(101, rowsFrom);
        listQuietly({agent}, 101);
        AgentSecretListModel rows;
        const QAbstractItemModelTester rowsTester(&rows,
                                                  QAbstractItemModelTester::FailureReportingMode::QtTest);
        rows.load(agent.get());
        // The row of a name is its index among rowsFrom's sorted keys, matching the model's order;
        // for example, C in {A, B, C} is row 2.
        QVERIFY(rows.setValue(int(rowsFrom.keys().indexOf(editedName)), u"new"_s));
        // Changing the agent after load() stands for secrets that changed while the sheet was
        // open.
        Agent::Runtime runtime = agent->runtime();
        runtime.secrets = agentHas;
        agent->setRuntime(runtime);
        if (!signedIn)
            m_state->clearUser();

        // Saves to the catalog's selected agent, which listQuietly() set to 101.
        rows.saveToSelectedAgent(m_state->catalog());

        QCOMPARE(storedSecrets(101), stored);
        QCOMPARE(agent->runtime().secrets, signedIn ? stored : agentHas);
    }
};

// No GUI application object is made; every check here goes through the catalog, the models and the
// store.
QTEST_GUILESS_MAIN(TestAgentDetail)
#include "tst_agentdetail.moc"
