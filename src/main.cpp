// Program entry: application identity, the kind of start (a command, headless, or the window), and
// the one window.
#include "appstate.h"
#include "commandline.h"
#include "commandlinetool.h"
#include "environment.h"
#include "headlesshost.h"
#include "instance.h"
#include "instancesocket.h"
#include "logsink.h"
#include "translations.h"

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
static std::unique_ptr<QObject> openHeadlessWindow(Instance &instance)
{
    auto engine = std::make_unique<QQmlApplicationEngine>();
    instance.translations().setEngine(engine.get());
    loadMainWindow(*engine);
    if (engine->rootObjects().isEmpty())
        return nullptr;
    AppState &state = instance.state();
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
    ProgramArguments program(argc, argv);
    // Commands, --help, --version and --headless need no display: none is opened.
    const QStringList arguments = CommandLine::arguments(program.argc(), program.argv());
    if (CommandLineTool::isCommand(arguments))
        return CommandLineTool::exec(program.argc(), program.argv());
    const CommandLine parsed = CommandLine::parse(arguments);
    if (parsed.answerOnly)
        CommandLine::answer(program.argc(), program.argv());
    if (!parsed.refusal.isEmpty()) {
        CommandLineTool::complain(parsed.refusal);
        return CommandLineTool::Usage;
    }
    if (parsed.headless && parsed.error.isEmpty())
        return HeadlessHost::exec(program.argc(), program.argv(), parsed, openHeadlessWindow);
    if (!HeadlessHost::hasDisplay())
        return HeadlessHost::handOverWithoutDisplay(program.argc(), program.argv(), parsed.url);
    // A widgets application: the tray icon is Qt's widget-based one.
    QApplication app(program.argc(), program.argv());
    const CommandLine options = CommandLine::process(app);
    LogSink logging(options.verbose);

    // One instance per user: a second start hands its URL to the running one (a bare "velmoran:"
    // when it has none, which only brings the window forward) and ends.
    const std::optional<QUrl> openedURL = options.url;
    InstanceSocket socket;
    const InstanceSocket::Claim claim = socket.claim(openedURL.value_or(QUrl(QStringLiteral("velmoran:"))));
    if (claim == InstanceSocket::Claim::HandedOver)
        return 0;
    if (claim == InstanceSocket::Claim::Refused) {
        qCritical().noquote() << socket.refusal();
        return 1;
    }
    if (claim == InstanceSocket::Claim::Failed)
        qCWarning(lcInstanceSocket) << "Not listening for URLs from other starts:" << socket.serverName();

    auto instance = Instance::open(socket, InstanceKind::Window, logging);
    if (!instance)
        return reportStartFailure(instance.error());
    AppState &state = instance.value()->state();
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &state, &AppState::handleScenePhase);

    QQmlApplicationEngine engine;
    instance.value()->translations().setEngine(&engine);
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
    QObject::connect(&socket, &InstanceSocket::urlReceived, &state, [&state](const QUrl &url) {
        state.desktop()->showWindow();
        state.handleCallbackURL(url);
    });
    if (openedURL)
        state.handleCallbackURL(*openedURL);
    return app.exec();
}
