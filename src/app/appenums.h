#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The value types of the application state: the main tab, the theme and the interface language.
namespace AppEnums
{
Q_NAMESPACE
QML_NAMED_ELEMENT(AppEnums)

enum class Tab { Console, Wallet, Settings, Profile, Invite };
Q_ENUM_NS(Tab)

enum class Theme { System, Dark, Light };
Q_ENUM_NS(Theme)

enum class Language {
    English,
    Chinese,
    German,
    Hindi,
    Indonesian,
    Japanese,
    Korean,
    Russian,
    Spanish,
    Vietnamese
};
Q_ENUM_NS(Language)

// Pages outside the program that the window links to: the agent market and the four fixed links.
enum class FixedLink { Market, Terms, Social, Community, Contact };
Q_ENUM_NS(FixedLink)

// "console", "wallet", ...; an unknown text gives no tab.
QString tabRawValue(Tab tab);
std::optional<Tab> tabFromRawValue(const QString &text);

// "System", "Dark", "Light"; an unknown text gives no theme.
QString themeRawValue(Theme theme);
std::optional<Theme> themeFromRawValue(const QString &text);
// The localisation key of a theme's label: "Theme_System", "Theme_Dark", "Theme_Light".
QString themeLabelKey(Theme theme);
QList<Theme> allThemes();

// The English name ("German"), the locale identifier ("de") and the native name ("Deutsch").
QString languageRawValue(Language language);
QString languageLocaleIdentifier(Language language);
QString languageNativeName(Language language);
// The language menu's label: the native name and the raw value, "Deutsch (German)".
QString languageMenuLabel(Language language);
std::optional<Language> languageFromRawValue(const QString &text);
QList<Language> allLanguages();
} // namespace AppEnums

// A toast to show over the window; a new random id makes two toasts with one text distinct.
class ToastMessage
{
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(bool isError MEMBER isError)
    Q_PROPERTY(QString text MEMBER text)

public:
    QUuid id = QUuid::createUuid();
    bool isError = false;
    QString text;

    static ToastMessage error(const QString &text) { return {QUuid::createUuid(), true, text}; }
    static ToastMessage info(const QString &text) { return {QUuid::createUuid(), false, text}; }
    bool operator==(const ToastMessage &) const = default;
};

Q_DECLARE_METATYPE(ToastMessage)
