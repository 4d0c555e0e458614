#pragma once
// The QML modules of the window are static libraries: every executable that loads the screens
// includes this header once, so their plugins are linked and registered.
#include "accessibleenabledstate.h"

#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Velmoran_AppPlugin)
Q_IMPORT_QML_PLUGIN(Velmoran_ConversationPlugin)
Q_IMPORT_QML_PLUGIN(Velmoran_RunsPlugin)
Q_IMPORT_QML_PLUGIN(Velmoran_DesktopPlugin)
Q_IMPORT_QML_PLUGIN(Velmoran_UIPlugin)
Q_IMPORT_QML_PLUGIN(Velmoran_UI_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Velmoran_UI_SignInPlugin)
Q_IMPORT_QML_PLUGIN(Velmoran_UI_ConversationPlugin)
Q_IMPORT_QML_PLUGIN(Velmoran_UI_ConsolePlugin)
Q_IMPORT_QML_PLUGIN(Velmoran_UI_AccountPlugin)
Q_IMPORT_QML_PLUGIN(Velmoran_UI_SettingsPlugin)

// Loads the window. The modules' qmldir files live under qrc:/, where the engine looks for them.
// Its controls report their real enabled state to assistive technology.
inline void loadMainWindow(QQmlApplicationEngine &engine)
{
    AccessibleEnabledState::install();
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Velmoran/UI/Main.qml")));
}
