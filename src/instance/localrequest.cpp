/*
 * Carries one request body and answers it as compact JSON lines on the connection it came over,
 * each stamped with the protocol version. succeed and fail end the request through answer, which
 * marks it finished and closes the connection; later answers are ignored.
 */
#include "localrequest.h"

#include <QJsonDocument>
#include <QLocalSocket>

LocalRequest::LocalRequest(QJsonObject body, QLocalSocket *socket, QObject *parent)
    : QObject(parent)
    , m_body(std::move(body))
    , m_socket(socket)
{
    if (socket) {
        // The close that follows the last answer is expected, so only an earlier disconnect emits
        // senderGone.
        connect(socket, &QLocalSocket::disconnected, this, [this] {
            if (!m_finished)
                Q_EMIT senderGone();
        });
    }
}

std::optional<CommandName> LocalRequest::command() const
{
    return EnumTexts::fromRawValue<CommandName>(commandText());
}

QString LocalRequest::commandText() const
{
    return m_body.value(CommandKey::command).toString();
}

void LocalRequest::answer(QJsonObject message, bool last)
{
    if (m_finished)
        return;
    message.insert(CommandKey::version, protocolVersion);
    if (last) {
        message.insert(CommandKey::done, true);
        m_finished = true;
    }
    // The socket may be gone or closed; the answer is then only emitted.
    if (m_socket && m_socket->state() == QLocalSocket::ConnectedState) {
        // Written without waiting: a sender that does not read never holds the instance up.
        m_socket->write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
        if (last)
            m_socket->disconnectFromServer();
    }
    Q_EMIT answered(message);
}

void LocalRequest::succeed(QJsonObject message)
{
    message.insert(CommandKey::ok, true);
    answer(std::move(message), true);
}

void LocalRequest::fail(CommandError error, const QString &text)
{
    answer(failedAnswer(error, text), true);
}
