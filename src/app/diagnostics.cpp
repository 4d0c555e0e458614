/*
 * Keeps the log redactor in step with the signed-in user and the agents' secrets, and composes the
 * plain-text report that users copy. The constructor ties user changes, agent list changes and
 * selection changes to updateRedaction, and followAgents adds each agent's runtime changes.
 * s_instance points at the most recently constructed object, which the program entry or, for bare
 * screens, create makes. The report combines program and platform facts, the state's settings, the
 * key storage, the stored runtime, the data directory size and the sink's recent warnings.
 */
#include "diagnostics.h"

#include "appstate.h"
#include "clipboard.h"
#include "environment.h"
#include "logfile.h"
#include "logredactor.h"
#include "logsink.h"
#include "secretvault.h"
#include "storagemanager.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QJSEngine>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>

namespace
{
// Holds the last constructed instance; the destructor clears it only when it still points to the
// object being destroyed.
Diagnostics *s_instance = nullptr;

// Adds the sizes of regular and hidden files in all subdirectories without following symbolic
// links; a missing path yields 0.
qint64 directorySize(const QString &path)
{
    qint64 total = 0;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// Clang is tested first because it also defines __GNUC__.
QString compilerText()
{
#if defined(__clang__)
    return QStringLiteral("Clang " __clang_version__);
#elif defined(__GNUC__)
    return QStringLiteral("GCC " __VERSION__);
#else
    return QStringLiteral("unknown compiler");
#endif
}

// Three possible answers: no usable vault, a key held in the keychain, or a key file.
QString keyStorageText()
{
    const SecretVault &vault = SecretVault::shared();
    if (!vault.isReady())
        return QStringLiteral("none (secrets are not stored)");
    return vault.keyInKeychain() ? QStringLiteral("keychain") : QStringLiteral("key file");
}

// Primary screen's device pixel ratio, for example 2 on a doubled display; without any screen a
// text stands in.
QString scaleFactorText()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? QString::number(screen->devicePixelRatio()) : QStringLiteral("no screen");
}
} // namespace

