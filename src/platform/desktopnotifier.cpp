#include "desktopnotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QVariantMap>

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
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(handleActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(handleClosed(uint, uint)));
}

void DesktopNotifier::notify(qint64 key, const QString &summary, const QString &body)
{
    if (m_inFlight.contains(key)) {
        m_queued.insert(key, {summary, body});
        return;
    }
    send(key, {summary, body});
}

void DesktopNotifier::send(qint64 key, const Content &content)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QGuiApplication::desktopFileName()}};
    call << QGuiApplication::applicationDisplayName() << m_shown.value(key, 0u) << QStringLiteral("velmoran")
         << content.summary << content.body << QStringList{kDefaultAction, QStringLiteral("Open")} << hints
         << qint32(-1);
    m_inFlight.insert(key);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError() || !reply.isValid()) {
            qCDebug(lcNotify).noquote() << "Notification not shown:" << reply.error().message();
            handleAnswer(key, 0);
            return;
        }
        handleAnswer(key, reply.value());
    });
}

void DesktopNotifier::handleAnswer(qint64 key, uint id)
{
    m_inFlight.remove(key);
    if (id != 0)
        m_shown.insert(key, id);
    if (const auto queued = m_queued.constFind(key); queued != m_queued.cend()) {
        const Content content = queued.value();
        m_queued.erase(queued);
        send(key, content);
    }
}

void DesktopNotifier::handleActionInvoked(uint id, const QString &actionKey)
{
    if (actionKey != kDefaultAction || id == 0)
        return;
    for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it) {
        if (it.value() == id) {
            Q_EMIT activated(it.key());
            return;
        }
    }
}

void DesktopNotifier::handleClosed(uint id, uint)
{
    for (auto it = m_shown.begin(); it != m_shown.end(); ++it) {
        if (it.value() == id) {
            m_shown.erase(it);
            return;
        }
    }
}
