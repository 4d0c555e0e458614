/*
 * Reads and writes the local store through a StoreContext: agent records with their ordered
 * artifacts and vault-sealed secrets, chat messages, runtimes, and the run history. Every write
 * runs inside context->transaction with a lambda that returns the first failing statement's result
 * or the last statement's. Most writers turn a null context into an error through opened and log
 * failures under lcStore. Readers fall back to empty or fresh values when no context is given or a
 * query fails.
 */
#include "storagemanager.h"

#include "secretvault.h"
#include "storecontext.h"

#include <QCollator>
#include <QDir>

#include <algorithm>

namespace StorageManager
{

static void logFailure(const char *operation, const QString &error)
{
    // noquote prints the operation and the error text without added quotes or escapes.
    qCWarning(lcStore).noquote() << operation << "failed:" << error;
}

// Turns a null context into an error, so callers can return or log it like any other store
// failure.
static Result<StoreContext *, QString> opened(StoreContext *context)
{
    if (!context)
        return QStringLiteral("no store is open");
    return context;
}

// --- Agent records ---------------------------------------------------------------------------

static QString mapText(const QMap<QString, QString> &map)
{
    // The map is stored as JSON object text; mapFromText reads it back.
    return QString::fromUtf8(Json::serialize(Json::fromStringMap(map)));
}

static QMap<QString, QString> mapFromText(const QString &text)
{
    auto map = Json::decode<QMap<QString, QString>>(text.toUtf8(), Json::KeyStyle::Exact);
    // Text that does not decode gives an empty map rather than an error, so one damaged column
    // does not block reading the whole record.
    return map ? map.value() : QMap<QString, QString>();
}

// Secret values reach the file only sealed by the secret vault; an empty map is stored empty.
// None when the vault is not ready: what it sealed before could not be read either, so the
// stored value is kept rather than overwritten.
static std::optional<QString> sealedSecrets(const QMap<QString, QString> &secrets)
{
    if (!SecretVault::shared().isReady())
        return std::nullopt;
    if (secrets.isEmpty())
        return QString();
    const QString sealed = SecretVault::shared().encryptText(mapText(secrets));
    // An empty sealed text would read back as no secrets, so a failed seal is treated like an
    // unready vault, and the stored value is kept.
    if (sealed.isEmpty())
        return std::nullopt;
    return sealed;
}

static QMap<QString, QString> openedSecrets(qint64 agentId, const QString &sealed)
{
    // Empty text is the stored form of no secrets, so it is answered without the vault, even while
    // the vault is not ready.
    if (sealed.isEmpty())
        return {};
    const auto plain = SecretVault::shared().decryptText(sealed);
    if (!plain) {
        // A failed unseal is logged and gives no secrets, so the rest of the record still loads.
        qCWarning(lcStore) << "the stored secrets of agent" << agentId << "cannot be unsealed";
        return {};
    }
    return mapFromText(*plain);
}

// The column order here is the index order that agentFromRow reads; fetchAgents appends its WHERE
// clause to this text.
static const QString agentColumns =
    QStringLiteral("SELECT id, user_id, update_at, schedule, scheduled_at, envs, secrets FROM agent");

static Result<StorageAgentV2, QString> agentFromRow(StoreContext &context, const QVariantList &row)
{
    StorageAgentV2 record;
    record.id = row.at(0).toLongLong();
    record.userId = row.at(1).toLongLong();
    record.updateAt = row.at(2).toLongLong();
    record.schedule = row.at(3).toString();
    record.scheduledAt = row.at(4).toLongLong();
    record.envs = mapFromText(row.at(5).toString());
    record.secrets = openedSecrets(record.id, row.at(6).toString());
    // Artifacts come from a second query per agent, ordered by the position that writeAgentRecord
    // gave them, so the names come back in the order they were saved.
    const auto artifacts = context.select(
        QStringLiteral("SELECT value FROM artifact WHERE agent_id = ? ORDER BY position"), {record.id});
    // A failed artifact query fails the whole fetch, unlike damaged envs or secrets, which just
    // read as empty.
    if (!artifacts)
        return artifacts.error();
    for (const QVariantList &artifact : artifacts.value())
        record.artifacts.append(StorageArtifact{artifact.at(0).toString()});
    return record;
}

static Result<QList<StorageAgentV2>, QString> fetchAgents(StoreContext *context, const QString &where,
                                                          qint64 key)
{
    auto store = opened(context);
    if (!store)
        return store.error();
    // The single key is bound to the one placeholder in the appended WHERE clause.
    const auto rows = context->select(agentColumns + where, {key});
    if (!rows)
        return rows.error();
    QList<StorageAgentV2> records;
    for (const QVariantList &row : rows.value()) {
        auto record = agentFromRow(*context, row);
        // One unreadable record fails the whole list, so the caller gets either all the records or
        // an error.
        if (!record)
            return record.error();
        records.append(std::move(record).value());
    }
    return records;
}

static StorageAgentV2 freshRecord(const Agent &agent, const User &user)
{
    // These are the defaults for an agent with no stored row; they reach the store only when a
    // save follows.
    return StorageAgentV2(agent.id(), user.id, -1, Schedule::None, 0, {}, {}, {});
}

StorageAgentV2 agentRecord(const Agent &agent, const User &user, StoreContext *context)
{
    const auto records = fetchAgents(context, QStringLiteral(" WHERE id = ?"), agent.id());
    // A failed query and a missing row both fall back to the fresh record.
    if (records && !records.value().isEmpty())
        return records.value().first();
    return freshRecord(agent, user);
}

QList<StorageAgentV2> agentRecords(const User &user, StoreContext *context)
{
    const auto records = fetchAgents(context, QStringLiteral(" WHERE user_id = ?"), user.id);
    // A failed query gives an empty list, the same as a user without records.
    return records ? records.value() : QList<StorageAgentV2>();
}

// Inserts or updates the record and replaces its artifacts, in one transaction. Secrets the
// vault cannot seal are not written: a stored record keeps the sealed ones it has.
static Result<Success, QString> writeAgentRecord(const StorageAgentV2 &record, StoreContext *context)
{
    auto store = opened(context);
    if (!store)
        return store.error();
    // Sealing happens before the transaction, and its outcome decides which secrets the statement
    // below writes.
    const auto secrets = sealedSecrets(record.secrets);
    if (!secrets)
        qCWarning(lcStore) << "the secrets of agent" << record.id
                           << "are not stored: the secret vault is not ready";
    return context->transaction([&]() -> Result<Success, QString> {
        // The last placeholder carries whether sealing worked. When it is true, an existing row
        // takes the new sealed text. When it is false, an existing row keeps its stored secrets
        // and a new row gets empty text through value_or.
        auto written = context->execute(
            QStringLiteral(
                "INSERT INTO agent (id, user_id, update_at, schedule, scheduled_at, envs, secrets)"
                " VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (id) DO UPDATE SET"
                " user_id = excluded.user_id, update_at = excluded.update_at,"
                " schedule = excluded.schedule, scheduled_at = excluded.scheduled_at, envs = excluded.envs,"
                " secrets = CASE WHEN ? THEN excluded.secrets ELSE agent.secrets END"),
            {record.id, record.userId, record.updateAt, record.schedule, record.scheduledAt,
             mapText(record.envs), secrets.value_or(QString()), secrets.has_value()});
        if (!written)
            return written;
        // The artifacts are replaced wholesale: the old rows are deleted, then each name is
        // inserted with its list index as its position (0, 1, 2, ...).
        written = context->execute(QStringLiteral("DELETE FROM artifact WHERE agent_id = ?"), {record.id});
        // The loop stops at the first failed statement, and that error becomes the transaction's
        // result.
        for (qsizetype position = 0; written && position < record.artifacts.size(); ++position) {
            written = context->execute(
                QStringLiteral("INSERT INTO artifact (agent_id, position, value) VALUES (?, ?, ?)"),
                {record.id, position, record.artifacts.at(position).value});
        }
        return written;
    });
}

void saveAgentRuntime(const Agent &agent, const User &user, StoreContext *context)
{
    // The stored record is read first, so the fields this save does not set, the schedule and the
    // next run, keep their stored values.
    StorageAgentV2 record = agentRecord(agent, user, context);
    record.envs = agent.runtime().env;
    record.secrets = agent.runtime().secrets;
    record.setArtifactValues(agent.runtime().artifacts);
    record.updateAt = agent.latestBuiltAt();
    if (const auto saved = writeAgentRecord(record, context); !saved)
        logFailure("saveAgentRuntime", saved.error());
}

void saveAgentSchedule(const Agent &agent, const User &user, StoreContext *context)
{
    // Likewise keeps the stored envs, secrets, artifacts and build stamp, and sets only the two
    // schedule fields.
    StorageAgentV2 record = agentRecord(agent, user, context);
    record.schedule = Schedules::rawValue(agent.schedule());
    record.scheduledAt = agent.scheduledAt();
    if (const auto saved = writeAgentRecord(record, context); !saved)
        logFailure("saveAgentSchedule", saved.error());
}

void deleteAgentRecord(const Agent &agent, StoreContext *context)
{
    if (!context)
        return;
    // The run history goes with the agent, but only when the agent row was deleted without error.
    context->transaction([&] {
        auto deleted = context->execute(QStringLiteral("DELETE FROM agent WHERE id = ?"), {agent.id()});
        if (deleted)
            deleted = context->execute(QStringLiteral("DELETE FROM run WHERE agent_id = ?"), {agent.id()});
        return deleted;
    });
}

// --- Chat messages ---------------------------------------------------------------------------

static QList<StorageChatMessage> chatMessageRecords(const StoreContext::Rows &rows)
{
    QList<StorageChatMessage> records;
    records.reserve(rows.size());
    for (const QVariantList &row : rows) {
        // The column positions follow the SELECT lists of both fetch functions below.
        records.append(StorageChatMessage{row.at(0).toString(), row.at(1).toLongLong(), row.at(2).toString(),
                                          row.at(3).toString(), row.at(4).toLongLong()});
    }
    return records;
}

QList<StorageChatMessage> fetchChatMessages(const Agent &agent, StoreContext *context)
{
    if (!context)
        return {};
    // Returns the newest messages first, at most chatFetchLimit of them; a caller that shows them
    // in time order must reverse the list.
    const auto rows = context->select(QStringLiteral("SELECT id, agent_id, msg_type, content, timestamp"
                                                     " FROM chat_message WHERE agent_id = ?"
                                                     " ORDER BY timestamp DESC LIMIT ? OFFSET 0"),
                                      {agent.id(), chatFetchLimit});
    return rows ? chatMessageRecords(rows.value()) : QList<StorageChatMessage>();
}

QList<StorageChatMessage> fetchChatMessagesNotAfter(const Agent &agent, qint64 notAfter, int limit,
                                                    StoreContext *context)
{
    if (!context)
        return {};
    // Pages backward through newest-first messages, so the oldest timestamp of one page can serve
    // as the next page's notAfter. Because the comparison is <=, messages at exactly notAfter are
    // included again on that page.
    const auto rows =
        context->select(QStringLiteral("SELECT id, agent_id, msg_type, content, timestamp"
                                       " FROM chat_message WHERE agent_id = ? AND timestamp <= ?"
                                       " ORDER BY timestamp DESC LIMIT ?"),
                        {agent.id(), notAfter, limit});
    return rows ? chatMessageRecords(rows.value()) : QList<StorageChatMessage>();
}

bool containsChatMessage(const ChatMessage &message, const Agent &agent, StoreContext *context)
{
    if (!context)
        return false;
    // A match needs the id, the agent and the kind together, so the same id under another kind
    // counts as absent.
    const auto rows = context->select(
        QStringLiteral("SELECT 1 FROM chat_message WHERE id = ? AND agent_id = ? AND msg_type = ?"),
        {message.id(), agent.id(), message.msgTypeValue()});
    return rows && !rows.value().isEmpty();
}

void saveChatMessage(const ChatMessage &message, const Agent &agent, StoreContext *context)
{
    auto store = opened(context);
    if (!store)
        return logFailure("saveChatMessage", store.error());
    const auto record = StorageChatMessage::make(agent.id(), message);
    if (!record)
        return logFailure("saveChatMessage", QStringLiteral("the message content has no JSON form"));
    // INSERT OR REPLACE lets a message saved again with a conflicting key replace its row instead
    // of failing.
    const auto saved = context->transaction([&] {
        return context->execute(
            QStringLiteral("INSERT OR REPLACE INTO chat_message (id, agent_id, msg_type, content,"
                           " timestamp) VALUES (?, ?, ?, ?, ?)"),
            {record->id, record->agentId, record->msgType, record->content, record->timestamp});
    });
    if (!saved)
        logFailure("saveChatMessage", saved.error());
}

// --- Runtimes --------------------------------------------------------------------------------

// The next run of `text` from `position` on: all digits, or all other characters.
static QStringView nextRun(QStringView text, qsizetype &position)
{
    // position must lie inside the text. The run's kind is set by its first character, and
    // position ends on the first character of the other kind or at the end. For example, "1.10"
    // read from 0 gives "1" and leaves position at 1.
    const qsizetype start = position;
    const bool digits = text.at(position).isDigit();
    while (position < text.size() && text.at(position).isDigit() == digits)
        ++position;
    return text.mid(start, position - start);
}

// Compares two digit runs by their numeric value, however long they are.
static int compareNumbers(QStringView a, QStringView b)
{
    // Leading zeros are stripped, but one digit is kept, so "000" compares as "0". After that the
    // longer run is the greater one, and runs of equal length compare character by character. For
    // example, "010" against "9" becomes "10" against "9", which gives 1. The digits are never
    // converted to an integer, so no length overflows.
    while (a.size() > 1 && a.front() == u'0')
        a = a.mid(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// Orders texts the way a file browser orders names: digit runs by numeric value (1.10.0 after
// 1.9.0), everything else by the user's locale, ignoring case.
static int compareVersionCodes(const QString &a, const QString &b)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // The numeric comparison applies only when both runs start with digits; a digit run
        // against a text run goes to the collator.
        const bool bothDigits = a.at(i).isDigit() && b.at(j).isDigit();
        const QStringView runA = nextRun(a, i);
        const QStringView runB = nextRun(b, j);
        const int order = bothDigits ? compareNumbers(runA, runB) : collator.compare(runA, runB);
        if (order != 0)
            return order;
    }
    // When one text runs out first, the text with characters left sorts after it. For example,
    // "1.2" against "1.2.1" ends with i at 3 of 3 and j at 3 of 5, which gives -1.
    return (a.size() - i) == (b.size() - j) ? 0 : (i < a.size() ? 1 : -1);
}

std::optional<StorageRuntime> latestRuntime(StoreContext *context)
{
    if (!context)
        return std::nullopt;
    const auto rows = context->select(
        QStringLiteral("SELECT id, python_ver, python_url, modules_ver, modules_url FROM runtime"));
    if (!rows || rows.value().isEmpty())
        return std::nullopt;
    // The runtime whose id compares greatest under this order is taken. Only the ids are compared,
    // not the python or modules versions, and among equal ids the first row wins.
    const auto greatest = std::max_element(
        rows.value().cbegin(), rows.value().cend(), [](const QVariantList &a, const QVariantList &b) {
            return compareVersionCodes(a.at(0).toString(), b.at(0).toString()) < 0;
        });
    const QVariantList &row = *greatest;
    // The download addresses are stored as text and rebuilt as QUrl here.
    return StorageRuntime{row.at(0).toString(), row.at(1).toString(), QUrl(row.at(2).toString()),
                          row.at(3).toString(), QUrl(row.at(4).toString())};
}

void saveRuntime(const Runtime &runtime, StoreContext *context)
{
    auto store = opened(context);
    if (!store)
        return logFailure("saveRuntime", store.error());
    // No record, and so no write, when fromRuntime cannot build one.
    const auto record = StorageRuntime::fromRuntime(runtime);
    if (!record)
        return logFailure("saveRuntime",
                          QStringLiteral("the runtime's download addresses are not valid URLs"));
    const auto saved = context->transaction([&] {
        return context->execute(
            QStringLiteral("INSERT OR REPLACE INTO runtime (id, python_ver, python_url, modules_ver,"
                           " modules_url) VALUES (?, ?, ?, ?, ?)"),
            {record->id, record->pythonVer, record->pythonURL.toString(), record->modulesVer,
             record->modulesURL.toString()});
    });
    if (!saved)
        logFailure("saveRuntime", saved.error());
}

// --- Run history -----------------------------------------------------------------------------

static QVariant optionalValue(const auto &value)
{
    // A missing value becomes a typed null, so the column gets NULL; a present one is bound with
    // its own type.
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

static std::optional<StorageRun> runFromRow(const QVariantList &row)
{
    // A row whose trigger or outcome text is unknown gives none, and fetchRuns leaves it out.
    const auto trigger = EnumTexts::fromRawValue<RunTrigger>(row.at(2).toString());
    const auto outcome = EnumTexts::fromRawValue<RunOutcome>(row.at(3).toString());
    if (!trigger || !outcome)
        return std::nullopt;
    StorageRun run;
    run.id = row.at(0).toLongLong();
    run.agentId = row.at(1).toLongLong();
    run.trigger = *trigger;
    run.outcome = *outcome;
    run.startedAt = row.at(4).toLongLong();
    // endedAt and exitStatus stay unset when their columns are NULL, as they are for a run still
    // going.
    if (!row.at(5).isNull())
        run.endedAt = row.at(5).toLongLong();
    if (!row.at(6).isNull())
        run.exitStatus = row.at(6).toInt();
    run.error = row.at(7).toString();
    run.logFile = row.at(8).toString();
    // 0: not isolated, 1: isolated, 2: isolated but sharing the client's network.
    if (!row.at(9).isNull()) {
        // When the isolated column is NULL, both flags keep the values of a default-built
        // StorageRun.
        run.isolated = row.at(9).toInt() != 0;
        run.sharedNetwork = row.at(9).toInt() == 2;
    }
    return run;
}

std::optional<StorageRun> startRun(qint64 agentId, RunTrigger trigger, qint64 startedAt,
                                   const QString &logDirectory, StoreContext *context)
{
    auto store = opened(context);
    if (!store) {
        logFailure("startRun", store.error());
        return std::nullopt;
    }
    // The record starts with id 0 and no log file; both are filled in inside the transaction.
    StorageRun run{0, agentId, trigger, RunOutcome::Running, startedAt, {}, {}, {}, {}};
    const auto saved = context->transaction([&]() -> Result<Success, QString> {
        // The error and log_file columns start as empty text rather than NULL.
        auto written = context->execute(
            QStringLiteral("INSERT INTO run (agent_id, started_by, outcome, started_at, error, log_file)"
                           " VALUES (?, ?, ?, ?, '', '')"),
            {agentId, EnumTexts::rawValue(trigger), EnumTexts::rawValue(run.outcome), startedAt});
        if (!written)
            return written;
        // The id is read in the same transaction, right after the insert, so it is the id of the
        // row just added.
        const auto id = context->select(QStringLiteral("SELECT last_insert_rowid()"));
        if (!id)
            return id.error();
        // QList::value returns a default for a missing row, so an empty result gives id 0 instead
        // of failing.
        run.id = id.value().value(0).value(0).toLongLong();
        // With no log directory, the run keeps an empty log path and its row keeps ''.
        if (logDirectory.isEmpty())
            return Success{};
        // The log is named after the run id, so run 42 in directory d gets d/42.log. The name can
        // only be known after the insert, which is why a second UPDATE writes it.
        run.logFile = QDir(logDirectory).filePath(QString::number(run.id) + QStringLiteral(".log"));
        return context->execute(QStringLiteral("UPDATE run SET log_file = ? WHERE id = ?"),
                                {run.logFile, run.id});
    });
    if (!saved) {
        logFailure("startRun", saved.error());
        return std::nullopt;
    }
    // None when the store is not open or the transaction reported a failure.
    return run;
}

Result<Success, QString> finishRun(qint64 runId, RunOutcome outcome, qint64 endedAt,
                                   std::optional<int> exitStatus, const QString &error, StoreContext *context)
{
    auto store = opened(context);
    if (!store) {
        logFailure("finishRun", store.error());
        return store.error();
    }
    const auto saved = context->transaction([&] {
        // Sets only the outcome, the end time, the status and the error; the trigger, the start
        // time and the log path stay as they are.
        return context->execute(
            QStringLiteral(
                "UPDATE run SET outcome = ?, ended_at = ?, exit_status = ?, error = ? WHERE id = ?"),
            {EnumTexts::rawValue(outcome), endedAt, optionalValue(exitStatus), error, runId});
    });
    if (!saved)
        logFailure("finishRun", saved.error());
    // The result is returned as well as logged, so the caller can keep an end it could not record
    // and try it again.
    return saved;
}

void setRunIsolated(qint64 runId, bool isolated, bool sharedNetwork, StoreContext *context)
{
    auto store = opened(context);
    if (!store)
        return logFailure("setRunIsolated", store.error());
    const auto saved = context->transaction([&] {
        // Encodes the flags the way runFromRow decodes them; sharedNetwork counts only when the
        // run is isolated.
        return context->execute(QStringLiteral("UPDATE run SET isolated = ? WHERE id = ?"),
                                {isolated ? (sharedNetwork ? 2 : 1) : 0, runId});
    });
    if (!saved)
        logFailure("setRunIsolated", saved.error());
}

QList<StorageRun> fetchRuns(qint64 agentId, int limit, StoreContext *context)
{
    if (!context)
        return {};
    // Newest first. The id breaks ties between runs started in the same second, so the higher id
    // counts as newer.
    const auto rows = context->select(
        QStringLiteral(
            "SELECT id, agent_id, started_by, outcome, started_at, ended_at, exit_status, error, log_file,"
            " isolated FROM run WHERE agent_id = ? ORDER BY started_at DESC, id DESC LIMIT ?"),
        {agentId, limit});
    if (!rows)
        return {};
    QList<StorageRun> runs;
    runs.reserve(rows.value().size());
    for (const QVariantList &row : rows.value()) {
        // Unreadable rows are skipped after the LIMIT has applied, so fewer than limit runs can
        // come back.
        if (auto run = runFromRow(row))
            runs.append(std::move(*run));
    }
    return runs;
}

QStringList pruneRuns(qint64 agentId, int keep, StoreContext *context)
{
    if (!context)
        return {};
    QStringList logFiles;
    const auto pruned = context->transaction([&]() -> Result<Success, QString> {
        // The same clause serves the SELECT and the DELETE, so both cover the same runs: the
        // agent's runs outside its keep newest. For example, with keep 20 and 23 runs, that is the
        // 3 oldest.
        const QString dropped = QStringLiteral(
            " FROM run WHERE agent_id = ? AND id NOT IN"
            " (SELECT id FROM run WHERE agent_id = ? ORDER BY started_at DESC, id DESC LIMIT ?)");
        // agentId appears twice because the clause names the agent in both the outer and the inner
        // query.
        const QVariantList values{agentId, agentId, keep};
        const auto rows = context->select(QStringLiteral("SELECT log_file") + dropped, values);
        if (!rows)
            return rows.error();
        for (const QVariantList &row : rows.value()) {
            // Empty log paths, from runs started without a log directory, are not returned.
            if (!row.at(0).toString().isEmpty())
                logFiles.append(row.at(0).toString());
        }
        return context->execute(QStringLiteral("DELETE") + dropped, values);
    });
    // On failure the caller gets no paths, so it has no log to delete for runs that may still be
    // in the store.
    if (!pruned) {
        logFailure("pruneRuns", pruned.error());
        return {};
    }
    // The paths are only returned; deleting the files is left to the caller.
    return logFiles;
}

void closeUnfinishedRuns(qint64 endedAt, StoreContext *context,
                         const std::function<bool(const QString &logFile)> &endedByFullDisk)
{
    auto store = opened(context);
    if (!store)
        return logFailure("closeUnfinishedRuns", store.error());
    // Every run whose outcome is still running is closed in this transaction, with endedAt as its
    // end time.
    const QString running = EnumTexts::rawValue(RunOutcome::Running);
    const auto closed = context->transaction([&]() -> Result<Success, QString> {
        const auto unfinished =
            context->select(QStringLiteral("SELECT id, log_file FROM run WHERE outcome = ?"), {running});
        if (!unfinished)
            return unfinished.error();
        for (const QVariantList &row : unfinished.value()) {
            const QString logFile = row.value(1).toString();
            // Without a checker or a log path, the run is left to the general update below.
            if (!endedByFullDisk || logFile.isEmpty() || !endedByFullDisk(logFile))
                continue;
            // A run whose end was lost to a full disk is marked failed with the disk-full error
            // first. It then no longer has the running outcome, so the final update leaves it
            // alone.
            auto failed = context->execute(
                QStringLiteral("UPDATE run SET outcome = ?, ended_at = ?, error = ? WHERE id = ?"),
                {EnumTexts::rawValue(RunOutcome::Failed), endedAt, StorageRun::diskFullError(),
                 row.value(0)});
            if (!failed)
                return failed;
        }
        // The remaining running runs become interrupted at endedAt, and their error text is left
        // as it was.
        return context->execute(QStringLiteral("UPDATE run SET outcome = ?, ended_at = ? WHERE outcome = ?"),
                                {EnumTexts::rawValue(RunOutcome::Interrupted), endedAt, running});
    });
    if (!closed)
        logFailure("closeUnfinishedRuns", closed.error());
}

} // namespace StorageManager
