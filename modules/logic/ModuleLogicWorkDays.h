#pragma once
// Working days: which days of the week are the weekend (any set of them, Saturday and Sunday at
// first), which special-day families give days off, the count of working days between two dates
// and a date moved by a number of working days.
//
// A holiday is a listed (not hidden) day of an included family; one that falls on a weekend day
// changes nothing. The days are taken in the Gregorian calendar, in which the families publish
// them, from a special-days component of the calendar's own, so counting never moves the year
// or the switches of the component the year page shows; the hidden days are copied from that one.
//
//   TWorkDayCalendar work;
//   work.SetFamilies(true, false, false);
//   work.CountInRange(GregorianYMDToRefDate(2024, 7, 1), GregorianYMDToRefDate(2024, 7, 7));  // 4
//   work.AddWorkingDays(GregorianYMDToRefDate(2024, 7, 3), 1);                                // 5 July

#include "KrvCalendarGlobals.h"
#include "ModuleLogicCommon.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TKrvFormatter;
class TKrvSpecialDays;

// Weekend days as bits, bit d − 1 for ISO weekday d (1 = Monday … 7 = Sunday).
using TWeekendMask = std::uint8_t;
inline constexpr TWeekendMask WeekendSatSun = 0x60;
inline constexpr TWeekendMask WeekendAllDays = 0x7f;

// "sat,sun" → the mask; "none" (or nothing) is no weekend. The names are the first three letters
// of the English day names, in any case and order; nullopt for anything else.
std::optional<TWeekendMask> WeekendMaskFromText(std::string_view text);
// The mask as "sat,sun" (Monday first), "none" for no weekend.
std::string WeekendMaskText(TWeekendMask mask);

// [-]YYYY-MM-DD of a reference date in the Gregorian calendar.
std::string IsoDateText(TKrvRefDate date);

class TWorkDayCalendar {
public:
    // Working days are counted in these Gregorian years: the families' rules are published for them.
    static constexpr std::int32_t MinYear = 1;
    static constexpr std::int32_t MaxYear = 9999;
    // How far AddWorkingDays moves at most, either way.
    static constexpr std::int32_t MaxOffset = 3'000'000;

    TWorkDayCalendar();
    ~TWorkDayCalendar();
    TWorkDayCalendar(const TWorkDayCalendar &) = delete;
    TWorkDayCalendar &operator=(const TWorkDayCalendar &) = delete;

    TWeekendMask Weekend() const { return FWeekend; }
    void SetWeekend(TWeekendMask value);
    bool IncludeNational() const { return FNational; }
    bool IncludeChristian() const { return FChristian; }
    bool IncludeHebrew() const { return FHebrew; }
    void SetFamilies(bool national, bool christian, bool hebrew);
    // The hidden days of every family as the given component has them.
    void CopyHiddenFrom(const TKrvSpecialDays &specialDays);
    // One family's hidden days as its status text ("1" hides day i).
    void SetHiddenStatus(int family, const QString &status);

    // Within years MinYear..MaxYear.
    static bool InRange(TKrvRefDate date);
    bool IsWeekendDay(TKrvRefDate date) const;
    bool IsHoliday(TKrvRefDate date) const;
    bool IsWorkingDay(TKrvRefDate date) const { return !IsWeekendDay(date) && !IsHoliday(date); }
    // False when the whole week is the weekend: then there are no working days at all.
    bool HasWorkingDays() const { return FWeekend != WeekendAllDays; }

    // Working days from the earlier to the later date, both included (both in range).
    std::int64_t CountInRange(TKrvRefDate from, TKrvRefDate to) const;
    // The holidays of that span that fall on days that would be working days, in date order.
    std::vector<TKrvRefDate> HolidaysOnWorkingDays(TKrvRefDate from, TKrvRefDate to) const;
    // The count-th working day after the date (count > 0) or before it (count < 0), the date
    // itself not counted; with count 0 the date when it is a working day, else the next one.
    // Nothing when the result would leave the years, |count| exceeds MaxOffset or the week has no
    // working day.
    std::optional<TKrvRefDate> AddWorkingDays(TKrvRefDate date, std::int64_t count) const;

private:
    // The holiday dates of a Gregorian year, sorted, each once.
    const std::vector<TKrvRefDate> &HolidaysOfYear(std::int32_t year) const;
    void Invalidate() { FCache.clear(); }

    std::unique_ptr<TKrvSpecialDays> FSpecialDays;
    TWeekendMask FWeekend = WeekendSatSun;
    bool FNational = false;
    bool FChristian = false;
    bool FHebrew = false;
    mutable std::map<std::int32_t, std::vector<TKrvRefDate>> FCache;
};

// The working days between two dates, as the date range page shows them and kalendo-cli writes
// them.
class TWorkDaysLogic : public TModuleLogic {
public:
    enum TField { fStartDate, fEndDate, fWorkDaysInRange, fWorkDaysApart, fHolidays, FieldTotal };

    // The formatter is not owned and must outlive the logic.
    explicit TWorkDaysLogic(TKrvFormatter *formatter);

    TWorkDayCalendar &Calendar() { return FCalendar; }
    const TWorkDayCalendar &Calendar() const { return FCalendar; }

    TKrvRefDate StartDate() const { return FStartDate; }
    void SetStartDate(TKrvRefDate value) { FStartDate = value; }
    TKrvRefDate EndDate() const { return FEndDate; }
    void SetEndDate(TKrvRefDate value) { FEndDate = value; }

    // False (and every figure empty) when an end lies outside the years or the week has no
    // working day; Error() then says which.
    bool UpdateValues();
    const QString &Error() const { return FError; }

    // Both ends included; the later end left out (the range page's "apart"); the holidays that fell
    // on working days.
    std::int64_t WorkDaysInRange() const { return FInRange; }
    std::int64_t WorkDaysApart() const { return FApart; }
    const std::vector<TKrvRefDate> &Holidays() const { return FHolidays; }

    void WriteValues(TLogicValueSink &sink) const override;

private:
    TKrvFormatter *FFormatter;
    TWorkDayCalendar FCalendar;
    TKrvRefDate FStartDate = 0;
    TKrvRefDate FEndDate = 0;
    std::int64_t FInRange = 0;
    std::int64_t FApart = 0;
    std::vector<TKrvRefDate> FHolidays;
    QString FError;
};

// A date moved by a number of working days.
class TWorkDaysAddLogic : public TModuleLogic {
public:
    enum TField { fRefDate, fWorkDays, fResultDate, FieldTotal };

    explicit TWorkDaysAddLogic(TKrvFormatter *formatter);

    TWorkDayCalendar &Calendar() { return FCalendar; }
    const TWorkDayCalendar &Calendar() const { return FCalendar; }

    TKrvRefDate RefDate() const { return FRefDate; }
    void SetRefDate(TKrvRefDate value) { FRefDate = value; }
    std::int64_t Count() const { return FCount; }
    void SetCount(std::int64_t value) { FCount = value; }

    // False (the result empty) when there is no result; Error() says why.
    bool UpdateValues();
    const QString &Error() const { return FError; }
    std::optional<TKrvRefDate> Result() const { return FResult; }

    void WriteValues(TLogicValueSink &sink) const override;

private:
    TKrvFormatter *FFormatter;
    TWorkDayCalendar FCalendar;
    TKrvRefDate FRefDate = 0;
    std::int64_t FCount = 0;
    std::optional<TKrvRefDate> FResult;
    QString FError;
};
