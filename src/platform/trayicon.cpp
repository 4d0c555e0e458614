/*
 * Creates the QSystemTrayIcon and its menu only while the icon is wanted and the TrayHost reports
 * a tray, and destroys both otherwise. update() decides, show() builds the menu and the icon, and
 * hide() tears them down. Texts come from qtTrId through retranslate, which runs when the menu is
 * built and on each application LanguageChange seen by the event filter.
 */
#include "trayicon.h"

#include "trayhost.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>

TrayIcon::TrayIcon(TrayHost *host, const QIcon &icon, const QString &toolTip, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_image(icon)
    , m_toolTip(toolTip)
{
    // The signal is relayed first, then update adds or removes the icon for the new state.
    connect(m_host, &TrayHost::availableChanged, this, &TrayIcon::availableChanged);
    connect(m_host, &TrayHost::availableChanged, this, &TrayIcon::update);
    // Installing a translation sends the application a language change.
    QCoreApplication::instance()->installEventFilter(this);
}

TrayIcon::~TrayIcon()
{
    // Removes the icon from the tray before the menu and the QObject children go.
    hide();
}

bool TrayIcon::isAvailable() const
{
    return m_host->isAvailable();
}

void TrayIcon::setWanted(bool wanted)
{
    m_wanted = wanted;
    update();
}

void TrayIcon::setRunningAgentCount(int count)
{
    m_runningAgents = count;
    // The count is kept even while hidden, so show() can display it later.
    if (m_running)
        m_running->setText(qtTrId("Agents_Running").arg(count));
}

bool TrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    // With no icon shown there are no actions to retranslate.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange && m_icon)
        retranslate();
    return QObject::eventFilter(watched, event);
}

void TrayIcon::update()
{
    const bool wanted = m_wanted && m_host->isAvailable();
    // shownChanged fires only when the icon is actually created or removed.
    if (wanted == isShown())
        return;
    if (wanted)
        show();
    else
        hide();
    Q_EMIT shownChanged();
}

void TrayIcon::show()
{
    // The menu has no parent; the unique_ptr owns it and hide() frees it.
    m_menu = std::make_unique<QMenu>();
    m_open = m_menu->addAction(QString(), this, &TrayIcon::showWindowRequested);
    m_running = m_menu->addAction(QString());
    m_running->setEnabled(false);
    m_menu->addSeparator();
    m_quit = m_menu->addAction(QString(), this, &TrayIcon::quitRequested);
    retranslate();

    m_icon = new QSystemTrayIcon(m_image, this);
    m_icon->setToolTip(m_toolTip);
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Single and double clicks open the window; a context click shows the menu instead.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            Q_EMIT showWindowRequested();
    });
    m_icon->show();
}

void TrayIcon::hide()
{
    // The icon leaves the tray before its menu goes.
    delete m_icon;
    m_icon = nullptr;
    // The actions belong to the menu, so the pointers are cleared before it is freed.
    m_open = m_running = m_quit = nullptr;
    m_menu.reset();
}

void TrayIcon::retranslate()
{
    // Requires show() to have built the actions; eventFilter only calls this while the icon
    // exists.
    m_open->setText(qtTrId("Open_Velmoran"));
    m_quit->setText(qtTrId("Quit"));
    setRunningAgentCount(m_runningAgents);
}
