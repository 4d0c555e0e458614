// Agent endpoints: the user's agents, their runtime data, local runs (start and finish with run
// traces), duplicate, delete, file links, and the files those links and the runtime data name.
// Every agent record carries its owner ("user_id") and the sample program it runs ("program");
// neither is sent to the client.
#include "devservice.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUuid>

namespace
{

// Shared message for every 404 about an agent, whether it is missing or belongs to someone else.
const QString agentNotFound = QStringLiteral("Agent not found");

DevResponse unauthorised()
{
    return DevService::failure(401, QStringLiteral("Unauthorized"));
}

// String values go through resolvedURL, so path-only entries become URLs of this service; values
// of other types are copied unchanged.
nlohmann::json resolvedMap(const DevService &service, const nlohmann::json &map)
{
    nlohmann::json copy = nlohmann::json::object();
    for (auto it = map.begin(); it != map.end(); ++it)
        copy[it.key()] =
            it->is_string()
                ? nlohmann::json(
                      service.resolvedURL(QString::fromStdString(it->get<std::string>())).toStdString())
                : *it;
    return copy;
}

// The agent as the client sees it: without owner, program, runtime data and file overrides.
nlohmann::json publicAgent(const nlohmann::json &agent)
{
    // The copy keeps the stored record whole; erasing an absent key leaves the copy as it is.
    nlohmann::json copy = agent;
    for (const char *key : {"user_id", "program", "runtime", "file_urls"})
        copy.erase(key);
    return copy;
}

// Any value of "agents" that isn't an array, including an absent one, is replaced by an empty
// array, so callers can always iterate and append.
nlohmann::json &agentList(DevService &service)
{
    nlohmann::json &agents = service.state()["agents"];
    if (!agents.is_array())
        agents = nlohmann::json::array();
    return agents;
}

// The agent with this id that belongs to the user, or nullptr.
nlohmann::json *ownedAgent(DevService &service, const nlohmann::json &user, qint64 agentId)
{
    // An agent owned by another user is treated like a missing one, so callers answer 404, not
    // 403.
    for (auto &agent : agentList(service)) {
        if (agent.value("id", qint64(-1)) == agentId && agent.value("user_id", qint64(-1)) == user["id"])
            return &agent;
    }
    return nullptr;
}

qint64 capturedId(const QRegularExpressionMatch &match)
{
    // The routes capture only digits here; a number too large for qint64 yields 0.
    return match.captured(1).toLongLong();
}

// Runs a handler for the signed-in user's agent named by the first capture of the path.
template <typename Handler> DevService::Handler forOwnedAgent(DevService &service, Handler handler)
{
    // service is captured by reference, so the DevService must outlive its routes; handler is
    // copied into the returned function.
    return [&service, handler](const DevRequest &request, const QRegularExpressionMatch &match) {
        nlohmann::json *user = service.authorisedUser(request);
        if (!user)
            return unauthorised();
        nlohmann::json *agent = ownedAgent(service, *user, capturedId(match));
        if (!agent)
            return DevService::failure(404, agentNotFound);
        // The handler gets references into the stored state, so changes it makes to agent are
        // kept.
        return handler(request, match, *user, *agent);
    };
}

DevResponse agentRuntime(DevService &service, const nlohmann::json &agent)
{
    // Each missing section, or a missing runtime, is answered as an empty object or array rather
    // than left out.
    const nlohmann::json runtime = agent.value("runtime", nlohmann::json::object());
    return DevService::envelope(
        {{"runtime",
          {{"files", resolvedMap(service, runtime.value("files", nlohmann::json::object()))},
           {"env", runtime.value("env", nlohmann::json::object())},
           {"secrets", runtime.value("secrets", nlohmann::json::object())},
           {"artifacts", runtime.value("artifacts", nlohmann::json::array())}}}});
}

DevResponse startRun(DevService &service, const nlohmann::json &user, const nlohmann::json &agent)
{
    // Run tokens stay valid for one hour.
    const qint64 ttl = 3600;
    // The token is 32 hex digits without braces or hyphens; expires_at, now plus ttl, is what
    // ChatHub::channelForAgentToken checks when an agent connects with this token.
    const nlohmann::json trace{
        {"trace_id", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()},
        {"token", QUuid::createUuid().toString(QUuid::Id128).toStdString()},
        {"ttl", ttl},
        {"agent_id", agent["id"]},
        {"user_id", user["id"]},
        {"expires_at", QDateTime::currentSecsSinceEpoch() + ttl},
    };
    nlohmann::json &traces = service.state()["run_traces"];
    if (!traces.is_array())
        traces = nlohmann::json::array();
    traces.push_back(trace);
    // The reply carries the token, ttl and trace id; the agent and user ids stay on the stored
    // trace.
    return DevService::envelope(
        {{"access_token", trace["token"]}, {"ttl", ttl}, {"trace_id", trace["trace_id"]}});
}

// Records the finish of a run. The body must name the run's own token; what it reported is
// kept on the trace for tests to read.
DevResponse finishRun(DevService &service, const DevRequest &request, const nlohmann::json &agent,
                      const QString &traceId)
{
    // A trace matches only with both its id and the agent from the path, so another agent's trace
    // id gives 404.
    for (auto &trace : service.state()["run_traces"]) {
        if (trace.value("trace_id", std::string()) != traceId.toStdString() ||
            trace["agent_id"] != agent["id"])
            continue;
        const nlohmann::json body = request.json();
        // A body without access_token yields null, which never equals the stored string token, so
        // it is refused with 403.
        if (!body.is_object() || body.value("access_token", nlohmann::json()) != trace["token"])
            return DevService::failure(403, QStringLiteral("Invalid run token"));
        // exit_code must be an integer; a float or text gives 400.
        if (!body.contains("exit_code") || !body["exit_code"].is_number_integer())
            return DevService::failure(400, QStringLiteral("Invalid exit code"));
        // Storing the body marks the run finished, after which ChatHub refuses its token; a second
        // valid finish replaces the stored body.
        trace["finished"] = body;
        return DevService::statusOk();
    }
    return DevService::failure(404, QStringLiteral("Trace not found"));
}

DevResponse duplicate(DevService &service, const nlohmann::json &agent)
{
    // The new id is one above the highest in use, e.g. ids 1 and 4 give 5; agents without an id
    // count as 0.
    qint64 highest = 0;
    for (const auto &existing : agentList(service))
        highest = std::max(highest, existing.value("id", qint64(0)));
    nlohmann::json copy = agent;
    copy["id"] = highest + 1;
    copy["name"] = agent.value("name", std::string()) + " (copy)";
    // The copy gets its own chat channel, e.g. "channel-5", so its chat is separate from the
    // original's.
    copy["chatbot_channel_id"] = "channel-" + std::to_string(highest + 1);
    copy["created_at"] = QDateTime::currentSecsSinceEpoch();
    // Only the agent.py entry is pointed at the new id, which agentProgram serves from the copied
    // "program"; other files keep the original's URLs.
    if (copy.contains("runtime") && copy["runtime"].contains("files")) {
        for (auto &[name, url] : copy["runtime"]["files"].items()) {
            if (name == "agent.py")
                url = "/files/agents/" + std::to_string(highest + 1) + "/agent.py";
        }
    }
    // The copy is complete before push_back because appending may reallocate the array that agent
    // refers into.
    agentList(service).push_back(copy);
    // The copy keeps user_id and program, so it belongs to the same user; the reply shows only its
    // public form.
    return DevService::envelope({{"agent", publicAgent(copy)}});
}

DevResponse removeAgent(DevService &service, const nlohmann::json &agent)
{
    nlohmann::json &agents = agentList(service);
    // The id is copied out first because agent refers into the array and is invalidated by erase.
    const nlohmann::json id = agent["id"];
    // Only the first agent with this id is removed.
    for (auto it = agents.begin(); it != agents.end(); ++it) {
        if ((*it)["id"] == id) {
            agents.erase(it);
            break;
        }
    }
    // forOwnedAgent has already found the agent, so the loop above always finds it and the answer
    // is always success.
    return DevService::statusOk();
}

// The link of a produced file: an override from the agent's "file_urls", else this service's
// artifact path. The name must be one of the agent's artifacts.
DevResponse fileLink(DevService &service, const DevRequest &request, const nlohmann::json &agent)
{
    // The name is fully decoded, so "a%20b.txt" in the query compares as "a b.txt".
    const QString fileName = request.query.queryItemValue(QStringLiteral("filename"), QUrl::FullyDecoded);
    const std::string name = fileName.toStdString();
    const nlohmann::json overrides = agent.value("file_urls", nlohmann::json::object());
    // An override wins even for a name not listed among the artifacts; a non-string override is
    // ignored.
    if (overrides.contains(name) && overrides[name].is_string())
        return DevService::envelope(
            {{"url", service.resolvedURL(QString::fromStdString(overrides[name].get<std::string>()))
                         .toStdString()}});
    const nlohmann::json artifacts =
        agent.value("runtime", nlohmann::json::object()).value("artifacts", nlohmann::json::array());
    // An empty name, or one not in the agent's artifacts, gives 404.
    if (fileName.isEmpty() || std::find(artifacts.begin(), artifacts.end(), name) == artifacts.end())
        return DevService::failure(404, QStringLiteral("File not found"));
    QUrl url = service.baseURL();
    // The link points at the artifact route below; FullyEncoded percent-encodes the name, e.g. a
    // space becomes %20.
    url.setPath(QStringLiteral("/files/agents/%1/artifacts/%2").arg(agent["id"].get<qint64>()).arg(fileName));
    return DevService::envelope({{"url", url.toString(QUrl::FullyEncoded).toStdString()}});
}

// The agent program of an agent: the sample program named by its record.
DevResponse agentProgram(DevService &service, qint64 agentId)
{
    // This route needs no sign-in, so the agent is looked up by id among every user's agents.
    for (const auto &agent : agentList(service)) {
        if (agent.value("id", qint64(-1)) != agentId)
            continue;
        const QString program = QString::fromStdString(agent.value("program", std::string()));
        const QString path = DevService::sourceDirectory() + QStringLiteral("/agents/") + program +
                             QStringLiteral("/agent.py");
        // An empty program, one containing '/' or "..", or a directory without agent.py all fall
        // through to the 404 below; the path stays one level below agents/.
        if (program.isEmpty() || program.contains(QLatin1Char('/')) ||
            program.contains(QLatin1String("..")) || !QFileInfo(path).isFile())
            break;
        // The response names the file instead of carrying its bytes.
        DevResponse response;
        response.filePath = path;
        response.contentType = "text/x-python";
        return response;
    }
    // This file route answers a plain HTML 404, not the JSON failure envelope used by the /v1
    // routes.
    return {404, "<html><body><h1>404 Not Found</h1></body></html>", "text/html"};
}

} // namespace

