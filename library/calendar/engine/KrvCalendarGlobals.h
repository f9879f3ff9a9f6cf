#pragma once
// The shared types of the calendar engine: the day number every date passes through, the system
// date-time, the epochs, the one-byte enumerations and the word records that date texts use.

#include "KrvDateTimeTypes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>

// Day 1 is Monday 1 January of year 1 (proleptic Gregorian); consecutive integers are consecutive
// days in every calendar. The full 32-bit range is valid.
using TKrvRefDate = std::int32_t;
// A reference date plus the time of day t (0 ≤ t < 1): RD + t when RD ≥ 0, RD − t when RD < 0.
using TKrvRefDateTime = double;
using TKrvJulianDay = double;
using TKrvModifiedJulian = double;

inline constexpr TKrvRefDate GregorianEpoch = 1;     // 1 January 1, Gregorian
inline constexpr TKrvRefDate JulianEpoch = -1;       // 1 January 1, Julian (= 30 December 0, Gregorian)
inline constexpr TKrvRefDate DateTimeEpoch = 693594; // 30 December 1899: TDateTime 0
inline constexpr TKrvRefDate MacEpoch = 695056;      // 1 January 1904
inline constexpr TKrvRefDate UnixEpoch = 719163;     // 1 January 1970
inline constexpr TKrvRefDate CoreDataEpoch = 730486; // 1 January 2001
inline constexpr TKrvRefDate ANSIDateBase = 584388;  // 31 December 1600: the day before ANSI day 1
// The Julian Day number of reference date 0, and the offset of the Modified Julian Day.
inline constexpr std::int64_t JulianDayOfRefDateZero = 1721425;
inline constexpr double ModifiedJulianOffset = 2400000.5;

enum TKrvCalendarType : std::uint8_t { krvGregorian, krvJulian };

// Same numbers as the DOW of a reference date (1 = Sunday … 7 = Saturday, 0 unknown).
enum TKrvDayOfWeek : std::uint8_t {
    dowUnknown,
    dowSunday,
    dowMonday,
    dowTuesday,
    dowWednesday,
    dowThursday,
    dowFriday,
    dowSaturday
};

enum TKrvMonth : std::uint8_t {
    mthUnknown,
    mthJanuary,
    mthFebruary,
    mthMarch,
    mthApril,
    mthMay,
    mthJune,
    mthJuly,
    mthAugust,
    mthSeptember,
    mthOctober,
    mthNovember,
    mthDecember
};

enum TKrvDayInMonth : std::uint8_t { dmFirst, dmSecond, dmThird, dmFourth, dmLast };
enum TKrvDateOrder : std::uint8_t { kdoSystem, kdoDMY, kdoMDY, kdoYMD, kdoUnknown };
enum TKrvYearImplied : std::uint8_t { yiCutOff, yiHistoric, yiFuture, yiAsIs };
enum TKrvEraAbbrev : std::uint8_t {
    kaBCandAD,
    kaSpaceBCandAD,
    kaBCEandCE,
    kaSpaceBCEandCE,
    kaBCOnly,
    kaSpaceBCOnly,
    kaBCEOnly,
    kaSpaceBCEOnly,
    kaCustom
};
enum TKrvEraLayout : std::uint8_t { klMonthNames, klNumeric };
enum TKrvDateSeparationType : std::uint8_t { dstNoSpace, dstSpace, dstEra };
enum TKrvHebrewMonthType : std::uint8_t { hmDefault, hmAlternate1 };
enum TKrvMuslimMonthType : std::uint8_t { mmDefault, mmAlternate1 };
enum TKrvCommonNameUsage : std::uint8_t { kdDoNotUseCommon, kdUseCommon };
enum TKrvTimeLayout : std::uint8_t { tlHourMin, tlHourMinSec, tlHourMinSecMSec };
enum TKrvMonthNameType : std::uint8_t { kdShortMonth, kdLongMonth };
enum TKrvDOWNameType : std::uint8_t { kdExcludeDOW, kdShortDOW, kdLongDOW };
enum TKrvTimeDisplay : std::uint8_t { td24Hour, tdAMPM, tdSpaceAMPM };
enum TKrvMonthDisplay : std::uint8_t { monNumeric, monShort, monLong };
enum TKrvDurationType : std::uint8_t { dtWeeks, dtDays, dtHours, dtMinutes, dtSeconds, dtMilliseconds };
enum TKrvDurationDisplay : std::uint8_t {
    ddAll,
    ddD,
    ddDH,
    ddDHM,
    ddDHMS,
    ddDHMSmsec,
    ddH,
    ddHM,
    ddHMS,
    ddHMSmsec,
    ddM,
    ddMS,
    ddMSmsec,
    ddS,
    ddSmsec,
    ddmsec,
    ddW,
    ddWD,
    ddWDH,
    ddWDHM,
    ddWDHMS,
    ddWDHMSmsec
};
enum TKrvYearConversion : std::uint8_t { ycStart, ycEnd, ycMiddle };
enum TKrvFixedDate : std::uint8_t { fdStart, fdEnd };
enum TKrvEndTime : std::uint8_t { etMinute, etSecond, etMillisecond };
enum TKrvDateTimeFormatType : std::uint8_t {
    dtfCustom,
    dtfCustomRFC822,
    dtfShortDateShortTime,
    dtfLongDateShortTime,
    dtfShortDateLongTime,
    dtfLongDateLongTime,
    dtfRFC822,
    dtfRFC822DOW,
    dtfEra,
    dtfEraRFC822
};

