#pragma once
// Shared pieces of the date, date-time and range tests: the regional settings and the local clock
// pinned for the length of a test, a library listener that counts notices, and shorthands.

#include "KrvCalendarTools.h"
#include "KrvClasses.h"
#include "KrvRegionalSettings.h"

#include <QString>
#include <cstdint>
#include <string>

namespace datetest {

class PinnedLocale {
public:
    explicit PinnedLocale(const QString &localeName)
        : FSaved(RegionalFormatSettings())
    {
        SetRegionalFormatSettings(LocaleFormatSettings(localeName));
    }
    ~PinnedLocale() { SetRegionalFormatSettings(FSaved); }
    PinnedLocale(const PinnedLocale &) = delete;
    PinnedLocale &operator=(const PinnedLocale &) = delete;

private:
    TFormatSettings FSaved;
};

// The local clock fixed at one Gregorian date and time until the object goes out of scope.
class PinnedNow {
public:
    PinnedNow(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour = 12, std::int32_t minute = 0,
              std::int32_t second = 0, std::int32_t millisecond = 0)
    {
        Reading() = {TKrvYMD(year, month, day), TKrvHMS(hour, minute, second, millisecond)};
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

// Counts the change and destruction notices of one source.
class Listener : public TKrvBaseClass {
public:
    explicit Listener(TKrvBaseClass *watched) : source(watched) { watched->RegisterForNotification(this); }
    int changes = 0;
    int destroyed = 0;
    TKrvBaseClass *source = nullptr;

protected:
    void NotifierChanged(TKrvBaseClass *sender) override
    {
        if (sender == source)
            ++changes;
    }
    void NotifierDestroyed(TKrvBaseClass *sender) override
    {
        if (sender == source) {
            ++destroyed;
            source = nullptr;
        }
    }
};

inline TKrvRefDate G(std::int32_t y, std::int32_t m, std::int32_t d) { return GregorianYMDToRefDate(y, m, d); }
inline TKrvRefDate J(std::int32_t y, std::int32_t m, std::int32_t d) { return JulianYMDToRefDate(y, m, d); }
inline double T(std::int32_t h, std::int32_t m, std::int32_t s, std::int32_t ms = 0)
{
    return TKrvHMS(h, m, s, ms).TimeValue();
}
inline std::string Utf8(const QString &text) { return text.toStdString(); }

} // namespace datetest
