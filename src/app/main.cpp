// Program entry: application identity, the one AppState, and the one window.
#include "appstate.h"
#include "environment.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Velmoran_AppPlugin)
Q_IMPORT_QML_PLUGIN(Velmoran_UIPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication::setOrganizationName(QStringLiteral("Halberk"));
    QGuiApplication::setOrganizationDomain(QStringLiteral("halberk.com"));
    QGuiApplication::setApplicationName(Environment::appDisplayName());
    QGuiApplication::setApplicationVersion(Environment::appVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("velmoran"));
    QGuiApplication app(argc, argv);

    AppState state(Environment::isPro());
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &state, &AppState::handleScenePhase);

    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/Velmoran/UI/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
