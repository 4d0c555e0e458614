/*
 * Shows desktop notifications through the session bus's notification service. notify() holds
 * requests in m_waiting until the GetCapabilities call has answered, and then passes them to
 * send(). Each key has at most one Notify call in flight at a time. A newer request for that key
 * goes into m_queued, where a later one overwrites it, and handleAnswer() sends it once the reply
 * arrives. The id that the service returns is kept in m_shown and passed as the replaces-id of the
 * key's next notification. The ActionInvoked and NotificationClosed signals map ids back to keys,
 * or forget them.
 */
#include "desktopnotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QVariantMap>

#include <utility>

Q_LOGGING_CATEGORY(lcNotify, "velmoran.notify")

namespace
{

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");

} // namespace

DesktopNotifier::DesktopNotifier(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
    // The subscriptions name the service, path and interface, so these slots only receive signals
    // that match all three.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(handleActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(handleClosed(uint, uint)));
}

QString DesktopNotifier::plainBody(const QString &body) const
{
    // When the service does not render markup, the text is shown as is, so escaping here would
    // make "&" appear literally as "&amp;".
    if (!m_rendersMarkup)
        return body;
    QString escaped = body;
    // "&" is escaped first, so the entities added by the next two replacements are not escaped
    // again: "a<b" becomes "a&lt;b", not "a&amp;lt;b".
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    escaped.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    escaped.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return escaped;
}

void DesktopNotifier::askCapabilities()
{
    // Set before the call, so that notify() calls made while waiting only append to m_waiting and
    // do not ask again.
    m_capabilities = Capabilities::Asking;
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QStringList> reply = *watcher;
        if (reply.isError() || !reply.isValid())
            qCDebug(lcNotify).noquote() << "Notification capabilities not known:" << reply.error().message();
        // An error or invalid reply gives an empty list, so markup rendering is taken as off.
        handleCapabilities(reply.isValid() ? reply.value() : QStringList());
    });
}

// A service that does not answer is taken to render no markup: escaping would show entities.
void DesktopNotifier::handleCapabilities(const QStringList &capabilities)
{
    m_capabilities = Capabilities::Known;
    m_rendersMarkup = capabilities.contains(QStringLiteral("body-markup"));
    // m_waiting is emptied before the loop, and the state is already Known, so notify() sends
    // directly and nothing is appended back. Of two waiting requests for one key, the first is
    // sent and the second goes to m_queued.
    const QList<QPair<qint64, Content>> waiting = std::exchange(m_waiting, {});
    for (const auto &[key, content] : waiting)
        notify(key, content.summary, content.body);
}

void DesktopNotifier::notify(qint64 key, const QString &summary, const QString &body)
{
    if (m_capabilities != Capabilities::Known) {
        m_waiting.append({key, {summary, body}});
        // Only Unknown starts a call; Asking means a reply is already awaited.
        if (m_capabilities == Capabilities::Unknown)
            askCapabilities();
        return;
    }
    if (m_inFlight.contains(key)) {
        // insert overwrites any earlier queued content for the key, so only the newest is sent.
        m_queued.insert(key, {summary, body});
        return;
    }
    send(key, {summary, body});
}

void DesktopNotifier::send(qint64 key, const Content &content)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName()}};
    // The arguments follow the notification specification's order: app name, replaces-id, icon,
    // summary, body, actions as key/label pairs, hints, and an expire timeout of -1 for the server
    // default. A replaces-id of 0 asks for a new notification.
    call << QGuiApplication::applicationDisplayName() << m_shown.value(key, 0u) << QStringLiteral("velmoran")
         << content.summary << plainBody(content.body) << QStringList{kDefaultAction, QStringLiteral("Open")}
         << hints << qint32(-1);
    // Marked before the call, so a notify() for the same key waits in m_queued until
    // handleAnswer() runs.
    m_inFlight.insert(key);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError() || !reply.isValid()) {
            qCDebug(lcNotify).noquote() << "Notification not shown:" << reply.error().message();
            // A failure still goes through handleAnswer() with id 0, so the key leaves m_inFlight
            // and any queued content is still sent.
            handleAnswer(key, 0);
            return;
        }
        handleAnswer(key, reply.value());
    });
}

void DesktopNotifier::handleAnswer(qint64 key, uint id)
{
    m_inFlight.remove(key);
    // An id of 0 leaves the earlier id in place, so the next notification still replaces the one
    // last shown.
    if (id != 0)
        m_shown.insert(key, id);
    if (const auto queued = m_queued.constFind(key); queued != m_queued.cend()) {
        const Content content = queued.value();
        m_queued.erase(queued);
        // send() marks the key in flight again, so the chain continues one call at a time.
        send(key, content);
    }
}

void DesktopNotifier::handleActionInvoked(uint id, const QString &actionKey)
{
    if (actionKey != kDefaultAction || id == 0)
        return;
    // m_shown holds only ids returned to this notifier, so clicks on other programs' notifications
    // match nothing.
    for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it) {
        if (it.value() == id) {
            Q_EMIT activated(it.key());
            return;
        }
    }
}

void DesktopNotifier::handleClosed(uint id, uint)
{
    // Forgetting the id makes the key's next notification a new one (replaces-id 0). The close
    // reason is ignored.
    for (auto it = m_shown.begin(); it != m_shown.end(); ++it) {
        if (it.value() == id) {
            m_shown.erase(it);
            return;
        }
    }
}
