#pragma once

#include "agent.h"
#include "agentsecretlistmodel.h"
#include "agentsmanager.h"
#include "appenums.h"
#include "chatmessagelistmodel.h"
#include "chatmessagepublisher.h"
#include "runtimemessage.h"
#include "scheduleloop.h"
#include "storagerun.h"
#include "storageruntime.h"
#include "user.h"
#include "version.h"
#include "websigninauthreq.h"

#include <QCoroTask>
#include <QDateTime>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;
class StoreContext;
class AgentListModel;
class DesktopNotifier;
class DesktopSettings;
class RunListModel;

Q_DECLARE_LOGGING_CATEGORY(lcApp)

Q_MOC_INCLUDE("desktopsettings.h")
Q_MOC_INCLUDE("runlistmodel.h")

// The one observable application state and controller. Screens read its properties and call
// its commands; every store into a property notifies, also when the value did not change.
// Confined to the main thread.
class AppState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool isPro READ isPro CONSTANT)
    Q_PROPERTY(QVariant latestVersion READ latestVersionValue NOTIFY latestVersionChanged)
    Q_PROPERTY(QVariant user READ userValue NOTIFY userChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY userChanged)
    Q_PROPERTY(bool userRestoring READ userRestoring NOTIFY userRestoringChanged)
    Q_PROPERTY(AppEnums::Language language READ language NOTIFY languageChanged)
    Q_PROPERTY(QString localeIdentifier READ localeIdentifier NOTIFY languageChanged)
    Q_PROPERTY(AppEnums::Theme theme READ theme NOTIFY themeChanged)
    Q_PROPERTY(AppEnums::Tab tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QVariant toastMessage READ toastMessageValue NOTIFY toastMessageChanged)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString appDisplayName READ appDisplayName CONSTANT)
    Q_PROPERTY(bool signInPending READ signInPending NOTIFY webSignInAuthReqChanged)

