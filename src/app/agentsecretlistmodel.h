#pragma once

#include "agent.h"
#include "agentcatalog.h"

#include <QAbstractListModel>
#include <QMap>
#include <QtQml/qqmlregistration.h>

// The rows of the agent settings sheet: one editable row per secret of an agent, in the order of
// the agent's secret map, holding the secret's name and the value being edited. Edits stay in the
// rows until they are saved (see saveToSelectedAgent); the agent is not touched.
class AgentSecretListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { SecretIdRole = Qt::UserRole + 1, ValueRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    // Replaces the rows with the agent's secrets; no agent gives no rows.
    Q_INVOKABLE void load(Agent *agent);
    // Sets the edited value of a row; false for a row that does not exist.
    Q_INVOKABLE bool setValue(int row, const QString &value);
    // The edited values of the rows whose names the agent still has among its secrets.
    QMap<QString, QString> editedSecrets(const Agent &agent) const;
    // Saves the rows whose names the catalogue's selected agent still has into that agent
    // (see AgentCatalog::saveAgentSettings).
    Q_INVOKABLE void saveToSelectedAgent(AgentCatalog *catalog) const;

    int count() const { return int(m_rows.size()); }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    struct Row {
        QString id;
        QString value;
    };
    QList<Row> m_rows;
};
