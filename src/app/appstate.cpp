/*
 * Holds the application's front state: the signed-in user, language, theme, tab, toast and latest
 * version. It owns the agent catalogue, conversation, run manager, runtime installer and desktop
 * presence, and wires them so each one's reports reach the one that acts on them. Preferences live
 * in QSettings, under keys prefixed "pro_" in the pro build, and the user is stored with its token
 * sealed by the secret vault. Because restoring and saving the user both need a ready vault,
 * restoreStoredUser finishes both once it is ready. Each activation bootstraps the versions and
 * refreshes the user.
 */
#include "appstate.h"

#include "apimanager.h"
#include "environment.h"
#include "helpers.h"
#include "linkpolicy.h"
#include "secretvault.h"
#include "storecontext.h"

#include <QCoroTimer>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QWindow>

Q_LOGGING_CATEGORY(lcApp, "velmoran.app")

static AppState *s_instance = nullptr;

// The stored form of a user: the seven fields, with the access token sealed by the secret vault
// so that it never reaches the preferences file in the clear.
static QByteArray sealedUserBytes(User user)
{
    // The user is taken by value, so sealing changes only this copy and m_user keeps the clear
    // token.
    user.accessToken = SecretVault::shared().encryptText(user.accessToken);
    return user.toStoredBytes();
}

// A stored user whose token cannot be unsealed (another key, garbled) counts as signed out.
static std::optional<User> unsealedUser(const QByteArray &bytes)
{
    // Bytes that do not decode give no user, before the vault is even asked.
    std::optional<User> user = User::fromStoredBytes(bytes);
    if (!user)
        return std::nullopt;
    const std::optional<QString> token = SecretVault::shared().decryptText(user->accessToken);
    if (!token) {
        qCWarning(lcApp) << "The stored access token cannot be decrypted; starting signed out";
        return std::nullopt;
    }
    user->accessToken = *token;
    return user;
}

// m_runs reads m_catalog's agent list, so it relies on m_catalog having been built before it.
AppState::AppState(bool isPro, StoreContext *store, QObject *parent)
    : QObject(parent)
    , m_isPro(isPro)
    , m_store(store)
    , m_catalog(new AgentCatalog(preferenceKey(QStringLiteral("selectedAgent")), store, this))
    , m_conversation(new Conversation(isPro, store, this))
    , m_runs(new RunManager(m_catalog->agentList(), store, this))
    , m_runtimeInstaller(new RuntimeInstaller(store, this))
    , m_desktop(new DesktopPresence(this))
{
    // This is the single instance that create hands to QML.
    s_instance = this;
    QSettings settings;
    const QByteArray storedUser = settings.value(preferenceKey(QStringLiteral("user"))).toByteArray();
    // With the vault ready, the stored user is restored at once. Otherwise a non-empty stored
    // value marks the user as still restoring, until restoreStoredUser runs.
    if (SecretVault::shared().isReady())
        setUser(unsealedUser(storedUser));
    else
        m_userRestoring = !storedUser.isEmpty();
    // A missing or unknown stored language gives English; likewise a missing or unknown theme
    // gives System.
    m_language =
        AppEnums::languageFromRawValue(settings.value(preferenceKey(QStringLiteral("language"))).toString())
            .value_or(AppEnums::Language::English);
    m_theme = AppEnums::themeFromRawValue(settings.value(preferenceKey(QStringLiteral("theme"))).toString())
                  .value_or(AppEnums::Theme::System);
    connectOwners();
    // A keychain that answers only later (unlocked after the start) still restores the user.
    connect(&SecretVault::shared(), &SecretVault::readyChanged, this, &AppState::restoreStoredUser);
    connect(&SecretVault::shared(), &SecretVault::keychainUnavailable, this,
            [this] { showError(qtTrId("Keychain_Not_Answering_Notice")); });
}

