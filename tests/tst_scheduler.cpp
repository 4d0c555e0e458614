/*
 * Tests the scheduling arithmetic in ScheduleRules, the per-agent pass in AgentSchedule, the
 * application state's schedule operations and the repeating ScheduleLoop. Each `_data` slot fills
 * rows that QTest feeds, one row at a time, to the slot of the same name, which reads them with
 * QFETCH. The pass tests use callbacks to record which agents were saved and run. The
 * application-state test swaps in a clock the test controls and reads records back from a store in
 * a temporary directory, so it can check both the in-memory agents and what reached storage.
 */
#include "agentschedule.h"
#include "appstate.h"
#include "chatfixtures.h"
#include "scheduleloop.h"
#include "schedulerules.h"
#include "storagemanager.h"
#include "storecontext.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// QTest::addColumn and QFETCH can only carry these enum types once they are registered as
// metatypes.
Q_DECLARE_METATYPE(Schedule)
Q_DECLARE_METATYPE(Agent::Status)

namespace
{

// Builds an agent with an empty channel id. Status defaults to Ready, so a due agent can start
// unless a row passes another status.
AgentPtr makeAgent(qint64 id, Schedule schedule, qint64 scheduledAt,
                   Agent::Status status = Agent::Status::Ready)
{
    return ChatFixtures::makeAgent(
        id, {.status = status, .channelId = QString(), .schedule = schedule, .scheduledAt = scheduledAt});
}

} // namespace

