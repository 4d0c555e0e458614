#include "appenums.h"

#include <QMetaEnum>

namespace AppEnums
{

QString tabRawValue(Tab tab)
{
    switch (tab) {
    case Tab::Console:
        return QStringLiteral("console");
    case Tab::Wallet:
        return QStringLiteral("wallet");
    case Tab::Settings:
        return QStringLiteral("settings");
    case Tab::Profile:
        return QStringLiteral("profile");
    case Tab::Invite:
        return QStringLiteral("invite");
    }
    return {};
}

std::optional<Tab> tabFromRawValue(const QString &text)
{
    for (Tab tab : {Tab::Console, Tab::Wallet, Tab::Settings, Tab::Profile, Tab::Invite}) {
        if (tabRawValue(tab) == text)
            return tab;
    }
    return std::nullopt;
}

QString themeRawValue(Theme theme)
{
    switch (theme) {
    case Theme::System:
        return QStringLiteral("System");
    case Theme::Dark:
        return QStringLiteral("Dark");
    case Theme::Light:
        return QStringLiteral("Light");
    }
    return {};
}

std::optional<Theme> themeFromRawValue(const QString &text)
{
    for (Theme theme : allThemes()) {
        if (themeRawValue(theme) == text)
            return theme;
    }
    return std::nullopt;
}

QString themeLabelKey(Theme theme)
{
    switch (theme) {
    case Theme::System:
        return QStringLiteral(QT_TRID_NOOP("Theme_System"));
    case Theme::Dark:
        return QStringLiteral(QT_TRID_NOOP("Theme_Dark"));
    case Theme::Light:
        return QStringLiteral(QT_TRID_NOOP("Theme_Light"));
    }
    return {};
}

QList<Theme> allThemes()
{
    return {Theme::System, Theme::Dark, Theme::Light};
}

struct LanguageInfo {
    Language language;
    const char *rawValue;
    const char *localeIdentifier;
    const char16_t *nativeName;
};

// The native names are given code point by code point where the exact characters matter.
static const LanguageInfo languages[] = {
    {Language::English, "English", "en", u"English"},
    {Language::Chinese, "Chinese", "zh-Hans", u"\u4E2D\u6587"},
    {Language::German, "German", "de", u"Deutsch"},
    {Language::Hindi, "Hindi", "hi", u"\u093F\u0939\u0020\u0902\u0926\u0940"},
    {Language::Indonesian, "Indonesian", "id", u"Indonesia"},
    {Language::Japanese, "Japanese", "ja", u"\u2F47\u672C\u8A9E"},
    {Language::Korean, "Korean", "ko", u"\uD55C\uAD6D\uC5B4"},
    {Language::Russian, "Russian", "ru", u"\u0440\u0443\u0441\u0441\u043A\u0438\u0439"},
    {Language::Spanish, "Spanish", "es", u"Espa\u00F1ol"},
    {Language::Vietnamese, "Vietnamese", "vi", u"Ti\u1EBFng Vi\u1EC7t"},
};

static const LanguageInfo &infoOf(Language language)
{
    return languages[int(language)];
}

QString languageRawValue(Language language)
{
    return QString::fromLatin1(infoOf(language).rawValue);
}

QString languageLocaleIdentifier(Language language)
{
    return QString::fromLatin1(infoOf(language).localeIdentifier);
}

QString languageNativeName(Language language)
{
    return QString::fromUtf16(infoOf(language).nativeName);
}

QString languageMenuLabel(Language language)
{
    return languageNativeName(language) + QStringLiteral(" (") + languageRawValue(language) +
           QLatin1Char(')');
}

std::optional<Language> languageFromRawValue(const QString &text)
{
    for (const LanguageInfo &info : languages) {
        if (text == QLatin1String(info.rawValue))
            return info.language;
    }
    return std::nullopt;
}

QList<Language> allLanguages()
{
    QList<Language> all;
    for (const LanguageInfo &info : languages)
        all.append(info.language);
    return all;
}

} // namespace AppEnums
