/*
 * Answers the commands that arrive on the local socket. `handle` logs each request and starts
 * `dispatch`, which picks a handler by the command's name. The handlers share a chain of guards
 * (`signedIn`, then `agentsListed`, then `requestedAgent`). Each guard fails the request itself
 * and returns false or a null agent, so a handler only has to return. `Request` is a `QPointer`,
 * so after every `co_await` the code checks that the request still exists. `run` and `login`
 * answer twice: an event first, then the last answer from signal connections whose context is the
 * request, so Qt drops those connections with it.
 */
#include "instancecommands.h"

#include "appstate.h"
#include "localrequest.h"
#include "storagemanager.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QJsonArray>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcCommands, "velmoran.commands")

namespace
{
// Zero or negative seconds mean "no time" and become JSON null; otherwise an ISO UTC text, e.g.
// 86400 gives "1970-01-02T00:00:00Z".
QJsonValue timeValue(qint64 secondsSince1970)
{
    if (secondsSince1970 <= 0)
        return QJsonValue::Null;
    return QDateTime::fromSecsSinceEpoch(secondsSince1970).toUTC().toString(Qt::ISODate);
}

// `startedAt` is divided by 1000 before `timeValue`, so it is read as milliseconds (1500 becomes 1
// s); a run without an exit status gets null.
QJsonObject runObject(const StorageRun &run)
{
    return {{CommandKey::outcome, EnumTexts::rawValue(run.outcome)},
            {CommandKey::startedAt, timeValue(run.startedAt / 1000)},
            {CommandKey::exitStatus, run.exitStatus ? QJsonValue(*run.exitStatus) : QJsonValue()},
            {CommandKey::error, run.error}};
}
} // namespace

