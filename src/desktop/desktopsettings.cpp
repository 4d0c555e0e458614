/*
 * Keeps the background-running and notification preferences in QSettings and mirrors them in
 * members read once at construction, each defaulting to true. Start at login lives only in the
 * autostart entry, and tray availability comes from the TrayHost, whose changes are forwarded as
 * trayAvailableChanged.
 */
#include "desktopsettings.h"

#include "autostartentry.h"
#include "desktoppresence.h"
#include "trayhost.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSettings>



namespace
{

const QString kBackgroundRunning = QStringLiteral("backgroundRunning");
const QString kNotifications = QStringLiteral("notifications");
const QString kTrayCloseShown = QStringLiteral("trayCloseShown");

// Syncing at once writes the value to storage without waiting for QSettings to do it later.
void writeSetting(const QString &key, bool value)
{
    QSettings settings;
    settings.setValue(key, value);
    settings.sync();
}

} // namespace

DesktopSettings::DesktopSettings(QObject *parent)
    : QObject(parent)
    , m_trayHost(new TrayHost(QDBusConnection::sessionBus(), this))
{
    QSettings settings;
    m_backgroundRunning = settings.value(kBackgroundRunning, true).toBool();
    m_notificationsEnabled = settings.value(kNotifications, true).toBool();
    connect(m_trayHost, &TrayHost::availableChanged, this, &DesktopSettings::trayAvailableChanged);
}

void DesktopSettings::setBackgroundRunning(bool enabled)
{
    // The value is written and the signal emitted even when the value does not change.
    writeSetting(kBackgroundRunning, enabled);
    m_backgroundRunning = enabled;
    Q_EMIT backgroundRunningChanged();
}

void DesktopSettings::setNotificationsEnabled(bool enabled)
{
    writeSetting(kNotifications, enabled);
    m_notificationsEnabled = enabled;
    Q_EMIT notificationsEnabledChanged();
}

bool DesktopSettings::startAtLogin() const
{
    return AutostartEntry::exists();
}

void DesktopSettings::setStartAtLogin(bool enabled)
{
    const bool done =
        enabled ? AutostartEntry::write(QCoreApplication::applicationFilePath()) : AutostartEntry::remove();
    if (!done)
        qCWarning(lcDesktop).noquote() << "The autostart entry could not be changed:"
                                   << AutostartEntry::filePath();
    // Emitted also when the change failed, so whatever reads startAtLogin asks exists() again and
    // shows the entry's real state.
    Q_EMIT startAtLoginChanged();
}

bool DesktopSettings::trayAvailable() const
{
    return m_trayHost->isAvailable();
}

bool DesktopSettings::takeFirstTrayClose()
{
    QSettings settings;
    // A once-per-user flag: the first call stores true, so every later call, in this run or any
    // later one, returns false.
    if (settings.value(kTrayCloseShown, false).toBool())
        return false;
    writeSetting(kTrayCloseShown, true);
    return true;
}
