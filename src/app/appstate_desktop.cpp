// Life on the desktop: the main window closing into the tray, quitting from the tray, desktop
// notifications of agents and their clicks, and the state of the chat connection's healing.
#include "appstate.h"

#include "agentsmanager.h"
#include "desktopnotifier.h"
#include "desktopsettings.h"
#include "statusnotifierhost.h"

#include <QCloseEvent>
#include <QTimer>

void AppState::setUpDesktop()
{
    m_desktopSettings = new DesktopSettings(this);
    m_notifier = new DesktopNotifier(QDBusConnection::sessionBus(), this);
    connect(m_notifier, &DesktopNotifier::activated, this, &AppState::activateAgent);
    connect(AgentsManager::shared().chatBot(), &ChatBot::reconnectingChanged, this,
            &AppState::chatReconnectingChanged);
}

bool AppState::chatReconnecting() const
{
    return AgentsManager::shared().chatBot()->reconnecting();
}

void AppState::setWindow(QWindow *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

bool AppState::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::Close || !m_desktopSettings->closesToTray())
        return QObject::eventFilter(watched, event);
    event->ignore();
    m_window->hide();
    qCInfo(lcApp) << "Window closed into the tray";
    if (m_desktopSettings->takeFirstTrayClose()) {
        m_notifier->notify(0, appDisplayName(), qtTrId("Background_Running_Notice"));
    }
    return true;
}

void AppState::showWindow()
{
    if (!m_window)
        return;
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void AppState::startHidden()
{
    if (m_window)
        m_window->hide();
    QTimer::singleShot(StatusNotifierHost::callTimeoutMs + 500, this, [this] {
        if (!m_desktopSettings->closesToTray())
            showWindow();
    });
}

void AppState::quit()
{
    AgentsManager::shared().stopAllProcesses();
    QCoreApplication::quit();
}

// Shown and holding the keyboard focus: hidden into the tray, minimised or behind another
// program's window, it is not in front.
bool AppState::isWindowActive() const
{
    return m_window && m_window->isVisible() && m_window->isActive();
}

void AppState::notifyForAgent(const Agent &agent, const QString &body)
{
    if (!m_desktopSettings->notificationsEnabled() || isWindowActive())
        return;
    m_notifier->notify(agent.id(), agent.name(), body);
}

void AppState::activateAgent(qint64 agentId)
{
    showWindow();
    if (agentWithId(agentId) && (!m_selectedAgent || m_selectedAgent->id() != agentId))
        selectAgentWithId(agentId);
}