public:
    // Reads the stored user, language and theme of the environment given by `isPro`.
    explicit AppState(bool isPro, QObject *parent = nullptr);
    ~AppState() override;

    // The instance the program entry made; QML gets the same one.
    static AppState *instance();
    static AppState *create(QQmlEngine *, QJSEngine *);

    bool isPro() const { return m_isPro; }
    std::optional<Version> latestVersion() const { return m_latestVersion; }
    std::optional<User> user() const { return m_user; }
    bool signedIn() const { return m_user.has_value(); }
    // True while a user is stored but cannot be read yet because the secret key has not
    // arrived; the window shows a brief busy state meanwhile.
    bool userRestoring() const { return m_userRestoring; }
    // Reads the stored user again once the secret key is there (or given up on).
    void restoreStoredUser();
    AppEnums::Language language() const { return m_language; }
    QString localeIdentifier() const { return AppEnums::languageLocaleIdentifier(m_language); }
    AppEnums::Theme theme() const { return m_theme; }
    AppEnums::Tab tab() const { return m_tab; }
    std::optional<ToastMessage> toastMessage() const { return m_toastMessage; }
    QString appVersion() const;
    QString appDisplayName() const;

    void setLatestVersion(std::optional<Version> version);
    void setTab(AppEnums::Tab tab);
    void setToastMessage(std::optional<ToastMessage> toast);
    // Hides the shown toast; the toast presenter calls it when the toast's time is up.
    Q_INVOKABLE void dismissToast() { setToastMessage(std::nullopt); }
    Q_INVOKABLE void showError(const QString &text) { setToastMessage(ToastMessage::error(text)); }
    Q_INVOKABLE void showInfo(const QString &text) { setToastMessage(ToastMessage::info(text)); }

    // The preference key for a base name: "pro_" + base in production, the bare base otherwise.
    QString preferenceKey(const QString &base) const;

    // The local store every store operation uses.
    StoreContext *store() const { return m_store; }
    // Runs recorded as running by an earlier start of the program are marked interrupted.
    void setStore(StoreContext *store);

    // The log form: user, language, theme and tab.
    QString description() const;

    // --- User, language, theme ---
    void updateUser(const User &user);
    Q_INVOKABLE void clearUser();
    Q_INVOKABLE void setLanguage(AppEnums::Language language);
    Q_INVOKABLE void setTheme(AppEnums::Theme theme);

    // --- Start-up and bootstrap ---
    void handleScenePhase(Qt::ApplicationState phase);
    QCoro::Task<> bootstrap();
    void checkAppVersion(const QString &latestVersion);
    QCoro::Task<> refreshUser(User user);
    Q_INVOKABLE void openDownload();
    // Opens a link that came from the service in the browser, when the link policy allows it
    // (LinkPolicy::Source::Service); false when refused.
    Q_INVOKABLE bool openServiceLink(const QUrl &url);

    // --- Web console ---
    Q_INVOKABLE void openCreate();
    Q_INVOKABLE void openWallet();
    // Opens the market or one of the fixed links of the current environment.
    Q_INVOKABLE void openFixedLink(AppEnums::FixedLink link);

    // Opens a URL in the user's default browser or mail handler.
    static void openURL(const QUrl &url);

    // --- Sign-in (appstate_signin.cpp) ---
    std::optional<WebSignInAuthReq> webSignInAuthReq() const { return m_webSignInAuthReq; }
    bool signInPending() const { return m_webSignInAuthReq.has_value(); }
    // Starts a browser sign-in: a new pending request (replacing any other), and the sign-in
    // page opened in the default browser.
    Q_INVOKABLE void signIn();
    // Drops the pending sign-in; a callback that arrives for it later signs nobody in.
    Q_INVOKABLE void cancelSignIn();
    // The pending sign-in's authorisation URL, for a browser on another device; empty without one.
    Q_INVOKABLE QString signInURL() const;
    // Receives every URL opened for the application; a velmoran: URL whose "state" matches the
    // pending request and that carries a "code" completes the sign-in, anything else is ignored.
    Q_INVOKABLE void handleCallbackURL(const QUrl &url);
    // Exchanges the code, stores the user, and ends the pending request, also on failure.
    QCoro::Task<> completeSignIn(WebSignInAuthReq request, QString code);
    Q_INVOKABLE void signUp();
    // Signs the user out at the service, then forgets the user; a failure keeps the user.
    QCoro::Task<> signOut(User user);
    // signOut for the signed-in user, for the screens.
    Q_INVOKABLE void signOutCurrentUser();

    // --- Agent list, selection, agent refresh and runtime installation (appstate_agents.cpp) ---
    Q_PROPERTY(AgentListModel *agentList READ agentList CONSTANT)

    Q_PROPERTY(Agent *selectedAgent READ selectedAgentObject NOTIFY selectedAgentChanged)
    Q_PROPERTY(QString agentsRefreshID READ agentsRefreshIDText NOTIFY agentsChanged)
    Q_PROPERTY(QVariant runtimeMessage READ runtimeMessageValue NOTIFY runtimeMessageChanged)

public:
    // The user's agents as last fetched, merged with their local settings, in the service's order.
    const QList<AgentPtr> &agents() const { return m_agents; }
    AgentPtr selectedAgent() const { return m_selectedAgent; }
    // Renewed every time setAgents replaces the list; the sidebar is rebuilt when it changes.
    QUuid agentsRefreshID() const { return m_agentsRefreshID; }
    AgentListModel *agentList() const { return m_agentList; }
    // The listed agent with this id, or null.
    AgentPtr agentWithId(qint64 agentId) const;

    // Fetches the user's agents and hands them to setAgents; a failure changes nothing.
    QCoro::Task<> fetchAgents(User user, bool keepSelection);
    // fetchAgents for the signed-in user, for the screens.
    Q_INVOKABLE void reloadAgents(bool keepSelection);
    // Merges each agent's stored schedule, environment, secrets and artifacts, shows no agent
    // as running, asks the process manager to stop every agent process (without waiting),
    // replaces the list and selects an agent (the same one when asked to keep it and still
    // listed, else the first).
    void setAgents(QList<AgentPtr> agents, bool keepSelection, const User &user);
    // Selects an agent (or none); for an agent with a signed-in user, loads its conversation
    // and refreshes it from the service in the background.
    void selectAgent(AgentPtr agent);
    Q_INVOKABLE void selectAgentWithId(qint64 agentId);
    // Opens the selected agent's edit page of the web console.
    Q_INVOKABLE void openEdit();
    // Brings a listed agent up to date with the service and fetches its files when it was built
    // again since they were fetched. Failures end it silently.
    QCoro::Task<> refreshAgent(AgentPtr agent, User user);

    std::optional<RuntimeMessage> runtimeMessage() const { return m_runtimeMessage; }
    void setRuntimeMessage(std::optional<RuntimeMessage> message);
    // Starts an installation when the service's runtime version is newer than the installed
    // one, unless one is already running. Also the retry of a failed installation.
    Q_INVOKABLE void checkRuntime(const QString &runtimeVersion);
    // Downloads and unpacks the packages that changed, refreshes the agents' modules when the
    // module set changed, and records the installed versions once every step succeeded.
    // Reports only through runtimeMessage.
    QCoro::Task<> installRuntime(QString runtimeVersion, std::optional<StorageRuntime> installed);

