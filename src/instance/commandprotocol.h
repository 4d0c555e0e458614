#pragma once

#include "enumtexts.h"

#include <QJsonObject>
#include <QString>

// The words of the request/answer protocol between the command line and an instance (see
// LocalRequest): the commands, the error kinds of failed requests and the keys of requests and
// answers, each defined here once. Scripts read the texts in --json output: they never change.

// The commands an instance answers.
enum class CommandName { Instance, Status, Agents, Run, Stop, Schedule, Logs, Login, Callback, Logout, Open };

constexpr auto enumTexts(CommandName)
{
    return EnumTexts::table<CommandName>({{CommandName::Instance, "instance"},
                                          {CommandName::Status, "status"},
                                          {CommandName::Agents, "agents"},
                                          {CommandName::Run, "run"},
                                          {CommandName::Stop, "stop"},
                                          {CommandName::Schedule, "schedule"},
                                          {CommandName::Logs, "logs"},
                                          {CommandName::Login, "login"},
                                          {CommandName::Callback, "callback"},
                                          {CommandName::Logout, "logout"},
                                          {CommandName::Open, "open"}});
}

// Why a request failed: the "error" of its last answer.
enum class CommandError {
    Usage,   // a request or argument the command does not take
    Refused, // a sign-in link or window request turned down
    NotSignedIn,
    Unreachable, // the service did not answer
    NoSuchAgent,
    NotStarted,    // the agent could not be started
    Busy,          // the agent runs already
    InstanceGone,  // the instance ended or closed the connection before its last answer
    UnreadableLog, // the run log is no regular file of the agent's folder, or cannot be read
    BadRequest,    // not a JSON object with a command
    Version        // a request of another protocol version
};

constexpr auto enumTexts(CommandError)
{
    return EnumTexts::table<CommandError>({{CommandError::Usage, "usage"},
                                           {CommandError::Refused, "refused"},
                                           {CommandError::NotSignedIn, "notSignedIn"},
                                           {CommandError::Unreachable, "unreachable"},
                                           {CommandError::NoSuchAgent, "noSuchAgent"},
                                           {CommandError::NotStarted, "notStarted"},
                                           {CommandError::Busy, "busy"},
                                           {CommandError::InstanceGone, "instanceGone"},
                                           {CommandError::UnreadableLog, "unreadableLog"},
                                           {CommandError::BadRequest, "badRequest"},
                                           {CommandError::Version, "version"}});
}

// The events a request announces before its last answer.
enum class CommandEvent { Started, Url };

constexpr auto enumTexts(CommandEvent)
{
    return EnumTexts::table<CommandEvent>({{CommandEvent::Started, "started"}, {CommandEvent::Url, "url"}});
}

// The keys of requests and answers.
namespace CommandKey
{
// Every request.
inline const QString command = QStringLiteral("command");
inline const QString version = QStringLiteral("version");
// Arguments of requests (and fields of answers).
inline const QString id = QStringLiteral("id");
inline const QString run = QStringLiteral("run");
inline const QString schedule = QStringLiteral("schedule");
inline const QString url = QStringLiteral("url");
// Every answer: "done" marks the last, which says whether the request succeeded ("ok") and
// else why not ("error", one of CommandError, and a "message" for people).
inline const QString done = QStringLiteral("done");
inline const QString ok = QStringLiteral("ok");
inline const QString error = QStringLiteral("error");
inline const QString message = QStringLiteral("message");
inline const QString event = QStringLiteral("event");
// Fields of answers.
inline const QString kind = QStringLiteral("kind");
inline const QString pid = QStringLiteral("pid");
inline const QString user = QStringLiteral("user");
inline const QString email = QStringLiteral("email");
inline const QString headless = QStringLiteral("headless");
inline const QString instanceRunning = QStringLiteral("instanceRunning");
inline const QString running = QStringLiteral("running");
inline const QString schedules = QStringLiteral("schedules");
inline const QString agents = QStringLiteral("agents");
inline const QString name = QStringLiteral("name");
inline const QString status = QStringLiteral("status");
inline const QString nextRun = QStringLiteral("nextRun");
inline const QString lastRun = QStringLiteral("lastRun");
inline const QString outcome = QStringLiteral("outcome");
inline const QString startedAt = QStringLiteral("startedAt");
inline const QString exitStatus = QStringLiteral("exitStatus");
inline const QString log = QStringLiteral("log");
inline const QString output = QStringLiteral("output");
inline const QString wasRunning = QStringLiteral("wasRunning");
} // namespace CommandKey

// The last answer of a failed request.
inline QJsonObject failedAnswer(CommandError error, const QString &text)
{
    return {{CommandKey::done, true},
            {CommandKey::ok, false},
            {CommandKey::error, EnumTexts::rawValue(error)},
            {CommandKey::message, text}};
}
