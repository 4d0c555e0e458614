#pragma once

#include "appenums.h"

#include <QObject>
#include <QPointer>
#include <QTranslator>

class AppState;
class QQmlEngine;

// Keeps the interface language in force: the translation of AppState's language installed in the
// application (for qsTrId in QML and qtTrId in C++), the language's locale as the default
// locale, and every translated text of the engine's screens re-evaluated at once when the
// language changes. The translations are compiled into the program as resources.
class Translations : public QObject
{
    Q_OBJECT

public:
    // Applies the state's current language at once and follows its changes.
    Translations(AppState *state, QQmlEngine *engine, QObject *parent = nullptr);
    ~Translations() override;

    // The engine whose screens are re-translated from now on (a window opened later); may be null.
    void setEngine(QQmlEngine *engine);

    // The resource path of a language's compiled translation (":/i18n/velmoran_de.qm").
    static QString resourcePath(AppEnums::Language language);

private:
    void apply();

    AppState *m_state;
    QPointer<QQmlEngine> m_engine;
    QTranslator m_translator;
};