Q_SIGNALS:
    void agentsChanged();
    void selectedAgentChanged();
    void runtimeMessageChanged();

private:
    Agent *selectedAgentObject() const { return m_selectedAgent.get(); }
    QString agentsRefreshIDText() const { return m_agentsRefreshID.toString(QUuid::WithoutBraces); }
    QVariant runtimeMessageValue() const;
    void applyFetchedAgent(const AgentsManager::FetchedAgent &fetched);
    // Fetches an agent's files; only once they arrived is its runtime data saved with the build
    // time, so that a failed download is tried again with the next refresh.
    QCoro::Task<> downloadAgentFiles(AgentPtr agent, User user);
    void failRuntimeInstallation(const QString &runtimeVersion);

    QList<AgentPtr> m_agents;
    AgentPtr m_selectedAgent;
    QUuid m_agentsRefreshID = QUuid::createUuid();
    AgentListModel *m_agentList = nullptr;
    std::optional<RuntimeMessage> m_runtimeMessage;

public:
    // --- Runs and schedules (appstate_runs.cpp) ---

    // Marks the listed agent running and runs it as a local process in the background, recorded
    // in the run history with its trigger. A run that cannot start shows an error toast; the last
    // of an agent's runs to end ends with stopAgent, and a run that ended with status 0 adds the
    // agent's artifact files to its conversation. Stopping a run that is still starting ends it
    // as soon as its process exists.
    void runAgent(AgentPtr agent, StoreContext *store, RunTrigger trigger = RunTrigger::RunButton);
    // Marks the listed agent ready and stops its processes; an agent not listed is left alone.
    void stopAgent(AgentPtr agent);
    // Sets the listed agent's schedule, moves its next run time accordingly and stores both.
    void setAgentSchedule(Schedule schedule, AgentPtr agent, User user, StoreContext *store);
    // Starts every listed agent whose scheduled time has come (see AgentSchedule::runDueAgents).
    void runDueAgents(StoreContext *store);
    // The same operations for the screens, on the listed agent with this id and the signed-in user.
    Q_INVOKABLE void runAgentWithId(qint64 agentId);
    Q_INVOKABLE void stopAgentWithId(qint64 agentId);
    // `scheduleName` is a raw value: "none", "minute", "hour", "day", "week" or "month".
    Q_INVOKABLE void setAgentScheduleWithId(const QString &scheduleName, qint64 agentId);
    // A next run time picked by the user (whole seconds since 1970); stored when it was taken.
    Q_INVOKABLE void setAgentNextRun(qint64 agentId, qint64 time);
    Q_INVOKABLE void openAgentBrowser();
    // Cancels the schedule loop started before, if any, and starts a fresh one.
    Q_INVOKABLE void startScheduleLoop();
    // The clock of the schedules, in whole seconds since 1970; tests move it at will.
    std::function<qint64()> scheduleClock = [] { return QDateTime::currentSecsSinceEpoch(); };

    // --- Run history (appstate_runs.cpp) ---
    Q_PROPERTY(RunListModel *runList READ runList CONSTANT)
    Q_PROPERTY(int runningAgentCount READ runningAgentCount NOTIFY runningAgentCountChanged)
    // The selected agent's latest runs.
    RunListModel *runList() const { return m_runList; }
    // How many listed agents are running now.
    int runningAgentCount() const;

