#pragma once

#include "appenums.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// What the menus of the settings and the agent page offer, in menu order: the themes with the
// localisation keys of their labels, the languages with their native names and menu labels
// ("Deutsch (German)"), the schedules with their raw values and label keys, and the
// application's version text.
class SettingsChoices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Each entry: value (the Theme), labelKey.
    Q_PROPERTY(QVariantList themes READ themes CONSTANT)
    // Each entry: value (the Language), nativeName, label.
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)
    // Each entry: name (the Schedule's raw value, "none", "minute", ...), labelKey.
    Q_PROPERTY(QVariantList schedules READ schedules CONSTANT)
    // The application's version, "1.0.0" where it has none.
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    using QObject::QObject;

    QVariantList themes() const;
    QVariantList languages() const;
    QVariantList schedules() const;
    QString version() const;

    Q_INVOKABLE QString themeLabelKey(AppEnums::Theme theme) const { return AppEnums::themeLabelKey(theme); }
    Q_INVOKABLE QString languageNativeName(AppEnums::Language language) const
    {
        return AppEnums::languageNativeName(language);
    }
};
