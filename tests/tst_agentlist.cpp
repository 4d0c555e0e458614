// The agent list against the stand-in service: fetching, the merge of local settings, the
// selection rules, the list model and the edit link.
#include "agentlistmodel.h"
#include "appstate.h"
#include "chatfixtures.h"
#include "environment.h"
#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace
{

using ChatFixtures::makeAgent;

// The order given is the list's order, and the first agent is the one selected when nothing is
// kept.
QList<AgentPtr> makeAgents(const QList<qint64> &ids)
{
    QList<AgentPtr> agents;
    for (qint64 id : ids)
        agents.append(makeAgent(id));
    return agents;
}

QList<qint64> idsOf(const QList<AgentPtr> &agents)
{
    QList<qint64> ids;
    for (const AgentPtr &agent : agents)
        ids.append(agent->id());
    return ids;
}

} // namespace

class TestAgentList : public TestSupport::SignedInCase
{
    Q_OBJECT

private:
    // Catches the http URLs that openEdit() asks the desktop to open, for the life of the test
    // object; init() empties it.
    TestSupport::OpenedUrls m_urls{{u"http"_s}};
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;

    // setAgents without a signed-in user, so that no conversation load or refresh runs.
    void setQuietly(const QList<AgentPtr> &agents, bool keepSelection)
    {
        m_state->clearUser();
        // keepSelection is passed on, so selectionRules can check both ways without a conversation
        // load running.
        setAgents(agents, keepSelection);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(startSession()); }