Diagnostics::Diagnostics(AppState &state, LogSink *sink, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_sink(sink)
{
    connect(&m_state, &AppState::userChanged, this, &Diagnostics::updateRedaction);
    connect(m_state.catalog(), &AgentCatalog::agentsChanged, this, &Diagnostics::followAgents);
    connect(m_state.catalog(), &AgentCatalog::selectedAgentChanged, this, &Diagnostics::updateRedaction);
    followAgents();
    // The instance is published only after the first redaction update has run.
    s_instance = this;
}

Diagnostics::~Diagnostics()
{
    if (s_instance == this)
        s_instance = nullptr;
}

Diagnostics *Diagnostics::instance()
{
    return s_instance;
}

// Screens loaded without the program entry (window tests) get an instance of their own, which
// lives as long as the application state in use.
Diagnostics *Diagnostics::create(QQmlEngine *, QJSEngine *)
{
    // The new object is parented to the application state, so it lives as long as that state.
    // Without an application state nothing is created and null is returned.
    if (!s_instance && AppState::instance())
        new Diagnostics(*AppState::instance(), LogSink::instance(), AppState::instance());
    // C++ ownership keeps the QML engine from deleting the shared instance.
    QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
    return s_instance;
}

QString Diagnostics::logsFolder() const
{
    // Without a sink, the default log directory is reported.
    return m_sink ? m_sink->directory() : LogFile::defaultDirectory();
}

void Diagnostics::openLogsFolder() const
{
    AppState::openURL(QUrl::fromLocalFile(logsFolder()));
}

void Diagnostics::copyDiagnostics() const
{
    Clipboard().setText(diagnosticsText());
}

// An agent's secrets change without a new list: a refresh from the service brings its runtime
// data just before a run, and the settings sheet edits them.
void Diagnostics::followAgents()
{
    // UniqueConnection stops a repeated agentsChanged from connecting an agent that is already
    // followed a second time.
    for (const AgentPtr &agent : m_state.catalog()->agents())
        connect(agent.get(), &Agent::runtimeChanged, this, &Diagnostics::updateRedaction, Qt::UniqueConnection);
    updateRedaction();
}

// The signed-in user's e-mail address becomes their id in the log file; their token and the
// agents' secret values are masked wherever they appear.
void Diagnostics::updateRedaction()
{
    // The whole list is rebuilt on each call, so secrets of removed agents and a signed-out user's
    // token stop being masked.
    QStringList secrets;
    const std::optional<User> user = m_state.user();
    if (user)
        secrets.append(user->accessToken);
    for (const AgentPtr &agent : m_state.catalog()->agents())
        secrets.append(agent->runtime().secrets.values());
    LogRedactor::shared().setSecretValues(secrets);
    // Without a user, the redactor gets id 0 and an empty address.
    LogRedactor::shared().setSignedInUser(user ? user->id : 0, user ? user->email : QString());
}

QString Diagnostics::diagnosticsText() const
{
    const QLocale locale;
    QStringList lines{
        QStringLiteral(
            "%1 diagnostics. This text holds no passwords, tokens, secret values, e-mail addresses "
            "or message texts.")
            .arg(Environment::appDisplayName()),
        QString(),
        QStringLiteral("Program: %1 %2 (%3, %4)")
            .arg(Environment::appDisplayName(), Environment::appVersion(), QSysInfo::buildAbi(),
                 compilerText()),
        QStringLiteral("Qt: %1 (built with %2)")
            .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR)),
        QStringLiteral("Operating system: %1, kernel %2")
            .arg(QSysInfo::prettyProductName(), QSysInfo::kernelVersion()),
        QStringLiteral("Desktop: %1")
            .arg(qEnvironmentVariable("XDG_CURRENT_DESKTOP", QStringLiteral("unknown"))),
        QStringLiteral("Display server: %1 session, %2 platform")
            .arg(qEnvironmentVariable("XDG_SESSION_TYPE", QStringLiteral("unknown")),
                 QGuiApplication::platformName()),
        QStringLiteral("Scale factor: %1").arg(scaleFactorText()),
        QStringLiteral("Language: %1 (system locale %2)")
            .arg(AppEnums::languageRawValue(m_state.language()), locale.name()),
        QStringLiteral("Theme: %1").arg(AppEnums::themeRawValue(m_state.theme())),
        QStringLiteral("Environment: %1%2")
            .arg(m_state.isPro() ? QStringLiteral("production") : QStringLiteral("development"),
                 qEnvironmentVariableIsSet("VELMORAN_SERVICE_URL")
                     ? QStringLiteral(", service address set by VELMORAN_SERVICE_URL")
                     : QString()),
        QStringLiteral("Key storage: %1").arg(keyStorageText()),
        QStringLiteral("Runtime: %1").arg(runtimeText()),
        QStringLiteral("Data directory size: %1")
            .arg(locale.formattedDataSize(directorySize(Environment::dataDirectory()))),
        QStringLiteral("Agents: %1").arg(m_state.catalog()->agents().size()),
        QString(),
        QStringLiteral("Last %1 warnings of the current log:").arg(LogSink::recentWarningCount),
    };
    // The header always names LogSink::recentWarningCount, even when fewer warnings exist; an
    // empty list is shown as "(none)".
    const QStringList warnings = m_sink ? m_sink->recentWarnings() : QStringList();
    if (warnings.isEmpty())
        lines.append(QStringLiteral("(none)"));
    lines.append(warnings);
    // The report ends with a newline after its last line.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString Diagnostics::runtimeText() const
{
    // Reports the latest stored runtime, or "not installed" when the store holds none.
    const std::optional<StorageRuntime> runtime = StorageManager::latestRuntime(m_state.store());
    if (!runtime)
        return QStringLiteral("not installed");
    return QStringLiteral("%1 (Python %2, modules %3)")
        .arg(runtime->id, runtime->pythonVer, runtime->modulesVer);
}
