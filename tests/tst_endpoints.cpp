/*
 * Exercises the API manager against a local development service that is started afresh before
 * every test function and data row. The tests check both the requests the service receives and how
 * its answers and refusals are decoded. Each case sends requests for the fixed user from ada() and
 * waits for the result through await(). It then reads service().received() or compares
 * failureText() with texts such as "404:Agent not found". init() must run before anything touches
 * api() or service(), since both dereference the pointers it creates. Changes to the service's
 * stored agents, as fileLinks makes, last only for that row.
 */
#include "apimanager.h"
#include "testsupport.h"

#include <QTest>

#include <functional>

using TestSupport::await;

namespace
{

// The one user every request is sent for. Its token is the one the service accepts, and
// requestShapes expects it back as "Bearer dev-token-ada"; refusals copies this user and swaps the
// token.
User ada()
{
    User user;
    user.id = 7;
    user.accessToken = QStringLiteral("dev-token-ada");
    return user;
}

// Gives an empty QString on success, so a row that expects no failure can compare against
// QString(). Otherwise it gives the error's description, e.g. "404:Agent not found".
template <typename T> QString failureText(const Result<T, APIError> &result)
{
    return result ? QString() : result.error().description();
}

} // namespace

class TestEndpoints : public QObject
{
    Q_OBJECT

private:
    // Created in init() and released in cleanup(), so it is null between test functions.
    std::unique_ptr<DevService> m_service;
    // Built in init() with the service's base URL for both URL arguments and a fixed user agent,
    // which requestShapes checks on every request.
    std::unique_ptr<APIManager> m_api;

    // These dereference without a check, so they are only valid between init() and cleanup().
    APIManager &api() { return *m_api; }
    DevService &service() { return *m_service; }

    // Runs one operation by name against the service; true when it succeeded.
    bool call(const QString &operation)
    {
        // The map is rebuilt on each call, and the lambdas capture by reference and run at once,
        // so nothing outlives the call. Every agent operation targets agent 101, the first id
        // answersAreDecoded sees listed.
        const QMap<QString, std::function<bool()>> operations{
            {"requestRuntimeVersion", [&] { return await(api().requestRuntimeVersion("1.0.0")).ok(); }},
            {"requestInviteCodes", [&] { return await(api().requestInviteCodes(ada())).ok(); }},
            {"requestAgents", [&] { return await(api().requestAgents(ada())).ok(); }},
            {"requestAgent", [&] { return await(api().requestAgent(101, ada())).ok(); }},
            {"requestAgentRuntime", [&] { return await(api().requestAgentRuntime(101, ada())).ok(); }},
            {"startLocalExecution", [&] { return await(api().startLocalExecution(101, ada())).ok(); }},
            {"duplicateAgent", [&] { return await(api().duplicateAgent(101, ada())).ok(); }},
            {"deleteAgent", [&] { return await(api().deleteAgent(101, ada())).ok(); }},
            {"requestFileURL", [&] { return await(api().requestFileURL("report.txt", 101, ada())).ok(); }},
        };
        // The name must be a key: for an unknown name, value() returns an empty std::function, and
        // calling it throws std::bad_function_call.
        return operations.value(operation)();
    }

private slots:
    void initTestCase() { TestSupport::isolate(); }

    void init()
    {
        // A new service for every test function and data row, so received() starts empty and
        // earlier changes, such as the deletion in duplicateAndDelete, are gone.
        m_service = TestSupport::startService();
        m_api = std::make_unique<APIManager>(service().baseURL(), service().baseURL(),
                                             QStringLiteral("Velmoran/1.0 (test)"));
    }

    void cleanup()
    {
        // The manager is released first, while the service it sends to still exists; this is the
        // reverse of the order init() made them in.
        m_api.reset();
        m_service.reset();
    }

    // One row per operation in call(): the HTTP method, the exact path, whether a bearer token
    // must be sent, and the decoded query, which is empty for all but the file link.
    void requestShapes_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("authorised");
        QTest::addColumn<QString>("query");

