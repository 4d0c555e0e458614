#pragma once

#include "agent.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class AppState;

// The application state's agent list for QML: one row per listed agent, in list order, with the
// agent object itself and the fields the sidebar draws. Follows list replacements and the
// in-place changes of each agent.
class AgentListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { AgentRole = Qt::UserRole + 1, IdRole, NameRole, GoalRole, StatusRole, RunningRole, SelectedRole };
    Q_ENUM(Role)

    explicit AgentListModel(AppState *state);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The row of the listed agent with this id, or -1.
    Q_INVOKABLE int rowOfAgent(qint64 agentId) const;

private:
    void reset();
    void agentChanged(const Agent *agent);
    void selectionChanged();

    AppState *m_state;
    QList<AgentPtr> m_agents;
    qint64 m_selectedId = -1;
};
