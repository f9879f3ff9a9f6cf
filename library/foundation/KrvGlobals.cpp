/*
 * Holds the default language and maps a language ordinal to its short code by table lookup, giving
 * an empty code for any ordinal outside the table.
 */
#include "KrvGlobals.h"

TKrvLanguage DefaultLanguage = klEnglishInt;

QString KrvVersionText()
{
    return QStringLiteral("1.0.0 (Beta 12)");
}

const char *LanguageCode(TKrvLanguage language)
{
    static constexpr const char *codes[TKrvLanguageCount] = {
        "en", "en-US", "pt-BR", "zh-CN", "cs", "da", "fi", "fr", "de", "no", "pl", "ru", "es", "sv", "user"};
    const int i = static_cast<int>(language);
    return (i >= 0 && i < TKrvLanguageCount) ? codes[i] : "";
}
