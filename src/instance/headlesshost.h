#pragma once

#include <QCoroTask>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AppState;
class CommandLine;
class Instance;
class InstanceSocket;

Q_DECLARE_LOGGING_CATEGORY(lcHeadless)

// The instance without a window (velmoran --headless), for an always-on machine: it signs in
// from the stored user, keeps the agent list current, runs the schedule loop and the agents,
// receives the selected agent's chat (kept as it was selected last), and writes its log file
// as the windowed program does. Questions from agents wait for a window; each is logged.
// Started where a display is reachable, it opens its window when a windowed start asks for it.
class HeadlessHost : public QObject
{
    Q_OBJECT

public:
    // Builds and shows the instance's window; what it returns owns the window.
    using WindowOpener = std::function<std::unique_ptr<QObject>(Instance &)>;

    HeadlessHost(Instance &instance, WindowOpener openWindow, QObject *parent = nullptr);
    ~HeadlessHost() override;

    // Follows the user: each sign-in (at start, or through a login command) fetches the
    // agent list and starts the schedule loop.
    void start();
    // How often the agent list is fetched again; running agents that are still listed run on.
    std::chrono::milliseconds refreshInterval{std::chrono::minutes(15)};

    // Shows the window (built at the first request) and returns true, or gives the reason why
    // this instance cannot show one.
    bool showWindow(QString *refusal);

    // The program entry of a headless start; returns the exit status.
    static int exec(int argc, char *argv[], const CommandLine &options, const WindowOpener &openWindow);
    // Whether a windowed start can reach a display (or was given a platform plug-in).
    static bool hasDisplay();
    // Whether the application's platform shows windows (not Qt's offscreen or minimal one).
    static bool hasWindowSystem();
    // A windowed start without a display: hands `url` (or a bare velmoran: URL) to the running
    // instance; without one, or when it cannot show the window, says why and returns 1.
    static int handOverWithoutDisplay(int argc, char *argv[], const std::optional<QUrl> &url);

private:
    static bool claimSocket(InstanceSocket &socket);
    static void choosePlatform();
    void userChanged();
    void refresh();
    // Once the runtime is installed: the agent list, the schedule loop and its refreshes.
    QCoro::Task<> startAgents();

    Instance &m_instance;
    AppState &m_state;
    WindowOpener m_openWindow;
    std::unique_ptr<QObject> m_window;
    QTimer m_refreshTimer;
    qint64 m_signedInUser = -1;
};
