#pragma once
// The shared components the modules work on, for programs that run without the application's data
// module (the command-line program, tests). The default formatter is set up as the data module sets
// up its DefFormatter; every other component is made on first use and linked to that formatter, so
// a program pays only for what it uses.
//
//   TLogicComponents c;
//   TDateCalcsLogic date(c.DefFormatter(), c.DateInfo());

#include "KrvCalendarTimeZones.h"

#include <memory>

class TKrvFormatter;
class TKrvSpecialDays;
class TKrvDateInfo;
class TKrvDateTimeInfo;
class TKrvDateRangeCalc;
class TKrvDateTimeRangeCalc;

class TLogicComponents {
public:
    TLogicComponents();
    ~TLogicComponents();
    TLogicComponents(const TLogicComponents &) = delete;
    TLogicComponents &operator=(const TLogicComponents &) = delete;

    TKrvFormatter *DefFormatter() const { return FDefFormatter.get(); }
    TKrvSpecialDays *SpecialDays();
    TKrvDateInfo *DateInfo();
    TKrvDateTimeInfo *DateTimeInfo();
    TKrvDateRangeCalc *DateRangeCalc();
    TKrvDateTimeRangeCalc *DateTimeRangeCalc();
    // The system's zone database, read on first use.
    const TKrvTimeZoneArray &TimeZones();

    // The settings the data module gives its default formatter beyond the class defaults.
    static void SetUpDefFormatter(TKrvFormatter &formatter);

private:
    // The formatter is declared first so that it goes last: the components listen to it.
    std::unique_ptr<TKrvFormatter> FDefFormatter;
    std::unique_ptr<TKrvSpecialDays> FSpecialDays;
    std::unique_ptr<TKrvDateInfo> FDateInfo;
    std::unique_ptr<TKrvDateTimeInfo> FDateTimeInfo;
    std::unique_ptr<TKrvDateRangeCalc> FDateRangeCalc;
    std::unique_ptr<TKrvDateTimeRangeCalc> FDateTimeRangeCalc;
    std::unique_ptr<TKrvTimeZoneArray> FTimeZones;
};
