#pragma once
// Shared pieces of the year and special-day tests: the regional settings and the local clock pinned
// for the length of a test, so that texts and "this year" do not depend on the machine.

#include "KrvCalendarTools.h"
#include "KrvRegionalSettings.h"

#include <QString>

namespace yeartest {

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

// The local clock fixed at one Gregorian date (noon) until the object goes out of scope.
class PinnedToday {
public:
    PinnedToday(std::int32_t year, std::int32_t month, std::int32_t day)
    {
        Reading() = {TKrvYMD(year, month, day), TKrvHMS(12, 0, 0, 0)};
        FSaved = SetLocalClock(&Read);
    }
    ~PinnedToday() { SetLocalClock(FSaved); }
    PinnedToday(const PinnedToday &) = delete;
    PinnedToday &operator=(const PinnedToday &) = delete;

private:
    static TKrvClockReading &Reading()
    {
        static TKrvClockReading reading;
        return reading;
    }
    static TKrvClockReading Read() { return Reading(); }
    TKrvLocalClock FSaved = nullptr;
};

} // namespace yeartest
