/*
 * Serves the fetched invitation codes to QML through two roles. reload() reads the user from
 * AppState and starts the coroutine fetch. A successful fetch passes its list to setCodes(), which
 * swaps in the whole list under one model reset.
 */
#include "invitecodelistmodel.h"

#include "apimanager.h"
#include "appstate.h"

#include <QPointer>

int InviteCodeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_codes.size());
}

QVariant InviteCodeListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const InviteCode &code = m_codes.at(index.row());
    switch (role) {
    case CodeRole:
        return code.code;
    case UsedRole:
        // A code is used once the service names the user who took it.
        return code.inviteUserId != 0;
    }
    return {};
}

QHash<int, QByteArray> InviteCodeListModel::roleNames() const
{
    return {{CodeRole, "code"}, {UsedRole, "used"}};
}

void InviteCodeListModel::reload()
{
    AppState *state = AppState::instance();
    if (state && state->user())
        fetch(*state->user());
}

QCoro::Task<> InviteCodeListModel::fetch(User user)
{
    // The model can be destroyed while the request is pending; the QPointer is then null and the
    // coroutine returns without touching it.
    QPointer<InviteCodeListModel> self(this);
    auto response = co_await APIManager::shared().requestInviteCodes(std::move(user));
    if (!self || !response)
        co_return;
    setCodes(response.value());
}

void InviteCodeListModel::setCodes(QList<InviteCode> codes)
{
    beginResetModel();
    m_codes = std::move(codes);
    endResetModel();
    // count reads rowCount, so it is signalled after every reset, even when the number of codes
    // stays the same.
    Q_EMIT countChanged();
}
