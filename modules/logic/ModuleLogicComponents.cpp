#include "ModuleLogicComponents.h"

#include "KrvCalendarDate.h"
#include "KrvCalendarRange.h"
#include "KrvCalendarSpecialDays.h"
#include "KrvFormattersComponents.h"

TLogicComponents::TLogicComponents()
    : FDefFormatter(std::make_unique<TKrvFormatter>())
{
    SetUpDefFormatter(*FDefFormatter);
}

TLogicComponents::~TLogicComponents()
{
    FDateTimeRangeCalc.reset();
    FDateRangeCalc.reset();
    FDateTimeInfo.reset();
    FDateInfo.reset();
    FSpecialDays.reset();
}

void TLogicComponents::SetUpDefFormatter(TKrvFormatter &formatter)
{
    formatter.BeginUpdate();
    formatter.FloatSettings()->SetShowThousands(true);
    formatter.FloatSettings()->SetSciRange(true);
    formatter.PercentSettings()->SetDecimalPlaces(2);
    formatter.DateSettings()->SetInclDOW(true);
    formatter.EndUpdate();
}

TKrvSpecialDays *TLogicComponents::SpecialDays()
{
    if (!FSpecialDays) {
        FSpecialDays = std::make_unique<TKrvSpecialDays>();
        FSpecialDays->SetFormatter(FDefFormatter.get());
        FSpecialDays->SetStoreValue(false);
        FSpecialDays->SetSunsetDate(false);
    }
    return FSpecialDays.get();
}

TKrvDateInfo *TLogicComponents::DateInfo()
{
    if (!FDateInfo) {
        FDateInfo = std::make_unique<TKrvDateInfo>();
        FDateInfo->SetFormatter(FDefFormatter.get());
    }
    return FDateInfo.get();
}

TKrvDateTimeInfo *TLogicComponents::DateTimeInfo()
{
    if (!FDateTimeInfo) {
        FDateTimeInfo = std::make_unique<TKrvDateTimeInfo>();
        FDateTimeInfo->SetFormatter(FDefFormatter.get());
    }
    return FDateTimeInfo.get();
}

TKrvDateRangeCalc *TLogicComponents::DateRangeCalc()
{
    if (!FDateRangeCalc) {
        FDateRangeCalc = std::make_unique<TKrvDateRangeCalc>();
        FDateRangeCalc->SetFormatter(FDefFormatter.get());
    }
    return FDateRangeCalc.get();
}

TKrvDateTimeRangeCalc *TLogicComponents::DateTimeRangeCalc()
{
    if (!FDateTimeRangeCalc) {
        FDateTimeRangeCalc = std::make_unique<TKrvDateTimeRangeCalc>();
        FDateTimeRangeCalc->SetFormatter(FDefFormatter.get());
    }
    return FDateTimeRangeCalc.get();
}

const TKrvTimeZoneArray &TLogicComponents::TimeZones()
{
    if (!FTimeZones) {
        FTimeZones = std::make_unique<TKrvTimeZoneArray>();
        LoadTimeZones(*FTimeZones);
    }
    return *FTimeZones;
}
