#pragma once

#include "schedule.h"
#include "storageartifact.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The local record of one agent, keyed by the service's agent id: its schedule and next run,
// environment, secrets, artifact names, and the build stamp of the agent files fetched last
// (-1 until they were fetched once).
struct StorageAgentV2 {
    qint64 id = 0;
    qint64 userId = 0;
    qint64 updateAt = -1;
    QString schedule; // the schedule's name; an unknown name reads as none
    qint64 scheduledAt = 0;
    QMap<QString, QString> envs;
    QMap<QString, QString> secrets;
    QList<StorageArtifact> artifacts;

    StorageAgentV2() = default;
    // Each artifact name becomes one StorageArtifact, in order.
    StorageAgentV2(qint64 id, qint64 userId, qint64 updateAt, Schedule schedule, qint64 scheduledAt,
                   const QMap<QString, QString> &envs, const QMap<QString, QString> &secrets,
                   const QStringList &artifactNames);

    Schedule scheduleValue() const { return Schedules::fromRawValue(schedule); }
    QStringList artifactValues() const;
    void setArtifactValues(const QStringList &names);

    // For debug output: a line break, then one "field: value" line per field in schema order;
    // times as local date-time text, secret values masked.
    QString description() const;
};