void registerAgentRoutes(DevService &service)
{
    // Lists only the caller's agents, each in public form; an empty list is still a success.
    service.addRoute("GET", QStringLiteral("/v1/agents"),
                     [&service](const DevRequest &request, const auto &) {
                         const nlohmann::json *user = service.authorisedUser(request);
                         if (!user)
                             return unauthorised();
                         nlohmann::json agents = nlohmann::json::array();
                         for (const auto &agent : agentList(service)) {
                             if (agent.value("user_id", qint64(-1)) == (*user)["id"])
                                 agents.push_back(publicAgent(agent));
                         }
                         return DevService::envelope({{"agents", agents}});
                     });

    // The first capture of each /v1/agent path is the agent id used by forOwnedAgent.
    service.addRoute(
        "GET", QStringLiteral("/v1/agent/(\\d+)"),
        forOwnedAgent(service, [](const DevRequest &, const auto &, const auto &, const auto &agent) {
            return DevService::envelope({{"agent", publicAgent(agent)}});
        }));

    service.addRoute(
        "GET", QStringLiteral("/v1/agent/(\\d+)/runtime"),
        forOwnedAgent(service, [&service](const DevRequest &, const auto &, const auto &, const auto &agent) {
            return agentRuntime(service, agent);
        }));

    service.addRoute(
        "POST", QStringLiteral("/v1/agent/(\\d+)/local_execute"),
        forOwnedAgent(service, [&service](const DevRequest &, const auto &, const auto &user,
                                          const auto &agent) { return startRun(service, user, agent); }));

    // The second capture is the trace id passed to finishRun.
    service.addRoute(
        "POST", QStringLiteral("/v1/agent/(\\d+)/local_execute/([^/]+)/finish"),
        forOwnedAgent(service, [&service](const DevRequest &request, const QRegularExpressionMatch &match,
                                          const auto &, const auto &agent) {
            return finishRun(service, request, agent, match.captured(2));
        }));

    service.addRoute(
        "POST", QStringLiteral("/v1/agent/(\\d+)/duplicate"),
        forOwnedAgent(service, [&service](const DevRequest &, const auto &, const auto &, const auto &agent) {
            return duplicate(service, agent);
        }));

    service.addRoute(
        "POST", QStringLiteral("/v1/agent/(\\d+)/delete"),
        forOwnedAgent(service, [&service](const DevRequest &, const auto &, const auto &, const auto &agent) {
            return removeAgent(service, agent);
        }));

    // The file name comes from the filename query item, read by fileLink.
    service.addRoute(
        "GET", QStringLiteral("/v1/agent/(\\d+)/download"),
        forOwnedAgent(service, [&service](const DevRequest &request, const auto &, const auto &,
                                          const auto &agent) { return fileLink(service, request, agent); }));

    service.addRoute("GET", QStringLiteral("/files/agents/(\\d+)/agent\\.py"),
                     [&service](const DevRequest &, const QRegularExpressionMatch &match) {
                         return agentProgram(service, capturedId(match));
                     });

    // A produced file's content: a short text naming the file, enough to download and show.
    service.addRoute("GET", QStringLiteral("/files/agents/(\\d+)/artifacts/([^/]+)"),
                     [](const DevRequest &, const QRegularExpressionMatch &match) {
                         // %1 takes the file name and %2 the agent id, e.g.
                         // /files/agents/3/artifacts/out.csv gives "out.csv of agent 3"; neither
                         // the agent nor the artifact is checked.
                         const QString text =
                             QStringLiteral("%1 of agent %2\n").arg(match.captured(2), match.captured(1));
                         return DevResponse{200, text.toUtf8(), "text/plain; charset=utf-8"};
                     });
}
