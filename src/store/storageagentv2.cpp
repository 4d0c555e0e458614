/*
 * Builds and prints the stored agent record. The constructor keeps the schedule as its raw name
 * and turns the artifact names into child records. The artifact accessors convert between names
 * and those records, keeping their order. description renders every field for debug output, with
 * secret values masked.
 */
#include "storageagentv2.h"

#include "helpers.h"

StorageAgentV2::StorageAgentV2(qint64 id, qint64 userId, qint64 updateAt, Schedule schedule,
                               qint64 scheduledAt, const QMap<QString, QString> &envs,
                               const QMap<QString, QString> &secrets, const QStringList &artifactNames)
    : id(id)
    , userId(userId)
    , updateAt(updateAt)
    , schedule(Schedules::rawValue(schedule))
    , scheduledAt(scheduledAt)
    , envs(envs)
    , secrets(secrets)
{
    // The artifacts are filled here rather than in the initializer list, because they need the
    // name-to-record conversion.
    setArtifactValues(artifactNames);
}

QStringList StorageAgentV2::artifactValues() const
{
    QStringList names;
    names.reserve(artifacts.size());
    for (const StorageArtifact &artifact : artifacts)
        names.append(artifact.value);
    return names;
}

void StorageAgentV2::setArtifactValues(const QStringList &names)
{
    artifacts.clear();
    artifacts.reserve(names.size());
    for (const QString &name : names)
        artifacts.append(StorageArtifact{name});
}

static QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// ["key": "value", ...], with every value replaced by a mask when `masked`.
static QString mapText(const QMap<QString, QString> &map, bool masked)
{
    QStringList entries;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        entries.append(quoted(it.key()) + QStringLiteral(": ") +
                       (masked ? QStringLiteral("\"***\"") : quoted(it.value())));
    // An empty map prints as "[:]"; a map with one entry prints as ["k": "v"].
    return entries.isEmpty() ? QStringLiteral("[:]")
                             : QLatin1Char('[') + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString StorageAgentV2::description() const
{
    QStringList names;
    for (const QString &name : artifactValues())
        names.append(quoted(name));
    // The two ids are numbers, so each takes its own arg call, which fills the lowest marker left.
    // The remaining strings go in one multi-argument call, which does not rescan substituted text,
    // so a "%1" inside an env value stays as written.
    return QStringLiteral(
               "\nid: %1\nuserId: %2\nupdateAt: %3\nschedule: %4\nscheduledAt: %5\nenvs: %6\nsecrets: %7\n"
               "artifacts: [%8]\n")
        .arg(id)
        .arg(userId)
        .arg(formatDateTime(updateAt), schedule, formatDateTime(scheduledAt), mapText(envs, false),
             mapText(secrets, true), names.join(QStringLiteral(", ")));
}
