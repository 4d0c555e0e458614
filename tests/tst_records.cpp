/*
 * Checks how records from the service are decoded from JSON and how the decoded values behave.
 * Agent tests start from one complete agent object, change it per row with a merge patch and
 * nulled keys, wrap it in the service's response envelope and decode it through
 * APIManager::decodeEnvelope; a bad row must fail as a decoding error that names the path of the
 * bad field. Other tests decode runtime data, runtime versions, invite codes and run traces
 * directly with snake-case key conversion, and map schedule texts both ways. The rest pick the
 * balance warning from exact decimals and check an Agent's change signals, meta-object properties,
 * equality and secret masking in its description.
 */
#include "agent.h"
#include "agentresp.h"
#include "apimanager.h"
#include "invitecode.h"
#include "runtime.h"
#include "schedule.h"
#include "user.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTest>

namespace
{

// A complete agent as the service sends it; rows replace or remove single keys.
Json::Value fullAgent()
{
    // The object is parsed anew on each call, so every caller gets its own value to change; all
    // optional fields are present, so a row tests their absence by removing or nulling them.
    return Json::Value::parse(R"({
        "id": 101, "name": "Weekly Report", "goal": "Write a report.", "status": 1,
        "chatbot_channel_id": "channel-101", "created_at": 1717000000, "latest_built_at": 1717003600,
        "notes": "Desktop only.", "domain": {"id": 3, "name": "Research"},
        "context": {"language": "English", "blockchain": "Ethereum"},
        "platform_supports": {"cloud": true, "desktop": true, "mobile": false}
    })");
}

// The agents sit under data.agents, which is why decoding errors for a list built here carry paths
// that start with data.agents[i].
QByteArray agentsEnvelope(const Json::Value &agents)
{
    return Json::serialize({{"code", 0}, {"msg", "success"}, {"data", {{"agents", agents}}}});
}

} // namespace

