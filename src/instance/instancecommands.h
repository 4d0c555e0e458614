#pragma once

#include "agent.h"
#include "commandprotocol.h"
#include "enumtexts.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>

class AppState;
class LocalRequest;

// What holds the per-user socket: the windowed program, a headless one, or a command that found
// no instance and acts alone while it lasts.
enum class InstanceKind { Window, Headless, Command };

constexpr auto enumTexts(InstanceKind)
{
    return EnumTexts::table<InstanceKind>({{InstanceKind::Window, "window"},
                                           {InstanceKind::Headless, "headless"},
                                           {InstanceKind::Command, "command"}});
}

Q_DECLARE_LOGGING_CATEGORY(lcCommands)

// The running instance's side of the command line: answers the requests of the local-socket
// protocol (see LocalRequest) with the owners of AppState, so that an instance (windowed or
// headless) stays the one owner of agent processes and schedules. A command that finds no
// instance running makes one in its own process and sends its request here all the same.
//
// Requests ("command" and its arguments) and their last answers:
//   instance               the instance's kind ("window", "headless", "command") and pid
//   status                 user (id, email) or none, headless, running agents, schedules
//   agents                 the listed agents (id, name, status, schedule, nextRun, lastRun)
//   run {id}               first {"event": "started", "log": run log}, last the exit "status"
//   stop {id}              stops the agent's processes
//   schedule {id, schedule} sets the schedule ("none", "minute", ...), answers the next run
//   logs {id, run}         the log file of the run-th latest run (1 = latest) and its outcome
//   login                  first {"event": "url", "url": ...}, last the signed-in user
//   callback {url}         hands a pasted velmoran: callback to the pending login
//   logout                 signs out as the account menu does
// A failed request answers "ok": false with an "error" kind (CommandError).
class InstanceCommands : public QObject
{
    Q_OBJECT

public:
    // `kind` is reported by instance (and status, as whether it is headless).
    InstanceCommands(AppState *state, InstanceKind kind, QObject *parent = nullptr);

    void handle(LocalRequest *request);
    // Checks the service's runtime version and waits until the runtime that agents run with is
    // installed (or failed to be). Downloads of agent files wait for it: they install the
    // runtime's modules into the agent's folder.
    static QCoro::Task<> runtimeInstalled(AppState *state);

private:
    using Request = QPointer<LocalRequest>;
    QCoro::Task<> dispatch(Request request);
    QCoro::Task<> status(Request request);
    QCoro::Task<> agents(Request request);
    QCoro::Task<> run(Request request);
    QCoro::Task<> stop(Request request);
    QCoro::Task<> schedule(Request request);
    QCoro::Task<> logs(Request request);
    void login(const Request &request);
    void callback(const Request &request);
    QCoro::Task<> logout(Request request);

    // Waits for the stored user to be read; fails the request when nobody is signed in.
    QCoro::Task<bool> signedIn(Request request);
    // Signed in and the agent list fetched now (the one fetched before where the service does not
    // answer).
    QCoro::Task<bool> agentsListed(Request request);
    // The listed agent the request's "id" names, or none after failing the request.
    QCoro::Task<AgentPtr> requestedAgent(Request request);
    QJsonObject agentObject(const Agent &agent) const;

    AppState *m_state;
    InstanceKind m_kind;
};
