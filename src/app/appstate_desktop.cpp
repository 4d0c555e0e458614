// Life on the desktop: the main window closing into the tray, quitting from the tray, desktop
// notifications of agents and their clicks, and the state of the chat connection's healing.
#include "appstate.h"

#include "agentsmanager.h"
#include "desktopnotifier.h"
#include "desktopsettings.h"

#include <QCloseEvent>
#include <QGuiApplication>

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
        m_notifier->notify(0, appDisplayName(),
                           QStringLiteral("%1 keeps running in the tray so that your agents' schedules keep "
                                          "working. Quit it from the tray icon's menu.")
                               .arg(appDisplayName()));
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

void AppState::quit()
{
    AgentsManager::shared().stopAllProcesses();
    QCoreApplication::quit();
}

bool AppState::isWindowActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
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
