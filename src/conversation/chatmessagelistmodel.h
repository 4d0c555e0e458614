#pragma once

#include "chatmessage.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

// The conversation of the selected agent: its messages in ascending timestamp order (messages
// with equal timestamps keep the order in which they were added), one row each. The model is
// the storage of the list. A received message is inserted as one row, so the view keeps its
// scroll position and delegates; only loading a conversation resets the model. Times read as every
// screen shows them (displayDateTime) in the interface language.
// The list is a window of the newest messages: while messages keep arriving it holds at most
// `windowRows` rows (or as many as were listed or loaded on purpose), dropping the oldest, so
// that a conversation watched for weeks does not grow in memory; the store keeps all of them,
// and earlier ones come back through `prepend`. Dropped rows are reported as removed rows.
class ChatMessageListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The conversation list belongs to the conversation")

public:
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
        ControlRole,
        ShowsTipRole,
        ShowsTimeRole,
    };
    Q_ENUM(Role)

    static Control controlOf(const ChatMessage &message);
    // Interactive and file messages end with the tip line under their control.
    static bool showsTipLine(const ChatMessage &message);
    // Only a message with a timestamp of at least 1 shows its time.
    static bool showsTimeLine(const ChatMessage &message);

    // The rows a growing list keeps before it drops its oldest.
    static constexpr int windowRows = 500;

    explicit ChatMessageListModel(QObject *parent = nullptr);

    const QList<ChatMessagePtr> &messages() const { return m_messages; }
    // Replaces the whole list.
    void reset(QList<ChatMessagePtr> messages);
    // Inserts after every listed message whose timestamp is not greater: the place that an
    // append followed by a stable sort would give it. Drops the oldest rows beyond the window.
    void insert(const ChatMessagePtr &message);
    // Lists earlier messages (ascending, none newer than the first row) before the first row;
    // the window widens by as many.
    void prepend(QList<ChatMessagePtr> earlier);
    // Whether a message of this kind and id is listed.
    bool contains(const ChatMessage &message) const;
    // The timestamp of the newest listed message, 0 for an empty list.
    qint64 lastTimestamp() const;
    // Tells the views that the time texts changed, after a change of the interface language.
    void refreshTimeTexts();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void dropOldestBeyondWindow();

    QList<ChatMessagePtr> m_messages;
    qsizetype m_windowLimit = windowRows;
    // The kind and id of every listed message, for the duplicate check.
    QSet<QString> m_keys;
};
