#pragma once

#include <QLocalServer>
#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcHandover)

class QLocalSocket;

// Keeps the program single-instance per user and carries velmoran: URLs from a second start to
// the running instance. The running instance listens on a local socket in the user's runtime
// directory that only the same user can reach; a second start writes its URL there and exits.
// What arrives on the socket is accepted only as one well-formed velmoran: URL of bounded
// length; anything else is dropped.
class UrlHandover : public QObject
{
    Q_OBJECT

public:
    // The longest URL text accepted, in bytes.
    static constexpr qsizetype maxURLLength = 8192;

    explicit UrlHandover(QString serverName = defaultServerName(), QObject *parent = nullptr);
    ~UrlHandover() override;

    // The per-user socket path: inside the private runtime directory, named after the user id.
    static QString defaultServerName();
    // The velmoran: URL among the program's arguments (the desktop file passes it as %u).
    static std::optional<QUrl> urlFromArguments(const QStringList &arguments);
    // A velmoran: URL when the bytes are one, without control characters and not too long.
    static std::optional<QUrl> acceptableURL(const QByteArray &bytes);

    // Hands the URL to the instance listening on `serverName`; false when none answers.
    static bool sendToRunningInstance(const QUrl &url, const QString &serverName = defaultServerName(),
                                      int timeoutMs = 2000);

    enum class Claim { Listening, HandedOver, Failed };
    // Hands `url` to the instance already running (HandedOver: this start should end), or else
    // becomes the running instance (Listening). A lock file next to the socket is held around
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

Q_SIGNALS:
    void urlReceived(const QUrl &url);

private:
    Claim claimLocked(const std::optional<QUrl> &url);
    void acceptConnections();
    void readFrom(QLocalSocket *socket);
    void finish(QLocalSocket *socket);
    static bool isSameUser(const QLocalSocket &socket);

    QString m_serverName;
    QLocalServer m_server;
};
