#pragma once

#include "storagerun.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class AppState;

// The latest runs of the selected agent for the agent page, newest first (at most the history
// limit). Follows the selection and every start and end of a run of the selected agent.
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

    explicit RunListModel(AppState *state);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_runs.size()); }

    // Reads the selected agent's runs from the store again.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void countChanged();

private:
    AppState *m_state;
    QList<StorageRun> m_runs;
};
