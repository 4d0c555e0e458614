/*
 * Holds the secret names and edited values of one agent for the settings sheet. load copies the
 * agent's secrets into rows, and setValue and setData change only those rows. saveToSelectedAgent
 * hands the catalogue the edited values whose names the selected agent still has.
 */
#include "agentsecretlistmodel.h"

void AgentSecretListModel::load(Agent *agent)
{
    beginResetModel();
    m_rows.clear();
    if (agent) {
        const QMap<QString, QString> &secrets = agent->runtime().secrets;
        // QMap iterates in key order, so the rows come out sorted by secret name.
        for (auto it = secrets.cbegin(); it != secrets.cend(); ++it)
            m_rows.append({it.key(), it.value()});
    }
    endResetModel();
    // countChanged fires on every load, even when the row count stays the same.
    Q_EMIT countChanged();
}

bool AgentSecretListModel::setValue(int row, const QString &value)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    return setData(index(row), value, ValueRole);
}

QMap<QString, QString> AgentSecretListModel::editedSecrets(const Agent &agent) const
{
    QMap<QString, QString> edited;
    for (const Row &row : m_rows) {
        // A secret removed from the agent after load is dropped here, while rows left unchanged
        // are still included.
        if (agent.runtime().secrets.contains(row.id))
            edited.insert(row.id, row.value);
    }
    return edited;
}

void AgentSecretListModel::saveToSelectedAgent(AgentCatalog *catalog) const
{
    // With no catalogue or no selected agent, nothing is saved.
    if (catalog && catalog->selectedAgent())
        catalog->saveAgentSettings(catalog->selectedAgent(), editedSecrets(*catalog->selectedAgent()));
}

int AgentSecretListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant AgentSecretListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case SecretIdRole:
        return row.id;
    case ValueRole:
        return row.value;
    default:
        return {};
    }
}

bool AgentSecretListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only the value can be written; a row's name never changes.
    if (role != ValueRole ||
        !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    m_rows[index.row()].value = value.toString();
    Q_EMIT dataChanged(index, index, {ValueRole});
    return true;
}

// Only rows are editable; the index of no row (the list's root) has no flags.
Qt::ItemFlags AgentSecretListModel::flags(const QModelIndex &index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QAbstractListModel::flags(index);
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

QHash<int, QByteArray> AgentSecretListModel::roleNames() const
{
    return {{SecretIdRole, "secretId"}, {ValueRole, "value"}};
}
