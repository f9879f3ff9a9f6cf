#pragma once
// Shared pieces of the module-logic tests: regional settings and the local clock pinned for the
// length of a test, and the components made after them.

#include "KrvCalendarTools.h"
#include "KrvRegionalSettings.h"
#include "ModuleLogicComponents.h"

#include <QString>
#include <cstdint>
#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace logictest {

class PinnedLocale {
public:
    explicit PinnedLocale(const QString &localeName) : FSaved(RegionalFormatSettings())
    {
        SetRegionalFormatSettings(LocaleFormatSettings(localeName));
    }
    ~PinnedLocale() { SetRegionalFormatSettings(FSaved); }
    PinnedLocale(const PinnedLocale &) = delete;
    PinnedLocale &operator=(const PinnedLocale &) = delete;

private:
    TFormatSettings FSaved;
};

// The local clock at one Gregorian date and time while the object lives.
class PinnedNow {
public:
    PinnedNow(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour = 12, std::int32_t minute = 0)
    {
        Reading() = {TKrvYMD(year, month, day), TKrvHMS(hour, minute, 0, 0)};
        FSaved = SetLocalClock(&Read);
    }
    ~PinnedNow() { SetLocalClock(FSaved); }
    PinnedNow(const PinnedNow &) = delete;
    PinnedNow &operator=(const PinnedNow &) = delete;

private:
    static TKrvClockReading &Reading()
    {
        static TKrvClockReading reading;
        return reading;
    }
    static TKrvClockReading Read() { return Reading(); }
    TKrvLocalClock FSaved = nullptr;
};

// British English texts ("Tue 12 Mar 2024", "1,234.5000") and shared components made under them.
struct EnglishComponents {
    PinnedLocale Locale{QStringLiteral("en_GB")};
    TLogicComponents Components;
};

inline TKrvRefDate RD(std::int32_t y, std::int32_t m, std::int32_t d) { return GregorianYMDToRefDate(y, m, d); }

// A time of day as a day fraction.
inline double TimeOf(std::int32_t h, std::int32_t m, std::int32_t s = 0, std::int32_t ms = 0)
{
    return TKrvHMS(h, m, s, ms).TimeValue();
}

} // namespace logictest
