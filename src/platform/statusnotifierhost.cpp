/*
 * Tracks whether the session bus's StatusNotifierWatcher reports a registered host. check() sends
 * an asynchronous Properties.Get for IsStatusNotifierHostRegistered and tags it with a generation
 * number. The service watcher re-runs check on registration and bumps the generation on
 * unregistration, so a stale answer is ignored.
 */
#include "statusnotifierhost.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

static const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

StatusNotifierHost::StatusNotifierHost(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_watcher(new QDBusServiceWatcher(
          kWatcherService, m_bus,
          QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this))
{
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, &StatusNotifierHost::check);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        // A reply still in flight from the departed watcher no longer matches and is dropped.
        ++m_generation;
        setAvailable(false);
    });
    // Asks once at start; m_available stays false until an answer comes.
    check();
}

void StatusNotifierHost::setAvailable(bool available)
{
    if (available == m_available)
        return;
    m_available = available;
    Q_EMIT availableChanged();
}

void StatusNotifierHost::check()
{
    if (!m_bus.isConnected())
        return setAvailable(false);
    QDBusMessage call = QDBusMessage::createMethodCall(
        kWatcherService, QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    // Properties.Get takes the interface name and the property name.
    call << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    // Each call gets a new number; only the newest call's reply counts.
    const quint64 generation = ++m_generation;
    auto *answer = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, answer, generation] {
        answer->deleteLater();
        if (generation != m_generation)
            return;
        const QDBusPendingReply<QDBusVariant> reply = *answer;
        // An error, a time-out or a non-boolean value all count as no host.
        const bool registered = !reply.isError() && reply.isValid() &&
                                reply.value().variant().typeId() == QMetaType::Bool &&
                                reply.value().variant().toBool();
        setAvailable(registered);
    });
}
