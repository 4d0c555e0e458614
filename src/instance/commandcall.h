#pragma once

#include <QJsonObject>
#include <QObject>

class InstanceCommands;
class QLocalSocket;

// One request of the command line to an instance and its answers (see LocalRequest): sent over
// the per-user socket to the running instance, or handed to the commands of the instance this
// process made for itself. The last answer carries "done": true; a connection that closes
// before it ends the call with the error kind "instanceGone".
class CommandCall : public QObject
{
    Q_OBJECT

public:
    // The longest answer line read, in bytes.
    static constexpr qsizetype maxAnswerLength = 16 * 1024 * 1024;

    using QObject::QObject;

    // False when no instance answers on `serverName`.
    bool sendOver(const QString &serverName, QJsonObject request);
    void sendTo(InstanceCommands &commands, QJsonObject request);

Q_SIGNALS:
    void answered(const QJsonObject &message);

private:
    void readAnswers();
    void connectionClosed();

    QLocalSocket *m_socket = nullptr;
    QByteArray m_buffer;
    bool m_done = false;
};