// Each test is driven by a data table whose rows either decode to expected values or must fail
// with a named path.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test function.
    void initTestCase() { TestSupport::isolate(); }

    void decodesAgents_data()
    {
        QTest::addColumn<QByteArray>("patch");   // a JSON merge patch: a null removes the key
        QTest::addColumn<QStringList>("nulled"); // keys then set to JSON null
        // Empty means the row must decode; otherwise the text must appear in the decoding error's
        // description.
        QTest::addColumn<QString>("failurePath");
        // Expected value after decoding; 0 where the key is removed or null.
        QTest::addColumn<qint64>("latestBuiltAt");
        // Whether notes, domain, context and platformSupports all decode to values.
        QTest::addColumn<bool>("hasOptionals");

        // An empty patch leaves the complete agent unchanged.
        QTest::newRow("complete") << QByteArray("{}") << QStringList() << QString() << qint64(1717003600)
                                  << true;
        // A null in a merge patch removes the key, while the next row keeps the keys with JSON
        // null; both must decode alike, with latestBuiltAt 0 and no optionals.
        QTest::newRow("optionals missing")
            << QByteArray(
                   R"({"latest_built_at":null,"notes":null,"domain":null,"context":null,"platform_supports":null})")
            << QStringList() << QString() << qint64(0) << false;
        QTest::newRow("optionals null")
            << QByteArray("{}")
            << QStringList{"latest_built_at", "notes", "domain", "context", "platform_supports"} << QString()
            << qint64(0) << false;
        // The snake-case keys are removed and camel-case keys with the same values added, so the
        // expected values are those of the complete row: decoding accepts either key style.
        QTest::newRow("camel-case keys")
            << QByteArray(
                   R"({"chatbot_channel_id":null,"chatbotChannelId":"channel-101","created_at":null,"createdAt":1717000000,"platform_supports":null,"platformSupports":{"cloud":true,"desktop":true,"mobile":false}})")
            << QStringList() << QString() << qint64(1717003600) << true;
        // Runtime fields at the top level of an agent are not read; the runtime stays empty, as
        // checked at the end of decodesAgents.
        QTest::newRow("top-level env and secrets ignored")
            << QByteArray(
                   R"({"env":{"A":"1"},"secrets":{"B":"2"},"files":{"agent.py":"x"},"artifacts":["a"]})")
            << QStringList() << QString() << qint64(1717003600) << true;
        // 7 is outside the six statuses that decodesEveryStatus maps from 0 to 5.
        QTest::newRow("unknown status") << QByteArray(R"({"status":7})") << QStringList()
                                        << QStringLiteral("data.agents[1].status") << qint64(0) << false;
        // A number given as text is rejected, not converted.
        QTest::newRow("status as text") << QByteArray(R"({"status":"1"})") << QStringList()
                                        << QStringLiteral("data.agents[1].status") << qint64(0) << false;
        QTest::newRow("negative status") << QByteArray(R"({"status":-1})") << QStringList()
                                         << QStringLiteral("data.agents[1].status") << qint64(0) << false;
        QTest::newRow("missing name") << QByteArray(R"({"name":null})") << QStringList()
                                      << QStringLiteral("data.agents[1].name") << qint64(0) << false;
        // The id must be a JSON number; text is rejected like a text status.
        QTest::newRow("id as text") << QByteArray(R"({"id":"101"})") << QStringList()
                                    << QStringLiteral("data.agents[1].id") << qint64(0) << false;
        // The patch nulls only name inside domain, so domain keeps its id and fails for the
        // missing name.
        QTest::newRow("domain without name")
            << QByteArray(R"({"domain":{"name":null}})") << QStringList()
            << QStringLiteral("data.agents[1].domain.name") << qint64(0) << false;
        QTest::newRow("context without language")
            << QByteArray(R"({"context":{"language":null}})") << QStringList()
            << QStringLiteral("data.agents[1].context.language") << qint64(0) << false;
        // The JSON key is platform_supports, yet the expected path names platformSupports: error
        // paths use the decoded field names. A number is not accepted as a boolean.
        QTest::newRow("platform flag as number")
            << QByteArray(R"({"platform_supports":{"cloud":1,"desktop":true,"mobile":false}})")
            << QStringList() << QStringLiteral("data.agents[1].platformSupports.cloud") << qint64(0) << false;
    }

    // Each row's agent is the second of a list whose first agent is valid: one bad agent must fail
    // the whole list.
    void decodesAgents()
    {
        QFETCH(QByteArray, patch);
        QFETCH(QStringList, nulled);
        QFETCH(QString, failurePath);
        QFETCH(qint64, latestBuiltAt);
        QFETCH(bool, hasOptionals);

        Json::Value agent = fullAgent();
        // Applied before the nulled keys, because a merge patch can only remove a key, not set it
        // to null.
        agent.merge_patch(Json::Value::parse(patch.toStdString()));
        // These keys stay present with a null value, unlike keys removed by the patch.
        for (const QString &key : nulled)
            agent[key.toStdString()] = nullptr;
        // The first agent is valid and has its own id, 100, so any failure comes from the patched
        // agent and its path index is 1.
        Json::Value first = fullAgent();
        first["id"] = 100;
        const auto decoded = APIManager::decodeEnvelope<AgentsResp>(agentsEnvelope({first, agent}));
        if (!failurePath.isEmpty()) {
            QVERIFY(!decoded);
            // The error must be a decoding error, whatever the other error kinds are.
            QCOMPARE(decoded.error().kind(), APIError::Kind::Decoding);
            QVERIFY2(decoded.error().description().contains(failurePath),
                     qPrintable(decoded.error().description()));
            return;
        }
        // On an unexpected failure the message shows the decoder's description.
        QVERIFY2(decoded, decoded ? "" : qPrintable(decoded.error().description()));
        QCOMPARE(decoded.value().agents.size(), 2);
        // Index 1 is the patched agent; index 0 is the valid one.
        const AgentPtr &read = decoded.value().agents[1];
        QCOMPARE(read->id(), 101);
        QCOMPARE(read->name(), QStringLiteral("Weekly Report"));
        QCOMPARE(read->status(), Agent::Status::Ready);
        QCOMPARE(read->chatbotChannelId(), QStringLiteral("channel-101"));
        QCOMPARE(read->createdAt(), 1717000000);
        QCOMPARE(read->latestBuiltAt(), latestBuiltAt);
        QCOMPARE(read->notes().has_value(), hasOptionals);
        QCOMPARE(read->domain().has_value(), hasOptionals);
        QCOMPARE(read->context().has_value(), hasOptionals);
        QCOMPARE(read->platformSupports().has_value(), hasOptionals);
        if (hasOptionals) {
            QCOMPARE(*read->domain(), (Agent::Domain{3, QStringLiteral("Research")}));
            QCOMPARE(*read->context(),
                     (Agent::Context{QStringLiteral("English"), QStringLiteral("Ethereum")}));
            QCOMPARE(*read->platformSupports(), (Agent::PlatformSupports{true, true, false}));
        }
        // Runtime, schedule and scheduledAt are not read from an agent's JSON, so they keep their
        // defaults even when the JSON holds runtime keys.
        QCOMPARE(read->runtime(), Agent::Runtime{});
        QCOMPARE(read->schedule(), Schedule::None);
        QCOMPARE(read->scheduledAt(), 0);
    }

    void decodesEveryStatus()
    {
        // The list order is the numeric status: value 4 must decode to BuildFailed, value 0 to
        // Draft.
        const QList<Agent::Status> statuses{Agent::Status::Draft,       Agent::Status::Ready,
                                            Agent::Status::Building,    Agent::Status::Running,
                                            Agent::Status::BuildFailed, Agent::Status::Cloning};
        for (int value = 0; value < statuses.size(); ++value) {
            Json::Value agent = fullAgent();
            agent["status"] = value;
            // A single agent is decoded with no envelope around it.
            const auto decoded = Json::decodeValue<AgentPtr>(agent, Json::KeyStyle::FromSnakeCase);
            QVERIFY(decoded);
            QCOMPARE(decoded.value()->status(), statuses[value]);
        }
        // The raw text of a status is in lower camel case.
        QCOMPARE(EnumTexts::rawValue(Agent::Status::BuildFailed), QStringLiteral("buildFailed"));
    }

    void decodesRuntimeData_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("failurePath");

        // FromSnakeCase converts field names only; the keys inside files, env and secrets must
        // come back unchanged, whatever their style.
        QTest::newRow("map keys kept")
            << QByteArray(R"({"runtime":{"files":{"agent.py":"http://h/a.py"},)"
                          R"("env":{"MY_API_KEY":"1","snake_case_key":"2","mixedCase":"3"},)"
                          R"("secrets":{"REPORT_KEY":"s"},"artifacts":["report.txt"]}})")
            << QString();
        // Every runtime field is required; a missing map fails at its own path.
        QTest::newRow("missing secrets") << QByteArray(R"({"runtime":{"files":{},"env":{},"artifacts":[]}})")
                                         << QStringLiteral("runtime.secrets");
        QTest::newRow("env value not text")
            << QByteArray(R"({"runtime":{"files":{},"env":{"A":1},"secrets":{},"artifacts":[]}})")
            << QStringLiteral("runtime.env.A");
        // The path indexes the bad element of the array.
        QTest::newRow("artifact not text")
            << QByteArray(R"({"runtime":{"files":{},"env":{},"secrets":{},"artifacts":[1]}})")
            << QStringLiteral("runtime.artifacts[0]");
    }

    void decodesRuntimeData()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, failurePath);
        const auto decoded = Json::decode<AgentRuntimeResp>(json, Json::KeyStyle::FromSnakeCase);
        if (!failurePath.isEmpty()) {
            QVERIFY(!decoded);
            // Without an envelope the path is compared exactly and starts at runtime, unlike
            // decodesAgents, which looks for a substring of the description.
            QCOMPARE(decoded.error().path, failurePath);
            return;
        }
        QVERIFY(decoded);
        const Agent::Runtime &runtime = decoded.value().runtime;
        // The keys come back in sorted order, not in the order of the JSON: MY_API_KEY, mixedCase,
        // snake_case_key.
        QCOMPARE(runtime.env.keys(), (QStringList{"MY_API_KEY", "mixedCase", "snake_case_key"}));
        QCOMPARE(runtime.files.value("agent.py"), QStringLiteral("http://h/a.py"));
        QCOMPARE(runtime.secrets.value("REPORT_KEY"), QStringLiteral("s"));
        QCOMPARE(runtime.artifacts, QStringList{"report.txt"});
    }

    void decodesSmallRecords()
    {
        // All five fields of a runtime version are required; the decode below that gives only code
        // must fail.
        const auto runtime = Json::decode<RuntimeResp>(
            R"({"runtime_version":{"code":"1.0.0","py_env_version":"3.11","py_env_url":"http://h/p.zip",)"
            R"("py_modules_version":"2","py_modules_url":"http://h/m.zip"}})",
            Json::KeyStyle::FromSnakeCase);
        QVERIFY(runtime);
        QCOMPARE(runtime.value().runtimeVersion,
                 (Runtime{"1.0.0", "3.11", "http://h/p.zip", "2", "http://h/m.zip"}));
        QVERIFY(!Json::decode<RuntimeResp>(R"({"runtime_version":{"code":"1.0.0"}})",
                                           Json::KeyStyle::FromSnakeCase));

        // Each invite code may use either key style; an invite user id of 0 is decoded as it
        // stands.
        const auto codes = Json::decode<InviteCodesResp>(
            R"({"invite_codes":[{"code":"A","invite_user_id":0},{"code":"B","inviteUserId":31}]})",
            Json::KeyStyle::FromSnakeCase);
        QVERIFY(codes);
        QCOMPARE(codes.value().inviteCodes, (QList<InviteCode>{{"A", 0}, {"B", 31}}));
        // The description starts with spaces and a newline, then one line per field with its
        // camel-case name.
        QCOMPARE(codes.value().inviteCodes[1].description(),
                 QStringLiteral("    \ncode: B,\ninviteUserId: 31\n"));

        const auto trace = Json::decode<AgentRunTraceResp>(R"({"access_token":"t","ttl":60,"trace_id":"tr"})",
                                                           Json::KeyStyle::FromSnakeCase);
        QVERIFY(trace);
        QCOMPARE(trace.value().accessToken, QStringLiteral("t"));
        QCOMPARE(trace.value().ttl, 60);
        QCOMPARE(trace.value().traceId, QStringLiteral("tr"));
        // Without ttl the run trace does not decode: ttl is required.
        QVERIFY(!Json::decode<AgentRunTraceResp>(R"({"access_token":"t","trace_id":"tr"})",
                                                 Json::KeyStyle::FromSnakeCase));
    }

    void schedulesByRawValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Schedule>("schedule");
        QTest::newRow("none") << QStringLiteral("none") << Schedule::None;
        QTest::newRow("minute") << QStringLiteral("minute") << Schedule::Minute;
        QTest::newRow("hour") << QStringLiteral("hour") << Schedule::Hour;
        QTest::newRow("day") << QStringLiteral("day") << Schedule::Day;
        QTest::newRow("week") << QStringLiteral("week") << Schedule::Week;
        QTest::newRow("month") << QStringLiteral("month") << Schedule::Month;
        // Matching is case-sensitive; unknown, empty and capitalised texts fall back to None
        // instead of failing.
        QTest::newRow("capitalised is unknown") << QStringLiteral("Day") << Schedule::None;
        QTest::newRow("empty") << QString() << Schedule::None;
        QTest::newRow("garbage") << QStringLiteral("fortnight") << Schedule::None;
    }

    void schedulesByRawValue()
    {
        QFETCH(QString, text);
        QFETCH(Schedule, schedule);
        QCOMPARE(Schedules::fromRawValue(text), schedule);
        // The round trip runs only where the row's text is the canonical raw value, so the
        // fallback rows, whose None prints as "none", skip it.
        if (Schedules::rawValue(schedule) == text)
            QCOMPARE(Schedules::fromRawValue(Schedules::rawValue(schedule)), schedule);
    }

    // The top bar's balance warning, decided on exact decimals.
    void balanceWarning_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("color");
        // Five or more gives no warning, anything above zero and below five the low warning, zero
        // or less the zero warning.
        QTest::newRow("exactly five") << "5" << "" << "";
        QTest::newRow("above five") << "12.5" << "" << "";
        // With twenty decimal places a double would round this to 5 and show no warning; an exact
        // decimal keeps it below five.
        QTest::newRow("just under five") << "4.99999999999999999999" << "Balance_Low" << "aOrange";
        QTest::newRow("four and a half") << "4.5" << "Balance_Low" << "aOrange";
        QTest::newRow("tiny positive") << "0.0001" << "Balance_Low" << "aOrange";
        QTest::newRow("zero") << "0" << "Balance_Zero" << "aRed";
        QTest::newRow("negative") << "-3.25" << "Balance_Zero" << "aRed";
    }

    void balanceWarning()
    {
        QFETCH(QString, balance);
        QFETCH(QString, key);
        QFETCH(QString, color);
        User user;
        // Parsed as an exact decimal, so the comparison with five does not lose digits.
        user.balance = Decimal::fromString(balance);
        QCOMPARE(user.balanceWarningKey(), key);
        QCOMPARE(user.balanceWarningColor(), color);
    }

    void agentIsSharedAndObservable()
    {
        const AgentPtr agent =
            Json::decodeValue<AgentPtr>(fullAgent(), Json::KeyStyle::FromSnakeCase).value();
        QSignalSpy status(agent.data(), &Agent::statusChanged);
        QSignalSpy runtime(agent.data(), &Agent::runtimeChanged);
        agent->setStatus(Agent::Status::Running);
        // Setting the same status again emits nothing: the signal fires only on a real change.
        agent->setStatus(Agent::Status::Running);
        QCOMPARE(status.size(), 1);
        // The runtime's fields are files, env, secrets and artifacts, in that order; setting an
        // equal runtime again emits nothing, so runtimes compare by value.
        agent->setRuntime({{{"agent.py", "u"}}, {}, {}, {}});
        agent->setRuntime({{{"agent.py", "u"}}, {}, {}, {}});
        QCOMPARE(runtime.size(), 1);
        // What QML reads goes through the meta-object.
        agent->setSchedule(Schedule::Week);
        // The property system returns the schedule and status as their enum types, and domainName
        // is taken from the domain's name.
        QCOMPARE(agent->property("schedule").value<Schedule>(), Schedule::Week);
        QCOMPARE(agent->property("status").value<Agent::Status>(), Agent::Status::Running);
        QCOMPARE(agent->property("domainName").toString(), QStringLiteral("Research"));

        Json::Value renamed = fullAgent();
        renamed["name"] = "Other";
        const AgentPtr sameId = Json::decodeValue<AgentPtr>(renamed, Json::KeyStyle::FromSnakeCase).value();
        // The two agents differ only in name yet compare and hash equal with the same seed, so
        // name takes no part in equality or hashing.
        QVERIFY(*agent == *sameId);
        QCOMPARE(qHash(*agent, 5), qHash(*sameId, 5));
    }

    void agentDescriptionMasksSecrets()
    {
        // Notes, context and platformSupports are left unset, so notes prints empty in the
        // description.
        const AgentPtr agent = Agent::create({.id = 5,
                                              .name = QStringLiteral("N"),
                                              .goal = QStringLiteral("G"),
                                              .status = Agent::Status::BuildFailed,
                                              .chatbotChannelId = QStringLiteral("c"),
                                              .createdAt = 10,
                                              .latestBuiltAt = 20,
                                              .domain = Agent::Domain{1, QStringLiteral("D")}});
        agent->setSchedule(Schedule::Week);
        agent->setScheduledAt(30);
        agent->setRuntime({{{"agent.py", "http://h/a.py"}},
                           {{"MODE", "fast"}},
                           {{"API_KEY", "top-secret-value"}},
                           {"out.txt"}});
        // Status and schedule print as their raw texts, env values as they are, and each secret
        // value as ***.
        const QString expected = QStringLiteral(
            "        \nid: 5,\nname: N,\ngoal: G,\nnotes: ,\nstatus: buildFailed,\nchatbotChannelId: c,\n"
            "createdAt: 10,\nschedule: week,\nscheduledAt: 30,\nlatestBuiltAt: 20\ndomain: D\n"
            "runtime: Runtime(files: [agent.py: http://h/a.py], env: [MODE: fast], secrets: [API_KEY: ***], "
            "artifacts: [out.txt])\nlatestBuiltAt: 20\n");
        QCOMPARE(agent->description(), expected);
        // Holds whatever the exact format, as long as the secret value stays hidden.
        QVERIFY(!agent->description().contains(QStringLiteral("top-secret-value")));
    }
};

// Runs the tests under a QCoreApplication; no GUI is needed.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
