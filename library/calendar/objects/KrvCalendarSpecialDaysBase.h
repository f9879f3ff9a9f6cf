#pragma once
// What every set of special days shares: the record of one day, the day list, and the base of a
// set bound to a year object (TKrvYear), with per-day hiding.
//
// A set describes its days as data: one TKrvDayRule per day, in the order of the set's enumeration
// (fixed date, n-th weekday of a month, days from Easter, first Sunday of Advent, or a date of the
// Hebrew calendar), read by one evaluator here. Fixed dates and weekdays are taken in the calendar
// in use of the year object; the other rules yield a reference date.
//
//   TKrvChristianSpecialDays christian(&year);
//   auto list = christian.GetDayList(false);  // the shown days of the year, sorted by date
//
// A set listens to its year: every change of the year reaches it, and a year destroyed first
// leaves it without one (it then has no days: reference date 0, empty texts, nothing listed).

#include "KrvCalendarGlobals.h"
#include "KrvClasses.h"
#include "KrvResourcesCalendar.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class TKrvYear;

enum TKrvSpecialDayType : std::uint8_t { ksdNational, ksdChristian, ksdHebrew, ksdMuslim };
inline constexpr int TKrvSpecialDayTypeCount = 4;

struct TKrvDayRec {
    TKrvRefDate RefDate = 0;      // in the calendar in use
    QString DateStr;              // the date with era, as the year object writes it
    QString Description;          // the day's name in the year's language
    std::int32_t CategoryID = 0;  // ordinal of TKrvSpecialDayType
    std::int32_t TypeID = 0;      // the day's index in its set
    bool Hidden = false;
};

// Records in the order they were added until Sort, which orders them by RefDate alone; days on the
// same date then come in no defined order.
class TKrvDayList {
public:
    void Add(TKrvDayRec record) { FItems.push_back(std::move(record)); }
    void Sort();
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TKrvDayRec &operator[](int index) const { return FItems[static_cast<std::size_t>(index)]; }
    std::vector<TKrvDayRec>::const_iterator begin() const { return FItems.begin(); }
    std::vector<TKrvDayRec>::const_iterator end() const { return FItems.end(); }

private:
    std::vector<TKrvDayRec> FItems;
};

enum TKrvDayRuleKind : std::uint8_t {
    drFixed,         // Month/Day in the calendar in use
    drNthWeekday,    // the Which-th (or last) weekday DOW of Month
    drEaster,        // Easter Sunday + Offset days
    drAdventStart,   // the Sunday nearest to 30 November
    drHebrewDate,    // Month/Day of the Hebrew year that holds 1 January
    drHebrewNewYear, // the new year that begins in the autumn + Offset days
    drHanukkah,      // 25 Kislev, the one whose first day lies in the year
    drPurim          // 14 Adar, or 14 Adar II in a Hebrew leap year
};

struct TKrvDayRule {
    TKrvDayRuleKind Kind = drFixed;
    std::int8_t Month = 0;
    std::int8_t Day = 0;
    TKrvDayInMonth Which = dmFirst;
    std::int8_t DOW = 0; // 1 = Sunday … 7 = Saturday
    std::int16_t Offset = 0;
    TKrvResCalendar Name = rcCancel;

    static constexpr TKrvDayRule Fixed(int month, int day, TKrvResCalendar name)
    {
        return {drFixed, static_cast<std::int8_t>(month), static_cast<std::int8_t>(day), dmFirst, 0, 0, name};
    }
    static constexpr TKrvDayRule NthWeekday(TKrvDayInMonth which, int month, int dow, TKrvResCalendar name)
    {
        return {drNthWeekday, static_cast<std::int8_t>(month), 0, which, static_cast<std::int8_t>(dow), 0, name};
    }
    static constexpr TKrvDayRule EasterDay(int offset, TKrvResCalendar name)
    {
        return {drEaster, 0, 0, dmFirst, 0, static_cast<std::int16_t>(offset), name};
    }
    static constexpr TKrvDayRule Of(TKrvDayRuleKind kind, TKrvResCalendar name)
    {
        return {kind, 0, 0, dmFirst, 0, 0, name};
    }
    static constexpr TKrvDayRule HebrewDate(int month, int day, TKrvResCalendar name)
    {
        return {drHebrewDate, static_cast<std::int8_t>(month), static_cast<std::int8_t>(day), dmFirst, 0, 0, name};
    }
    static constexpr TKrvDayRule HebrewNewYear(int offset, TKrvResCalendar name)
    {
        return {drHebrewNewYear, 0, 0, dmFirst, 0, static_cast<std::int16_t>(offset), name};
    }
};

class TKrvBaseSpecialDays : public TKrvBaseClass {
public:
    using TNotifyEvent = std::function<void(TKrvBaseSpecialDays *sender)>;

    ~TKrvBaseSpecialDays() override;

    virtual TKrvYear *GetYear() const { return FYear; }
    // Another year object: unregisters from the old one, registers with the new one, runs
    // YearChanged, then fires OnChange.
    virtual void SetYear(TKrvYear *value);
    TKrvYear *Year() const { return GetYear(); }
    // Runs on every change the bound year reports, and when another year object is bound.
    virtual void YearChanged() {}
    virtual int NoDays() const = 0;
    virtual int NoHiddenDays() const;
    // One character per day in index order: "1" hidden, "0" shown.
    virtual QString GetHiddenStatusAsStr() const;
    // Character i "1" hides day i; any other character, or none, shows it; extra characters are ignored.
    virtual void SetHiddenStatusAsStr(const QString &statusStr);
    virtual void ClearHidden();
    // A new list (the caller's) with the set's days, sorted by date.
    virtual std::unique_ptr<TKrvDayList> GetDayList(bool returnAll) const;
    // Appends, in index order, every day that occurs in the year and is shown (all of them with
    // ReturnAll). A null year, or no year, has no days.
    virtual void FillDayList(TKrvDayList &dayList, bool returnAll) const;

    // False, and ignored, for an index outside the set.
    bool GetHidden(int index) const;
    void SetHidden(int index, bool value);

    TKrvSpecialDayType Category() const { return FCategory; }

    // Day i of the set. A day that does not occur in the year (or an index outside the set) has
    // reference date 0 and an empty text; the name is the string-table name in the year's language
    // (empty outside the set), passed through the set's OnGetSpecialDayName.
    bool DayOccurs(int index) const;
    TKrvRefDate DayAsRefDate(int index) const;
    QString DayAsEraString(int index) const;
    QString DayNameAt(int index) const;

    TNotifyEvent OnChange;

protected:
    TKrvBaseSpecialDays(TKrvSpecialDayType category, std::span<const TKrvDayRule> rules);

    // The Easter Sunday the Easter rules count from, and whether Hebrew days are dated by the
    // evening on which they begin.
    virtual TKrvRefDate EasterRefDate() const { return 0; }
    virtual bool SunsetDating() const { return false; }
    // Lets the set's typed event replace a name.
    virtual void DoGetDayName(int index, QString &value) const
    {
        (void)index;
        (void)value;
    }

    void NotifierDestroyed(TKrvBaseClass *sender) override;
    void NotifierChanged(TKrvBaseClass *sender) override;

private:
    bool Evaluate(int index, TKrvRefDate &refDate, QString *eraStr) const;

    TKrvSpecialDayType FCategory;
    std::span<const TKrvDayRule> FRules;
    TKrvNotifierLink<TKrvYear, TKrvBaseSpecialDays> FYear{this};
    std::vector<bool> FHidden;
};
