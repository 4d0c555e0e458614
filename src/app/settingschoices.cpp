#include "settingschoices.h"

#include <QCoreApplication>

QVariantList SettingsChoices::themes() const
{
    QVariantList themes;
    for (AppEnums::Theme theme : AppEnums::allThemes()) {
        themes.append(QVariantMap{{QStringLiteral("value"), int(theme)},
                                  {QStringLiteral("labelKey"), AppEnums::themeLabelKey(theme)}});
    }
    return themes;
}

QVariantList SettingsChoices::languages() const
{
    QVariantList languages;
    for (AppEnums::Language language : AppEnums::allLanguages()) {
        languages.append(QVariantMap{{QStringLiteral("value"), int(language)},
                                     {QStringLiteral("nativeName"), AppEnums::languageNativeName(language)},
                                     {QStringLiteral("label"), AppEnums::languageMenuLabel(language)}});
    }
    return languages;
}

QString SettingsChoices::version() const
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? QStringLiteral("1.0.0") : version;
}
