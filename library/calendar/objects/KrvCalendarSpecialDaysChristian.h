#pragma once
// Sixteen Christian feasts: fixed dates, the nine movable feasts that follow Easter, and the first
// Sunday of Advent. The set keeps Easter Sunday of its year in both calendars and uses the one of
// the calendar in use, so a change of calendar needs no recalculation.

#include "KrvCalendarSpecialDaysBase.h"

#include <QString>
#include <cstdint>
#include <functional>

enum TKrvChristianHoliday : std::uint8_t {
    kxhChristmasDay,
    kxhEpiphany,
    kxhShroveTuesday,
    kxhAshWednesday,
    kxhMaundyThursday,
    kxhGoodFriday,
    kxhEasterSunday,
    kxhAscensionDay,
    kxhPentecost,
    kxhTrinitySunday,
    kxhCorpusChristi,
    kxhReformationDay,
    kxhAllSaintsDay,
    kxhAllSoulsDay,
    kxh1stSundayOfAdvent,
    kxhStPatricksDay
};
inline constexpr int TKrvChristianHolidayCount = 16;

class TKrvChristianSpecialDays;
using TKrvChristianHolidayEvent =
    std::function<void(TKrvChristianSpecialDays *sender, TKrvChristianHoliday specialDay, QString &value)>;

class TKrvChristianSpecialDays : public TKrvBaseSpecialDays {
public:
    explicit TKrvChristianSpecialDays(TKrvYear *year);

    int NoDays() const override { return TKrvChristianHolidayCount; }
    // Both Easter dates again, from the year's number (the null marker for a null year).
    void YearChanged() override;

    QString DayName(TKrvChristianHoliday specialDay) const { return DayNameAt(specialDay); }
    TKrvRefDate AsRefDate(TKrvChristianHoliday specialDay) const { return DayAsRefDate(specialDay); }
    QString AsEraString(TKrvChristianHoliday specialDay) const { return DayAsEraString(specialDay); }

    // Easter Sunday of the year in each calendar, as reference dates.
    TKrvRefDate EasterGregorian() const { return FEasterGregorian; }
    TKrvRefDate EasterJulian() const { return FEasterJulian; }

    QString ChristmasDay() const { return AsEraString(kxhChristmasDay); }            // 25 December
    TKrvRefDate ChristmasDayAsRefDate() const { return AsRefDate(kxhChristmasDay); }
    QString Epiphany() const { return AsEraString(kxhEpiphany); }                    // 6 January
    TKrvRefDate EpiphanyAsRefDate() const { return AsRefDate(kxhEpiphany); }
    QString ShroveTuesday() const { return AsEraString(kxhShroveTuesday); }          // Easter − 47
    TKrvRefDate ShroveTuesdayAsRefDate() const { return AsRefDate(kxhShroveTuesday); }
    QString AshWednesday() const { return AsEraString(kxhAshWednesday); }            // Easter − 46
    TKrvRefDate AshWednesdayAsRefDate() const { return AsRefDate(kxhAshWednesday); }
    QString MaundyThursday() const { return AsEraString(kxhMaundyThursday); }        // Easter − 3
    TKrvRefDate MaundyThursdayAsRefDate() const { return AsRefDate(kxhMaundyThursday); }
    QString GoodFriday() const { return AsEraString(kxhGoodFriday); }                // Easter − 2
    TKrvRefDate GoodFridayAsRefDate() const { return AsRefDate(kxhGoodFriday); }
    QString Easter() const { return AsEraString(kxhEasterSunday); }
    TKrvRefDate EasterAsRefDate() const { return AsRefDate(kxhEasterSunday); }
    QString AscensionDay() const { return AsEraString(kxhAscensionDay); }            // Easter + 39
    TKrvRefDate AscensionDayAsRefDate() const { return AsRefDate(kxhAscensionDay); }
    QString Pentecost() const { return AsEraString(kxhPentecost); }                  // Easter + 49
    TKrvRefDate PentecostAsRefDate() const { return AsRefDate(kxhPentecost); }
    QString TrinitySunday() const { return AsEraString(kxhTrinitySunday); }          // Easter + 56
    TKrvRefDate TrinitySundayAsRefDate() const { return AsRefDate(kxhTrinitySunday); }
    QString CorpusChristi() const { return AsEraString(kxhCorpusChristi); }          // Easter + 60
    TKrvRefDate CorpusChristiAsRefDate() const { return AsRefDate(kxhCorpusChristi); }
    QString ReformationDay() const { return AsEraString(kxhReformationDay); }        // 31 October
    TKrvRefDate ReformationDayAsRefDate() const { return AsRefDate(kxhReformationDay); }
    QString AllSaintsDay() const { return AsEraString(kxhAllSaintsDay); }            // 1 November
    TKrvRefDate AllSaintsDayAsRefDate() const { return AsRefDate(kxhAllSaintsDay); }
    QString AllSoulsDay() const { return AsEraString(kxhAllSoulsDay); }              // 2 November
    TKrvRefDate AllSoulsDayAsRefDate() const { return AsRefDate(kxhAllSoulsDay); }
    QString AdventStart() const { return AsEraString(kxh1stSundayOfAdvent); }        // Sunday nearest 30 November
    TKrvRefDate AdventStartAsRefDate() const { return AsRefDate(kxh1stSundayOfAdvent); }
    QString StPatricksDay() const { return AsEraString(kxhStPatricksDay); }          // 17 March
    TKrvRefDate StPatricksDayAsRefDate() const { return AsRefDate(kxhStPatricksDay); }

    TKrvChristianHolidayEvent OnGetSpecialDayName;

protected:
    TKrvRefDate EasterRefDate() const override;
    void DoGetDayName(int index, QString &value) const override;

private:
    TKrvRefDate FEasterGregorian = 0;
    TKrvRefDate FEasterJulian = 0;
};
