#pragma once

#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QObject>
#include <QStringList>

class QWebSocket;

// One WebSocket client of the chat, on the chat's own thread: it reads and splits the frames
// there and hands them over in batches, one batch for all that one read brought, so that a
// burst of thousands of messages costs the main thread a few list appends instead of the
// decoding of every frame. Its methods run on its thread (ChatBot queues them); its signals
// reach ChatBot queued, in order.
class ChatSocket : public QObject
{
    Q_OBJECT

public:
    explicit ChatSocket(qint64 maxMessageBytes);

    void open(const QNetworkRequest &request, const QNetworkProxy &proxy);
    void sendText(const QString &text);
    // Closes the connection and deletes this client; nothing is reported after it.
    void discard();

Q_SIGNALS:
    void connected();
    // The connection ended or failed, with the reason for the log.
    void lost(const QString &reason);
    void framesReceived(const QStringList &frames);

private:
    void collect(const QString &frame);
    void handOver();

    QWebSocket *m_socket = nullptr;
    qint64 m_maxMessageBytes;
    QStringList m_batch;
    bool m_handOverScheduled = false;
};
