#pragma once

#include "agent.h"
#include "agentlistmodel.h"
#include "appenums.h"
#include "conversation.h"
#include "desktoppresence.h"
#include "runmanager.h"
#include "runtimeinstaller.h"
#include "user.h"
#include "version.h"
#include "websigninauthreq.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QObject>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;
class AgentSecretListModel;
class StoreContext;

Q_DECLARE_LOGGING_CATEGORY(lcApp)

// The front of the program for the screens: the signed-in user, the preferences, toasts,
// sign-in, and the agent list with its selection. The features beside them have owners of
// their own, exposed here as constant properties: the conversation with the selected agent,
// runs and schedules, the runtime installer, and the program's presence on the desktop. Every
// store into a property notifies, also when the value did not change. Main thread only.
class AppState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool isPro READ isPro CONSTANT)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString appDisplayName READ appDisplayName CONSTANT)
    Q_PROPERTY(QVariant latestVersion READ latestVersionValue NOTIFY latestVersionChanged)
    Q_PROPERTY(QVariant user READ userValue NOTIFY userChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY userChanged)
    Q_PROPERTY(bool userRestoring READ userRestoring NOTIFY userRestoringChanged)
    Q_PROPERTY(bool signInPending READ signInPending NOTIFY webSignInAuthReqChanged)
    Q_PROPERTY(AppEnums::Language language READ language NOTIFY languageChanged)
    Q_PROPERTY(QString localeIdentifier READ localeIdentifier NOTIFY languageChanged)
    Q_PROPERTY(AppEnums::Theme theme READ theme NOTIFY themeChanged)
    Q_PROPERTY(AppEnums::Tab tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(QVariant toastMessage READ toastMessageValue NOTIFY toastMessageChanged)
    Q_PROPERTY(AgentListModel *agentList READ agentList CONSTANT)
    Q_PROPERTY(Agent *selectedAgent READ selectedAgentObject NOTIFY selectedAgentChanged)
    // Renewed every time the list is replaced; the sidebar is rebuilt when it changes.
    Q_PROPERTY(QString agentsRefreshID READ agentsRefreshIDText NOTIFY agentsChanged)
    Q_PROPERTY(Conversation *conversation READ conversation CONSTANT)
    Q_PROPERTY(RunManager *runs READ runs CONSTANT)
    Q_PROPERTY(RuntimeInstaller *runtimeInstaller READ runtimeInstaller CONSTANT)
    Q_PROPERTY(DesktopPresence *desktop READ desktop CONSTANT)

public:
    // Reads the stored user, language and theme of the environment given by `isPro`; every
    // owner keeps its records in `store` (none: nothing is stored).
    explicit AppState(bool isPro, StoreContext *store = nullptr, QObject *parent = nullptr);
    ~AppState() override;

    // The instance the program entry made; QML gets the same one.
    static AppState *instance();
    static AppState *create(QQmlEngine *, QJSEngine *);

    bool isPro() const { return m_isPro; }
    QString appVersion() const;
    QString appDisplayName() const;
    StoreContext *store() const { return m_store; }
    Conversation *conversation() const { return m_conversation; }
    RunManager *runs() const { return m_runs; }
    RuntimeInstaller *runtimeInstaller() const { return m_runtimeInstaller; }
    DesktopPresence *desktop() const { return m_desktop; }
    // The preference key for a base name: "pro_" + base in production, the bare base otherwise.
    QString preferenceKey(const QString &base) const;
    // The log form: user, language, theme and tab.
    QString description() const;

    // --- User and preferences ---
    std::optional<User> user() const { return m_user; }
    bool signedIn() const { return m_user.has_value(); }
    // True while a user is stored but cannot be read yet because the secret key has not
    // arrived; the window shows a brief busy state meanwhile.
    bool userRestoring() const { return m_userRestoring; }
    // Once the secret key is there (or given up on): reads the stored user, or stores the user
    // that signed in while the key was missing, and refreshes a restored user from the service
    // when the window is already active.
    void restoreStoredUser();
    // Sets the user and stores it (sealed); without the secret key it is stored once the key
    // arrives.
    void updateUser(const User &user);
    Q_INVOKABLE void clearUser();
    AppEnums::Language language() const { return m_language; }
    QString localeIdentifier() const { return AppEnums::languageLocaleIdentifier(m_language); }
    Q_INVOKABLE void setLanguage(AppEnums::Language language);
    AppEnums::Theme theme() const { return m_theme; }
    Q_INVOKABLE void setTheme(AppEnums::Theme theme);
    AppEnums::Tab tab() const { return m_tab; }
    void setTab(AppEnums::Tab tab);

    // --- Toasts ---
    std::optional<ToastMessage> toastMessage() const { return m_toastMessage; }
    void setToastMessage(std::optional<ToastMessage> toast);
    // Hides the shown toast; the toast presenter calls it when the toast's time is up.
    Q_INVOKABLE void dismissToast() { setToastMessage(std::nullopt); }
    Q_INVOKABLE void showError(const QString &text) { setToastMessage(ToastMessage::error(text)); }
    Q_INVOKABLE void showInfo(const QString &text) { setToastMessage(ToastMessage::info(text)); }

    // --- Start-up: the service's versions, the user's refresh ---
    std::optional<Version> latestVersion() const { return m_latestVersion; }
    void setLatestVersion(std::optional<Version> version);
    void handleScenePhase(Qt::ApplicationState phase);
    QCoro::Task<> bootstrap();
    void checkAppVersion(const QString &latestVersion);
    QCoro::Task<> refreshUser(User user);
    Q_INVOKABLE void openDownload();

    // --- Links ---
    // Opens a link that came from the service in the browser, when the link policy allows it
    // (LinkPolicy::Source::Service); false when refused.
    Q_INVOKABLE bool openServiceLink(const QUrl &url);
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
    // The same request without opening a browser; returns the authorisation URL.
    QString startSignIn();
    // Drops the pending sign-in; a callback that arrives for it later signs nobody in.
    Q_INVOKABLE void cancelSignIn();
    // The pending sign-in's authorisation URL, for a browser on another device; empty without one.
    Q_INVOKABLE QString signInURL() const;
    // Receives every URL opened for the application; a velmoran: URL whose "state" matches the
    // pending request and that carries a "code" completes the sign-in, anything else is ignored.
    // A refused sign-in shows its error as a toast.
    Q_INVOKABLE void handleCallbackURL(const QUrl &url);
    // Exchanges the code, stores the user, and ends the pending request, also on failure; reports
    // the outcome through signInFinished. Returns the service's error text, empty when signed in
    // or when the attempt was cancelled or replaced meanwhile.
    QCoro::Task<QString> completeSignIn(WebSignInAuthReq request, QString code);
    Q_INVOKABLE void signUp();
    // Signs the user out at the service, then forgets the user; a failure keeps the user and
    // returns the service's error text.
    QCoro::Task<Result<Success, QString>> signOut(User user);
    // signOut for the signed-in user, for the screens: a failure shows as a toast.
    Q_INVOKABLE void signOutCurrentUser();

    // --- Agent list and selection (appstate_agents.cpp) ---
    // The user's agents as last fetched, merged with their local settings, in the service's order.
    const QList<AgentPtr> &agents() const { return m_agentList->agents(); }
    AgentListModel *agentList() const { return m_agentList; }
    AgentPtr agentWithId(qint64 agentId) const { return m_agentList->agentWithId(agentId); }
    AgentPtr selectedAgent() const { return m_agentList->selectedAgent(); }
    QUuid agentsRefreshID() const { return m_agentsRefreshID; }
    // Fetches the user's agents and hands them to setAgents; a failure changes nothing and
    // returns false.
    QCoro::Task<bool> fetchAgents(User user, bool keepSelection);
    // fetchAgents for the signed-in user, for the screens; a request while one of the screens'
    // fetches is on its way adds nothing, that one brings the list.
    Q_INVOKABLE void reloadAgents(bool keepSelection);
    // Merges each agent's stored schedule, environment, secrets and artifacts, shows no agent
    // as running, asks the process manager to stop every agent process (without waiting),
    // replaces the list and selects an agent (the same one when asked to keep it and still
    // listed, else the first).
    void setAgents(QList<AgentPtr> agents, bool keepSelection, const User &user);
    // Selects an agent (or none) and remembers it in the preferences; for an agent with a
    // signed-in user, shows its conversation and refreshes it from the service in the background.
    void selectAgent(AgentPtr agent);
    Q_INVOKABLE void selectAgentWithId(qint64 agentId);
    // The id of the agent selected last, in this start or an earlier one; -1 when none.
    qint64 lastSelectedAgentId() const;
    // Opens the selected agent's edit page of the web console.
    Q_INVOKABLE void openEdit();
    // Brings a listed agent up to date with the service and fetches its files when it was built
    // again since they were fetched; ends when they are there. Failures end it silently.
    QCoro::Task<> refreshAgent(AgentPtr agent, User user);

    // --- Agent detail and agent settings (appstate_detail.cpp) ---
    // Asks the service for a copy of the agent, lists the copy first unless an agent with its id
    // is listed already, and selects the listed one. Failures end it silently.
    QCoro::Task<> cloneAgent(AgentPtr agent, User user);
    // Deletes the agent at the service and its working directory; only after the service deleted
    // it, ends its processes, removes its local record (secrets, schedule, artifacts), takes it off
    // the list and, when it was selected, selects the first remaining agent. A refused deletion
    // changes nothing, locally or in the list.
    QCoro::Task<> destroyAgent(AgentPtr agent, User user);
    // Sets every secret of the listed agent to its edited value (the empty text when `edited` has
    // none for it; the set of names stays) and stores the agent's runtime data. Needs a user.
    void saveAgentSettings(AgentPtr agent, const QMap<QString, QString> &edited);
    // The same operations for the screens, on the selected agent and the signed-in user.
    Q_INVOKABLE void cloneSelectedAgent();
    Q_INVOKABLE void destroySelectedAgent();
    // Saves the rows of the settings sheet whose names the selected agent still has.
    Q_INVOKABLE void saveSelectedAgentSecrets(AgentSecretListModel *rows);

Q_SIGNALS:
    void latestVersionChanged();
    void userChanged();
    void userRestoringChanged();
    void webSignInAuthReqChanged();
    // The sign-in attempt `attempt` (its state) ended: signed in when `error` is empty, else
    // refused by the service with that text. Sent before the pending request is dropped.
    void signInFinished(const QString &attempt, const QString &error);
    void languageChanged();
    void themeChanged();
    void tabChanged();
    void toastMessageChanged();
    void agentsChanged();
    void selectedAgentChanged();

private:
    void connectOwners();
    void setUser(std::optional<User> user);
    void saveUser();
    void setUserRestoring(bool restoring);
    QVariant latestVersionValue() const;
    QVariant userValue() const;
    QVariant toastMessageValue() const;
    Agent *selectedAgentObject() const { return selectedAgent().get(); }
    QString agentsRefreshIDText() const { return m_agentsRefreshID.toString(QUuid::WithoutBraces); }
    void writePreference(const QString &base, const QVariant &value);
    void reactivateWindowSoon();
    void setWebSignInAuthReq(std::optional<WebSignInAuthReq> request);
    void replaceAgentList(QList<AgentPtr> agents);
    // Returns the listed agent when its files are to be downloaded.
    AgentPtr applyFetchedAgent(const AgentsManager::FetchedAgent &fetched);
    // Fetches an agent's files; only once they arrived is its runtime data saved with the build
    // time, so that a failed download is tried again with the next refresh.
    QCoro::Task<> downloadAgentFiles(AgentPtr agent, User user);

    const bool m_isPro;
    StoreContext *const m_store;
    std::optional<User> m_user;
    bool m_userRestoring = false;
    // Whether the program is the active application (see handleScenePhase).
    bool m_active = false;
    // A user signed in while the secret key was missing, stored once the key arrives.
    bool m_userUnsaved = false;
    bool m_reloadingAgents = false;
    AppEnums::Language m_language = AppEnums::Language::English;
    AppEnums::Theme m_theme = AppEnums::Theme::System;
    AppEnums::Tab m_tab = AppEnums::Tab::Console;
    std::optional<ToastMessage> m_toastMessage;
    std::optional<Version> m_latestVersion;
    std::optional<WebSignInAuthReq> m_webSignInAuthReq;
    // The state of the pending request whose completion is running: a second matching callback
    // must not start a second exchange.
    QString m_completingSignInState;
    AgentListModel *const m_agentList;
    QUuid m_agentsRefreshID = QUuid::createUuid();
    Conversation *const m_conversation;
    RunManager *const m_runs;
    RuntimeInstaller *const m_runtimeInstaller;
    DesktopPresence *const m_desktop;
};
