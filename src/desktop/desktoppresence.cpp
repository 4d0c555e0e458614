/*
 * Ties the main window, the tray icon and desktop notifications to the desktop settings. An event
 * filter on the window turns its close into a hide while closesToTray() holds, and announces that
 * once per user through the notifier. The tray's requests and notification clicks come back here
 * as showWindow, quit and agentActivated. The window methods do nothing until setWindow has given
 * them a window. A running-agent count set before the tray exists is kept and handed to the tray
 * when showTrayIcon creates it.
 */
#include "desktoppresence.h"

#include "desktopnotifier.h"
#include "environment.h"
#include "statusnotifierhost.h"
#include "trayicon.h"

#include <QCloseEvent>
#include <QTimer>

Q_LOGGING_CATEGORY(lcDesktop, "velmoran.desktop")

DesktopPresence::DesktopPresence(QObject *parent)
    : QObject(parent)
    , m_settings(new DesktopSettings(this))
    , m_notifier(new DesktopNotifier(QDBusConnection::sessionBus(), this))
{
    // A click on a notification brings the window forward and passes on the id the notification
    // carries.
    connect(m_notifier, &DesktopNotifier::activated, this, &DesktopPresence::activateAgent);
}

void DesktopPresence::reportPreviousCrash(const CrashMarker::Report &crash)
{
    // Kept for the crashNotice property until dismissed: the marker's signal name, then its time
    // converted to local time in ISO form.
    m_crashNotice = QStringLiteral("%1, %2").arg(CrashMarker::signalName(crash.signal),
                                                 crash.time.toLocalTime().toString(Qt::ISODate));
    qCWarning(lcDesktop).noquote() << "The previous start ended with" << m_crashNotice;
    Q_EMIT crashNoticeChanged();
}

void DesktopPresence::dismissCrashNotice()
{
    // The signal is emitted only when there was a notice, so a second dismissal emits nothing.
    if (m_crashNotice.isEmpty())
        return;
    m_crashNotice.clear();
    Q_EMIT crashNoticeChanged();
}

void DesktopPresence::setWindow(QWindow *window)
{
    // Moving the filter off the previous window means a replaced window's close is no longer
    // intercepted; the QPointer turns null once the window is destroyed.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

bool DesktopPresence::eventFilter(QObject *watched, QEvent *event)
{
    // Other objects, other events, and a close while the tray cannot take the window all pass on,
    // so that close goes ahead as usual.
    if (watched != m_window || event->type() != QEvent::Close || !m_settings->closesToTray())
        return QObject::eventFilter(watched, event);
    // Ignoring the close and returning true keeps the window alive; hiding it is what puts it into
    // the tray.
    event->ignore();
    m_window->hide();
    qCInfo(lcDesktop) << "Window closed into the tray";
    // takeFirstTrayClose is true only once per user, so the background notice comes with the first
    // such close alone.
    if (m_settings->takeFirstTrayClose())
        m_notifier->notify(0, Environment::appDisplayName(), qtTrId("Background_Running_Notice"));
    return true;
}

void DesktopPresence::showWindow()
{
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void DesktopPresence::startHidden()
{
    if (m_window)
        m_window->hide();
    // The wait outlasts the tray host's call timeout by half a second, so trayAvailable has
    // settled, answered or timed out, before the choice; with no tray or background running off,
    // the window shows.
    QTimer::singleShot(StatusNotifierHost::callTimeoutMs + 500, this, [this] {
        if (!m_settings->closesToTray())
            showWindow();
    });
}

void DesktopPresence::showTrayIcon(const QIcon &image)
{
    // Created at most once: later calls keep the first icon, even when they pass another image.
    if (m_tray)
        return;
    m_tray = new TrayIcon(m_settings->trayHost(), image, Environment::appDisplayName(), this);
    m_tray->setRunningAgentCount(m_runningAgents);
    m_tray->setWanted(m_settings->backgroundRunning());
    // The tray follows the background-running setting live; with m_tray as the context, the
    // connection ends with the tray.
    connect(m_settings, &DesktopSettings::backgroundRunningChanged, m_tray,
            [this] { m_tray->setWanted(m_settings->backgroundRunning()); });
    connect(m_tray, &TrayIcon::showWindowRequested, this, &DesktopPresence::showWindow);
    connect(m_tray, &TrayIcon::quitRequested, this, &DesktopPresence::quit);
}

void DesktopPresence::setRunningAgentCount(int count)
{
    m_runningAgents = count;
    if (m_tray)
        m_tray->setRunningAgentCount(count);
}

void DesktopPresence::quit()
{
    Q_EMIT quitRequested();
}

bool DesktopPresence::isWindowActive() const
{
    // Also false once the window has been destroyed, through the QPointer.
    return m_window && m_window->isVisible() && m_window->isActive();
}

void DesktopPresence::notifyForAgent(const Agent &agent, const QString &body)
{
    // Nothing is sent while the user is already looking at the window.
    if (!m_settings->notificationsEnabled() || isWindowActive())
        return;
    m_notifier->notify(agent.id(), agent.name(), body);
}

void DesktopPresence::activateAgent(qint64 agentId)
{
    showWindow();
    Q_EMIT agentActivated(agentId);
}
