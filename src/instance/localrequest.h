#pragma once

#include "commandprotocol.h"

#include <QJsonObject>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>

#include <optional>

// One request to the running instance and the way back to its sender: a JSON object that names
// a "command", answered by one or more JSON objects, the last of which carries "done": true.
// A request that came over the per-user local socket writes its answers there as JSON lines
// (with the protocol version) and closes the connection after the last one; a request made in
// this process only emits them. Main thread only.
class LocalRequest : public QObject
{
    Q_OBJECT

public:
    // The version of the request/answer protocol; a request of another version is refused.
    static constexpr int protocolVersion = 1;

    // `socket` is the connection the request came over, or none for a request of this process.
    LocalRequest(QJsonObject body, QLocalSocket *socket, QObject *parent = nullptr);

    const QJsonObject &body() const { return m_body; }
    // The command the request names; none for a command this protocol lacks.
    std::optional<CommandName> command() const;
    // The command's text as the request gave it.
    QString commandText() const;
    bool isFinished() const { return m_finished; }
    // Whether the request came over the socket, from another process.
    bool isRemote() const { return m_socket != nullptr; }

    // Sends one answer; `last` adds "done": true and ends the request. Nothing is sent after it.
    void answer(QJsonObject message, bool last = false);
    // The last answer of a request that succeeded: `message` with "ok": true.
    void succeed(QJsonObject message = {});
    // The last answer of a request that failed: "ok": false, the error's kind (which the command
    // line maps to its exit status) and a text for people.
    void fail(CommandError error, const QString &text);

Q_SIGNALS:
    void answered(const QJsonObject &message);
    // The sender closed the connection before the last answer (a command interrupted).
    void senderGone();

private:
    QJsonObject m_body;
    QPointer<QLocalSocket> m_socket;
    bool m_finished = false;
};
