/*
 * Installs the translation and the default locale for the state's language, and refreshes one
 * optional QML engine. The constructor applies once and then re-applies on each languageChanged;
 * setEngine re-applies for a newly given engine. Each apply swaps the one owned translator in
 * place.
 */
#include "translations.h"

#include "appstate.h"

#include <QCoreApplication>
#include <QLocale>
#include <QQmlEngine>

Translations::Translations(AppState *state, QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_engine(engine)
{
    // Connected before the first apply, so a change made from here on is never missed.
    connect(state, &AppState::languageChanged, this, &Translations::apply);
    apply();
}

Translations::~Translations()
{
    // The translator is a member, so it must leave the application's list before it is destroyed
    // with this object.
    QCoreApplication::removeTranslator(&m_translator);
}

void Translations::setEngine(QQmlEngine *engine)
{
    m_engine = engine;
    apply();
}

QString Translations::resourcePath(AppEnums::Language language)
{
    QString suffix = AppEnums::languageLocaleIdentifier(language);
    // Qt resource names use underscores, so an identifier such as "pt-BR" gives
    // ":/i18n/velmoran_pt_BR.qm".
    suffix.replace(QLatin1Char('-'), QLatin1Char('_'));
    return QStringLiteral(":/i18n/velmoran_") + suffix + QStringLiteral(".qm");
}

void Translations::apply()
{
    const AppEnums::Language language = m_state->language();
    // Removed before loading, so a failed load leaves no translation of the previous language in
    // force.
    QCoreApplication::removeTranslator(&m_translator);
    if (m_translator.load(resourcePath(language)))
        QCoreApplication::installTranslator(&m_translator);
    else
        qCWarning(lcApp) << "No translation for" << AppEnums::languageRawValue(language);
    const QString localeIdentifier = AppEnums::languageLocaleIdentifier(language);
    QLocale::setDefault(QLocale(localeIdentifier));
    // The engine is held by QPointer, so an engine already destroyed reads as null and is skipped.
    if (m_engine) {
        m_engine->setUiLanguage(localeIdentifier);
        m_engine->retranslate();
    }
}