// The owners tell each other through the front: what one reports, another acts on.
void AppState::connectOwners()
{
    connect(m_catalog, &AgentCatalog::selectedAgentChanged, m_conversation,
            [this] { m_conversation->open(m_catalog->selectedAgent()); });
    connect(m_catalog, &AgentCatalog::agentsRemoved, m_runs, &RunManager::stopRemovedAgents);
    // An agent refresh needs a signed-in user; without one, the request is dropped.
    connect(m_conversation, &Conversation::agentRefreshRequested, this, [this](const AgentPtr &agent) {
        if (m_user)
            m_catalog->refreshAgent(agent, *m_user);
    });
    connect(m_conversation, &Conversation::agentBrowserRequested, m_runs,
            &RunManager::openAgentBrowserForAgent);
    connect(m_conversation, &Conversation::attentionRequested, this,
            [this](const AgentPtr &agent, const QString &body) { m_desktop->notifyForAgent(*agent, body); });
    connect(m_conversation, &Conversation::fileSaved, this, &AppState::showInfo);
    connect(m_conversation, &Conversation::fileSaveFailed, this, &AppState::showError);
    connect(m_runs, &RunManager::runEnded, this, [this](const AgentPtr &agent, const QString &notice) {
        m_desktop->notifyForAgent(*agent, notice);
    });
    connect(m_runs, &RunManager::runFailed, this, &AppState::showError);
    connect(m_runs, &RunManager::diskFull, this, &AppState::showError);
    connect(m_runs, &RunManager::agentBrowserAlreadyOpen, this, &AppState::showInfo);
    connect(m_runs, &RunManager::artifactsReady, m_conversation, &Conversation::addArtifactMessages);
    // Queued: the new language's translation and locale are in force once every receiver of the
    // change has run.
    connect(this, &AppState::languageChanged, m_conversation->messages(),
            &ChatMessageListModel::refreshTimeTexts, Qt::QueuedConnection);
    connect(this, &AppState::languageChanged, m_runs->runList(), &RunListModel::refreshTexts,
            Qt::QueuedConnection);
    // The desktop presence's count follows the run manager's count.
    connect(m_runs, &RunManager::runningAgentCountChanged, m_desktop,
            [this] { m_desktop->setRunningAgentCount(m_runs->runningAgentCount()); });
    connect(m_desktop, &DesktopPresence::agentActivated, this, [this](qint64 agentId) {
        // Only a listed agent that is not already selected gets selected, so activating the
        // selected one changes nothing.
        if (m_catalog->agentWithId(agentId) && !m_catalog->agentList()->isSelected(agentId))
            m_catalog->selectAgentWithId(agentId);
    });
}

void AppState::setUser(std::optional<User> user)
{
    // The owners get the new user before QML hears userChanged.
    m_user = std::move(user);
    m_catalog->setUser(m_user);
    m_conversation->setUser(m_user);
    m_runs->setUser(m_user);
    Q_EMIT userChanged();
}

void AppState::saveUser()
{
    // Expects a user to be set. Without a ready vault the save is deferred, and the flag makes
    // restoreStoredUser write it later.
    m_userUnsaved = !SecretVault::shared().isReady();
    if (m_userUnsaved)
        qCWarning(lcApp) << "The user is stored once the secret key is available";
    else
        writePreference(QStringLiteral("user"), sealedUserBytes(*m_user));
}

void AppState::restoreStoredUser()
{
    // If the vault is not ready here, nothing can be restored, so the restoring state simply ends.
    if (!SecretVault::shared().isReady())
        return setUserRestoring(false);
    // A user set while the key was missing was never written, so it is saved now instead of the
    // stored one being read.
    if (m_user && m_userUnsaved) {
        saveUser();
    } else if (!m_user) {
        // A user signed in meanwhile (through a callback) wins over the stored one.
        const QByteArray storedUser = QSettings().value(preferenceKey(QStringLiteral("user"))).toByteArray();
        // An empty stored value leaves the application signed out.
        if (!storedUser.isEmpty())
            setUser(unsealedUser(storedUser));
    }
    setUserRestoring(false);
    // The activation that refreshes the user may have passed while the key was missing.
    if (m_user && m_active)
        refreshUser(*m_user);
}

void AppState::setUserRestoring(bool restoring)
{
    // Emits only on a real change.
    if (m_userRestoring == restoring)
        return;
    m_userRestoring = restoring;
    Q_EMIT userRestoringChanged();
}

