#pragma once

#include "result.h"

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>
#include <span>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

// The opened local store: one SQLite connection in WAL mode with foreign keys on, whose schema
// version lives in `PRAGMA user_version`. Made once at start-up and kept until the program ends;
// every store operation goes through it. Confined to the thread that opened it (the main thread).
class StoreContext
{
public:
    // The schema version 1.1.0 as major * 10000 + minor * 100 + patch. Stores of earlier
    // versions are upgraded when opened.
    static constexpr int schemaVersion = 10200;

    // "Agent.store" in the data directory of the environment in force.
    static QString defaultFilePath();

    // Opens the store file, creating it (and its folder, owner-only) when missing. A file that
    // is damaged or no store at all is moved aside with its write-ahead files under a dated name
    // (see setAsideFilePath) and a fresh store takes its place. Fails with a text fit for the
    // user when the file cannot be created or opened, or was written by a schema version this
    // program does not know.
    static Result<std::unique_ptr<StoreContext>, QString> open(const QString &filePath);

    // Where a damaged store found at opening was moved to; empty when none was.
    QString setAsideFilePath() const { return m_setAsideFilePath; }

    ~StoreContext();
    StoreContext(const StoreContext &) = delete;
    StoreContext &operator=(const StoreContext &) = delete;

    QString filePath() const { return m_filePath; }
    QSqlDatabase database() const;

    using Rows = QList<QVariantList>;

    // Prepares (once per statement text), binds and runs one statement. Fails with the driver's
    // description on one line.
    Result<Success, QString> execute(const QString &sql, const QVariantList &values = {});
    // The same for a query: all its rows, each as the list of its column values.
    Result<Rows, QString> select(const QString &sql, const QVariantList &values = {});

    // Runs `work` as one transaction: committed when it succeeds, rolled back otherwise. What a
    // committed transaction wrote survives the program being killed at any moment after. Inside
    // a batch, the work is a savepoint of the batch's transaction instead: it still takes effect
    // whole or not at all, and is committed with the batch. On a full disk (an agent may fill it
    // and keep it full) the room the store keeps for that moment is given up and the work tried
    // once more, so that what must be recorded, such as the end of a run, is; the room is taken
    // again once the disk has it.
    template <typename Work> Result<Success, QString> transaction(Work work)
    {
        if (m_batching)
            return batchStep(work);
        Result<Success, QString> outcome = attempt(work);
        if (!outcome && m_noRoom && releaseReserve())
            outcome = attempt(work);
        else if (outcome)
            keepReserve();
        return outcome;
    }

    // The file that keeps room on the disk for the store's writes while the disk is full.
    QString reserveFilePath() const { return m_filePath + QStringLiteral(".reserve"); }
    static constexpr qint64 reserveSize = 1 << 20;

    // Between these two, the transactions run write the file once, at the end: many small
    // stores in a row (a burst of received messages) cost one commit instead of one each.
    // Batches do not nest; the batch must end before control returns to the event loop.
    void beginBatch();
    void endBatch();

private:
    StoreContext(const QString &connectionName, const QString &filePath);
    template <typename Work> Result<Success, QString> attempt(Work work)
    {
        m_noRoom = false;
        if (auto begun = execute(QStringLiteral("BEGIN IMMEDIATE")); !begun)
            return begun.error();
        Result<Success, QString> outcome = work();
        if (outcome) {
            if (auto committed = execute(QStringLiteral("COMMIT")); !committed)
                outcome = committed.error();
        }
        if (!outcome)
            execute(QStringLiteral("ROLLBACK"));
        return outcome;
    }
    // Makes the reserve file where it is missing, if the disk has room for all of it.
    void keepReserve();
    // Removes the reserve file; false when there was none.
    bool releaseReserve();
    // Opens the file; when it turns out damaged, moves it aside and names the kept file.
    static Result<std::unique_ptr<StoreContext>, QString> openFile(const QString &filePath,
                                                                   QString *keptPath);
    void noteDamage(const QSqlError &error);
    template <typename Work> Result<Success, QString> batchStep(Work work)
    {
        if (!m_batchOpen) {
            if (auto begun = execute(QStringLiteral("BEGIN IMMEDIATE")); !begun)
                return begun.error();
            m_batchOpen = true;
        }
        if (auto saved = execute(QStringLiteral("SAVEPOINT step")); !saved) {
            abandonBatch();
            return saved.error();
        }
        Result<Success, QString> outcome = work();
        if (outcome) {
            if (auto released = execute(QStringLiteral("RELEASE step")); !released)
                outcome = released.error();
        }
        if (!outcome &&
            (!execute(QStringLiteral("ROLLBACK TO step")) || !execute(QStringLiteral("RELEASE step"))))
            abandonBatch();
        return outcome;
    }
    // After a failure that ended the batch's transaction: the next step begins a new one.
    void abandonBatch();
    Result<Success, QString> configure();
    Result<Success, QString> migrate();
    Result<Success, QString> upgradeSchema(int version);
    Result<Success, QString> executeAll(std::span<const char *const> statements);
    Result<QSqlQuery *, QString> prepared(const QString &sql, const QVariantList &values);
    // The first column of the first row of a query, or an invalid value.
    Result<QVariant, QString> selectValue(const QString &sql);

    QString m_connectionName;
    QString m_filePath;
    QHash<QString, QSqlQuery> m_statements;
    QString m_setAsideFilePath;
    bool m_damageSeen = false;
    // The last statement failed because the disk is full.
    bool m_noRoom = false;
    bool m_reserveKept = false;
    bool m_batching = false;
    bool m_batchOpen = false;
};
