#pragma once
// The regional format record: separators, date and time format strings, AM/PM, month and day
// names, currency conventions. Copies are kept by value; the formatters build on it.
//
// Date and time format strings use Qt's QLocale/QDateTime token convention ("dd.MM.yyyy", "HH:mm:ss",
// "h:mm AP"), since QLocale supplies them for every locale.

#include "KrvGlobals.h"

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

struct TFormatSettings {
    QString CurrencyString;
    TKrvCurrencyFormat CurrencyFormat = cfSymbolValue;
    std::uint8_t CurrencyDecimals = 2;
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QChar ListSeparator = u',';
    QString ShortDateFormat;
    QString LongDateFormat;
    QString TimeAMString;
    QString TimePMString;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    // Indexed from 1 as the calendar counts: months 1..12, days 1 (Sunday)..7; element 0 stays empty.
    std::array<QString, 13> ShortMonthNames;
    std::array<QString, 13> LongMonthNames;
    std::array<QString, 8> ShortDayNames;
    std::array<QString, 8> LongDayNames;
    QChar ThousandSeparator = u',';
    QChar DecimalSeparator = u'.';
    std::uint16_t TwoDigitYearCenturyWindow = 50;
    TNegativeCurrencyFormat NegCurrFormat = ncfNegativeSymbolValue;
};
