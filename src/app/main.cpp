// Program entry: application identity, the one AppState, and the one window.
#include "appstate.h"
#include "commandline.h"
#include "crashmarker.h"
#include "diagnostics.h"
#include "environment.h"
#include "logsink.h"
#include "secretvault.h"
#include "storecontext.h"
#include "translations.h"
#include "urlhandover.h"

#include <QApplication>
#include <QIcon>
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
    AppState state(Environment::isPro(), store.value().get());
    if (previousCrash)
        state.desktop()->reportPreviousCrash(*previousCrash);
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &state, &AppState::handleScenePhase);
    Diagnostics diagnostics(state, &logging);

    QQmlApplicationEngine engine;
    Translations translations(&state, &engine);
    if (const QString kept = store.value()->setAsideFilePath(); !kept.isEmpty())
        state.showError(qtTrId("Store_Set_Aside_Notice").arg(kept));
    // The stored user's token is sealed with a key from the keychain, which can take long to
    // answer (or wait for an unlock prompt): the window shows at once and the user is restored
    // when the key arrives (AppState follows the vault's readiness).
    SecretVault::shared().load().then([&state](bool loaded) {
        if (loaded)
            return;
        qCCritical(lcVault) << "No secret key available yet; secrets are not stored until it is";
        state.restoreStoredUser();
    });

    if (options.hidden)
        engine.setInitialProperties({{QStringLiteral("visible"), false}});
    loadMainWindow(engine);
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    // Closing the window may leave the program running in the tray (see DesktopPresence).
    state.desktop()->setWindow(window);
    if (options.hidden)
        state.desktop()->startHidden();
    state.desktop()->showTrayIcon(QIcon::fromTheme(
        QStringLiteral("velmoran"), QIcon(QStringLiteral(":/Velmoran/UI/Components/images/icon.svg"))));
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
        state.desktop()->showWindow();
        state.handleCallbackURL(url);
    });
    if (openedURL)
        state.handleCallbackURL(*openedURL);
    return app.exec();
}
