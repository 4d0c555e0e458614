#pragma once

#include "agent.h"
#include "crashmarker.h"
#include "desktopsettings.h"

#include <QIcon>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class DesktopNotifier;
class TrayIcon;

Q_DECLARE_LOGGING_CATEGORY(lcDesktop)

// The program's life on the desktop: the main window closing into the tray while the settings
// allow, the tray, desktop notifications and their clicks, starting at login, and the notice
// that the previous start ended on a crash. Confined to the main thread.
class DesktopPresence : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The desktop presence belongs to the application state")
    Q_PROPERTY(DesktopSettings *settings READ settings CONSTANT)
    // Empty, or the signal and local time of the crash that ended the previous start.
    Q_PROPERTY(QString crashNotice READ crashNotice NOTIFY crashNoticeChanged)

public:
    explicit DesktopPresence(QObject *parent = nullptr);

    DesktopSettings *settings() const { return m_settings; }
    DesktopNotifier *notifier() const { return m_notifier; }
    QString crashNotice() const { return m_crashNotice; }
    // Shows the notice of the crash that ended the previous start, as its marker tells it.
    void reportPreviousCrash(const CrashMarker::Report &crash);
    Q_INVOKABLE void dismissCrashNotice();

    // The main window: closing it hides it into the tray while the settings allow (the first
    // time with a notification saying so); otherwise closing it quits as usual.
    void setWindow(QWindow *window);
    // Shows, raises and activates the main window.
    Q_INVOKABLE void showWindow();
    // For a start with the window hidden (at login): the window stays hidden only where the tray
    // can bring it back; once the desktop's answer about its tray is overdue or says there is
    // none, the window shows.
    void startHidden();
    // Puts the program's icon into the desktop's tray whenever there is one and running in the
    // background is on; its click and menu open the window or quit. Needs a QApplication.
    void showTrayIcon(const QIcon &image);
    TrayIcon *trayIcon() const { return m_tray; }
    // The number of running agents that the tray's menu shows.
    void setRunningAgentCount(int count);
    // Asks the program to quit (the tray's Quit): the instance's quit path stops every agent and
    // ends the program.
    Q_INVOKABLE void quit();
    // Shown and holding the keyboard focus: hidden into the tray, minimised or behind another
    // program's window, it is not in front.
    bool isWindowActive() const;
    // A desktop notification of the agent, replacing its previous one, when the window is not
    // in front and notifications are on.
    void notifyForAgent(const Agent &agent, const QString &body);

Q_SIGNALS:
    void crashNoticeChanged();
    // A notification of this agent was clicked: the window came forward for it.
    void agentActivated(qint64 agentId);
    // The user asked to quit; the instance's quit path acts on it.
    void quitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void activateAgent(qint64 agentId);

    DesktopSettings *m_settings;
    DesktopNotifier *m_notifier;
    QPointer<QWindow> m_window;
    TrayIcon *m_tray = nullptr;
    int m_runningAgents = 0;
    QString m_crashNotice;
};
