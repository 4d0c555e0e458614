#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QSet>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcNotify)

// Desktop notifications through the notification service of the session bus
// (org.freedesktop.Notifications). Every notification belongs to a key (an agent id, or 0 for
// the program itself) and replaces the one shown last for the same key instead of piling up.
// Calls are asynchronous with a time-out: a missing, slow or garbled service only means that no
// notification is shown. Clicking a notification (its default action) reports its key; only
// signals of the notification service and ids that this notifier received are looked at.
// Bodies are plain text: the service's capabilities are asked once, before the first
// notification, and where it renders body markup, "&", "<" and ">" are escaped, so that text from
// an agent never becomes a link, an image or formatting. Main thread only.
class DesktopNotifier : public QObject
{
    Q_OBJECT

public:
    static constexpr int callTimeoutMs = 5000;

    explicit DesktopNotifier(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    // Shows a notification; returns at once. A notification asked for while the one before of
    // the same key is still on its way is sent when that call has answered, so that it can
    // replace it; of several such, only the newest is sent.
    void notify(qint64 key, const QString &summary, const QString &body);

Q_SIGNALS:
    // The default action of a notification of this key was invoked.
    void activated(qint64 key);

private Q_SLOTS:
    void handleActionInvoked(uint id, const QString &actionKey);
    void handleClosed(uint id, uint reason);

private:
    struct Content {
        QString summary;
        QString body;
    };
    void send(qint64 key, const Content &content);
    void handleAnswer(qint64 key, uint id);
    // Asks the service's capabilities; the notifications asked for meanwhile wait in m_waiting.
    void askCapabilities();
    void handleCapabilities(const QStringList &capabilities);
    // The body as the service shows it literally: escaped where it renders markup.
    QString plainBody(const QString &body) const;

    enum class Capabilities { Unknown, Asking, Known };
    Capabilities m_capabilities = Capabilities::Unknown;
    bool m_rendersMarkup = false;
    // Notifications asked for before the capabilities were known, in the order asked.
    QList<QPair<qint64, Content>> m_waiting;
    QDBusConnection m_bus;
    // The id the service gave the notification shown last for a key.
    QHash<qint64, uint> m_shown;
    QSet<qint64> m_inFlight;
    QHash<qint64, Content> m_queued;
};
