#pragma once
// Library-wide settings shared by every unit: the language of library texts and the version.

#include <QString>
#include <cstdint>

// The ordinal is the language's number and part of every string-table key (message + 1000 × ordinal).
enum TKrvLanguage : std::uint8_t {
    klEnglishInt,        // 0  British forms ("colour", "Grey"); every message exists
    klEnglishUS,         // 1
    klBrazPort,          // 2
    klChineseSimplified, // 3
    klCzech,             // 4
    klDanish,            // 5
    klFinnish,           // 6
    klFrench,            // 7
    klGerman,            // 8
    klNorwegian,         // 9
    klPolish,            // 10
    klRussian,           // 11
    klSpanish,           // 12
    klSwedish,           // 13
    klUSER               // 14 texts only from an OnGetName handler
};
inline constexpr int TKrvLanguageCount = 15;

// How a currency amount places its symbol.
enum TKrvCurrencyFormat : std::uint8_t { cfSymbolValue, cfValueSymbol, cfSymbolSpaceValue, cfValueSpaceSymbol, cfUnknown };

// How a negative currency amount is written.
enum TNegativeCurrencyFormat : std::uint8_t {
    ncfBracketsSymbolValue,
    ncfNegativeSymbolValue,
    ncfSymbolNegativeValue,
    ncfSymbolValueNegative,
    ncfBracketsValueSymbol,
    ncfNegativeValueSymbol,
    ncfValueNegativeSymbol,
    ncfValueSymbolNegative,
    ncfNegativeValueSpaceSymbol,
    ncfNegativeSymbolSpaceValue,
    ncfValueSpaceSymbolNegative,
    ncfSymbolSpaceValueNegative,
    ncfSymbolSpaceNegativeValue,
    ncfValueNegativeSpaceSymbol,
    ncfBracketsSymbolSpaceValue,
    ncfBracketsValueSpaceSymbol,
    ncfUnknown
};

// The language every lookup without an explicit language uses. The application never changes it.
extern TKrvLanguage DefaultLanguage;

// The version text every library class and component reports.
QString KrvVersionText();

// Short code of a language ("en", "en-US", "de" …), as used by the string data files.
const char *LanguageCode(TKrvLanguage language);