    void init()
    {
        QVERIFY(openStateSignedOut());
        m_modelTester = std::make_unique<QAbstractItemModelTester>(
            m_state->catalog()->agentList(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Faults set by a test would otherwise affect the tests that follow.
        m_service->clearFaults();
        m_urls.opened.clear();
    }

    void cleanup()
    {
        QTest::qWait(100); // let background refreshes of the selection end
        m_modelTester.reset();
        closeState();
    }

    void fetchListsTheServiceOrderAndNeverRunning()
    {
        // Agent 102 is given status 3 in the service's JSON; the fetch must still list it as
        // Ready.
        for (auto &agent : m_service->state()["agents"]) {
            if (agent["id"] == 102)
                agent["status"] = 3;
        }
        // The user is signed in first, so fetchAgents() runs as it does for a signed-in session.
        m_state->updateUser(m_user);
        // A successful fetch must replace the refresh id; a failed one must leave it as it was.
        const QUuid before = m_state->catalog()->refreshID();
        QSignalSpy replaced(m_state->catalog(), &AgentCatalog::agentsChanged);

        TestSupport::await(m_state->catalog()->fetchAgents(m_user, true));

        QCOMPARE(idsOf(m_state->catalog()->agents()), QList<qint64>({101, 102, 103, 104, 105}));
        QCOMPARE(m_state->catalog()->agentWithId(102)->status(), Agent::Status::Ready);
        // Nothing was selected before the fetch, so the first listed agent is selected.
        QCOMPARE(m_state->catalog()->selectedAgent(), m_state->catalog()->agents().first());
        QVERIFY(m_state->catalog()->refreshID() != before);
        // The whole list is replaced in a single agentsChanged emission.
        QCOMPARE(replaced.size(), 1);
        QCOMPARE(m_state->catalog()->agentList()->rowCount(), 5);

        // A failing request changes nothing.
        const QList<AgentPtr> listed = m_state->catalog()->agents();
        const QUuid id = m_state->catalog()->refreshID();
        // The fault makes the next fetch fail, and the list, its objects and the refresh id must
        // stay.
        m_service->setFault(u"/v1/agents"_s, DevService::Fault::NotJson);
        TestSupport::await(m_state->catalog()->fetchAgents(m_user, true));
        QCOMPARE(m_state->catalog()->agents(), listed);
        QCOMPARE(m_state->catalog()->refreshID(), id);
        // init() here does not reset the service's state, so agent 102's status is put back for
        // the tests that follow.
        for (auto &agent : m_service->state()["agents"]) {
            if (agent["id"] == 102)
                agent["status"] = 1;
        }
    }

    void mergesStoredSettings()
    {
        // The stored record for 101 is written before listing so that setAgents() merges it into
        // the freshly made agent.
        const AgentPtr stored = makeAgent(101);
        stored->setSchedule(Schedule::Hour);
        stored->setScheduledAt(1717009999);
        Agent::Runtime runtime;
        runtime.env = {{u"MY_API_URL"_s, u"http://127.0.0.1"_s}};
        runtime.secrets = {{u"MY_API_KEY"_s, u"local secret"_s}};
        runtime.artifacts = {u"b.txt"_s, u"a.txt"_s};
        stored->setRuntime(runtime);
        StorageManager::saveAgentRuntime(*stored, m_user, m_store.get());
        StorageManager::saveAgentSchedule(*stored, m_user, m_store.get());

        // Fresh fixture agents without the stored values, so any that appear come from the store.
        const QList<AgentPtr> agents = makeAgents({101, 103});
        setQuietly(agents, false);

        const AgentPtr merged = m_state->catalog()->agentWithId(101);
        QCOMPARE(merged->schedule(), Schedule::Hour);
        QCOMPARE(merged->scheduledAt(), 1717009999);
        QCOMPARE(merged->runtime().env, runtime.env);
        QCOMPARE(merged->runtime().secrets, runtime.secrets);
        QCOMPARE(merged->runtime().artifacts, runtime.artifacts);
        // Without a record the service's values and the defaults stay.
        const AgentPtr plain = m_state->catalog()->agentWithId(103);
        QCOMPARE(plain->schedule(), Schedule::None);
        QCOMPARE(plain->scheduledAt(), 0);
        QCOMPARE(plain->runtime(), Agent::Runtime());
    }

    void selectionRules_data()
    {
        QTest::addColumn<qint64>("previous"); // 0: nothing selected
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QList<qint64>>("list");
        QTest::addColumn<qint64>("selected"); // 0: none
        QTest::newRow("kept while listed") << qint64(103) << true << QList<qint64>{101, 103} << qint64(103);
        // 103 is no longer listed, so the first agent of the new list, 102, is selected.
        QTest::newRow("kept but gone") << qint64(103) << true << QList<qint64>{102, 101} << qint64(102);
        QTest::newRow("not kept") << qint64(103) << false << QList<qint64>{101, 103} << qint64(101);
        // With nothing selected before, the first of the new list, 104, is selected even though
        // keep is true.
        QTest::newRow("nothing selected before")
            << qint64(0) << true << QList<qint64>{104, 101} << qint64(104);
        // An empty list leaves no selection, whatever was selected before.
        QTest::newRow("empty list") << qint64(103) << true << QList<qint64>{} << qint64(0);
    }

    void selectionRules()
    {
        QFETCH(qint64, previous);
        QFETCH(bool, keep);
        QFETCH(QList<qint64>, list);
        QFETCH(qint64, selected);
        // Each row starts from a list of 101 and 103 with `previous` selected, or with nothing
        // selected when it is 0.
        setQuietly(makeAgents({101, 103}), false);
        m_state->catalog()->selectAgent(previous ? m_state->catalog()->agentWithId(previous) : AgentPtr());

        setQuietly(makeAgents(list), keep);

        if (selected == 0) {
            QVERIFY(!m_state->catalog()->selectedAgent());
            return;
        }
        // The selection is the new list's object, not the former one.
        QCOMPARE(m_state->catalog()->selectedAgent(), m_state->catalog()->agentWithId(selected));
        const AgentListModel *model = m_state->catalog()->agentList();
        // The selected flag is set on the selected agent's row and on no other row.
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            QCOMPARE(model->data(index, AgentListModel::SelectedRole).toBool(),
                     model->data(index, AgentListModel::IdRole).toLongLong() == selected);
        }
    }

    void emptyListLoadsNoConversation()
    {
        // Signed in, so a selection would start a conversation load; with an empty list there is
        // nothing to select and nothing loads.
        m_state->updateUser(m_user);
        setAgents({}, true);
        QVERIFY(!m_state->catalog()->selectedAgent());
        QVERIFY(m_state->catalog()->agents().isEmpty());
        QVERIFY(!m_state->conversation()->loading());
    }

    void listModelFollowsAgents()
    {
        setQuietly(makeAgents({101, 102}), false);
        AgentListModel *model = m_state->catalog()->agentList();
        QCOMPARE(model->data(model->index(1), AgentListModel::NameRole).toString(), u"Agent 102"_s);
        QCOMPARE(model->data(model->index(0), AgentListModel::AgentRole).value<Agent *>(),
                 m_state->catalog()->agents().first().get());
        // A status change on an agent updates only that agent's row, row 1 here, in one signal.
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        m_state->catalog()->agentWithId(102)->setStatus(Agent::Status::Running);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(model->data(model->index(1), AgentListModel::StatusRole).value<Agent::Status>(),
                 Agent::Status::Running);
    }

    void openEditOpensTheSelectedAgentsPage()
    {
        // With no selected agent, openEdit() opens nothing.
        m_state->openEdit();
        QVERIFY(m_urls.opened.isEmpty());
        // 104 is listed first, so it is selected and its id goes into the edit URL after the
        // console base URL.
        setQuietly(makeAgents({104, 101}), false);
        m_state->openEdit();
        QCOMPARE(m_urls.opened,
                 QList<QUrl>{QUrl(Environment::consoleBaseURL().toString() + u"/#/edit?id=104"_s)});
    }
};

QTEST_MAIN(TestAgentList)
#include "tst_agentlist.moc"
