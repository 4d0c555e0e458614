#pragma once

#include "enumtexts.h"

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

// The raw texts: the tab's "console", "wallet", ...; the theme's "System", "Dark", "Light" and the
// language's English name ("German"), as the preferences keep them.
constexpr auto enumTexts(Tab)
{
    return EnumTexts::table<Tab>({{Tab::Console, "console"},
                                  {Tab::Wallet, "wallet"},
                                  {Tab::Settings, "settings"},
                                  {Tab::Profile, "profile"},
                                  {Tab::Invite, "invite"}});
}

constexpr auto enumTexts(Theme)
{
    return EnumTexts::table<Theme>(
        {{Theme::System, "System"}, {Theme::Dark, "Dark"}, {Theme::Light, "Light"}});
}

// The localisation keys of the themes' labels.
inline constexpr auto themeLabelKeys = EnumTexts::table<Theme>({{Theme::System, QT_TRID_NOOP("Theme_System")},
                                                                {Theme::Dark, QT_TRID_NOOP("Theme_Dark")},
                                                                {Theme::Light, QT_TRID_NOOP("Theme_Light")}});

// A language's raw value (its English name, what stored preferences hold), locale identifier and
// native name. The native names are given code point by code point where the exact characters
// matter: Devanagari keeps its logical order (the vowel sign after its consonant, no space inside
// the word) and Japanese starts with the ideograph for "sun", not the radical that looks like it.
struct LanguageEntry {
    Language value;
    const char *text;
    const char *localeIdentifier;
    const char16_t *nativeName;
};

constexpr auto enumTexts(Language)
{
    return EnumTexts::rows<LanguageEntry>({
        {Language::English, "English", "en", u"English"},
        {Language::Chinese, "Chinese", "zh-Hans", u"\u4E2D\u6587"},
        {Language::German, "German", "de", u"Deutsch"},
        {Language::Hindi, "Hindi", "hi", u"\u0939\u093F\u0928\u094D\u0926\u0940"},
        {Language::Indonesian, "Indonesian", "id", u"Indonesia"},
        {Language::Japanese, "Japanese", "ja", u"\u65E5\u672C\u8A9E"},
        {Language::Korean, "Korean", "ko", u"\uD55C\uAD6D\uC5B4"},
        {Language::Russian, "Russian", "ru", u"\u0440\u0443\u0441\u0441\u043A\u0438\u0439"},
        {Language::Spanish, "Spanish", "es", u"Espa\u00F1ol"},
        {Language::Vietnamese, "Vietnamese", "vi", u"Ti\u1EBFng Vi\u1EC7t"},
    });
}

inline QString tabRawValue(Tab tab)
{
    return EnumTexts::rawValue(tab);
}

inline QString themeRawValue(Theme theme)
{
    return EnumTexts::rawValue(theme);
}
// An unknown text gives no theme.
inline std::optional<Theme> themeFromRawValue(const QString &text)
{
    return EnumTexts::fromRawValue<Theme>(text);
}
// "Theme_System", "Theme_Dark", "Theme_Light".
inline QString themeLabelKey(Theme theme)
{
    return EnumTexts::textOf(themeLabelKeys, theme);
}

inline QString languageRawValue(Language language)
{
    return EnumTexts::rawValue(language);
}
// An unknown text gives no language.
inline std::optional<Language> languageFromRawValue(const QString &text)
{
    return EnumTexts::fromRawValue<Language>(text);
}
// "de", "zh-Hans", ...
QString languageLocaleIdentifier(Language language);
// "Deutsch", ...
QString languageNativeName(Language language);
// The language menu's label: the native name and the raw value, "Deutsch (German)".
QString languageMenuLabel(Language language);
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
