#pragma once

#include "enumtexts.h"

#include <QString>

#include <optional>

// What started a run.
enum class RunTrigger { RunButton, Schedule };
// How a run ended, or that it has not ended yet. Interrupted: the program ended while it ran, or
// the run was stopped because its agent was removed (see StorageRun::agentRemovedError).
// StorageFailed: the agent's folder or the disk stopped the run (its log could not be made there).
enum class RunOutcome { Running, Succeeded, Failed, NotStarted, Interrupted, StorageFailed };

// The raw texts of the run enums, as the store holds them.
constexpr auto enumTexts(RunTrigger)
{
    return EnumTexts::table<RunTrigger>(
        {{RunTrigger::RunButton, "runButton"}, {RunTrigger::Schedule, "schedule"}});
}

constexpr auto enumTexts(RunOutcome)
{
    return EnumTexts::table<RunOutcome>({{RunOutcome::Running, "running"},
                                         {RunOutcome::Succeeded, "succeeded"},
                                         {RunOutcome::Failed, "failed"},
                                         {RunOutcome::NotStarted, "notStarted"},
                                         {RunOutcome::Interrupted, "interrupted"},
                                         {RunOutcome::StorageFailed, "storageFailed"}});
}

// One recorded run of an agent. Times are milliseconds since 1970; `logFile` is the absolute
// path of the run's own log (empty when the run had no working directory to log into).
struct StorageRun {
    qint64 id = 0;
    qint64 agentId = 0;
    RunTrigger trigger = RunTrigger::RunButton;
    RunOutcome outcome = RunOutcome::Running;
    qint64 startedAt = 0;
    std::optional<qint64> endedAt;
    // The process's termination status; none while running or when no process ran.
    std::optional<int> exitStatus;
    // Why the run did not start or was cut short; empty otherwise.
    QString error;
    QString logFile;
    // Whether the run's process was isolated; none before that was decided.
    std::optional<bool> isolated;
    // An isolated run that shared the client's network, where the agents' own could not be made.
    bool sharedNetwork = false;

    bool operator==(const StorageRun &) const = default;

    // The error of a run whose end could not be recorded because the disk was full.
    static QString diskFullError() { return QStringLiteral("disk full"); }
    // The error of a run whose log lost output because the disk was full.
    static QString logCutError() { return QStringLiteral("log truncated: disk full"); }
    // The error of a run stopped because its agent was removed from the service.
    static QString agentRemovedError() { return QStringLiteral("agent removed from the service"); }
};
