#pragma once

#include "result.h"

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcStore)

// The opened local store: one SQLite connection in WAL mode with foreign keys on, whose schema
// version lives in `PRAGMA user_version`. Made once at start-up and kept until the program ends;
// every store operation goes through it. Confined to the thread that opened it (the main thread).
class StoreContext
{
public:
    // The schema version 1.0.0 as major * 10000 + minor * 100 + patch.
    static constexpr int schemaVersion = 10000;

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
    // committed transaction wrote survives the program being killed at any moment after.
    template <typename Work> Result<Success, QString> transaction(Work work)
    {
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

private:
    StoreContext(const QString &connectionName, const QString &filePath);
    // Opens the file; when it turns out damaged, moves it aside and names the kept file.
    static Result<std::unique_ptr<StoreContext>, QString> openFile(const QString &filePath,
                                                                   QString *keptPath);
    void noteDamage(const QSqlError &error);
    Result<Success, QString> configure();
    Result<Success, QString> migrate();
    Result<Success, QString> createSchema();
    Result<QSqlQuery *, QString> prepared(const QString &sql, const QVariantList &values);
    // The first column of the first row of a query, or an invalid value.
    Result<QVariant, QString> selectValue(const QString &sql);

    QString m_connectionName;
    QString m_filePath;
    QHash<QString, QSqlQuery> m_statements;
    QString m_setAsideFilePath;
    bool m_damageSeen = false;
};
