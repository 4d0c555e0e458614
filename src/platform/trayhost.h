#pragma once

#include <QDBusConnection>
#include <QObject>

class StatusNotifierHost;
class XEmbedTrayHost;

// Whether the desktop shows tray icons, through either protocol a tray speaks: a
// StatusNotifierItem host on the session bus, or an XEmbed system tray on the X display. Follows
// trays that start or end while the program runs.
class TrayHost : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)

public:
    explicit TrayHost(QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    bool isAvailable() const { return m_available; }

Q_SIGNALS:
    void availableChanged();

private:
    void update();

    StatusNotifierHost *m_statusNotifier;
    XEmbedTrayHost *m_xembed;
    bool m_available = false;
};
