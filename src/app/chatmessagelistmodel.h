#pragma once

#include "chatmessage.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class AppState;

// The conversation of the selected agent for QML: one row per message of the application
// state's chat history, oldest first. A received message is inserted as one row, so the view
// keeps its scroll position and delegates; only loading a conversation resets the model. Times
// read as every screen shows them (displayDateTime) in the interface language.
class ChatMessageListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conversation list belongs to the application state")

public:
    // The kind of a row's message, as QML compares it (the cases of ChatMessageType).
    enum class Kind { Auth, Reply, Text, System, Interactive, File };
    Q_ENUM(Kind)

    // The one control a row carries under its text: a file's download button, else the input,
    // else the text area, else the buttons of its content, else nothing.
    enum class Control { NoControl, Download, Input, Textarea, Buttons };
    Q_ENUM(Control)

    enum Role {
        MessageRole = Qt::UserRole + 1,
        TimeTextRole,
        TitleRole,
        TextRole,
        ButtonsRole,
        InputPlaceholderRole,
        TextareaPlaceholderRole,
        TextareaRowsRole,
        KindRole,
        ControlRole,
        ShowsTipRole,
        ShowsTimeRole,
    };
    Q_ENUM(Role)

    static Kind kindOf(const ChatMessage &message);
    static Control controlOf(const ChatMessage &message);
    // Interactive and file messages end with the tip line under their control.
    static bool showsTipLine(const ChatMessage &message);
    // Only a message with a timestamp of at least 1 shows its time.
    static bool showsTimeLine(const ChatMessage &message);

    explicit ChatMessageListModel(AppState *state);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void reset();
    void insert(int row);
    // The time texts follow the interface language.
    void refreshTimeTexts();

    AppState *m_state;
    QList<ChatMessagePtr> m_messages;
};
