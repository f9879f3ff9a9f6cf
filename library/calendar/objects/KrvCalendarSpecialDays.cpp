/*
 * TKrvSpecialDays owns one set each of national, Christian and Hebrew special days, all built on
 * the same year object. The sets are stored in FSpecialDays by type, with raw shortcut pointers
 * kept beside them. Counts sum over the sets, and lookups by type give null, empty or false for a
 * type outside the array. Day lists gather the sets switched on by the Include flags and are then
 * sorted.
 */
#include "KrvCalendarSpecialDays.h"

TKrvSpecialDays::TKrvSpecialDays(QObject *owner)
    : TKrvYearInfo(owner)
{
    auto national = std::make_unique<TKrvNationalSpecialDays>(YearObject());
    auto christian = std::make_unique<TKrvChristianSpecialDays>(YearObject());
    auto hebrew = std::make_unique<TKrvHebrewSpecialDays>(YearObject());
    // Shortcuts are taken before the moves below, since the local unique_ptrs are empty
    // afterwards.
    FNational = national.get();
    FChristian = christian.get();
    FHebrew = hebrew.get();
    FSpecialDays[ksdNational] = std::move(national);
    FSpecialDays[ksdChristian] = std::move(christian);
    FSpecialDays[ksdHebrew] = std::move(hebrew);
}

TKrvSpecialDays::~TKrvSpecialDays()
{
    // Shortcuts are cleared before the sets themselves are freed.
    FNational = nullptr;
    FChristian = nullptr;
    FHebrew = nullptr;
    for (auto &set : FSpecialDays)
        set.reset();
}

TKrvBaseSpecialDays *TKrvSpecialDays::SpecialDays(TKrvSpecialDayType type) const
{
    // A type at or past the array size yields nullptr, which the members below treat as nothing to
    // do.
    return type < FSpecialDays.size() ? FSpecialDays[type].get() : nullptr;
}

int TKrvSpecialDays::GetNoSpecialDays() const
{
    int count = 0;
    for (const auto &set : FSpecialDays)
        if (set)
            count += set->NoDays();
    return count;
}

int TKrvSpecialDays::GetNoHiddenDays() const
{
    int count = 0;
    for (const auto &set : FSpecialDays)
        if (set)
            count += set->NoHiddenDays();
    return count;
}

std::unique_ptr<TKrvDayList> TKrvSpecialDays::GetDayList(bool returnAll) const
{
    auto list = std::make_unique<TKrvDayList>();
    // Sorting after the fill means the result does not depend on the Christian, national, Hebrew
    // order used there.
    FillDayList(*list, returnAll);
    list->Sort();
    return list;
}

void TKrvSpecialDays::FillDayList(TKrvDayList &dayList, bool returnAll) const
{
    if (FIncludeChristian)
        FChristian->FillDayList(dayList, returnAll);
    if (FIncludeNational)
        FNational->FillDayList(dayList, returnAll);
    if (FIncludeHebrew) {
        // The Hebrew set is handed the current FSunsetDate before every fill.
        FHebrew->SetSunsetDate(FSunsetDate);
        FHebrew->FillDayList(dayList, returnAll);
    }
}

QString TKrvSpecialDays::GetHiddenStatusAsStr(TKrvSpecialDayType type) const
{
    const TKrvBaseSpecialDays *set = SpecialDays(type);
    return set ? set->GetHiddenStatusAsStr() : QString();
}

void TKrvSpecialDays::SetHiddenStatusAsStr(TKrvSpecialDayType type, const QString &statusStr)
{
    if (TKrvBaseSpecialDays *set = SpecialDays(type))
        set->SetHiddenStatusAsStr(statusStr);
}

bool TKrvSpecialDays::GetHidden(TKrvSpecialDayType type, int index) const
{
    const TKrvBaseSpecialDays *set = SpecialDays(type);
    return set && set->GetHidden(index);
}

void TKrvSpecialDays::SetHidden(TKrvSpecialDayType type, int index, bool value)
{
    if (TKrvBaseSpecialDays *set = SpecialDays(type))
        set->SetHidden(index, value);
}

void TKrvSpecialDays::ClearAllHidden()
{
    for (const auto &set : FSpecialDays)
        if (set)
            set->ClearHidden();
}