        // The only row without a user, so no authorization header is expected.
        QTest::newRow("runtime version") << "requestRuntimeVersion" << QByteArray("GET")
                                         << "/v1/app/runtime_version/5/1.0.0" << false << QString();
        QTest::newRow("invite codes")
            << "requestInviteCodes" << QByteArray("GET") << "/v1/user/invite_codes" << true << QString();
        QTest::newRow("agents") << "requestAgents" << QByteArray("GET") << "/v1/agents" << true << QString();
        QTest::newRow("agent") << "requestAgent" << QByteArray("GET") << "/v1/agent/101" << true << QString();
        QTest::newRow("agent runtime")
            << "requestAgentRuntime" << QByteArray("GET") << "/v1/agent/101/runtime" << true << QString();
        QTest::newRow("start run") << "startLocalExecution" << QByteArray("POST")
                                   << "/v1/agent/101/local_execute" << true << QString();
        QTest::newRow("duplicate") << "duplicateAgent" << QByteArray("POST") << "/v1/agent/101/duplicate"
                                   << true << QString();
        QTest::newRow("delete") << "deleteAgent" << QByteArray("POST") << "/v1/agent/101/delete" << true
                                << QString();
        // The file name travels as a query item, not in the path.
        QTest::newRow("file link") << "requestFileURL" << QByteArray("GET") << "/v1/agent/101/download"
                                   << true << "filename=report.txt";
    }

    // What the service saw: method, path, query, the bearer token only where the operation is
    // the user's, the user agent always, and no body (GET, and POST without parameters).
    void requestShapes()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(bool, authorised);
        QFETCH(QString, query);

        // call() fails the row on any error result before the request is inspected.
        QVERIFY(call(operation));
        const QList<DevRequest> received = service().received();
        // Exactly one request per operation: no retries, redirects or extra lookups.
        QCOMPARE(received.size(), 1);
        const DevRequest &request = received.first();
        QCOMPARE(request.method, method);
        QCOMPARE(request.path, path);
        // Fully decoded, so "filename=report.txt" is compared without percent escapes.
        QCOMPARE(request.query.query(QUrl::FullyDecoded), query);
        // An empty QByteArray means the header must be absent or empty.
        QCOMPARE(request.header("authorization"),
                 authorised ? QByteArray("Bearer dev-token-ada") : QByteArray());
        QCOMPARE(request.header("user-agent"), QByteArray("Velmoran/1.0 (test)"));
        // Neither the GETs nor these POSTs carry a body, so no content type may be set either.
        QVERIFY(request.body.isEmpty());
        QVERIFY(request.header("content-type").isEmpty());
    }

    void finishSendsTheRunTokenAndNoOutput()
    {
        // The run token from the start answer is what the finish must send back; the ttl of 3600
        // comes from the service.
        const auto trace = await(api().startLocalExecution(101, ada()));
        QVERIFY(trace);
        QCOMPARE(trace.value().ttl, 3600);
        QVERIFY(!trace.value().accessToken.isEmpty());
        // Drops the start request, so first() below is the finish request.
        service().clearReceived();

        // Exit code -2 checks that a negative status is sent unchanged.
        const auto finished = await(api().finishLocalExecution(trace.value(), -2, 101, ada()));
        QVERIFY2(finished, qPrintable(failureText(finished)));
        const DevRequest request = service().received().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path,
                 QStringLiteral("/v1/agent/101/local_execute/%1/finish").arg(trace.value().traceId));
        QCOMPARE(request.header("authorization"), QByteArray("Bearer dev-token-ada"));
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
        const Json::Value body = request.json();
        const Json::Value expected{{"access_token", trace.value().accessToken.toStdString()},
                                   {"exit_code", -2},
                                   {"stdout", ""},
                                   {"stderr", ""}};
        // Comparing the dumped texts checks for exactly these four keys and values, with stdout
        // and stderr empty since no output is given.
        QCOMPARE(QByteArray::fromStdString(body.dump()), QByteArray::fromStdString(expected.dump()));
        // The exit code must go out as an integer, not as a floating or text value.
        QVERIFY(body["exit_code"].is_number_integer());

        // A finish that names another run's token is refused by the service.
        AgentRunTraceResp forged = trace.value();
        // Every other field still matches the real run, so the token alone causes the refusal.
        forged.accessToken = QStringLiteral("run-token-expired");
        QCOMPARE(failureText(await(api().finishLocalExecution(forged, 0, 101, ada()))),
                 QStringLiteral("403:Invalid run token"));
    }

    void answersAreDecoded()
    {
        // Links in the answers are expected to be absolute and built on the service's own address.
        const QString host = service().baseURL().toString();

        const auto agents = await(api().requestAgents(ada()));
        QVERIFY(agents);
        QList<qint64> ids;
        for (const AgentPtr &agent : agents.value())
            ids.append(agent->id());
        // The list keeps the service's order.
        QCOMPARE(ids, (QList<qint64>{101, 102, 103, 104, 105}));
        // By the ids just checked, index 3 is agent 104 and index 4 is agent 105. The status text
        // must decode to an enum case, and agent 105's build time must read as 0.
        QCOMPARE(agents.value()[3]->status(), Agent::Status::BuildFailed);
        QCOMPARE(agents.value()[4]->latestBuiltAt(), 0);

        const auto runtime = await(api().requestAgentRuntime(101, ada()));
        QVERIFY(runtime);
        QCOMPARE(runtime.value().files.value("agent.py"), host + "/files/agents/101/agent.py");
        // Keys of env keep their letter case.
        QCOMPARE(runtime.value().env.value("Mixed_Case_KEY"), QStringLiteral("kept"));
        // Artifacts keep their order.
        QCOMPARE(runtime.value().artifacts, (QStringList{"report.txt", "summary.md"}));

        const auto record = await(api().requestRuntimeVersion("1.0.0"));
        QVERIFY(record);
        QCOMPARE(record.value().pyEnvUrl, host + "/packages/python.zip");
        QCOMPARE(record.value().pyModulesUrl, host + "/packages/modules.zip");

        const auto codes = await(api().requestInviteCodes(ada()));
        QVERIFY(codes);
        QCOMPARE(codes.value().size(), 2);
        QCOMPARE(codes.value()[1].inviteUserId, 31);
    }

    void duplicateAndDelete()
    {
        // The copy must get a new id and a name with " (copy)" appended, and it must be fetchable
        // on its own.
        const auto copy = await(api().duplicateAgent(101, ada()));
        QVERIFY(copy);
        QVERIFY(copy.value()->id() != 101);
        QCOMPARE(copy.value()->name(), QStringLiteral("Weekly Report (copy)"));
        QVERIFY(await(api().requestAgent(copy.value()->id(), ada())));

        // After the delete, 101 is gone for later reads, and a second delete is refused with 404
        // rather than reported as success.
        QVERIFY(await(api().deleteAgent(101, ada())));
        QCOMPARE(failureText(await(api().requestAgent(101, ada()))), QStringLiteral("404:Agent not found"));
        QCOMPARE(failureText(await(api().deleteAgent(101, ada()))), QStringLiteral("404:Agent not found"));
    }

    // A null override means no entry. An empty text is an entry that is set but empty, which the
    // "empty url" row uses.
    void fileLinks_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("override"); // a "file_urls" entry of the agent, when set
        QTest::addColumn<QString>("failure");

        QTest::newRow("artifact") << "report.txt" << QString() << QString();
        // Space, ampersand, equals, plus, a non-ASCII letter, hash and question mark all need
        // escaping in a query; fileLinks adds this name to the agent's artifacts.
        QTest::newRow("reserved characters") << "a b&c=d+é#?.txt" << QString() << QString();
        QTest::newRow("empty url") << "gone.txt"
                                   << ""
                                   << "Invalid file";
        QTest::newRow("not a url") << "bad.txt"
                                   << "http://exa mple.com/x"
                                   << "Invalid file";
        // The file is neither an artifact nor an override, so the service answers 404.
        QTest::newRow("unknown file") << "other.txt" << QString() << "404:File not found";
    }

    void fileLinks()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, override);
        QFETCH(QString, failure);

        // Changes the fresh service's state for this row only. agents[0] is taken as agent 101,
        // the id requested below.
        Json::Value &agent = service().state()["agents"][0];
        agent["runtime"]["artifacts"].push_back("a b&c=d+é#?.txt");
        // isNull, not isEmpty: the "" of the "empty url" row is not null, so an empty entry is
        // written.
        if (!override.isNull())
            agent["file_urls"][fileName.toStdString()] = override.toStdString();

        const auto url = await(api().requestFileURL(fileName, 101, ada()));
        // Even when the answer is a failure, the name must reach the service intact after percent
        // decoding.
        QCOMPARE(service().received().first().query.queryItemValue("filename", QUrl::FullyDecoded), fileName);
        QCOMPARE(failureText(url), failure);
        // Failure rows stop here, since there is no link to inspect.
        if (!url)
            return;
        // A successful link points at the local service and ends in the requested name, decoded.
        QCOMPARE(url.value().host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(url.value().port(), int(service().port()));
        QCOMPARE(url.value().fileName(), fileName);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<qint64>("agentId");
        QTest::addColumn<QString>("failure");

        QTest::newRow("wrong token") << "not-a-token" << qint64(101) << "401:Unauthorized";
        QTest::newRow("no token") << "" << qint64(101) << "401:Unauthorized";
        // A valid token for an agent the user does not own is answered as not found, not
        // forbidden.
        QTest::newRow("another user's agent") << "dev-token-ada" << qint64(201) << "404:Agent not found";
    }

    void refusals()
    {
        QFETCH(QString, token);
        QFETCH(qint64, agentId);
        QFETCH(QString, failure);
        User user = ada();
        // An empty token gets the same 401 as a wrong one.
        user.accessToken = token;
        // All three endpoints must refuse with the same text.
        QCOMPARE(failureText(await(api().requestAgent(agentId, user))), failure);
        QCOMPARE(failureText(await(api().startLocalExecution(agentId, user))), failure);
        QCOMPARE(failureText(await(api().requestAgentRuntime(agentId, user))), failure);
    }

    void unknownRuntimeVersion()
    {
        // A version the service has no record of gives 404.
        QCOMPARE(failureText(await(api().requestRuntimeVersion("9.9.9"))),
                 QStringLiteral("404:Runtime not found"));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestEndpoints)
#include "tst_endpoints.moc"
