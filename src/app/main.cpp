// Program entry: application identity, the one AppState, and the one window.
#include "appstate.h"
#include "environment.h"
#include "secretvault.h"
#include "storecontext.h"
#include "urlhandover.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>

Q_IMPORT_QML_PLUGIN(Velmoran_AppPlugin)
Q_IMPORT_QML_PLUGIN(Velmoran_UIPlugin)
Q_IMPORT_QML_PLUGIN(Velmoran_UI_ConversationPlugin)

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
    QGuiApplication app(argc, argv);

    // One instance per user: a second start hands its URL to the running one (a bare "velmoran:"
    // when it has none, which only brings the window forward) and ends.
    const std::optional<QUrl> openedURL = UrlHandover::urlFromArguments(app.arguments());
    if (UrlHandover::sendToRunningInstance(openedURL.value_or(QUrl(QStringLiteral("velmoran:")))))
        return 0;
    UrlHandover handover;
    if (!handover.listen())
        qCWarning(lcHandover) << "Not listening for URLs from other starts:" << handover.serverName();

    // The stored user's token is sealed: the key must be there before the state reads it.
    if (!QCoro::waitFor(SecretVault::shared().load()))
        qCCritical(lcVault) << "No secret key available; secrets will not be stored";
    // The local store is opened once, before the first screen, and kept until the program ends.
    auto store = StoreContext::open(StoreContext::defaultFilePath());
    if (!store)
        return reportStartFailure(store.error());
    AppState state(Environment::isPro());
    state.setStore(store.value().get());
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &state, &AppState::handleScenePhase);

    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/Velmoran/UI/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &app,
        [sinceStart] { qCInfo(lcApp) << "First frame after" << sinceStart.elapsed() << "ms"; },
        Qt::SingleShotConnection);
    QObject::connect(&handover, &UrlHandover::urlReceived, &state, [&state, window](const QUrl &url) {
        window->show();
        window->raise();
        window->requestActivate();
        state.handleCallbackURL(url);
    });
    if (openedURL)
        state.handleCallbackURL(*openedURL);
    return app.exec();
}