AppState::~AppState()
{
    // Only the registered instance clears the pointer.
    if (s_instance == this)
        s_instance = nullptr;
}

AppState *AppState::instance()
{
    return s_instance;
}

AppState *AppState::create(QQmlEngine *, QJSEngine *)
{
    // C++ ownership keeps the QML engine from deleting the state. The result is null if no
    // AppState has been constructed.
    QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
    return s_instance;
}

QString AppState::appVersion() const
{
    return Environment::appVersion();
}

QString AppState::appDisplayName() const
{
    return Environment::appDisplayName();
}

QString AppState::preferenceKey(const QString &base) const
{
    // In the pro build "theme" becomes "pro_theme", which keeps the two builds' preferences apart.
    return m_isPro ? QStringLiteral("pro_") + base : base;
}

void AppState::writePreference(const QString &base, const QVariant &value)
{
    QSettings settings;
    // An invalid value deletes the key, and sync writes the file at once.
    if (value.isValid())
        settings.setValue(preferenceKey(base), value);
    else
        settings.remove(preferenceKey(base));
    settings.sync();
}

void AppState::setLatestVersion(std::optional<Version> version)
{
    // This setter and the tab and toast setters emit even when the value is unchanged.
    m_latestVersion = std::move(version);
    Q_EMIT latestVersionChanged();
}

void AppState::setTab(AppEnums::Tab tab)
{
    m_tab = tab;
    Q_EMIT tabChanged();
}

void AppState::setToastMessage(std::optional<ToastMessage> toast)
{
    m_toastMessage = std::move(toast);
    Q_EMIT toastMessageChanged();
}

QVariant AppState::latestVersionValue() const
{
    // Each of these value getters gives an invalid QVariant when there is nothing to show.
    return m_latestVersion ? QVariant::fromValue(*m_latestVersion) : QVariant();
}

QVariant AppState::userValue() const
{
    return m_user ? QVariant::fromValue(*m_user) : QVariant();
}

QVariant AppState::toastMessageValue() const
{
    return m_toastMessage ? QVariant::fromValue(*m_toastMessage) : QVariant();
}

QString AppState::description() const
{
    // The user part is the stored form, so the token appears only in sealed form.
    const QString user = m_user ? QString::fromUtf8(sealedUserBytes(*m_user)) : QStringLiteral("No user");
    return QStringLiteral("\nUser:\n    ") + user + QStringLiteral("\nLanguage:\n    ") +
           AppEnums::languageRawValue(m_language) + QStringLiteral("\nTheme:\n    ") +
           AppEnums::themeRawValue(m_theme) + QStringLiteral("\nTab:\n    ") + AppEnums::tabRawValue(m_tab) +
           QStringLiteral("\n");
}

void AppState::updateUser(const User &user)
{
    // Sets and then stores the user; saveUser may defer the store.
    setUser(user);
    saveUser();
}

void AppState::clearUser()
{
    // Agents run for the user who signed in; they end with the session.
    m_runs->stopAllAgents();
    // No deferred save is left pending for the signed-out user.
    m_userUnsaved = false;
    setUser(std::nullopt);
    // An invalid QVariant removes the stored user.
    writePreference(QStringLiteral("user"), QVariant());
}

void AppState::setLanguage(AppEnums::Language language)
{
    if (language == m_language)
        return;
    // The preference is written before the value changes and languageChanged fires.
    writePreference(QStringLiteral("language"), AppEnums::languageRawValue(language));
    m_language = language;
    Q_EMIT languageChanged();
}

void AppState::setTheme(AppEnums::Theme theme)
{
    if (theme == m_theme)
        return;
    writePreference(QStringLiteral("theme"), AppEnums::themeRawValue(theme));
    m_theme = theme;
    Q_EMIT themeChanged();
    if (theme == AppEnums::Theme::System)
        reactivateWindowSoon();
}

