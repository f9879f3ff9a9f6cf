#pragma once
// Shared pieces of the module-logic tests: regional settings and the local clock pinned for the
// length of a test, and the components made after them.

#include "KrvCalendarTools.h"
#include "KrvRegionalSettings.h"
#include "ModuleLogicCommon.h"
#include "ModuleLogicComponents.h"

#include <QString>
#include <string>
#include <cstdint>
#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace logictest {

// A module's raw values as one line "name=value …", objects and arrays in braces.
class ValueRecorder : public TLogicValueSink {
public:
    std::string Line;

    void Int(std::string_view name, std::int64_t value) override { Put(name, std::to_string(value)); }
    void Number(std::string_view name, double value) override { Put(name, std::to_string(value)); }
    void Text(std::string_view name, QStringView text) override { Put(name, text.toString().toStdString()); }
    void Ascii(std::string_view name, std::string_view text) override { Put(name, std::string(text)); }
    void Bool(std::string_view name, bool value) override { Put(name, value ? "true" : "false"); }
    void Null(std::string_view name) override { Put(name, "null"); }
    void BeginObject(std::string_view name) override { Put(name, "{"); }
    void EndObject() override { Line += " }"; }
    void BeginArray(std::string_view name) override { Put(name, "["); }
    void EndArray() override { Line += " ]"; }

private:
    void Put(std::string_view name, const std::string &value)
    {
        if (!Line.empty())
            Line += ' ';
        if (!name.empty())
            (Line += name) += '=';
        Line += value;
    }
};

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
