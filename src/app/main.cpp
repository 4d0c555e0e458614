// Program entry: application identity, the one AppState, and the one window.
#include "appstate.h"
#include "commandline.h"
#include "crashmarker.h"
#include "desktopsettings.h"
#include "diagnostics.h"
#include "environment.h"
#include "logsink.h"
#include "secretvault.h"
#include "storecontext.h"
#include "translations.h"
#include "trayicon.h"
#include "urlhandover.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>

#include <memory>

#include "qmlplugins.h"

// Tells the user why the program cannot start: on standard error, and in a small window where
// there is a screen to show one on. Returns the exit status.
static int reportStartFailure(const QString &message)
{
    qCritical().noquote() << message;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return 1;
    QQmlApplicationEngine engine;
    engine.loadData(
        "import QtQuick\nimport QtQuick.Controls\n"
        "ApplicationWindow { visible: true; width: 520; height: 180; title: Qt.application.name\n"
        "  property alias message: label.text\n"
        "  Label { id: label; anchors.fill: parent; anchors.margins: 20; wrapMode: Text.Wrap } }");
    if (!engine.rootObjects().isEmpty()) {
        engine.rootObjects().constFirst()->setProperty("message", message);
        QGuiApplication::exec();
    }
    return 1;
}

// The tray icon shows while running in the background is on; its click and menu act on the state.
static void followTray(TrayIcon &tray, AppState &state)
{
    DesktopSettings *settings = state.desktopSettings();
    tray.setWanted(settings->backgroundRunning());
    QObject::connect(settings, &DesktopSettings::backgroundRunningChanged, &tray,
                     [&tray, settings] { tray.setWanted(settings->backgroundRunning()); });
    QObject::connect(&state, &AppState::runningAgentCountChanged, &tray,
                     [&tray, &state] { tray.setRunningAgentCount(state.runningAgentCount()); });
    QObject::connect(&tray, &TrayIcon::showWindowRequested, &state, &AppState::showWindow);
    QObject::connect(&tray, &TrayIcon::quitRequested, &state, &AppState::quit);
}

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QGuiApplication::setOrganizationName(QStringLiteral("Halberk"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("halberk.com"));
    QGuiApplication::setApplicationName(Environment::appDisplayName());
    QGuiApplication::setApplicationVersion(Environment::appVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("velmoran"));
    // --help and --version answer before there is a GUI application: no display is needed.
    if (CommandLine::parse(CommandLine::arguments(argc, argv)).answerOnly)
        CommandLine::answer(argc, argv);
    // A widgets application: the tray icon is Qt's widget-based one.
    QApplication app(argc, argv);
    const CommandLine options = CommandLine::process(app);
    LogSink logging(options.verbose);

    // One instance per user: a second start hands its URL to the running one (a bare "velmoran:"
    // when it has none, which only brings the window forward) and ends.
    const std::optional<QUrl> openedURL = options.url;
    UrlHandover handover;
    const UrlHandover::Claim claim = handover.claim(openedURL.value_or(QUrl(QStringLiteral("velmoran:"))));
    if (claim == UrlHandover::Claim::HandedOver)
        return 0;
    if (claim == UrlHandover::Claim::Failed)
        qCWarning(lcHandover) << "Not listening for URLs from other starts:" << handover.serverName();
    // Only the running instance keeps a log file and learns of its previous crash.
    logging.openFile(LogFile::defaultDirectory());
    const auto previousCrash = CrashMarker::take(CrashMarker::defaultPath());
    CrashMarker::install(CrashMarker::defaultPath());

    // The local store is opened once, before the first screen, and kept until the program ends.
    auto store = StoreContext::open(StoreContext::defaultFilePath());
    if (!store)
        return reportStartFailure(store.error());
    AppState state(Environment::isPro());
    state.setStore(store.value().get());
    if (SecretVault::shared().isWaitingForKeychain())
        state.showError(QObject::tr("The keychain does not answer. Signing in waits until it does."));
    if (const QString kept = store.value()->setAsideFilePath(); !kept.isEmpty())
        state.showError(
            QObject::tr("The local store was damaged and has been kept as %1; a new one was started.")
                .arg(kept));
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &state, &AppState::handleScenePhase);
    Diagnostics diagnostics(state, &logging, previousCrash);

    // The stored user's token is sealed with a key from the keychain, which can take long to
    // answer (or wait for an unlock prompt): the window shows at once and the user is restored
    // when the key arrives.
    // A keychain that answers only later (unlocked after the start) still restores the user.
    QObject::connect(&SecretVault::shared(), &SecretVault::readyChanged, &state, &AppState::restoreStoredUser);
    SecretVault::shared().load().then([&state](bool loaded) {
        if (!loaded)
            qCCritical(lcVault) << "No secret key available yet; secrets are not stored until it is";
        state.restoreStoredUser();
    });

    QQmlApplicationEngine engine;
    Translations translations(&state, &engine);
    if (options.hidden)
        engine.setInitialProperties({{QStringLiteral("visible"), false}});
    loadMainWindow(engine);
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    // Closing the window may leave the program running in the tray (see AppState::setWindow).
    state.setWindow(window);
    if (options.hidden)
        state.startHidden();
    TrayIcon tray(state.desktopSettings()->trayHost(),
                  QIcon::fromTheme(QStringLiteral("velmoran"),
                                   QIcon(QStringLiteral(":/Velmoran/UI/Components/images/icon.svg"))),
                  state.appDisplayName());
    followTray(tray, state);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [sinceStart] { qCInfo(lcApp) << "First frame after" << sinceStart.elapsed() << "ms"; },
        Qt::SingleShotConnection);
    // The first frame that shows a fetched agent list, for the start-up benchmark.
    auto listLogged = std::make_shared<bool>(false);
    QObject::connect(&state, &AppState::agentsChanged, window, [&state, window, sinceStart, listLogged] {
        if (*listLogged || state.agents().isEmpty())
            return;
        *listLogged = true;
        QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [sinceStart] { qCInfo(lcApp) << "Agent list drawn after" << sinceStart.elapsed() << "ms"; },
            Qt::SingleShotConnection);
    });
    QObject::connect(&handover, &UrlHandover::urlReceived, &state, [&state](const QUrl &url) {
        state.showWindow();
        state.handleCallbackURL(url);
    });
    if (openedURL)
        state.handleCallbackURL(*openedURL);
    return app.exec();
}