class TestScheduler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this once, before the first test slot.
    void initTestCase() { TestSupport::isolate(); }

    void nextRunTime_data()
    {
        QTest::addColumn<qint64>("scheduledAt");
        QTest::addColumn<qint64>("period");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<qint64>("expected");
        // A month is taken as 30 days, so a month period is 30 × 86400 = 2592000 s.
        const qint64 minute = 60, hour = 3600, day = 86400, month = 2592000;
        const qint64 now = 1'760'000'000;
        // Subtracting the remainder puts this value on a whole multiple of an hour, so it is a
        // point on an hourly grid.
        const qint64 tenOClock = 1'760'004'000 - 1'760'004'000 % hour;

        // The next run is the first point of the form scheduledAt + k × period that lies strictly
        // after now, so 1000 with now 1000..1059 gives 1060.
        QTest::newRow("minute, due now") << 1000LL << minute << 1000LL << 1060LL;
        QTest::newRow("minute, 4 s late") << 1000LL << minute << 1004LL << 1060LL;
        QTest::newRow("minute, 6 s late") << 1000LL << minute << 1006LL << 1060LL;
        // A grid point equal to now counts as passed: 1060 is skipped and 1120 follows.
        QTest::newRow("minute, exactly one period late") << 1000LL << minute << 1060LL << 1120LL;
        // A scheduledAt of zero or below counts as unset, and the next run becomes now + period.
        QTest::newRow("unset starts one period from now") << 0LL << hour << now << now + hour;
        QTest::newRow("negative counts as unset") << -50LL << hour << now << now + hour;
        QTest::newRow("future time is kept") << now + 10 << day << now << now + 10;
        // The result keeps the grid's phase instead of using now + hour: 2 h 30 min 10 s after the
        // grid point gives grid point + 3 h.
        QTest::newRow("hourly grid keeps its phase")
            << tenOClock << hour << tenOClock + 2 * hour + 30 * 60 + 10 << tenOClock + 3 * hour;
        QTest::newRow("on a grid point moves one period on")
            << tenOClock << hour << tenOClock + 3 * hour << tenOClock + 4 * hour;
        // Grid points are now − 10 days − 100 + k days. k = 10 gives now − 100, which is not after
        // now, so k = 11 gives now − 100 + day.
        QTest::newRow("ten days late, daily grid") << now - 10 * day - 100 << day << now << now - 100 + day;
        QTest::newRow("month is exactly 30 days") << 0LL << month << now << now + 2592000;
    }

    void nextRunTime()
    {
        QFETCH(qint64, scheduledAt);
        QFETCH(qint64, period);
        QFETCH(qint64, now);
        QFETCH(qint64, expected);
        QCOMPARE(ScheduleRules::nextRunTime(scheduledAt, period, now), expected);
    }

    // A run is on time while it is under 5 s late: 1004 passes and 1005 fails.
    void latenessLimit_data()
    {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<bool>("onTime");
        QTest::newRow("at the time") << 1000LL << true;
        QTest::newRow("4 s late") << 1004LL << true;
        QTest::newRow("5 s late") << 1005LL << false;
        QTest::newRow("6 s late") << 1006LL << false;
    }

    void latenessLimit()
    {
        QFETCH(qint64, now);
        QFETCH(bool, onTime);
        // Every row is due, because now ≥ 1000, so only lateness tells the rows apart.
        QVERIFY(ScheduleRules::isDue(1000, now));
        QCOMPARE(ScheduleRules::isOnTime(1000, now), onTime);
    }

    // runs means the run callback fired for agent 2. saved means the save callback fired for it.
    // nextRun is its scheduledAt after the pass.
    void duePass_data()
    {
        QTest::addColumn<Schedule>("schedule");
        QTest::addColumn<qint64>("scheduledAt");
        QTest::addColumn<Agent::Status>("status");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<qint64>("nextRun");
        const auto ready = Agent::Status::Ready;
        const qint64 now = 1'760'000'000, day = 86400;

        QTest::newRow("minute, pass at 1000")
            << Schedule::Minute << 1000LL << ready << 1000LL << true << true << 1060LL;
        QTest::newRow("minute, pass at 1004")
            << Schedule::Minute << 1000LL << ready << 1004LL << true << true << 1060LL;
        // A due run that is too late is skipped, but its time still moves forward and is saved.
        QTest::newRow("minute, pass at 1005")
            << Schedule::Minute << 1000LL << ready << 1005LL << false << true << 1060LL;
        QTest::newRow("minute, pass at 1006")
            << Schedule::Minute << 1000LL << ready << 1006LL << false << true << 1060LL;
        // An agent that is not yet due is neither saved nor changed.
        QTest::newRow("minute, not yet due")
            << Schedule::Minute << 1000LL << ready << 999LL << false << false << 1000LL;
        QTest::newRow("hour, never set")
            << Schedule::Hour << 0LL << ready << now << false << true << now + 3600;
        // Ten days late: the time jumps to the first daily point after now, and nothing runs.
        QTest::newRow("day, ten days late")
            << Schedule::Day << now - 10 * day - 7 << ready << now << false << true << now - 7 + day;
        // A due agent that is busy is advanced and saved, but not started again.
        QTest::newRow("due but running")
            << Schedule::Minute << 1000LL << Agent::Status::Running << 1002LL << false << true << 1060LL;
        QTest::newRow("due but building")
            << Schedule::Minute << 1000LL << Agent::Status::Building << 1000LL << false << true << 1060LL;
        // With no schedule, a past scheduledAt of 5 is left alone and nothing is saved.
        QTest::newRow("no schedule is not looked at")
            << Schedule::None << 5LL << ready << 1000LL << false << false << 5LL;
        QTest::newRow("month adds 2592000 s")
            << Schedule::Month << now << ready << now << true << true << now + 2592000;
    }

    void duePass()
    {
        QFETCH(Schedule, schedule);
        QFETCH(qint64, scheduledAt);
        QFETCH(Agent::Status, status);
        QFETCH(qint64, now);
        QFETCH(bool, runs);
        QFETCH(bool, saved);
        QFETCH(qint64, nextRun);
        // The idle agent is due only in the future, so it must be neither saved nor run, and its
        // time must not change.
        const AgentPtr idle = makeAgent(1, Schedule::Hour, now + 10);
        const AgentPtr agent = makeAgent(2, schedule, scheduledAt, status);
        QList<qint64> savedIds, runIds;
        AgentSchedule::runDueAgents(
            {idle, agent}, now, [&](const AgentPtr &a) { savedIds << a->id(); },
            [&](const AgentPtr &a) {
                // The run callback sees the advanced time, so the schedule moves forward before
                // the run starts.
                QCOMPARE(a->scheduledAt(), nextRun); // advanced before the run starts
                runIds << a->id();
            });
        QCOMPARE(runIds, runs ? QList<qint64>{2} : QList<qint64>{});
        QCOMPARE(savedIds, saved ? QList<qint64>{2} : QList<qint64>{});
        QCOMPARE(agent->scheduledAt(), nextRun);
        QCOMPARE(idle->scheduledAt(), now + 10);
    }

    // Checks that advanceSchedule keeps a future time after a period change, and that setNextRun
    // accepts only a time after now. With no schedule, advanceSchedule resets the time to 0 and
    // setNextRun sets nothing.
    void scheduleChangesAndChosenTimes()
    {
        const qint64 now = 1'760'000'000;
        const AgentPtr agent = makeAgent(1, Schedule::Week, now + 500);
        agent->setSchedule(Schedule::Minute);
        AgentSchedule::advanceSchedule(*agent, now);
        QCOMPARE(agent->scheduledAt(), now + 500); // a future time survives a period change

        AgentSchedule::setNextRun(*agent, now - 1, now);
        QCOMPARE(agent->scheduledAt(), now + 500);
        AgentSchedule::setNextRun(*agent, now, now);
        QCOMPARE(agent->scheduledAt(), now + 500);
        AgentSchedule::setNextRun(*agent, now + 90, now);
        QCOMPARE(agent->scheduledAt(), now + 90);

        agent->setSchedule(Schedule::None);
        AgentSchedule::advanceSchedule(*agent, now);
        QCOMPARE(agent->scheduledAt(), 0);
        AgentSchedule::setNextRun(*agent, now + 90, now);
        QCOMPARE(agent->scheduledAt(), 0);
    }

    // The application state's operations with a moved clock: the pass runs only the agent that is
    // due and on time, and every change reaches the store.
    void appStateSchedulesWithAMovedClock()
    {
        // The temporary directory removes the store file when the test ends.
        QTemporaryDir directory;
        auto opened = StoreContext::open(directory.filePath(QStringLiteral("Agent.store")));
        QVERIFY(opened);
        // Moves the owned store out of the opened result. The store has to outlive `state`, which
        // holds its raw pointer.
        const std::unique_ptr<StoreContext> store = std::move(opened).value();
        AppState state(false, store.get());
        User user;
        user.id = 7;
        user.accessToken = QStringLiteral("dev-token-ada");
        state.updateUser(user);
        qint64 now = 1000;
        // The runs read the time through this clock, so changing `now` moves time for the
        // scheduler.
        state.runs()->scheduleClock = [&now] { return now; };

        const AgentPtr due = makeAgent(1, Schedule::None, 0);
        const AgentPtr late = makeAgent(2, Schedule::None, 0);
        const AgentPtr planned = makeAgent(3, Schedule::None, 0);
        state.catalog()->setAgents({due, late, planned}, false, user);
        state.runs()->setAgentSchedule(Schedule::Minute, due);
        state.runs()->setAgentSchedule(Schedule::Minute, late);
        state.runs()->setAgentSchedule(Schedule::Week, planned);
        // Unset times become now + period: 1000 + 60.
        QCOMPARE(due->scheduledAt(), 1060);
        QCOMPARE(planned->scheduledAt(), 1000 + 604800);

        // Switching between periods keeps a next run in the future; none clears it.
        state.runs()->setAgentSchedule(Schedule::Hour, planned);
        QCOMPARE(planned->scheduledAt(), 1000 + 604800);
        // 999 is before now (1000), so the chosen time is ignored.
        state.runs()->setAgentNextRun(planned->id(), 999);
        QCOMPARE(planned->scheduledAt(), 1000 + 604800);
        // The schedule can also be set by its name: "none" clears the next run to 0.
        state.runs()->setAgentScheduleWithId(QStringLiteral("none"), planned->id());
        QCOMPARE(planned->scheduledAt(), 0);

        // Sets the time directly and saves it, so the store and the agent agree before the pass.
        late->setScheduledAt(1000);
        StorageManager::saveAgentSchedule(*late, user, store.get());
        now = 1064; // `due` is 4 s late, `late` 64 s
        QList<qint64> started;
        for (const AgentPtr &agent : {due, late}) {
            // Records an agent id whenever that agent's status turns Running, which shows which
            // runs started.
            connect(agent.get(), &Agent::statusChanged, this, [&started, agent] {
                if (agent->status() == Agent::Status::Running)
                    started.append(agent->id());
            });
        }
        state.runs()->runDueAgents();
        // Only `due` starts: it is 4 s late, while `late`, at 64 s, is outside the 5 s window.
        QCOMPARE(started, QList<qint64>{due->id()});
        for (const AgentPtr &agent : {due, late}) {
            // Both agents land on 1120. From 1060, now 1064 gives 1120. From 1000, the point 1060
            // is not after 1064, so 1120.
            QCOMPARE(agent->scheduledAt(), 1120);
            const StorageAgentV2 record = StorageManager::agentRecord(*agent, user, store.get());
            QCOMPARE(record.scheduleValue(), Schedule::Minute);
            QCOMPARE(record.scheduledAt, 1120);
        }
        // Clearing the schedule of `planned` also reached the store.
        QCOMPARE(StorageManager::agentRecord(*planned, user, store.get()).scheduleValue(), Schedule::None);

        // The run itself cannot start here (no program fetched): the agent returns to ready.
        QTRY_COMPARE(due->status(), Agent::Status::Ready);
        QCOMPARE(state.toastMessage()->text, QStringLiteral("Invalid Agent File"));

        // Signed out, a pass does nothing.
        state.clearUser();
        // Even though 5000 is past 1120, the time must stay unchanged while signed out.
        now = 5000;
        state.runs()->runDueAgents();
        QCOMPARE(due->scheduledAt(), 1120);
    }

    // Checks that starting the loop runs a pass at once and then repeats it, that a second start
    // stops the first loop, and that cancel stops passes.
    void loopRunsAtOnceAndRestartCancelsThePreviousLoop()
    {
        ScheduleLoop loop;
        int firstPasses = 0, secondPasses = 0;
        loop.start([&] { ++firstPasses; });
        QCOMPARE(firstPasses, 1);
        // The second pass has to arrive within 3000 ms.
        QTRY_COMPARE_WITH_TIMEOUT(firstPasses, 2, 3000);

        loop.start([&] { ++secondPasses; });
        QCOMPARE(secondPasses, 1);
        QTRY_COMPARE_WITH_TIMEOUT(secondPasses, 3, 5000);
        // The first callback never runs again after the restart.
        QCOMPARE(firstPasses, 2);

        loop.cancel();
        // No pass may arrive during 1.5 s after cancel.
        QTest::qWait(1500);
        QCOMPARE(secondPasses, 3);
    }
};

// Creates a QCoreApplication, whose event loop the QTRY waits and the loop's timers depend on.
QTEST_GUILESS_MAIN(TestScheduler)
#include "tst_scheduler.moc"
