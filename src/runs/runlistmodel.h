#pragma once

#include "storagerun.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class StoreContext;

// The latest runs of one agent for the agent page, newest first (at most the history limit).
// Trigger and outcome are raw texts (the store's); times are date-times; the duration is in
// whole seconds, -1 while the run goes on. The texts the page shows (outcome, duration and the
// row's summary) are in the interface language (see refreshTexts).
class RunListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The run list belongs to the application state")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // The colour group of a run's mark: still running, succeeded, or ended any other way.
    enum class Mark { Running, Succeeded, Unsuccessful };
    Q_ENUM(Mark)

    enum Role {
        TriggerRole = Qt::UserRole + 1,
        OutcomeRole,
        StartedAtRole,
        DurationRole,
        ExitStatusRole,
        LogFileRole,
        OutcomeTextRole,
        DurationTextRole,
        SummaryRole,
        MarkRole,
        IsolatedRole,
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
    // Tells the views that the texts changed, after a change of the interface language.
    void refreshTexts();

    // "Succeeded", "Failed (exit status 2)", ... in the interface language.
    static QString outcomeText(const StorageRun &run);
    // Why the agent's folder or the disk stopped a run, from the run's error.
    static QString storageFailureText(const QString &error);
    // "m:ss", or "h:mm:ss" for an hour and more; empty while the run goes on.
    static QString durationText(const StorageRun &run);
    // The start, the trigger, the duration (once ended), the outcome and whether the run was
    // isolated (once known), joined by " · ".
    static QString summary(const StorageRun &run);

Q_SIGNALS:
    void countChanged();

private:
    StoreContext *m_store;
    qint64 m_agentId = -1;
    QList<StorageRun> m_runs;
};