InstanceCommands::InstanceCommands(AppState *state, InstanceKind kind, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_kind(kind)
{}

void InstanceCommands::handle(LocalRequest *request)
{
    qCInfo(lcCommands).noquote() << "Command" << request->commandText()
                                 << (request->isRemote() ? "from another process" : "");
    // `dispatch` is not awaited: `handle` returns once the coroutine first suspends, and the rest
    // resumes from the event loop.
    dispatch(Request(request));
}

QCoro::Task<> InstanceCommands::dispatch(Request request)
{
    // A command text that names no known command fails as a usage error before any handler runs.
    const std::optional<CommandName> command = request->command();
    if (!command) {
        request->fail(CommandError::Usage,
                      QStringLiteral("Unknown command \"%1\".").arg(request->commandText()));
        co_return;
    }
    switch (*command) {
    // `instance` needs neither a signed-in user nor the agent list.
    case CommandName::Instance:
        request->succeed({{CommandKey::kind, EnumTexts::rawValue(m_kind)},
                          {CommandKey::pid, QCoreApplication::applicationPid()}});
        break;
    case CommandName::Status:
        co_await status(request);
        break;
    case CommandName::Agents:
        co_await agents(request);
        break;
    case CommandName::Run:
        co_await run(request);
        break;
    case CommandName::Stop:
        co_await stop(request);
        break;
    case CommandName::Schedule:
        co_await schedule(request);
        break;
    case CommandName::Logs:
        co_await logs(request);
        break;
    // `login` and `callback` answer or register their answers at once; `login`'s last answer comes
    // later through its connections.
    case CommandName::Login:
        login(request);
        break;
    case CommandName::Callback:
        callback(request);
        break;
    case CommandName::Logout:
        co_await logout(request);
        break;
    case CommandName::Open:
        // A URL arrives as a line of its own, never as a request.
        request->fail(CommandError::Usage, QStringLiteral("A velmoran: link is sent as a line of its own."));
        break;
    }
}

QCoro::Task<bool> InstanceCommands::signedIn(Request request)
{
    // Both `state` and `request` are guarded, so the wait ends without answering if either is
    // destroyed while the stored user is still being restored.
    QPointer<AppState> state(m_state);
    while (state && request && state->userRestoring())
        co_await qCoro(state.data(), &AppState::userRestoringChanged);
    if (!state || !request)
        co_return false;
    if (!state->signedIn()) {
        request->fail(CommandError::NotSignedIn,
                      QStringLiteral("Not signed in. Sign in with: velmoran login"));
        co_return false;
    }
    co_return true;
}

// Signed in, with the agent list as the service gives it now; where the service does not answer,
// the list fetched before serves, and without one the request fails. A new list leaves the
// agents it still holds running.
QCoro::Task<bool> InstanceCommands::agentsListed(Request request)
{
    if (!co_await signedIn(request))
        co_return false;
    // The fetch can take long; the request may be gone when it returns, and then nothing is
    // answered.
    const bool fetched = co_await m_state->catalog()->fetchAgents(*m_state->user(), true);
    if (!request)
        co_return false;
    // A failed fetch fails the request only when no list was fetched before; with an older list
    // the handlers go on with it.
    if (!fetched && m_state->catalog()->agents().isEmpty()) {
        request->fail(CommandError::Unreachable,
                      QStringLiteral("The service did not answer with the agent list."));
        co_return false;
    }
    co_return true;
}

QCoro::Task<AgentPtr> InstanceCommands::requestedAgent(Request request)
{
    if (!co_await agentsListed(request))
        co_return AgentPtr();
    const QJsonValue id = request->body().value(CommandKey::id);
    // The id must be a JSON number: the string "5" finds no agent, and 5.7 is cut to 5.
    const AgentPtr agent = id.isDouble() ? m_state->catalog()->agentWithId(qint64(id.toDouble())) : AgentPtr();
    if (!agent) {
        request->fail(CommandError::NoSuchAgent,
                      QStringLiteral("No agent with the id %1.").arg(id.toVariant().toString()));
        co_return AgentPtr();
    }
    co_return agent;
}

QJsonObject InstanceCommands::agentObject(const Agent &agent) const
{
    // A count of 1 returns only the latest recorded run, which becomes `lastRun`; an agent with no
    // runs gets null.
    const QList<StorageRun> runs = StorageManager::fetchRuns(agent.id(), 1, m_state->store());
    return {{CommandKey::id, agent.id()},
            {CommandKey::name, agent.name()},
            {CommandKey::status, EnumTexts::rawValue(agent.status())},
            {CommandKey::schedule, Schedules::rawValue(agent.schedule())},
            {CommandKey::nextRun,
             agent.schedule() == Schedule::None ? QJsonValue() : timeValue(agent.scheduledAt())},
            {CommandKey::lastRun, runs.isEmpty() ? QJsonValue() : QJsonValue(runObject(runs.first()))}};
}

QCoro::Task<> InstanceCommands::status(Request request)
{
    if (!co_await signedIn(request))
        co_return;
    // Copied without a check, because `signedIn` has just confirmed a user.
    const User user = *m_state->user();
    QJsonObject answer{
        {CommandKey::user, QJsonObject{{CommandKey::id, user.id}, {CommandKey::email, user.email}}},
        {CommandKey::headless, m_kind == InstanceKind::Headless},
        {CommandKey::pid, QCoreApplication::applicationPid()}};
    QJsonArray running;
    QJsonArray schedules;
    // One agent can appear in both lists: running now and scheduled.
    for (const AgentPtr &agent : m_state->catalog()->agents()) {
        const QJsonObject object{{CommandKey::id, agent->id()}, {CommandKey::name, agent->name()}};
        if (agent->status() == Agent::Status::Running)
            running.append(object);
        if (agent->schedule() != Schedule::None) {
            QJsonObject scheduled = object;
            scheduled.insert(CommandKey::schedule, Schedules::rawValue(agent->schedule()));
            scheduled.insert(CommandKey::nextRun, timeValue(agent->scheduledAt()));
            schedules.append(scheduled);
        }
    }
    answer.insert(CommandKey::running, running);
    answer.insert(CommandKey::schedules, schedules);
    request->succeed(answer);
}

QCoro::Task<> InstanceCommands::agents(Request request)
{
    if (!co_await agentsListed(request))
        co_return;
    QJsonArray list;
    for (const AgentPtr &agent : m_state->catalog()->agents())
        list.append(agentObject(*agent));
    request->succeed({{CommandKey::agents, list}});
}

QCoro::Task<> InstanceCommands::runtimeInstalled(AppState *appState)
{
    QPointer<AppState> state(appState);
    co_await appState->bootstrap();
    while (state && state->runtimeInstaller()->isInstalling())
        co_await qCoro(state->runtimeInstaller(), &RuntimeInstaller::finished);
}

// Two runs of one agent never overlap: a running agent is refused, whoever started it. The
// run ends with its command: a sender that goes away stops the agent.
QCoro::Task<> InstanceCommands::run(Request request)
{
    // Runs wait for the runtime install to finish first. The request is checked afterwards, since
    // its sender may leave during the wait.
    co_await runtimeInstalled(m_state);
    if (!request)
        co_return;
    AgentPtr agent = co_await requestedAgent(request);
    if (!agent)
        co_return;
    // Captures by reference and is called twice. The second call, after `refreshAgent`, catches an
    // agent that started while the refresh was awaited.
    const auto refuseRunning = [&] {
        if (agent->status() != Agent::Status::Running)
            return false;
        request->fail(CommandError::Busy, QStringLiteral("%1 is running already.").arg(agent->name()));
        return true;
    };
    if (refuseRunning())
        co_return;
    co_await m_state->catalog()->refreshAgent(agent, *m_state->user());
    if (!request || refuseRunning())
        co_return;

    RunManager *runs = m_state->runs();
    qint64 runId = 0;
    QString logFile;
    bool started = false;
    // Records only the first `runStarted` for this agent. The connection is removed right after
    // `runAgent`, so only a start signalled during that call counts; without one, the request
    // fails as not started.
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
        request->fail(CommandError::NotStarted,
                      QStringLiteral("%1 could not be started.").arg(agent->name()));
        co_return;
    }
    // The first answer carries the run id and log path; the request stays open for the exit
    // status.
    request->answer({{CommandKey::event, EnumTexts::rawValue(CommandEvent::Started)},
                     {CommandKey::log, logFile},
                     {CommandKey::run, runId}});
    const qint64 agentId = agent->id();
    // The last answer: an exit status succeeds with it, and an ending without one fails with the
    // run's error text.
    connect(runs, &RunManager::runFinished, request,
            [request, agentId, runId](qint64 endedAgent, qint64 endedRun, std::optional<int> status,
                                      const QString &error) {
                if (endedAgent != agentId || endedRun != runId)
                    return;
                if (status)
                    request->succeed({{CommandKey::status, *status}});
                else
                    request->fail(CommandError::NotStarted, error);
            });
    // The context is `runs`, so this connection outlives the finished request only as long as
    // `RunManager` does.
    connect(request, &LocalRequest::senderGone, runs, [runs, agent] { runs->stopAgent(agent); });
}

