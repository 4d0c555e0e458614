/*
 * Reads a language's locale identifier and native name from its table row, and joins the native
 * name with the raw value to make the menu label.
 */
#include "appenums.h"

namespace AppEnums
{

QString languageLocaleIdentifier(Language language)
{
    const auto entry = EnumTexts::entryOf(language);
    // A language without a row gives an empty text.
    return entry ? QString::fromLatin1(entry->localeIdentifier) : QString();
}

QString languageNativeName(Language language)
{
    const auto entry = EnumTexts::entryOf(language);
    return entry ? QString::fromUtf16(entry->nativeName) : QString();
}

QString languageMenuLabel(Language language)
{
    return languageNativeName(language) + QStringLiteral(" (") + languageRawValue(language) +
           QLatin1Char(')');
}

} // namespace AppEnums
