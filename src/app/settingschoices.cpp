/*
 * Builds the menu entries as lists of maps that QML reads by key, one map per enum value in the
 * order EnumTexts::all yields them. The version falls back to a fixed text.
 */
#include "settingschoices.h"

#include "schedule.h"

#include <QCoreApplication>

QVariantList SettingsChoices::themes() const
{
    QVariantList themes;
    for (AppEnums::Theme theme : EnumTexts::all<AppEnums::Theme>()) {
        // The theme is stored as a plain int, so QML receives a number rather than an enum-typed
        // variant.
        themes.append(QVariantMap{{QStringLiteral("value"), int(theme)},
                                  {QStringLiteral("labelKey"), AppEnums::themeLabelKey(theme)}});
    }
    return themes;
}

QVariantList SettingsChoices::languages() const
{
    QVariantList languages;
    for (AppEnums::Language language : EnumTexts::all<AppEnums::Language>()) {
        languages.append(QVariantMap{{QStringLiteral("value"), int(language)},
                                     {QStringLiteral("nativeName"), AppEnums::languageNativeName(language)},
                                     {QStringLiteral("label"), AppEnums::languageMenuLabel(language)}});
    }
    return languages;
}

QVariantList SettingsChoices::schedules() const
{
    QVariantList schedules;
    for (Schedule schedule : EnumTexts::all<Schedule>()) {
        // Schedules carry their raw text as the identifying value, where themes and languages
        // carry an int.
        schedules.append(
            QVariantMap{{QStringLiteral("name"), Schedules::rawValue(schedule)},
                        {QStringLiteral("labelKey"), EnumTexts::textOf(Schedules::labelKeys, schedule)}});
    }
    return schedules;
}

QString SettingsChoices::version() const
{
    const QString version = QCoreApplication::applicationVersion();
    // An empty version, such as when setApplicationVersion was never called, shows as 1.0.0.
    return version.isEmpty() ? QStringLiteral("1.0.0") : version;
}
