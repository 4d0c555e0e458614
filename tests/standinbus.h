#pragma once
// Stand-ins for the desktop's session bus and its notification service, for tests that must not
// meet other tests' programs on the shared session bus.

#include <QByteArray>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtGlobal>

#include <csignal>
#include <cstdio>

// A session bus of its own, started with the object and stopped with it.
class PrivateBus
{
public:
    PrivateBus()
    {
        FILE *output = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        char address[512] = {};
        char pid[32] = {};
        if (!output || !std::fgets(address, sizeof address, output) || !std::fgets(pid, sizeof pid, output))
            qFatal("no private session bus");
        ::pclose(output);
        m_pid = QByteArray(pid).trimmed().toInt();
        m_address = QByteArray(address).trimmed();
    }
    ~PrivateBus()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGTERM);
    }
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    QByteArray address() const { return m_address; }

private:
    int m_pid = 0;
    QByteArray m_address;
};

// A stand-in for the desktop's notification service (org.freedesktop.Notifications) that behaves as
// desktops do: every call is recorded, ids count up, a replaced notification keeps its id.
class NotificationService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call {
        QString sender;
        uint replacesId = 0;
        QString summary;
        QString body;
        QStringList actions;
        uint id = 0;
    };
    QList<Call> calls;

public Q_SLOTS:
    uint Notify(const QString &, uint replacesId, const QString &, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &, int)
    {
        const uint id = replacesId != 0 ? replacesId : ++m_lastId;
        calls.append({message().service(), replacesId, summary, body, actions, id});
        return id;
    }
    QStringList GetCapabilities()
    {
        ++capabilityCalls;
        return capabilities;
    }

public:
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    int capabilityCalls = 0;

Q_SIGNALS:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    uint m_lastId = 40;
};
