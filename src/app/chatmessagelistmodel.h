#pragma once

#include "chatmessage.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class AppState;

// The conversation of the selected agent for QML: one row per message of the application
// state's chat history, oldest first. A received message is inserted as one row, so the view
// keeps its scroll position and delegates; only loading a conversation resets the model.
class ChatMessageListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        MessageRole = Qt::UserRole + 1,
        IdRole,
        MsgTypeRole,
        TimestampRole,
        TimeTextRole,
        TitleRole,
        TextRole,
        ButtonsRole,
        InputPlaceholderRole,
        TextareaPlaceholderRole,
        TextareaRowsRole,
        FileNameRole,
        FileUrlRole,
        IsLocalFileRole,
    };
    Q_ENUM(Role)

    explicit ChatMessageListModel(AppState *state);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void reset();
    void insert(int row);

    AppState *m_state;
    QList<ChatMessagePtr> m_messages;
};
