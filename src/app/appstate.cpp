#include "appstate.h"

#include "agentlistmodel.h"
#include "apimanager.h"
#include "environment.h"
#include "helpers.h"
#include "linkpolicy.h"
#include "runlistmodel.h"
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
    user.accessToken = SecretVault::shared().encryptText(user.accessToken);
    return user.toStoredBytes();
}

// A stored user whose token cannot be unsealed (another key, garbled) counts as signed out.
static std::optional<User> unsealedUser(const QByteArray &bytes)
{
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

AppState::AppState(bool isPro, QObject *parent)
    : QObject(parent)
    , m_isPro(isPro)
{
    s_instance = this;
    QSettings settings;
    const QByteArray storedUser = settings.value(preferenceKey(QStringLiteral("user"))).toByteArray();
    if (SecretVault::shared().isReady())
        m_user = unsealedUser(storedUser);
    else
        m_userRestoring = !storedUser.isEmpty();
    m_language =
        AppEnums::languageFromRawValue(settings.value(preferenceKey(QStringLiteral("language"))).toString())
            .value_or(AppEnums::Language::English);
    m_theme = AppEnums::themeFromRawValue(settings.value(preferenceKey(QStringLiteral("theme"))).toString())
                  .value_or(AppEnums::Theme::System);
    m_agentList = new AgentListModel(this);
    m_runList = new RunListModel(this);
    setUpDesktop();
    // The stores of the messages received in one slice share one transaction of the store.
    connect(m_chatMessagePublisher, &ChatMessagePublisher::sliceStarted, this, [this] {
        if (m_store)
            m_store->beginBatch();
    });
    connect(m_chatMessagePublisher, &ChatMessagePublisher::sliceFinished, this, [this] {
        if (m_store)
            m_store->endBatch();
    });
}

void AppState::restoreStoredUser()
{
    // A user signed in meanwhile (through a callback) wins over the stored one.
    if (!m_user && SecretVault::shared().isReady()) {
        const QByteArray storedUser = QSettings().value(preferenceKey(QStringLiteral("user"))).toByteArray();
        if (!storedUser.isEmpty()) {
            m_user = unsealedUser(storedUser);
            Q_EMIT userChanged();
        }
    }
    if (m_userRestoring) {
        m_userRestoring = false;
        Q_EMIT userRestoringChanged();
    }
}

AppState::~AppState()
{
    if (s_instance == this)
        s_instance = nullptr;
}

AppState *AppState::instance()
{
    return s_instance;
}

AppState *AppState::create(QQmlEngine *, QJSEngine *)
{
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
    return m_isPro ? QStringLiteral("pro_") + base : base;
}

void AppState::writePreference(const QString &base, const QVariant &value)
{
    QSettings settings;
    if (value.isValid())
        settings.setValue(preferenceKey(base), value);
    else
        settings.remove(preferenceKey(base));
    settings.sync();
}

void AppState::setLatestVersion(std::optional<Version> version)
{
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
    const QString user = m_user ? QString::fromUtf8(sealedUserBytes(*m_user)) : QStringLiteral("No user");
    return QStringLiteral("\nUser:\n    ") + user + QStringLiteral("\nLanguage:\n    ") +
           AppEnums::languageRawValue(m_language) + QStringLiteral("\nTheme:\n    ") +
           AppEnums::themeRawValue(m_theme) + QStringLiteral("\nTab:\n    ") + AppEnums::tabRawValue(m_tab) +
           QStringLiteral("\n");
}

void AppState::updateUser(const User &user)
{
    // Without the key the stored user stays as it is: its token could not be sealed.
    if (SecretVault::shared().isReady())
        writePreference(QStringLiteral("user"), sealedUserBytes(user));
    else
        qCWarning(lcApp) << "The user is not stored while the secret key is unavailable";
    m_user = user;
    Q_EMIT userChanged();
}

void AppState::clearUser()
{
    AgentsManager::shared().chatBot()->close();
    m_user.reset();
    Q_EMIT userChanged();
    writePreference(QStringLiteral("user"), QVariant());
}

void AppState::setLanguage(AppEnums::Language language)
{
    if (language == m_language)
        return;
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
    if (phase != Qt::ApplicationActive)
        return;
    bootstrap();
    if (m_user)
        refreshUser(*m_user);
}

QCoro::Task<> AppState::bootstrap()
{
    QPointer<AppState> self(this);
    auto response = co_await APIManager::shared().requestBootstrap();
    if (!self || !response)
        co_return;
    if (!m_latestVersion)
        checkAppVersion(response.value().latestVersion);
    if (!m_runtimeMessage)
        checkRuntime(response.value().runtimeVersion);
}

void AppState::checkAppVersion(const QString &latestVersion)
{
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
    QPointer<AppState> self(this);
    auto response = co_await APIManager::shared().requestUser(user);
    if (!self || !response)
        co_return;
    qCInfo(lcApp).noquote() << "Updated user" << response.value().description();
    updateUser(response.value());
}

void AppState::openDownload()
{
    if (m_latestVersion)
        openServiceLink(QUrl(m_latestVersion->downloadUrl, QUrl::StrictMode));
}

bool AppState::openServiceLink(const QUrl &url)
{
    return LinkPolicy::open(url, LinkPolicy::Source::Service, !m_isPro);
}

void AppState::openURL(const QUrl &url)
{
    qCDebug(lcApp) << "Opening" << url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    QDesktopServices::openUrl(url);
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
