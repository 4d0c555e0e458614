#pragma once

#include "localrequest.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcInstanceSocket)

class QLocalSocket;

// The running instance's per-user socket: keeps the program single-instance per user and carries
// velmoran: URLs and commands from other starts to the running instance. The running instance listens on a
// local socket in the user's runtime directory that only the same user can reach (the peer's credentials are
// checked too). Each connection carries one line: either a well-formed velmoran: URL of bounded length (a
// second start hands its URL over and exits), or a request of the versioned protocol of
// LocalRequest, a JSON object of bounded size. The instance answers on the same connection
// without ever waiting for the sender; anything else is dropped, and the warnings about dropped
// connections are limited to one line a minute with a count.
class InstanceSocket : public QObject
{
    Q_OBJECT

public:
    // The longest URL text accepted, in bytes.
    static constexpr qsizetype maxURLLength = 8192;
    // The longest request line accepted, in bytes.
    static constexpr qsizetype maxRequestLength = 64 * 1024;

    explicit InstanceSocket(QString serverName = defaultServerName(), QObject *parent = nullptr);
    ~InstanceSocket() override;

    // The per-user socket path: inside the private runtime directory, named after the user id.
    static QString defaultServerName();
    // The velmoran: URL among the program's arguments (the desktop file passes it as %u).
    static std::optional<QUrl> urlFromArguments(const QStringList &arguments);
    // A velmoran: URL when the bytes are one, without control characters and not too long.
    static std::optional<QUrl> acceptableURL(const QByteArray &bytes);

    // Hands the URL to the instance listening on `serverName`; false when none answers. An
    // instance that took the URL but cannot do what it asks (show a window without a display)
    // says why in `refusal`.
    static bool sendToRunningInstance(const QUrl &url, const QString &serverName = defaultServerName(),
                                      int timeoutMs = 2000, QString *refusal = nullptr);

    enum class Claim { Listening, HandedOver, Refused, Failed };
    // Hands `url` to the instance already running (HandedOver: this start should end; Refused:
    // it should end with refusal() as its error), or else becomes the running instance
    // (Listening). A lock file next to the socket is held around
    // the probe, the removal of a stale socket and the listen, so that two starts at the same
    // moment take turns: the later one finds the earlier listening and hands its URL over.
    Claim claim(const QUrl &url);
    // Becomes the running instance; false when another instance answers or the socket cannot
    // be taken. Takes the same lock as claim.
    bool listen();
    // The lock file held while claiming the socket.
    QString lockFilePath() const { return m_serverName + QStringLiteral(".lock"); }
    bool isListening() const { return m_server.isListening(); }
    QString serverName() const { return m_serverName; }
    QString refusal() const { return m_refusal; }
    // Connections dropped so far: other users, garbage, oversized or silent writes.
    int droppedConnectionCount() const { return m_droppedConnections; }
    // At most one warning about dropped connections per interval; the rest are counted.
    std::chrono::milliseconds warningInterval{60000};

Q_SIGNALS:
    // A velmoran: URL from another start. `request` is its answer channel; a receiver may refuse
    // it (LocalRequest::fail), else it is answered as accepted once the receivers have run.
    void urlReceived(const QUrl &url, LocalRequest *request);
    // A protocol request; a receiver answers it, now or later.
    void requestReceived(LocalRequest *request);

private:
    Claim claimLocked(const std::optional<QUrl> &url);
    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    void handleURL(QLocalSocket *socket, const QByteArray &line);
    void handleRequest(QLocalSocket *socket, const QByteArray &line);
    void finish(QLocalSocket *socket);
    void dropConnection(QLocalSocket *socket, const char *reason);
    void reportDropped(const char *reason);
    void reportDroppedSummary();
    static bool isSameUser(const QLocalSocket &socket);

    QString m_serverName;
    QLocalServer m_server;
    QString m_refusal;
    int m_droppedConnections = 0;
    // Since the last warning line; drops within the interval after it are only counted.
    QElapsedTimer m_sinceWarning;
    int m_unreportedDrops = 0;
    QTimer m_summaryTimer;
};
