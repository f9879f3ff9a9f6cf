#pragma once
// Shared pieces of the date and time text tests: a local clock fixed for the length of a test,
// printing of records for failure messages, and the locales the round trips run under.

#include "FormattersTestSupport.h"
#include "KrvCalendarTools.h"

#include <QString>
#include <ostream>
#include <string>

// Fixes the local clock ("today", "now") at one reading until the object goes out of scope.
class FixedClock {
public:
    FixedClock(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour = 0, std::int32_t minute = 0,
               std::int32_t second = 0, std::int32_t millisecond = 0)
    {
        Reading() = {TKrvYMD(year, month, day), TKrvHMS(hour, minute, second, millisecond)};
        FSaved = SetLocalClock(&Read);
    }
    ~FixedClock() { SetLocalClock(FSaved); }
    FixedClock(const FixedClock &) = delete;
    FixedClock &operator=(const FixedClock &) = delete;

private:
    static TKrvClockReading &Reading()
    {
        static TKrvClockReading reading;
        return reading;
    }
    static TKrvClockReading Read() { return Reading(); }
    TKrvLocalClock FSaved = nullptr;
};

inline std::ostream &operator<<(std::ostream &os, const TKrvYMD &ymd)
{
    return os << ymd.FYear << '-' << ymd.FMonth << '-' << ymd.FDay << " (dow " << ymd.FDayOfWeek << ')';
}

inline std::ostream &operator<<(std::ostream &os, const TKrvHMS &hms)
{
    return os << hms.FHour << ':' << hms.FMinute << ':' << hms.FSecond << '.' << hms.FMillisecond;
}

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// The locales the date round trips run under: day-, month- and year-first orders, "." and "-" as
// date separators, "." as time separator with a decimal comma, AM/PM texts of several shapes, month
// names with dots, genitive forms, a short day name that is also a month name (es: "mar"),
// ideographic names that begin with digits (zh: "11月"), Devanagari names, and direction marks
// inside the short date format (ar).
inline const char *const kDateLocales[] = {"en_US", "en_GB", "de_DE", "fr_FR", "es_ES", "sv_SE", "fi_FI",
                                           "cs_CZ", "ru_RU", "pl_PL", "zh_CN", "hi_IN", "pt_BR", "ar_EG"};
