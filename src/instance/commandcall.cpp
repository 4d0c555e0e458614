/*
 * Carries one command request and relays each of its answers as answered. Over the socket, answers
 * arrive as newline-terminated compact JSON lines, buffered across readyRead calls. Handed to
 * local commands, the LocalRequest's answers are forwarded directly. m_done records whether the
 * last answer was seen, so that a closed connection adds the instanceGone failure only when that
 * answer is missing.
 */
#include "commandcall.h"

#include "instancecommands.h"
#include "localrequest.h"

#include <QJsonDocument>
#include <QLocalSocket>

namespace
{
constexpr int connectTimeoutMs = 2000;
}

bool CommandCall::sendOver(const QString &serverName, QJsonObject request)
{
    m_socket = new QLocalSocket(this);
    m_socket->connectToServer(serverName);
    // Blocks for up to two seconds; on failure the socket stays a child of this object and no
    // signals are connected.
    if (!m_socket->waitForConnected(connectTimeoutMs))
        return false;
    connect(m_socket, &QLocalSocket::readyRead, this, &CommandCall::readAnswers);
    connect(m_socket, &QLocalSocket::disconnected, this, &CommandCall::connectionClosed);
    // Every request carries the protocol version, so that the instance can turn down one of
    // another version.
    request.insert(CommandKey::version, LocalRequest::protocolVersion);
    m_socket->write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    return true;
}

void CommandCall::sendTo(InstanceCommands &commands, QJsonObject request)
{
    auto *local = new LocalRequest(std::move(request), nullptr, this);
    connect(local, &LocalRequest::answered, this, &CommandCall::answered);
    commands.handle(local);
}

void CommandCall::readAnswers()
{
    m_buffer += m_socket->readAll();
    qsizetype end;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        // A line that is no JSON object gives an empty object, which is still emitted.
        const QJsonObject message = QJsonDocument::fromJson(m_buffer.left(end)).object();
        m_buffer.remove(0, end + 1);
        m_done = m_done || message.value(CommandKey::done).toBool();
        Q_EMIT answered(message);
    }
    // Only an unterminated line is left in the buffer here; once it passes 16 MiB the connection
    // is aborted.
    if (m_buffer.size() > maxAnswerLength) {
        m_buffer.clear();
        m_socket->abort();
    }
}

void CommandCall::connectionClosed()
{
    // Reads the lines that arrived with the close before deciding whether the last answer came.
    readAnswers();
    if (m_done)
        return;
    m_done = true;
    Q_EMIT answered(failedAnswer(CommandError::InstanceGone,
                                 QStringLiteral("The running instance closed the connection.")));
}