Q_SIGNALS:
    // A run of the agent was recorded or its end was.
    void runsChanged(qint64 agentId);
    void runningAgentCountChanged();

private:
    QCoro::Task<> runInBackground(AgentPtr agent, User user, StoreContext *store, RunTrigger trigger);
    void recordRunEnd(const AgentPtr &agent, const std::optional<StorageRun> &run,
                      const Result<qint32, QString> &status, StoreContext *store);
    ScheduleLoop *m_scheduleLoop = new ScheduleLoop(this);
    // The runs of each agent that have not ended yet.
    QHash<qint64, int> m_activeRuns;
    RunListModel *m_runList = nullptr;

public:
    // --- Life on the desktop: window, tray, notifications (appstate_desktop.cpp) ---
    Q_PROPERTY(DesktopSettings *desktopSettings READ desktopSettings CONSTANT)
    Q_PROPERTY(bool chatReconnecting READ chatReconnecting NOTIFY chatReconnectingChanged)

    DesktopSettings *desktopSettings() const { return m_desktopSettings; }
    DesktopNotifier *notifier() const { return m_notifier; }
    // True while the chat connection of the selected agent heals after it dropped.
    bool chatReconnecting() const;
    // The main window: closing it hides it into the tray while the settings allow (the first
    // time with a notification saying so); otherwise closing it quits as usual.
    void setWindow(QWindow *window);
    // Shows, raises and activates the main window.
    Q_INVOKABLE void showWindow();
    // For a start with the window hidden (at login): the window stays hidden only where the tray
    // can bring it back; once the desktop's answer about its tray is overdue or says there is
    // none, the window shows.
    void startHidden();
    // Stops every agent process, as quitting does, and ends the program.
    Q_INVOKABLE void quit();
    // Whether the window is in front; notifications are only sent while it is not.
    bool isWindowActive() const;
    // A desktop notification of the agent, replacing its previous one, when the window is not
    // in front and notifications are on.
    void notifyForAgent(const Agent &agent, const QString &body);
    // A notification's click: the window comes forward with that agent selected.
    void activateAgent(qint64 agentId);

Q_SIGNALS:
    void chatReconnectingChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpDesktop();
    DesktopSettings *m_desktopSettings = nullptr;
    DesktopNotifier *m_notifier = nullptr;
    QPointer<QWindow> m_window;

public:
    // --- Chat history (appstate_chat.cpp) ---

    Q_PROPERTY(bool chatMessageLoading READ chatMessageLoading NOTIFY chatMessageLoadingChanged)
    Q_PROPERTY(ChatMessageListModel *chatMessageList READ chatMessageList CONSTANT)

    // The conversation of the selected agent in ascending timestamp order; messages with equal
    // timestamps keep the order in which they were added.
    const QList<ChatMessagePtr> &chatMessages() const { return m_chatMessages; }
    // True from the start of a conversation load until its stored messages are listed.
    bool chatMessageLoading() const { return m_chatMessageLoading; }
    ChatMessageListModel *chatMessageList() const { return m_chatMessageList; }
    // Every message the chat connection receives, with its agent. The conversation screen
    // subscribes while it is shown and hands each pair to receiveChatMessage.
    ChatMessagePublisher *chatMessagePublisher() const { return m_chatMessagePublisher; }

    // Empties the list at once; then, queued on the main thread in the order of the calls, lists
    // the agent's newest 100 stored messages oldest first and connects the chat for the agent.
    void loadConversation(AgentPtr agent, User user, StoreContext *store);
    // Lists and stores a received message of the selected agent that is not older than the last
    // listed one nor listed already, or carries out its command (a fresh system message
    // refreshes the agent, a fresh open-browser command opens the agent browser).
    void receiveChatMessage(ChatMessagePtr message, AgentPtr agent, StoreContext *store);
    // Stores one local file message per existing artifact file of the agent and lists them when
    // the agent is the selected one.
    void addArtifactMessages(AgentPtr agent, User user, StoreContext *store);

    // --- Chat files (appstate_files.cpp) ---
    // Saves the file of a file message of the selected agent (the conversation list's "message"
    // role) into a local folder given as a "file:" URL, with downloadChatFile of the agents
    // manager; once it is saved, shows `savedText` as a toast. A failure shows nothing.
    Q_INVOKABLE void downloadChatFile(const QVariant &message, const QUrl &folder, const QString &savedText);

