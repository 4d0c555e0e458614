#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusServiceWatcher;

// Whether the desktop shows tray icons: a StatusNotifierItem watcher on the session bus that
// reports a registered host. Asked asynchronously with a time-out, again whenever the watcher
// comes or goes; until an answer arrives (and when none comes) there is no tray.
class StatusNotifierHost : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)

public:
    static constexpr int callTimeoutMs = 3000;

    explicit StatusNotifierHost(QDBusConnection bus = QDBusConnection::sessionBus(),
                                QObject *parent = nullptr);

    bool isAvailable() const { return m_available; }
    // Asks the watcher again.
    void check();

Q_SIGNALS:
    void availableChanged();

private:
    void setAvailable(bool available);

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_watcher = nullptr;
    bool m_available = false;
    quint64 m_generation = 0;
};
