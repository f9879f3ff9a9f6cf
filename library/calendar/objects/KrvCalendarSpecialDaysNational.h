#pragma once
// Ten national days of Australia, Canada and the United States, with Halloween and Remembrance Day:
// fixed dates and the weekday rules of the American and Canadian holidays, taken in the calendar in
// use of the bound year.

#include "KrvCalendarSpecialDaysBase.h"

#include <QString>
#include <cstdint>
#include <functional>

enum TKrvNationalHoliday : std::uint8_t {
    knhANZACDay,
    knhAustraliaDay,
    knhCanadaDay,
    knhHalloween,
    knhIndependenceDayUS,
    knhLaborDayUS,
    knhMemorialDayUS,
    knhRememberanceDay,
    knhThanksgivingDayUS,
    knhThanksgivingDayCan
};
inline constexpr int TKrvNationalHolidayCount = 10;

class TKrvNationalSpecialDays;
// May replace the name of a day (value holds the string-table name).
using TKrvNationalHolidayEvent =
    std::function<void(TKrvNationalSpecialDays *sender, TKrvNationalHoliday specialDay, QString &value)>;

class TKrvNationalSpecialDays : public TKrvBaseSpecialDays {
public:
    explicit TKrvNationalSpecialDays(TKrvYear *year);

    int NoDays() const override { return TKrvNationalHolidayCount; }
    QString DayName(TKrvNationalHoliday specialDay) const { return DayNameAt(specialDay); }
    TKrvRefDate AsRefDate(TKrvNationalHoliday specialDay) const { return DayAsRefDate(specialDay); }
    QString AsEraString(TKrvNationalHoliday specialDay) const { return DayAsEraString(specialDay); }

    QString AnzacDay() const { return AsEraString(knhANZACDay); }                    // 25 April
    TKrvRefDate AnzacDayAsRefDate() const { return AsRefDate(knhANZACDay); }
    QString AustraliaDay() const { return AsEraString(knhAustraliaDay); }            // 26 January
    TKrvRefDate AustraliaDayAsRefDate() const { return AsRefDate(knhAustraliaDay); }
    QString CanadaDay() const { return AsEraString(knhCanadaDay); }                  // 1 July
    TKrvRefDate CanadaDayAsRefDate() const { return AsRefDate(knhCanadaDay); }
    QString Halloween() const { return AsEraString(knhHalloween); }                  // 31 October
    TKrvRefDate HalloweenAsRefDate() const { return AsRefDate(knhHalloween); }
    QString IndependenceDayUS() const { return AsEraString(knhIndependenceDayUS); }  // 4 July
    TKrvRefDate IndependenceDayUSAsRefDate() const { return AsRefDate(knhIndependenceDayUS); }
    QString LaborDayUS() const { return AsEraString(knhLaborDayUS); }                // first Monday of September
    TKrvRefDate LaborDayUSAsRefDate() const { return AsRefDate(knhLaborDayUS); }
    QString MemorialDayUS() const { return AsEraString(knhMemorialDayUS); }          // last Monday of May
    TKrvRefDate MemorialDayUSAsRefDate() const { return AsRefDate(knhMemorialDayUS); }
    QString RemembranceDay() const { return AsEraString(knhRememberanceDay); }       // 11 November
    TKrvRefDate RemembranceDayAsRefDate() const { return AsRefDate(knhRememberanceDay); }
    QString ThanksgivingDayUS() const { return AsEraString(knhThanksgivingDayUS); }  // fourth Thursday of November
    TKrvRefDate ThanksgivingDayUSAsRefDate() const { return AsRefDate(knhThanksgivingDayUS); }
    QString ThanksgivingDayCan() const { return AsEraString(knhThanksgivingDayCan); } // second Monday of October
    TKrvRefDate ThanksgivingDayCanAsRefDate() const { return AsRefDate(knhThanksgivingDayCan); }

    TKrvNationalHolidayEvent OnGetSpecialDayName;

protected:
    void DoGetDayName(int index, QString &value) const override;
};
