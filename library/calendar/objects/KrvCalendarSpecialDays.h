#pragma once
// The special-days component: a year component (TKrvYearInfo) that owns one set of each kind, all
// bound to its own year object, chooses which kinds go into the day list, and answers counts and
// hidden states per kind. The application keeps one, and stores the hidden state of each kind as
// the set's status text.
//
//   TKrvSpecialDays days;
//   days.SetYear(2024);
//   days.SetHidden(ksdChristian, kxhEasterSunday, true);
//   auto list = days.GetDayList(false);     // 30 of the 31 days, sorted by date
//
// There is no Muslim set: everything addressed to ksdMuslim answers empty, False or nothing.

#include "KrvCalendarSpecialDaysBase.h"
#include "KrvCalendarSpecialDaysChristian.h"
#include "KrvCalendarSpecialDaysHebrew.h"
#include "KrvCalendarSpecialDaysNational.h"
#include "KrvCalendarYear.h"

#include <QObject>
#include <QString>
#include <array>
#include <memory>

class TKrvSpecialDays : public TKrvYearInfo {
    Q_OBJECT
public:
    explicit TKrvSpecialDays(QObject *owner = nullptr);
    // The sets go first, then the year.
    ~TKrvSpecialDays() override;

    // Which kinds the list holds. Plain switches: changing one tells nobody.
    bool IncludeChristian() const { return FIncludeChristian; }
    void SetIncludeChristian(bool value) { FIncludeChristian = value; }
    bool IncludeHebrew() const { return FIncludeHebrew; }
    void SetIncludeHebrew(bool value) { FIncludeHebrew = value; }
    bool IncludeNational() const { return FIncludeNational; }
    void SetIncludeNational(bool value) { FIncludeNational = value; }
    // Kept for the published state; there is no Muslim set to include.
    bool IncludeMuslim() const { return FIncludeMuslim; }
    void SetIncludeMuslim(bool value) { FIncludeMuslim = value; }
    // Passed to the Hebrew set before each listing.
    bool SunsetDate() const { return FSunsetDate; }
    void SetSunsetDate(bool value) { FSunsetDate = value; }

    // The set of a kind; nullptr for ksdMuslim.
    TKrvBaseSpecialDays *SpecialDays(TKrvSpecialDayType type) const;
    TKrvNationalSpecialDays *National() const { return FNational; }
    TKrvChristianSpecialDays *Christian() const { return FChristian; }
    TKrvHebrewSpecialDays *Hebrew() const { return FHebrew; }

    // Over every set, whatever the Include switches say.
    int GetNoSpecialDays() const;
    int GetNoHiddenDays() const;

    // A new list (the caller's): Christian, national, then Hebrew days as included, sorted by date.
    std::unique_ptr<TKrvDayList> GetDayList(bool returnAll) const;
    void FillDayList(TKrvDayList &dayList, bool returnAll) const;

    virtual QString GetHiddenStatusAsStr(TKrvSpecialDayType type) const;
    virtual void SetHiddenStatusAsStr(TKrvSpecialDayType type, const QString &statusStr);
    bool GetHidden(TKrvSpecialDayType type, int index) const;
    void SetHidden(TKrvSpecialDayType type, int index, bool value);
    void ClearAllHidden();

private:
    std::array<std::unique_ptr<TKrvBaseSpecialDays>, TKrvSpecialDayTypeCount> FSpecialDays;
    TKrvNationalSpecialDays *FNational = nullptr;
    TKrvChristianSpecialDays *FChristian = nullptr;
    TKrvHebrewSpecialDays *FHebrew = nullptr;
    bool FIncludeChristian = true;
    bool FIncludeHebrew = true;
    bool FIncludeNational = true;
    bool FIncludeMuslim = true;
    bool FSunsetDate = false;
};
