// Program entry: application identity, the one AppState, and the one window.
#include "appstate.h"
#include "commandline.h"
#include "commandlinetool.h"
#include "crashmarker.h"
#include "diagnostics.h"
#include "environment.h"
#include "headlesshost.h"
#include "instance.h"
#include "logsink.h"
#include "signalbridge.h"
#include "storecontext.h"
#include "translations.h"
#include "urlhandover.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QTimer>

#include <memory>
#include <utility>

#include "qmlplugins.h"

// Tells the user why the program cannot start: on standard error, and in a small window where
// there is a screen to show one on. Returns the exit status.
static int reportStartFailure(const QString &message)
{
    qCritical().noquote() << message;
    if (!HeadlessHost::hasWindowSystem())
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

// The window of a headless instance, opened when a windowed start asks for it: the same screens,
// following the same state and language. Closing it hides it; the instance runs on.
static std::unique_ptr<QObject> openHeadlessWindow(AppState &state)
{
    auto engine = std::make_unique<QQmlApplicationEngine>();
    new Translations(&state, engine.get(), engine.get());
    loadMainWindow(*engine);
    if (engine->rootObjects().isEmpty())
        return nullptr;
    state.desktop()->setWindow(qobject_cast<QQuickWindow *>(engine->rootObjects().constFirst()));
    state.desktop()->showWindow();
    return engine;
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
    // Commands, --help, --version and --headless need no display: none is opened.
    const QStringList arguments = CommandLine::arguments(argc, argv);
    if (CommandLineTool::isCommand(arguments))
        return CommandLineTool::exec(argc, argv);
    const CommandLine parsed = CommandLine::parse(arguments);
    if (parsed.answerOnly)
        CommandLine::answer(argc, argv);
    if (parsed.headless && parsed.error.isEmpty())
        return HeadlessHost::exec(argc, argv, parsed, openHeadlessWindow);
    if (!HeadlessHost::hasDisplay())
        return HeadlessHost::handOverWithoutDisplay(argc, argv, parsed.url);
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
    if (claim == UrlHandover::Claim::Refused) {
        qCritical().noquote() << handover.refusal();
        return 1;
    }
    if (claim == UrlHandover::Claim::Failed)
        qCWarning(lcHandover) << "Not listening for URLs from other starts:" << handover.serverName();
    // Only the running instance keeps a log file and learns of its previous crash.
    logging.openFile(LogFile::defaultDirectory());
    const auto previousCrash = CrashMarker::take(CrashMarker::defaultPath());
    CrashMarker::install(CrashMarker::defaultPath());

    // The local store is opened once, before the first screen, and kept until the program ends.
    auto instance = Instance::open(handover, InstanceKind::Window);
    if (!instance)
        return reportStartFailure(instance.error());
    AppState &state = instance.value()->state();
    if (previousCrash)
        state.desktop()->reportPreviousCrash(*previousCrash);
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &state, &AppState::handleScenePhase);
    Diagnostics diagnostics(state, &logging);

    QQmlApplicationEngine engine;
    Translations translations(&state, &engine);
    if (const QString kept = instance.value()->store().setAsideFilePath(); !kept.isEmpty())
        state.showError(qtTrId("Store_Set_Aside_Notice").arg(kept));
    // Ended by a session or service manager: the quit path stops the agents as the tray's Quit does.
    SignalBridge endSignals;
    QObject::connect(&endSignals, &SignalBridge::received, state.desktop(), &DesktopPresence::quit);

    if (options.hidden)
        engine.setInitialProperties({{QStringLiteral("visible"), false}});
    loadMainWindow(engine);
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    // Closing the window may leave the program running in the tray (see DesktopPresence).
    state.desktop()->setWindow(window);
    // Not part of the first frame, so made just after it: the tray icon (finding its image in
    // the icon theme reads every image format's plugin) and, unless a stored user waits for it,
    // the secret key (the keychain's library is large, and only a sign-in needs the key). A window
    // that starts hidden draws no frame: then both come at once. A window the desktop does not
    // expose draws none either: a second later they come all the same (only the first call acts).
    Instance &opened = *instance.value();
    const auto afterFirstFrame = [&state, &opened, done = std::make_shared<bool>(false)] {
        if (std::exchange(*done, true))
            return;
        opened.loadSecretKey();
        state.desktop()->showTrayIcon(QIcon::fromTheme(
            QStringLiteral("velmoran"), QIcon(QStringLiteral(":/Velmoran/UI/Components/images/icon.svg"))));
    };
    if (state.userRestoring())
        opened.loadSecretKey();
    if (options.hidden) {
        state.desktop()->startHidden();
        afterFirstFrame();
    }
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [sinceStart, afterFirstFrame] {
            qCInfo(lcApp) << "First frame after" << sinceStart.elapsed() << "ms";
            afterFirstFrame();
        },
        Qt::SingleShotConnection);
    QTimer::singleShot(std::chrono::seconds(1), &app, afterFirstFrame);
    // The first frame that shows a fetched agent list, for the start-up benchmark.
    auto listLogged = std::make_shared<bool>(false);
    QObject::connect(
        state.catalog(), &AgentCatalog::agentsChanged, window, [&state, window, sinceStart, listLogged] {
            if (*listLogged || state.catalog()->agents().isEmpty())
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