QCoro::Task<> InstanceCommands::stop(Request request)
{
    const AgentPtr agent = co_await requestedAgent(request);
    if (!agent)
        co_return;
    // Read before stopping. Stopping an agent that was not running still succeeds, with
    // `wasRunning` false.
    const bool wasRunning = agent->status() == Agent::Status::Running;
    m_state->runs()->stopAgent(agent);
    request->succeed({{CommandKey::wasRunning, wasRunning}});
}

QCoro::Task<> InstanceCommands::schedule(Request request)
{
    // The schedule name is checked before the agent lookup, so a bad name fails without waiting
    // for sign-in or a fetch.
    const QString name = request->body().value(CommandKey::schedule).toString();
    if (!EnumTexts::fromRawValue<Schedule>(name)) {
        request->fail(CommandError::Usage,
                      QStringLiteral("Unknown schedule \"%1\"; one of none, minute, hour, day, week, month.")
                          .arg(name));
        co_return;
    }
    const AgentPtr agent = co_await requestedAgent(request);
    if (!agent)
        co_return;
    m_state->runs()->setAgentSchedule(Schedules::fromRawValue(name), agent);
    // Answers with the agent as it is after the change, including its new `nextRun`.
    request->succeed(agentObject(*agent));
}

QCoro::Task<> InstanceCommands::logs(Request request)
{
    const AgentPtr agent = co_await requestedAgent(request);
    if (!agent)
        co_return;
    // A missing or non-numeric "run" means 1. The n latest runs are fetched and the last of them
    // is the nth latest; e.g. run 3 with two recorded runs fails with "has 2 recorded runs".
    const int nth = request->body().value(CommandKey::run).toInt(1);
    const QList<StorageRun> runs =
        nth >= 1 ? StorageManager::fetchRuns(agent->id(), nth, m_state->store()) : QList<StorageRun>();
    if (runs.size() < nth || nth < 1) {
        request->fail(CommandError::Usage,
                      QStringLiteral("%1 has %2 recorded runs.").arg(agent->name()).arg(runs.size()));
        co_return;
    }
    QJsonObject answer = runObject(runs.last());
    answer.insert(CommandKey::log, runs.last().logFile);
    request->succeed(answer);
}