// A set of days of the week, one bit per ordinal of TKrvDayOfWeek (bit 0 = dowUnknown).
class TKrvDOWSet {
public:
    constexpr TKrvDOWSet() noexcept = default;
    constexpr TKrvDOWSet(std::initializer_list<TKrvDayOfWeek> days) noexcept
    {
        for (const TKrvDayOfWeek d : days)
            Include(d);
    }
    static constexpr TKrvDOWSet FromBits(std::uint8_t bits) noexcept
    {
        TKrvDOWSet s;
        s.FBits = bits;
        return s;
    }

    constexpr std::uint8_t Bits() const noexcept { return FBits; }
    constexpr bool IsEmpty() const noexcept { return FBits == 0; }
    constexpr bool Contains(TKrvDayOfWeek day) const noexcept { return day < 8 && (FBits >> day & 1u) != 0; }
    constexpr TKrvDOWSet &Include(TKrvDayOfWeek day) noexcept
    {
        if (day < 8)
            FBits = static_cast<std::uint8_t>(FBits | 1u << day);
        return *this;
    }
    constexpr TKrvDOWSet &Exclude(TKrvDayOfWeek day) noexcept
    {
        if (day < 8)
            FBits = static_cast<std::uint8_t>(FBits & ~(1u << day));
        return *this;
    }

    friend constexpr bool operator==(TKrvDOWSet, TKrvDOWSet) noexcept = default;
    friend constexpr TKrvDOWSet operator|(TKrvDOWSet a, TKrvDOWSet b) noexcept { return FromBits(a.FBits | b.FBits); }
    friend constexpr TKrvDOWSet operator&(TKrvDOWSet a, TKrvDOWSet b) noexcept { return FromBits(a.FBits & b.FBits); }
    friend constexpr TKrvDOWSet operator-(TKrvDOWSet a, TKrvDOWSet b) noexcept
    {
        return FromBits(static_cast<std::uint8_t>(a.FBits & ~b.FBits));
    }

private:
    std::uint8_t FBits = 0;
};

// Hebrew or Muslim month names, indexed from 1 as the months are numbered; element 0 stays empty.
using TKrvMonthNames = std::array<QString, 13>;

// The words of time texts. Defaults come from the global string table in DefaultLanguage.
struct TKrvTimeStrings {
    QString StrMidnight;
    QString StrNoon;
    QString StrNow;

    void SetDefaults();
    bool UsingDefaults() const;
    friend bool operator==(const TKrvTimeStrings &, const TKrvTimeStrings &) = default;
};

// Relative-day words are translated; the era words "BC" and "AD" are fixed.
struct TKrvDateStrings {
    QString StrToday;
    QString StrTomorrow;
    QString StrYesterday;
    QString StrBCE;
    QString StrCE;

    void SetDefaults();
    bool UsingDefaults() const;
    friend bool operator==(const TKrvDateStrings &, const TKrvDateStrings &) = default;
};

struct TKrvDurationStrings {
    QString StrDays;
    QString StrWeeks;
    QString StrHours;
    QString StrMinutes;
    QString StrSeconds;
    QString StrMilliseconds;

    void SetDefaults();
    bool UsingDefaults() const;
    friend bool operator==(const TKrvDurationStrings &, const TKrvDurationStrings &) = default;
};

// The month-name lists of the Hebrew and Muslim calendars (Nisan = 1 … Adar = 12; Muharram = 1 …).
// The texts are kept exactly as the lists give them, doubled apostrophes included.
void SetHebrewMonthNames(TKrvMonthNames &names, TKrvHebrewMonthType monthType);
void SetMuslimMonthNames(TKrvMonthNames &names, TKrvMuslimMonthType monthType);
// The hmDefault and mmDefault lists, filled at start-up and only read afterwards.
extern const TKrvMonthNames DefaultHebrewMonths;
extern const TKrvMonthNames DefaultMuslimMonths;