// After switching to the system theme the window gives up and takes back its active status
// so that it takes on the system appearance at once.
void AppState::reactivateWindowSoon()
{
    // 100 ms after the change, only the first top-level window is lowered, raised and activated;
    // with no windows, nothing happens.
    QTimer::singleShot(100, this, [] {
        const auto windows = QGuiApplication::topLevelWindows();
        if (windows.isEmpty())
            return;
        QWindow *window = windows.first();
        window->lower();
        window->raise();
        window->requestActivate();
    });
}

void AppState::handleScenePhase(Qt::ApplicationState phase)
{
    // Every other phase only records that the application is inactive.
    m_active = phase == Qt::ApplicationActive;
    if (!m_active)
        return;
    // Neither task is awaited; each one runs on by itself.
    bootstrap();
    if (m_user)
        refreshUser(*m_user);
}

QCoro::Task<> AppState::bootstrap()
{
    // The guard shows whether the state was destroyed during the await. In that case, or when the
    // request fails, nothing happens.
    QPointer<AppState> self(this);
    auto response = co_await APIManager::shared().requestBootstrap();
    if (!self || !response)
        co_return;
    // A version that was already found is not looked up again, and the runtime is not checked
    // while the installer shows a message.
    if (!m_latestVersion)
        checkAppVersion(response.value().latestVersion);
    if (!m_runtimeInstaller->message())
        m_runtimeInstaller->checkRuntime(response.value().runtimeVersion);
}

void AppState::checkAppVersion(const QString &latestVersion)
{
    // If the latest version is not newer than the running one, it is only logged. Otherwise its
    // details are requested and kept.
    if (!isNewerVersion(latestVersion, Environment::appVersion())) {
        qCInfo(lcApp).noquote() << "Latest App" << latestVersion;
        return;
    }
    QPointer<AppState> self(this);
    APIManager::shared().requestVersion(latestVersion).then([self](Result<Version, APIError> response) {
        if (self && response)
            self->setLatestVersion(response.value());
    });
}

QCoro::Task<> AppState::refreshUser(User user)
{
    // The user is taken by value so that it outlives the await; on success it is replaced and
    // stored.
    QPointer<AppState> self(this);
    auto response = co_await APIManager::shared().requestUser(user);
    if (!self || !response)
        co_return;
    qCInfo(lcApp).noquote() << "Updated user" << response.value().description();
    updateUser(response.value());
}

void AppState::openDownload()
{
    // The download URL is parsed in StrictMode and goes through LinkPolicy as a service link; the
    // third argument is true outside the pro build.
    if (m_latestVersion)
        openServiceLink(QUrl(m_latestVersion->downloadUrl, QUrl::StrictMode));
}

bool AppState::openServiceLink(const QUrl &url)
{
    return LinkPolicy::open(url, LinkPolicy::Source::Service, !m_isPro);
}

void AppState::openURL(const QUrl &url)
{
    // The query and fragment are left out of the log line.
    qCDebug(lcApp) << "Opening" << url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    QDesktopServices::openUrl(url);
}

void AppState::openEdit()
{
    // For agent id 42 this opens "<console base>/#/edit?id=42"; without a selected agent, nothing
    // opens.
    if (const AgentPtr selected = m_catalog->selectedAgent())
        openURL(QUrl(Environment::consoleBaseURL().toString() + QStringLiteral("/#/edit?id=") +
                     QString::number(selected->id())));
}

void AppState::openCreate()
{
    openURL(QUrl(Environment::consoleBaseURL().toString() + QStringLiteral("/#/create")));
}

void AppState::openWallet()
{
    openURL(QUrl(Environment::consoleBaseURL().toString() + QStringLiteral("/#/wallet")));
}

void AppState::openFixedLink(AppEnums::FixedLink link)
{
    // Each fixed link opens its URL from the environment.
    switch (link) {
    case AppEnums::FixedLink::Market:
        return openURL(Environment::marketBaseURL());
    case AppEnums::FixedLink::Terms:
        return openURL(Environment::termsURL());
    case AppEnums::FixedLink::Social:
        return openURL(Environment::socialURL());
    case AppEnums::FixedLink::Community:
        return openURL(Environment::communityURL());
    case AppEnums::FixedLink::Contact:
        return openURL(Environment::contactURL());
    }
}