// The sign-in of the account menu, with its URL given to the command instead of a browser. The
// request ends when the attempt is finished (signed in, or refused by the service), cancelled or
// replaced.
void InstanceCommands::login(const Request &request)
{
    // `attempt` is the pending attempt's state value. The connections below compare it so that
    // signals of other attempts are ignored.
    const QString url = m_state->startSignIn();
    const QString attempt = m_state->webSignInAuthReq()->state;
    request->answer({{CommandKey::event, EnumTexts::rawValue(CommandEvent::Url)}, {CommandKey::url, url}});
    connect(m_state, &AppState::signInFinished, request,
            [this, request, attempt](const QString &finished, const QString &error) {
                // A finish for another attempt is ignored; an error text means the service refused
                // the sign-in.
                if (finished != attempt)
                    return;
                if (!error.isEmpty())
                    return request->fail(CommandError::Refused, error);
                const auto user = m_state->user();
                request->succeed({{CommandKey::user, QJsonObject{{CommandKey::id, user->id},
                                                                 {CommandKey::email, user->email}}}});
            });
    // Dropped unfinished: cancelled, or replaced by another attempt.
    connect(m_state, &AppState::webSignInAuthReqChanged, request, [this, request, attempt] {
        // Still the same attempt pending means nothing was dropped; any other value, or none,
        // fails the request.
        const auto pending = m_state->webSignInAuthReq();
        if (pending && pending->state == attempt)
            return;
        request->fail(CommandError::Refused, QStringLiteral("The sign-in was cancelled or replaced."));
    });
    // A sender that leaves cancels the sign-in only if its own attempt is still the pending one.
    connect(request, &LocalRequest::senderGone, m_state, [this, attempt] {
        if (const auto pending = m_state->webSignInAuthReq(); pending && pending->state == attempt)
            m_state->cancelSignIn();
    });
}

// A pasted callback: only a velmoran: link for the pending attempt is handed on.
void InstanceCommands::callback(const Request &request)
{
    // Surrounding spaces of a pasted link are trimmed; strict parsing rejects malformed URLs.
    const QUrl url(request->body().value(CommandKey::url).toString().trimmed(), QUrl::StrictMode);
    const auto pending = m_state->webSignInAuthReq();
    const auto refuse = [&request](const QString &text) { request->fail(CommandError::Refused, text); };
    if (!url.isValid() || url.scheme() != QLatin1String("velmoran"))
        return refuse(QStringLiteral("That is not a velmoran: link."));
    if (!pending)
        return refuse(QStringLiteral("No sign-in is waiting for a callback."));
    const QUrlQuery query(url);
    // The link's state must equal the pending attempt's, and it must carry a code, before the link
    // is handed on.
    if (query.queryItemValue(QStringLiteral("state")) != pending->state)
        return refuse(QStringLiteral("The link belongs to another sign-in attempt."));
    if (!query.hasQueryItem(QStringLiteral("code")))
        return refuse(QStringLiteral("The link carries no sign-in code."));
    // Success here only means the link was accepted; the result of the sign-in reaches the pending
    // `login` request.
    m_state->handleCallbackURL(url);
    request->succeed();
}

QCoro::Task<> InstanceCommands::logout(Request request)
{
    if (!co_await signedIn(request))
        co_return;
    const auto signedOut = co_await m_state->signOut(*m_state->user());
    if (!request)
        co_return;
    // A sign-out the service did not complete fails as unreachable with the text it returned.
    if (!signedOut) {
        request->fail(CommandError::Unreachable, signedOut.error());
        co_return;
    }
    request->succeed();
}
