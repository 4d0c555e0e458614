#include "storecontext.h"

#include "environment.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcStore, "velmoran.store")

// The tables of the four record types. Artifacts are child rows of their agent, numbered to
// keep their order and removed with it; the maps of an agent are whole JSON values; the chat
// index serves the newest-first fetch of one agent's messages.
static const char *const schemaStatements[] = {
    "CREATE TABLE agent ("
    " id INTEGER PRIMARY KEY,"
    " user_id INTEGER NOT NULL,"
    " update_at INTEGER NOT NULL,"
    " schedule TEXT NOT NULL,"
    " scheduled_at INTEGER NOT NULL,"
    " envs TEXT NOT NULL,"
    " secrets TEXT NOT NULL)",
    "CREATE INDEX agent_by_user ON agent (user_id)",
    "CREATE TABLE artifact ("
    " agent_id INTEGER NOT NULL REFERENCES agent (id) ON DELETE CASCADE,"
    " position INTEGER NOT NULL,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY (agent_id, position)) WITHOUT ROWID",
    "CREATE TABLE runtime ("
    " id TEXT PRIMARY KEY,"
    " python_ver TEXT NOT NULL,"
    " python_url TEXT NOT NULL,"
    " modules_ver TEXT NOT NULL,"
    " modules_url TEXT NOT NULL)",
    "CREATE TABLE chat_message ("
    " id TEXT PRIMARY KEY,"
    " agent_id INTEGER NOT NULL,"
    " msg_type TEXT NOT NULL,"
    " content TEXT NOT NULL,"
    " timestamp INTEGER NOT NULL)",
    "CREATE INDEX chat_message_by_agent_time ON chat_message (agent_id, timestamp DESC)",
};

// The schema of the first version, to which the upgrades below are applied in turn.
static constexpr int initialSchemaVersion = 10000;
// The driver's code of a write that failed for a full disk (SQLITE_FULL).
static constexpr char kFullDiskCode[] = "13";

// 1.1.0: the run history. A run is kept apart from the agent record (an agent may have runs
// before its record is stored); the index serves the newest-first list of one agent's runs.
static const char *const runHistoryStatements[] = {
    "CREATE TABLE run ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " agent_id INTEGER NOT NULL,"
    " started_by TEXT NOT NULL,"
    " outcome TEXT NOT NULL,"
    " started_at INTEGER NOT NULL,"
    " ended_at INTEGER,"
    " exit_status INTEGER,"
    " error TEXT NOT NULL,"
    " log_file TEXT NOT NULL)",
    "CREATE INDEX run_by_agent_time ON run (agent_id, started_at DESC, id DESC)",
};

// 1.2.0: whether a run was isolated from the rest of the user's files (null for runs recorded
// before runs could be).
static const char *const runIsolationStatements[] = {
    "ALTER TABLE run ADD COLUMN isolated INTEGER",
};

// One step from a schema version to the next; a store is brought up to date by the steps that
// start at its version, one after another, in one transaction.
struct SchemaUpgrade {
    int from;
    int to;
    std::span<const char *const> statements;
};

static const SchemaUpgrade schemaUpgrades[] = {
    {10000, 10100, runHistoryStatements},
    {10100, 10200, runIsolationStatements},
};

static QString describe(const QSqlError &error)
{
    QString text = QStringLiteral("QSqlError(%1, \"%2\", \"%3\")")
                       .arg(error.nativeErrorCode(), error.driverText(), error.databaseText());
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// SQLITE_CORRUPT and SQLITE_NOTADB: the file is no store, or a broken one.
void StoreContext::noteDamage(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("11") || code == QLatin1String("26"))
        m_damageSeen = true;
}

void StoreContext::keepReserve()
{
    if (m_reserveKept)
        return;
    const QByteArray path = QFile::encodeName(reserveFilePath());
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    m_reserveKept = ::posix_fallocate(fd, 0, reserveSize) == 0;
    ::close(fd);
    // A reserve only partly made would take the last room on the disk for nothing.
    if (!m_reserveKept)
        ::unlink(path.constData());
}

