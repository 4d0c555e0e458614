#pragma once

#include "agent.h"
#include "chatmessage.h"
#include "result.h"
#include "runtime.h"
#include "storageagentv2.h"
#include "storagechatmessage.h"
#include "storagerun.h"
#include "storageruntime.h"
#include "user.h"

#include <QList>

#include <functional>
#include <optional>

class StoreContext;

// Every read and write of the local store's records. Stateless: each operation takes the store
// context as its last argument, runs on the main thread, and never reports failure to its
// caller: a failed read gives the empty result, a failed write is one debug line. A null
// context counts as a store that fails.
namespace StorageManager
{

// The installed runtime with the greatest version code (compared like file names: digit runs
// by value, so 1.10.0 is above 1.9.0), or none.
std::optional<StorageRuntime> latestRuntime(StoreContext *context);

// The stored record of the agent, or a fresh one (not stored) for the user: no build stamp
// (-1), schedule none, no next run, empty maps, no artifacts.
StorageAgentV2 agentRecord(const Agent &agent, const User &user, StoreContext *context);

// The records of the user's agents, in no particular order (the agent list merges them).
QList<StorageAgentV2> agentRecords(const User &user, StoreContext *context);

// Stores the agent's environment, secrets and artifact names in place of the former ones, and
// its build stamp.
void saveAgentRuntime(const Agent &agent, const User &user, StoreContext *context);

// Stores the agent's schedule and next run.
void saveAgentSchedule(const Agent &agent, const User &user, StoreContext *context);

// Removes the agent's record with its artifacts and its run history.
void deleteAgentRecord(const Agent &agent, StoreContext *context);

// How many messages fetchChatMessages gives at most.
inline constexpr int chatFetchLimit = 100;

// The agent's newest chatFetchLimit messages, newest first.
QList<StorageChatMessage> fetchChatMessages(const Agent &agent, StoreContext *context);
// The agent's newest `limit` messages not newer than `notAfter`, newest first.
QList<StorageChatMessage> fetchChatMessagesNotAfter(const Agent &agent, qint64 notAfter, int limit,
                                                    StoreContext *context);
// Whether a message of this kind and id of the agent is stored.
bool containsChatMessage(const ChatMessage &message, const Agent &agent, StoreContext *context);

// Stores a message of the agent's conversation in place of any stored message with its id.
void saveChatMessage(const ChatMessage &message, const Agent &agent, StoreContext *context);

// Stores an installed runtime in place of a stored one with the same code; other versions stay.
void saveRuntime(const Runtime &runtime, StoreContext *context);

// --- Run history ---

// How many runs of one agent the history keeps.
inline constexpr int runHistoryLimit = 200;

// Records the start of a run (outcome running). Its log file is "<id>.log" in `logDirectory`,
// or none when there is no directory. None when the store fails.
std::optional<StorageRun> startRun(qint64 agentId, RunTrigger trigger, qint64 startedAt,
                                   const QString &logDirectory, StoreContext *context);

// Records how a started run ended; fails with the store's description (a full disk, ...).
Result<Success, QString> finishRun(qint64 runId, RunOutcome outcome, qint64 endedAt,
                                   std::optional<int> exitStatus, const QString &error,
                                   StoreContext *context);

// Records whether a started run is isolated, and whether it shared the client's network.
void setRunIsolated(qint64 runId, bool isolated, bool sharedNetwork, StoreContext *context);

// The agent's newest runs, newest first (by start time, then by recording order).
QList<StorageRun> fetchRuns(qint64 agentId, int limit, StoreContext *context);

// Drops the agent's runs beyond the newest `keep` and returns their log files, for the caller
// to remove.
QStringList pruneRuns(qint64 agentId, int keep, StoreContext *context);

// Marks every run still recorded as running as interrupted at `endedAt`: no run survives the
// program that started it. A run whose log file `endedByFullDisk` names is marked failed with
// the error StorageRun::diskFullError() instead.
void closeUnfinishedRuns(qint64 endedAt, StoreContext *context,
                         const std::function<bool(const QString &logFile)> &endedByFullDisk = {});

} // namespace StorageManager
