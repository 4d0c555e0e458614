#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class TrayHost;

// The settings of the program's life on the desktop, for the settings page: running on in the
// tray when the window closes, desktop notifications, and starting at login. The first two are
// preferences of this user (both on unless turned off); "start at login" is whether the
// autostart entry exists, and setting it writes or removes that entry.
class DesktopSettings : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool backgroundRunning READ backgroundRunning WRITE setBackgroundRunning NOTIFY
                   backgroundRunningChanged)
    Q_PROPERTY(bool notificationsEnabled READ notificationsEnabled WRITE setNotificationsEnabled NOTIFY
                   notificationsEnabledChanged)
    Q_PROPERTY(bool startAtLogin READ startAtLogin WRITE setStartAtLogin NOTIFY startAtLoginChanged)
    // Whether the desktop shows tray icons; without one, closing the window quits.
    Q_PROPERTY(bool trayAvailable READ trayAvailable NOTIFY trayAvailableChanged)

public:
    explicit DesktopSettings(QObject *parent = nullptr);

    bool backgroundRunning() const { return m_backgroundRunning; }
    void setBackgroundRunning(bool enabled);
    bool notificationsEnabled() const { return m_notificationsEnabled; }
    void setNotificationsEnabled(bool enabled);
    bool startAtLogin() const;
    void setStartAtLogin(bool enabled);
    bool trayAvailable() const;
    // What tells whether the desktop has a tray, for the tray icon to follow too.
    TrayHost *trayHost() const { return m_trayHost; }

    // Closing the window hides it into the tray instead of quitting.
    bool closesToTray() const { return m_backgroundRunning && trayAvailable(); }
    // True the first time it is asked (ever, for this user), false afterwards.
    bool takeFirstTrayClose();

Q_SIGNALS:
    void backgroundRunningChanged();
    void notificationsEnabledChanged();
    void startAtLoginChanged();
    void trayAvailableChanged();

private:
    TrayHost *m_trayHost;
    bool m_backgroundRunning = true;
    bool m_notificationsEnabled = true;
};
