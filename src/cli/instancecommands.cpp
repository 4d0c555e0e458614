/*
 * Answers the requests that reach an instance, from its own process or another: handle logs each
 * request and dispatch picks a coroutine by command name. Most commands first pass through
 * signedIn, agentsListed and requestedAgent, which wait for the stored user and the agent list and
 * fail the request with a named error when either is missing. After each await the coroutines test
 * the request again, because it may have ended meanwhile; such a request gets no answer. Answers
 * are JSON objects built from AppState's catalog, its run manager and the stored runs.
 */
#include "instancecommands.h"

#include "appstate.h"
#include "localrequest.h"
#include "storagemanager.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QJsonArray>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcCommands, "velmoran.commands")

namespace
{
const QString kId = QStringLiteral("id");

QJsonValue timeValue(qint64 secondsSince1970)
{
    // Times of zero or below count as unset and become JSON null; 86400, for example, gives
    // "1970-01-02T00:00:00Z".
    if (secondsSince1970 <= 0)
        return QJsonValue::Null;
    return QDateTime::fromSecsSinceEpoch(secondsSince1970).toUTC().toString(Qt::ISODate);
}

QJsonObject runObject(const StorageRun &run)
{
    // A run's startedAt is in milliseconds and is divided by 1000 for timeValue; a run without an
    // exit status gets JSON null.
    return {{QStringLiteral("outcome"), EnumTexts::rawValue(run.outcome)},
            {QStringLiteral("startedAt"), timeValue(run.startedAt / 1000)},
            {QStringLiteral("exitStatus"), run.exitStatus ? QJsonValue(*run.exitStatus) : QJsonValue()},
            {QStringLiteral("error"), run.error}};
}
} // namespace

