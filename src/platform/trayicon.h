#pragma once

#include <QIcon>
#include <QObject>

#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;
class TrayHost;

// The program's icon in the desktop's tray, through Qt's system tray icon (StatusNotifierItem or
// XEmbed, whichever the desktop's tray speaks). It exists only while the desktop has a tray and
// the icon is wanted, so a desktop without a tray never hears of it and nothing is printed. A
// click or "Open Velmoran" asks for the window, the menu tells how many agents run, and "Quit"
// asks to end the program. Its texts follow the interface language. Needs a QApplication.
class TrayIcon : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)
    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)

public:
    // Follows `host`, which outlives the icon.
    TrayIcon(TrayHost *host, const QIcon &icon, const QString &toolTip, QObject *parent = nullptr);
    ~TrayIcon() override;

    // Whether the desktop has a tray to show the icon in.
    bool isAvailable() const;
    // Whether the icon is in the tray: while there is a tray and the icon is wanted.
    bool isShown() const { return m_icon != nullptr; }
    // Whether the icon is wanted at all (running on in the background); not until it is said.
    void setWanted(bool wanted);
    // The number the menu shows as running agents.
    void setRunningAgentCount(int count);

Q_SIGNALS:
    void availableChanged();
    void shownChanged();
    void showWindowRequested();
    void quitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Creates or removes the icon as the tray and the wish say.
    void update();
    void show();
    void hide();
    void retranslate();

    TrayHost *m_host;
    QIcon m_image;
    QString m_toolTip;
    bool m_wanted = false;
    int m_runningAgents = 0;
    QSystemTrayIcon *m_icon = nullptr;
    std::unique_ptr<QMenu> m_menu;
    QAction *m_open = nullptr;
    QAction *m_running = nullptr;
    QAction *m_quit = nullptr;
};