bool StoreContext::releaseReserve()
{
    m_reserveKept = false;
    if (::unlink(QFile::encodeName(reserveFilePath()).constData()) != 0)
        return false;
    qCWarning(lcStore) << "The disk is full: the room kept for the store is used";
    return true;
}

QString StoreContext::defaultFilePath()
{
    return Environment::dataDirectory() + QStringLiteral("/Agent.store");
}

StoreContext::StoreContext(const QString &connectionName, const QString &filePath)
    : m_connectionName(connectionName)
    , m_filePath(filePath)
{}

StoreContext::~StoreContext()
{
    m_statements.clear();
    {
        QSqlDatabase db = database();
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase StoreContext::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

// The store holds the chat history and sealed secrets: its folder is the user's alone and the
// file is created owner-only before SQLite opens it (the write-ahead files take its mode).
static bool prepareLocation(const QString &filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile file(filePath);
    if (!file.exists() && file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                    QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

// Moves a damaged store and its write-ahead files aside under one dated name; returns the
// new name of the store file, or an empty text when it could not be moved.
static QString setAside(const QString &filePath)
{
    const QString kept = filePath + QStringLiteral(".damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (QFileInfo::exists(kept) || !QFile::rename(filePath, kept))
        return {};
    for (const QString suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFileInfo::exists(filePath + suffix))
            QFile::rename(filePath + suffix, kept + suffix);
    }
    return kept;
}

Result<std::unique_ptr<StoreContext>, QString> StoreContext::open(const QString &filePath)
{
    QString kept;
    auto opened = openFile(filePath, &kept);
    if (opened || kept.isEmpty())
        return opened;
    qCWarning(lcStore).noquote() << "The local store was damaged and is kept as" << kept << "-"
                                 << opened.error();
    QString keptAgain;
    auto fresh = openFile(filePath, &keptAgain);
    if (fresh)
        fresh.value()->m_setAsideFilePath = kept;
    return fresh;
}

// A damaged file is moved aside while its connection is still open: closing it would remove
// the write-ahead file, which may hold the newest part of what the user wants to keep.
Result<std::unique_ptr<StoreContext>, QString> StoreContext::openFile(const QString &filePath,
                                                                      QString *keptPath)
{
    static int connections = 0;
    const QString failure = QStringLiteral("The local store \"%1\" could not be opened: %2");
    if (!prepareLocation(filePath))
        return failure.arg(filePath, QStringLiteral("its folder cannot be created"));

    const QString name = QStringLiteral("velmoran-store-%1").arg(++connections);
    std::unique_ptr<StoreContext> context(new StoreContext(name, filePath));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(filePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return failure.arg(filePath, describe(db.lastError()));
    auto ready = context->configure();
    if (ready)
        ready = context->migrate();
    if (!ready) {
        if (context->m_damageSeen)
            *keptPath = setAside(filePath);
        return failure.arg(filePath, ready.error());
    }
    context->keepReserve();
    return context;
}

// WAL keeps readers and the writer apart and makes each commit one append; with synchronous
// NORMAL a commit survives the program being killed (a power cut may lose the newest commits,
// never the file's integrity).
Result<Success, QString> StoreContext::configure()
{
    auto journal = selectValue(QStringLiteral("PRAGMA journal_mode=WAL"));
    if (!journal)
        return journal.error();
    if (journal.value().toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("the write-ahead journal cannot be enabled");
    for (const char *pragma : {"PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON"}) {
        if (auto applied = execute(QString::fromLatin1(pragma)); !applied)
            return applied.error();
    }
    return Success{};
}

Result<Success, QString> StoreContext::migrate()
{
    auto version = selectValue(QStringLiteral("PRAGMA user_version"));
    if (!version)
        return version.error();
    const int stored = version.value().toInt();
    if (stored == schemaVersion)
        return Success{};
    const bool known =
        stored == 0 || std::any_of(std::begin(schemaUpgrades), std::end(schemaUpgrades),
                                   [stored](const SchemaUpgrade &step) { return step.from == stored; });
    if (!known)
        return QStringLiteral("it was written by another version of the program (schema %1)").arg(stored);
    return transaction([this, stored] { return upgradeSchema(stored); });
}

Result<Success, QString> StoreContext::executeAll(std::span<const char *const> statements)
{
    for (const char *statement : statements) {
        if (auto done = execute(QString::fromLatin1(statement)); !done)
            return done.error();
    }
    return Success{};
}

// A new store gets the first schema, then every store takes the steps from its version on; the
// data already in it stays as it is.
Result<Success, QString> StoreContext::upgradeSchema(int version)
{
    if (version == 0) {
        if (auto created = executeAll(schemaStatements); !created)
            return created.error();
        version = initialSchemaVersion;
    }
    for (const SchemaUpgrade &step : schemaUpgrades) {
        if (step.from != version)
            continue;
        if (auto upgraded = executeAll(step.statements); !upgraded)
            return upgraded.error();
        qCInfo(lcStore) << "Store schema upgraded from" << step.from << "to" << step.to;
        version = step.to;
    }
    if (version != schemaVersion)
        return QStringLiteral("no upgrade leads from schema %1 to %2").arg(version).arg(schemaVersion);
    if (auto versioned = execute(QStringLiteral("PRAGMA user_version=%1").arg(schemaVersion)); !versioned)
        return versioned.error();
    return Success{};
}

// A null text would be bound as SQL NULL; an empty text is what is meant.
static QVariant boundValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    return value;
}

Result<QSqlQuery *, QString> StoreContext::prepared(const QString &sql, const QVariantList &values)
{
    auto cached = m_statements.find(sql);
    if (cached == m_statements.end()) {
        QSqlQuery query(database());
        query.setForwardOnly(true);
        if (!query.prepare(sql)) {
            noteDamage(query.lastError());
            return describe(query.lastError());
        }
        cached = m_statements.insert(sql, std::move(query));
    }
    QSqlQuery *query = &cached.value();
    for (qsizetype i = 0; i < values.size(); ++i)
        query->bindValue(int(i), boundValue(values.at(i)));
    if (!query->exec()) {
        noteDamage(query->lastError());
        m_noRoom = m_noRoom || query->lastError().nativeErrorCode() == QLatin1String(kFullDiskCode);
        const QString error = describe(query->lastError());
        query->finish();
        return error;
    }
    return query;
}

Result<Success, QString> StoreContext::execute(const QString &sql, const QVariantList &values)
{
    auto query = prepared(sql, values);
    if (!query)
        return query.error();
    query.value()->finish();
    return Success{};
}

// Every row is read and the statement reset at once, so that no read stays open: an open read
// would keep the write-ahead log from being folded back into the file.
Result<StoreContext::Rows, QString> StoreContext::select(const QString &sql, const QVariantList &values)
{
    auto prepared = this->prepared(sql, values);
    if (!prepared)
        return prepared.error();
    QSqlQuery *query = prepared.value();
    Rows rows;
    const int columns = query->record().count();
    while (query->next()) {
        QVariantList row;
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row.append(query->value(column));
        rows.append(std::move(row));
    }
    const QSqlError error = query->lastError();
    query->finish();
    if (error.isValid())
        return describe(error);
    return rows;
}

Result<QVariant, QString> StoreContext::selectValue(const QString &sql)
{
    auto rows = select(sql);
    if (!rows)
        return rows.error();
    if (rows.value().isEmpty() || rows.value().first().isEmpty())
        return QVariant();
    return rows.value().first().first();
}

void StoreContext::beginBatch()
{
    m_batching = true;
}

// The batch's transaction is begun by its first step, so a batch without stores writes nothing.
void StoreContext::endBatch()
{
    m_batching = false;
    if (!m_batchOpen)
        return;
    m_batchOpen = false;
    if (auto committed = execute(QStringLiteral("COMMIT")); !committed) {
        qCWarning(lcStore).noquote() << "A batch of stores was not committed:" << committed.error();
        execute(QStringLiteral("ROLLBACK"));
    }
}

void StoreContext::abandonBatch()
{
    if (m_batchOpen)
        execute(QStringLiteral("ROLLBACK"));
    m_batchOpen = false;
}
