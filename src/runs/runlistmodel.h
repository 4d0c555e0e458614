#pragma once

#include "storagerun.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class StoreContext;

// The latest runs of one agent for the agent page, newest first (at most the history limit).
// Trigger and outcome are raw texts (see RunValues); times are date-times; the duration is in
// whole seconds, -1 while the run goes on.
class RunListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        RunIdRole = Qt::UserRole + 1,
        TriggerRole,
        OutcomeRole,
        StartedAtRole,
        DurationRole,
        ExitStatusRole,
        ErrorRole,
        LogFileRole,
    };
    Q_ENUM(Role)

    explicit RunListModel(StoreContext *store, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_runs.size()); }

    // Shows the runs of this agent (none for -1).
    void show(qint64 agentId);
    qint64 agentId() const { return m_agentId; }
    // Reads the shown agent's runs from the store again.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void countChanged();

private:
    StoreContext *m_store;
    qint64 m_agentId = -1;
    QList<StorageRun> m_runs;
};
