#pragma once

#include "agent.h"
#include "agentcatalog.h"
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
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;
class StoreContext;

Q_DECLARE_LOGGING_CATEGORY(lcApp)

// The front of the program for the screens: the session (the signed-in user, the preferences,
// toasts, sign-in, start-up and links). The features beside it have owners of their own, exposed
// here as constant properties and wired to each other here: the agent catalogue with its
// selection, the conversation with the selected agent, runs and schedules, the runtime installer,
// and the program's presence on the desktop. Every store into a property notifies, also when the
// value did not change. Main thread only.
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
    Q_PROPERTY(AgentCatalog *catalog READ catalog CONSTANT)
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
    AgentCatalog *catalog() const { return m_catalog; }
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
    // Forgets the user (signed out), and stops every agent run, which ran for that user.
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

    // Opens the selected agent's edit page of the web console.
    Q_INVOKABLE void openEdit();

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

private:
    void connectOwners();
    void setUser(std::optional<User> user);
    void saveUser();
    void setUserRestoring(bool restoring);
    QVariant latestVersionValue() const;
    QVariant userValue() const;
    QVariant toastMessageValue() const;
    void writePreference(const QString &base, const QVariant &value);
    void reactivateWindowSoon();
    void setWebSignInAuthReq(std::optional<WebSignInAuthReq> request);

    const bool m_isPro;
    StoreContext *const m_store;
    std::optional<User> m_user;
    bool m_userRestoring = false;
    // Whether the program is the active application (see handleScenePhase).
    bool m_active = false;
    // A user signed in while the secret key was missing, stored once the key arrives.
    bool m_userUnsaved = false;
    AppEnums::Language m_language = AppEnums::Language::English;
    AppEnums::Theme m_theme = AppEnums::Theme::System;
    AppEnums::Tab m_tab = AppEnums::Tab::Console;
    std::optional<ToastMessage> m_toastMessage;
    std::optional<Version> m_latestVersion;
    std::optional<WebSignInAuthReq> m_webSignInAuthReq;
    // The state of the pending request whose completion is running: a second matching callback
    // must not start a second exchange.
    QString m_completingSignInState;
    AgentCatalog *const m_catalog;
    Conversation *const m_conversation;
    RunManager *const m_runs;
    RuntimeInstaller *const m_runtimeInstaller;
    DesktopPresence *const m_desktop;
};