InstanceCommands::InstanceCommands(AppState *state, InstanceKind kind, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_kind(kind)
{}

void InstanceCommands::handle(LocalRequest *request)
{
    qCInfo(lcCommands).noquote() << "Command" << request->command()
                                 << (request->isRemote() ? "from another process" : "");
    // The task of dispatch is not awaited: handle returns once the coroutine first suspends, and
    // the command goes on when what it waits for arrives.
    dispatch(Request(request));
}

QCoro::Task<> InstanceCommands::dispatch(Request request)
{
    const QString command = request->command();
    // Only instance answers without any sign-in check. login and callback are plain calls that
    // answer at once or through connections they leave behind.
    if (command == QLatin1String("instance"))
        request->succeed({{QStringLiteral("kind"), EnumTexts::rawValue(m_kind)},
                          {QStringLiteral("pid"), QCoreApplication::applicationPid()}});
    else if (command == QLatin1String("status"))
        co_await status(request);
    else if (command == QLatin1String("agents"))
        co_await agents(request);
    else if (command == QLatin1String("run"))
        co_await run(request);
    else if (command == QLatin1String("stop"))
        co_await stop(request);
    else if (command == QLatin1String("schedule"))
        co_await schedule(request);
    else if (command == QLatin1String("logs"))
        co_await logs(request);
    else if (command == QLatin1String("login"))
        login(request);
    else if (command == QLatin1String("callback"))
        callback(request);
    else if (command == QLatin1String("logout"))
        co_await logout(request);
    else
        request->fail(QStringLiteral("usage"), QStringLiteral("Unknown command \"%1\".").arg(command));
}

QCoro::Task<bool> InstanceCommands::signedIn(Request request)
{
    // Waits one userRestoringChanged signal at a time while the stored user is being restored; the
    // QPointer lets it stop with false, and without an answer, if the state or the request is
    // destroyed meanwhile.
    QPointer<AppState> state(m_state);
    while (state && request && state->userRestoring())
        co_await qCoro(state.data(), &AppState::userRestoringChanged);
    if (!state || !request)
        co_return false;
    if (!state->signedIn()) {
        request->fail(QStringLiteral("notSignedIn"),
                      QStringLiteral("Not signed in. Sign in with: velmoran login"));
        co_return false;
    }
    co_return true;
}

// The list is fetched only while it is empty: replacing it stops every agent process.
QCoro::Task<bool> InstanceCommands::agentsListed(Request request)
{
    if (!co_await signedIn(request))
        co_return false;
    // A non-empty list is used as it stands, so an agent list that came back empty is fetched
    // again on every command.
    if (!m_state->catalog()->agents().isEmpty())
        co_return true;
    const bool fetched = co_await m_state->catalog()->fetchAgents(*m_state->user(), true);
    // Tested before the fetch result: a request that ended during the fetch gets no answer,
    // whatever the fetch gave.
    if (!request)
        co_return false;
    if (!fetched) {
        request->fail(QStringLiteral("unreachable"),
                      QStringLiteral("The service did not answer with the agent list."));
        co_return false;
    }
    co_return true;
}

QCoro::Task<AgentPtr> InstanceCommands::requestedAgent(Request request)
{
    if (!co_await agentsListed(request))
        co_return AgentPtr();
    const QJsonValue id = request->body().value(kId);
    // The id must be a JSON number, and a fraction is cut (12.7 looks up 12). A string such as
    // "12" or a missing id finds no agent and gives noSuchAgent.
    const AgentPtr agent =
        id.isDouble() ? m_state->catalog()->agentWithId(qint64(id.toDouble())) : AgentPtr();
    if (!agent) {
        request->fail(QStringLiteral("noSuchAgent"),
                      QStringLiteral("No agent with the id %1.").arg(id.toVariant().toString()));
        co_return AgentPtr();
    }
    co_return agent;
}

QJsonObject InstanceCommands::agentObject(const Agent &agent) const
{
    // At most one stored run is fetched, the one shown as lastRun; nextRun is null for agents
    // without a schedule.
    const QList<StorageRun> runs = StorageManager::fetchRuns(agent.id(), 1, m_state->store());
    return {{kId, agent.id()},
            {QStringLiteral("name"), agent.name()},
            {QStringLiteral("status"), EnumTexts::rawValue(agent.status())},
            {QStringLiteral("schedule"), Schedules::rawValue(agent.schedule())},
            {QStringLiteral("nextRun"),
             agent.schedule() == Schedule::None ? QJsonValue() : timeValue(agent.scheduledAt())},
            {QStringLiteral("lastRun"), runs.isEmpty() ? QJsonValue() : QJsonValue(runObject(runs.first()))}};
}

QCoro::Task<> InstanceCommands::status(Request request)
{
    if (!co_await signedIn(request))
        co_return;
    // Status does not fetch the agent list: while the catalog is still empty, running and
    // schedules come back as empty arrays.
    const User user = *m_state->user();
    QJsonObject answer{
        {QStringLiteral("user"), QJsonObject{{kId, user.id}, {QStringLiteral("email"), user.email}}},
        {QStringLiteral("headless"), m_kind == InstanceKind::Headless},
        {QStringLiteral("pid"), QCoreApplication::applicationPid()}};
    QJsonArray running;
    QJsonArray schedules;
    for (const AgentPtr &agent : m_state->catalog()->agents()) {
        const QJsonObject object{{kId, agent->id()}, {QStringLiteral("name"), agent->name()}};
        if (agent->status() == Agent::Status::Running)
            running.append(object);
        // The two checks are independent, so a running agent with a schedule is listed in both
        // arrays.
        if (agent->schedule() != Schedule::None) {
            QJsonObject scheduled = object;
            scheduled.insert(QStringLiteral("schedule"), Schedules::rawValue(agent->schedule()));
            scheduled.insert(QStringLiteral("nextRun"), timeValue(agent->scheduledAt()));
            schedules.append(scheduled);
        }
    }
    answer.insert(QStringLiteral("running"), running);
    answer.insert(QStringLiteral("schedules"), schedules);
    request->succeed(answer);
}

QCoro::Task<> InstanceCommands::agents(Request request)
{
    if (!co_await agentsListed(request))
        co_return;
    QJsonArray list;
    for (const AgentPtr &agent : m_state->catalog()->agents())
        list.append(agentObject(*agent));
    request->succeed({{QStringLiteral("agents"), list}});
}

QCoro::Task<> InstanceCommands::runtimeInstalled(AppState *appState)
{
    QPointer<AppState> state(appState);
    // After bootstrap the wait ends at once when the installer has no message or the AppState is
    // gone; only Downloading and Unzip keep it polling.
    co_await appState->bootstrap();
    const auto installing = [&state] {
        const auto message = state ? state->runtimeInstaller()->message() : std::nullopt;
        return message && (message->state == RuntimeMessage::State::Downloading ||
                           message->state == RuntimeMessage::State::Unzip);
    };
    // Polled: the installer reports progress many times a second, and ends inside a report.
    while (installing())
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
}

// Two runs of one agent never overlap: a running agent is refused, whoever started it. The
// run ends with its command: a sender that goes away stops the agent.
QCoro::Task<> InstanceCommands::run(Request request)
{
    // The runtime is awaited before the agent is even looked up, so a run command can sit through
    // a whole download first.
    co_await runtimeInstalled(m_state);
    if (!request)
        co_return;
    AgentPtr agent = co_await requestedAgent(request);
    if (!agent)
        co_return;
    const auto refuseRunning = [&] {
        if (agent->status() != Agent::Status::Running)
            return false;
        request->fail(QStringLiteral("busy"), QStringLiteral("%1 is running already.").arg(agent->name()));
        return true;
    };
    if (refuseRunning())
        co_return;
    // The running check is repeated after refreshAgent, because the agent may have been started by
    // something else while the refresh was awaited.
    co_await m_state->catalog()->refreshAgent(agent, *m_state->user());
    if (!request || refuseRunning())
        co_return;

    RunManager *runs = m_state->runs();
    qint64 runId = 0;
    QString logFile;
    bool started = false;
    // Only a runStarted emitted during runAgent itself counts, and only the first for this agent;
    // it supplies the run id and log path. If none arrives before the disconnect, the agent is
    // taken as not started.
    const auto recorded =
        connect(runs, &RunManager::runStarted, request, [&](qint64 agentId, qint64 id, const QString &log) {
            if (agentId != agent->id() || started)
                return;
            started = true;
            runId = id;
            logFile = log;
        });
    runs->runAgent(agent, RunTrigger::RunButton);
    disconnect(recorded);
    if (!started) {
        request->fail(QStringLiteral("notStarted"),
                      QStringLiteral("%1 could not be started.").arg(agent->name()));
        co_return;
    }
    // answer sends the started event, with log path and run id, while the request stays open for
    // the final answer.
    request->answer({{QStringLiteral("event"), QStringLiteral("started")},
                     {QStringLiteral("log"), logFile},
                     {QStringLiteral("run"), runId}});
    const qint64 agentId = agent->id();
    // Only the runFinished of this exact run ends the request: with its exit status, or with
    // notStarted and the error when there is no status. The request is the connection's context,
    // so the connection goes with the request.
    connect(runs, &RunManager::runFinished, request,
            [request, agentId, runId](qint64 endedAgent, qint64 endedRun, std::optional<int> status,
                                      const QString &error) {
                if (endedAgent != agentId || endedRun != runId)
                    return;
                if (status)
                    request->succeed({{QStringLiteral("status"), *status}});
                else
                    request->fail(QStringLiteral("notStarted"), error);
            });
    connect(request, &LocalRequest::senderGone, runs, [runs, agent] { runs->stopAgent(agent); });
}

QCoro::Task<> InstanceCommands::stop(Request request)
{
    const AgentPtr agent = co_await requestedAgent(request);
    if (!agent)
        co_return;
    // Read before stopAgent, so it tells whether there was anything to stop; stopping an idle
    // agent still succeeds.
    const bool wasRunning = agent->status() == Agent::Status::Running;
    m_state->runs()->stopAgent(agent);
    request->succeed({{QStringLiteral("wasRunning"), wasRunning}});
}

QCoro::Task<> InstanceCommands::schedule(Request request)
{
    const QString name = request->body().value(QStringLiteral("schedule")).toString();
    // The name is checked before the sign-in wait and the agent lookup, so a misspelt schedule
    // fails with usage even when nobody is signed in.
    if (!EnumTexts::fromRawValue<Schedule>(name)) {
        request->fail(QStringLiteral("usage"),
                      QStringLiteral("Unknown schedule \"%1\"; one of none, minute, hour, day, week, month.")
                          .arg(name));
        co_return;
    }
    const AgentPtr agent = co_await requestedAgent(request);
    if (!agent)
        co_return;
    // The answer shows the agent after the change, with its new schedule and nextRun.
    m_state->runs()->setAgentSchedule(Schedules::fromRawValue(name), agent);
    request->succeed(agentObject(*agent));
}

QCoro::Task<> InstanceCommands::logs(Request request)
{
    const AgentPtr agent = co_await requestedAgent(request);
    if (!agent)
        co_return;
    // A missing or non-numeric run means 1, the run shown as lastRun. For run 3, up to three runs
    // are fetched and the last of them is answered; with only two stored, the request fails with
    // usage and "has 2 recorded runs". Zero or below fails without a fetch.
    const int nth = request->body().value(QStringLiteral("run")).toInt(1);
    const QList<StorageRun> runs =
        nth >= 1 ? StorageManager::fetchRuns(agent->id(), nth, m_state->store()) : QList<StorageRun>();
    if (runs.size() < nth || nth < 1) {
        request->fail(QStringLiteral("usage"),
                      QStringLiteral("%1 has %2 recorded runs.").arg(agent->name()).arg(runs.size()));
        co_return;
    }
    QJsonObject answer = runObject(runs.last());
    answer.insert(QStringLiteral("log"), runs.last().logFile);
    request->succeed(answer);
}

// The sign-in of the account menu, with its URL given to the command instead of a browser. The
// request ends when a callback signed somebody in, or the attempt failed or was replaced.
void InstanceCommands::login(const Request &request)
{
    // The attempt's state and the token held beforehand are kept, so the handler below can tell
    // later whether this attempt ended and whether it signed somebody in.
    const QString url = m_state->startSignIn();
    const QString state = m_state->webSignInAuthReq()->state;
    const QString tokenBefore = m_state->user() ? m_state->user()->accessToken : QString();
    request->answer({{QStringLiteral("event"), QStringLiteral("url")}, {QStringLiteral("url"), url}});
    // The attempt ends when its request goes: signed in with a new token, or not.
    connect(m_state, &AppState::webSignInAuthReqChanged, request, [this, request, state, tokenBefore] {
        // Changes that leave this attempt pending are ignored. Any other value, no attempt or a
        // new one, ends this request.
        const auto pending = m_state->webSignInAuthReq();
        if (pending && pending->state == state)
            return;
        const auto user = m_state->user();
        if (user && user->accessToken != tokenBefore) {
            request->succeed({{QStringLiteral("user"),
                               QJsonObject{{kId, user->id}, {QStringLiteral("email"), user->email}}}});
            return;
        }
        // An error toast, when there is one, gives the reason; otherwise the attempt counts as
        // cancelled or replaced.
        const auto toast = m_state->toastMessage();
        request->fail(QStringLiteral("refused"),
                      toast && toast->isError ? toast->text
                                              : QStringLiteral("The sign-in was cancelled or replaced."));
    });
    // A sender that goes away cancels the attempt only while it is still the pending one, never a
    // later attempt.
    connect(request, &LocalRequest::senderGone, m_state, [this, state] {
        if (const auto pending = m_state->webSignInAuthReq(); pending && pending->state == state)
            m_state->cancelSignIn();
    });
}

// A pasted callback: only a velmoran: link for the pending attempt is handed on.
void InstanceCommands::callback(const Request &request)
{
    // The checks below run in order, so the answer names the first one the link fails.
    const QUrl url(request->body().value(QStringLiteral("url")).toString().trimmed(), QUrl::StrictMode);
    const auto pending = m_state->webSignInAuthReq();
    const auto refuse = [&request](const QString &text) { request->fail(QStringLiteral("refused"), text); };
    if (!url.isValid() || url.scheme() != QLatin1String("velmoran"))
        return refuse(QStringLiteral("That is not a velmoran: link."));
    if (!pending)
        return refuse(QStringLiteral("No sign-in is waiting for a callback."));
    const QUrlQuery query(url);
    if (query.queryItemValue(QStringLiteral("state")) != pending->state)
        return refuse(QStringLiteral("The link belongs to another sign-in attempt."));
    if (!query.hasQueryItem(QStringLiteral("code")))
        return refuse(QStringLiteral("The link carries no sign-in code."));
    // This request succeeds at once. The sign-in's own result reaches the login request through
    // its webSignInAuthReqChanged connection.
    m_state->handleCallbackURL(url);
    request->succeed();
}

QCoro::Task<> InstanceCommands::logout(Request request)
{
    if (!co_await signedIn(request))
        co_return;
    co_await m_state->signOut(*m_state->user());
    if (!request)
        co_return;
    // Whether the sign-out worked is read from signedIn afterwards. Still signed in is reported as
    // unreachable, with the toast's text when there is one.
    if (m_state->signedIn()) {
        const auto toast = m_state->toastMessage();
        request->fail(QStringLiteral("unreachable"),
                      toast ? toast->text : QStringLiteral("The service refused the sign-out."));
        co_return;
    }
    request->succeed();
}
