#pragma once
// Five holidays of the Hebrew calendar. A Hebrew day begins at sunset; with SunsetDate each holiday
// is dated by the evening on which it begins, one day earlier.
//
// Passover and Purim are those of the Hebrew year that holds 1 January, Rosh Hashanah and Yom
// Kippur those of the Hebrew year that begins in the autumn (both days taken in the Gregorian
// calendar, also when the calendar in use is Julian). Hanukkah is the one whose first day lies in
// the year (see DayOccurs): in a Gregorian year between about 3030 and 9860, or a Julian year
// before about −3400, that may be none, and then it is not listed; of two, the December one.

#include "KrvCalendarSpecialDaysBase.h"

#include <QString>
#include <cstdint>
#include <functional>

enum TKrvHebrewHoliday : std::uint8_t { kjhPassover, kjhRoshHashanah, kjhYomKippur, kjhHanukkah, kjhPurim };
inline constexpr int TKrvHebrewHolidayCount = 5;

class TKrvHebrewSpecialDays;
using TKrvHebrewHolidayEvent =
    std::function<void(TKrvHebrewSpecialDays *sender, TKrvHebrewHoliday specialDay, QString &value)>;

class TKrvHebrewSpecialDays : public TKrvBaseSpecialDays {
public:
    explicit TKrvHebrewSpecialDays(TKrvYear *year);

    int NoDays() const override { return TKrvHebrewHolidayCount; }
    void Reset() override { FSunsetDate = false; }

    // Stored without any notice.
    bool SunsetDate() const { return FSunsetDate; }
    void SetSunsetDate(bool value) { FSunsetDate = value; }

    QString DayName(TKrvHebrewHoliday specialDay) const { return DayNameAt(specialDay); }
    TKrvRefDate AsRefDate(TKrvHebrewHoliday specialDay) const { return DayAsRefDate(specialDay); }
    QString AsEraString(TKrvHebrewHoliday specialDay) const { return DayAsEraString(specialDay); }

    QString Passover() const { return AsEraString(kjhPassover); }             // 15 Nisan
    TKrvRefDate PassoverAsRefDate() const { return AsRefDate(kjhPassover); }
    QString RoshHashanah() const { return AsEraString(kjhRoshHashanah); }     // 1 Tishri
    TKrvRefDate RoshHashanahAsRefDate() const { return AsRefDate(kjhRoshHashanah); }
    QString YomKippur() const { return AsEraString(kjhYomKippur); }           // 10 Tishri
    TKrvRefDate YomKippurAsRefDate() const { return AsRefDate(kjhYomKippur); }
    QString Hanukkah() const { return AsEraString(kjhHanukkah); }             // 25 Kislev
    TKrvRefDate HanukkahAsRefDate() const { return AsRefDate(kjhHanukkah); }
    QString Purim() const { return AsEraString(kjhPurim); }                   // 14 Adar (Adar II)
    TKrvRefDate PurimAsRefDate() const { return AsRefDate(kjhPurim); }

    TKrvHebrewHolidayEvent OnGetSpecialDayName;

protected:
    bool SunsetDating() const override { return FSunsetDate; }
    void DoGetDayName(int index, QString &value) const override;

private:
    bool FSunsetDate = false;
};