Q_SIGNALS:
    void chatMessageLoadingChanged();
    // The whole conversation list was replaced.
    void chatMessagesReset();
    // One message was inserted into the conversation list at this row.
    void chatMessageInserted(int row);

private:
    void setChatMessageLoading(bool loading);
    void setChatMessages(QList<ChatMessagePtr> messages);
    // Inserts after every listed message whose timestamp is not greater: the place that an
    // append followed by a stable sort would give it.
    void insertChatMessage(const ChatMessagePtr &message);
    bool isSelectedAgent(const Agent &agent) const;
    void notifyOfMessage(const Agent &agent, const ChatMessage &message);

    QList<ChatMessagePtr> m_chatMessages;
    // The kind and id of every listed message, for the duplicate check.
    QSet<QString> m_chatMessageKeys;
    bool m_chatMessageLoading = false;
    ChatMessagePublisher *m_chatMessagePublisher = new ChatMessagePublisher(this);
    ChatMessageListModel *m_chatMessageList = new ChatMessageListModel(this);

public:
    // --- Agent detail and agent settings (appstate_detail.cpp) ---

    // Asks the service for a copy of the agent, lists the copy first unless an agent with its id
    // is listed already, and selects the listed one (which loads its conversation from the
    // application state's store). Failures end it silently.
    QCoro::Task<> cloneAgent(AgentPtr agent, User user);
    // Deletes the agent at the service and its working directory; only after the service deleted
    // it, ends its processes, removes its local record (secrets, schedule, artifacts), takes it off
    // the list and, when it was selected, selects the first remaining agent. A refused deletion
    // changes nothing, locally or in the list.
    QCoro::Task<> destroyAgent(AgentPtr agent, User user, StoreContext *store);
    // Sets every secret of the listed agent to its edited value (the empty text when `edited` has
    // none for it; the set of names stays) and stores the agent's runtime data. Needs a user.
    void saveAgentSettings(AgentPtr agent, const QMap<QString, QString> &edited, StoreContext *store);
    // The same operations for the screens, on the selected agent and the signed-in user.
    Q_INVOKABLE void cloneSelectedAgent();
    Q_INVOKABLE void destroySelectedAgent();
    // Saves the rows of the settings sheet whose names the selected agent still has.
    Q_INVOKABLE void saveSelectedAgentSecrets(AgentSecretListModel *rows);

private:
    void replaceAgentList(QList<AgentPtr> agents);

public:
Q_SIGNALS:
    void latestVersionChanged();
    void userChanged();
    void languageChanged();
    void themeChanged();
    void tabChanged();
    void toastMessageChanged();
    void webSignInAuthReqChanged();
    void userRestoringChanged();

private:
    QVariant latestVersionValue() const;
    QVariant userValue() const;
    QVariant toastMessageValue() const;
    void writePreference(const QString &base, const QVariant &value);
    void setWebSignInAuthReq(std::optional<WebSignInAuthReq> request);
    void reactivateWindowSoon();

    bool m_isPro;
    bool m_userRestoring = false;
    std::optional<Version> m_latestVersion;
    std::optional<User> m_user;
    AppEnums::Language m_language = AppEnums::Language::English;
    AppEnums::Theme m_theme = AppEnums::Theme::System;
    AppEnums::Tab m_tab = AppEnums::Tab::Console;
    std::optional<ToastMessage> m_toastMessage;
    StoreContext *m_store = nullptr;
    std::optional<WebSignInAuthReq> m_webSignInAuthReq;
    // The state of the pending request whose completion is running: a second matching callback
    // must not start a second exchange.
    QString m_completingSignInState;
};
