/*
 * Wraps one request received on a local socket. command() reads the body's "command" field, and
 * each answer goes back as one compact JSON line carrying protocolVersion. succeed() and fail()
 * send the last answer, marked "done". After it, answer() ignores further calls and the socket is
 * disconnected. A sender that disconnects before the last answer is reported through senderGone().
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
        connect(socket, &QLocalSocket::disconnected, this, [this] {
            // After the last answer, the disconnect that answer() itself starts is not reported.
            if (!m_finished)
                Q_EMIT senderGone();
        });
    }
}

QString LocalRequest::command() const
{
    return m_body.value(QStringLiteral("command")).toString();
}

void LocalRequest::answer(QJsonObject message, bool last)
{
    if (m_finished)
        return;
    message.insert(QStringLiteral("version"), protocolVersion);
    if (last) {
        message.insert(QStringLiteral("done"), true);
        m_finished = true;
    }
    if (m_socket && m_socket->state() == QLocalSocket::ConnectedState) {
        // Written without waiting: a sender that does not read never holds the instance up.
        m_socket->write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
        if (last)
            m_socket->disconnectFromServer();
    }
    // Emitted even without a connected socket, so listeners see every answer.
    Q_EMIT answered(message);
}

void LocalRequest::succeed(QJsonObject message)
{
    message.insert(QStringLiteral("ok"), true);
    answer(std::move(message), true);
}

void LocalRequest::fail(const QString &kind, const QString &text)
{
    answer(
        {{QStringLiteral("ok"), false}, {QStringLiteral("error"), kind}, {QStringLiteral("message"), text}},
        true);
}
