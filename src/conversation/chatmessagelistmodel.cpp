/*
 * Keeps the shown agent's messages as a timestamp-ordered list of shared pointers beside a set of
 * kind-and-id keys, and gives views each message through roles computed on demand in `data`.
 * `reset`, `insert` and `prepend` each change the list and the key set together, between the
 * matching begin and end notifications, so `contains` answers from the set without scanning rows.
 * `insert` places a message by binary search and then trims rows from the front down to
 * `m_windowLimit`. `prepend` raises that limit by the rows it adds, so the next insert does not
 * drop them again.
 */
#include "chatmessagelistmodel.h"

#include "helpers.h"

#include <algorithm>

// The kind and id joined by a colon, so the same id under two kinds gives two keys: an id of 7
// gives the kind's value followed by ":7".
static QString listKey(const ChatMessage &message)
{
    return message.msgTypeValue() + QLatin1Char(':') + message.id();
}

ChatMessageListModel::ChatMessageListModel(QObject *parent)
    : QAbstractListModel(parent)
{}

int ChatMessageListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invalid root parent has rows.
    return parent.isValid() ? 0 : int(m_messages.size());
}

// Each button becomes a map with "id" and "text" keys, in the buttons' order.
static QVariantList buttonRows(const QList<ChatMessageContent::Button> &buttons)
{
    QVariantList rows;
    for (const auto &button : buttons) {
        rows.append(QVariantMap{{QStringLiteral("id"), button.id}, {QStringLiteral("text"), button.text}});
    }
    return rows;
}

// The order of checks sets precedence: a file's content is never consulted, and a message with
// both an input and buttons gets Input.
ChatMessageListModel::Control ChatMessageListModel::controlOf(const ChatMessage &message)
{
    if (message.msgType() == ChatMessageType::File)
        return Control::Download;
    const ChatMessageContent &content = message.interactiveContent();
    if (content.input)
        return Control::Input;
    if (content.textarea)
        return Control::Textarea;
    if (!content.buttons.isEmpty())
        return Control::Buttons;
    return Control::NoControl;
}

bool ChatMessageListModel::showsTipLine(const ChatMessage &message)
{
    return message.msgType() == ChatMessageType::Interactive || message.msgType() == ChatMessageType::File;
}

bool ChatMessageListModel::showsTimeLine(const ChatMessage &message)
{
    // A timestamp of 0 or below hides the time line.
    return message.timestamp() >= 1;
}

QVariant ChatMessageListModel::data(const QModelIndex &index, int role) const
{
    // Rejects out-of-range rows and child indexes, so `at(index.row())` stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    ChatMessage *message = m_messages.at(index.row()).get();
    switch (role) {
    case MessageRole:
        return QVariant::fromValue(message);
    case TimeTextRole:
        // Formatted on every call, which is why `refreshTimeTexts` only has to emit `dataChanged`.
        return displayDateTime(QDateTime::fromSecsSinceEpoch(message->timestamp()));
    case TitleRole:
        // A file message has no title; its text comes from the file content instead.
        return message->msgType() == ChatMessageType::File ? QString() : message->interactiveContent().title;
    case TextRole:
        return message->msgType() == ChatMessageType::File ? message->fileContent().text
                                                           : message->interactiveContent().text;
    case ButtonsRole:
        return buttonRows(message->interactiveContent().buttons);
    case InputPlaceholderRole: {
        const auto input = message->interactiveContent().input;
        // An invalid QVariant when the message has no input.
        return input ? QVariant(input->placeholder) : QVariant();
    }
    case TextareaPlaceholderRole: {
        const auto textarea = message->interactiveContent().textarea;
        return textarea ? QVariant(textarea->placeholder) : QVariant();
    }
    case TextareaRowsRole: {
        const auto textarea = message->interactiveContent().textarea;
        return textarea ? QVariant(textarea->rows) : QVariant();
    }
    case ControlRole:
        return int(controlOf(*message));
    case ShowsTipRole:
        return showsTipLine(*message);
    case ShowsTimeRole:
        return showsTimeLine(*message);
    default:
        return {};
    }
}

QHash<int, QByteArray> ChatMessageListModel::roleNames() const
{
    return {{MessageRole, "message"},
            {TimeTextRole, "timeText"},
            {TitleRole, "title"},
            {TextRole, "text"},
            {ButtonsRole, "buttons"},
            {InputPlaceholderRole, "inputPlaceholder"},
            {TextareaPlaceholderRole, "textareaPlaceholder"},
            {TextareaRowsRole, "textareaRows"},
            {ControlRole, "control"},
            {ShowsTipRole, "showsTip"},
            {ShowsTimeRole, "showsTime"}};
}

void ChatMessageListModel::reset(QList<ChatMessagePtr> messages)
{
    beginResetModel();
    m_messages = std::move(messages);
    // The window never shrinks below `windowRows`: a reset with 800 messages keeps all 800, and
    // later inserts drop only what goes beyond 800.
    m_windowLimit = std::max<qsizetype>(windowRows, m_messages.size());
    m_keys.clear();
    for (const ChatMessagePtr &message : std::as_const(m_messages))
        m_keys.insert(listKey(*message));
    endResetModel();
}

void ChatMessageListModel::insert(const ChatMessagePtr &message)
{
    // Needs `m_messages` in ascending order. Upper bound lands after every equal timestamp: with
    // 10, 20, 20, 30 listed, a new 20 goes to row 3.
    const auto position = std::upper_bound(
        m_messages.cbegin(), m_messages.cend(), message->timestamp(),
        [](qint64 timestamp, const ChatMessagePtr &listed) { return timestamp < listed->timestamp(); });
    const int row = int(position - m_messages.cbegin());
    beginInsertRows({}, row, row);
    m_messages.insert(row, message);
    m_keys.insert(listKey(*message));
    endInsertRows();
    // Trimmed after `endInsertRows`, so views see one insertion and then a separate removal.
    dropOldestBeyondWindow();
}

void ChatMessageListModel::dropOldestBeyondWindow()
{
    // With a limit of 500 and 501 rows, the excess is 1 and only row 0 goes.
    const qsizetype excess = m_messages.size() - m_windowLimit;
    if (excess <= 0)
        return;
    beginRemoveRows({}, 0, int(excess) - 1);
    // Keys are removed while the rows are still listed, so each `listKey` reads a present message.
    for (qsizetype row = 0; row < excess; ++row)
        m_keys.remove(listKey(*m_messages.at(row)));
    m_messages.remove(0, excess);
    endRemoveRows();
}

void ChatMessageListModel::prepend(QList<ChatMessagePtr> earlier)
{
    if (earlier.isEmpty())
        return;
    // Neither order nor duplicates are checked here; the caller supplies them.
    beginInsertRows({}, 0, int(earlier.size()) - 1);
    for (const ChatMessagePtr &message : std::as_const(earlier))
        m_keys.insert(listKey(*message));
    // 500 listed plus 100 earlier widens the limit to 600.
    m_windowLimit += earlier.size();
    // The current rows follow the earlier ones, and the combined list becomes the storage.
    earlier.append(std::move(m_messages));
    m_messages = std::move(earlier);
    endInsertRows();
}

bool ChatMessageListModel::contains(const ChatMessage &message) const
{
    return m_keys.contains(listKey(message));
}

qint64 ChatMessageListModel::lastTimestamp() const
{
    return m_messages.isEmpty() ? 0 : m_messages.constLast()->timestamp();
}

void ChatMessageListModel::refreshTimeTexts()
{
    // Skipped when empty, where the last index would be -1.
    if (!m_messages.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_messages.size()) - 1), {TimeTextRole});
}
