#pragma once

#include "invitecode.h"
#include "user.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QtQml/qqmlregistration.h>

// The invitation codes of the signed-in user for the invite page, in the service's order. It
// starts empty with every page that creates it; reload() fetches the codes again, and a failed
// request leaves the list as it was.
class InviteCodeListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { CodeRole = Qt::UserRole + 1, UsedRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Fetches the signed-in user's codes; without a user nothing happens.
    Q_INVOKABLE void reload();
    QCoro::Task<> fetch(User user);

    void setCodes(QList<InviteCode> codes);

Q_SIGNALS:
    void countChanged();

private:
    QList<InviteCode> m_codes;
};
