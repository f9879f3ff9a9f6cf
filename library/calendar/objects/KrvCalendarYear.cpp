#include "KrvCalendarYear.h"

#include "KrvCalendarConvert.h"
#include "KrvCalendarTools.h"
#include "KrvCalendarToolsHebrew.h"
#include "KrvCalendarToolsMuslim.h"
#include "KrvCalendarToolsRoman.h"
#include "KrvExceptions.h"
#include "KrvFormatters.h"
#include "KrvFormattersComponents.h"
#include "KrvFormattersDate.h"
#include "KrvRegionalSettings.h"
#include "KrvResourcesGlobals.h"

namespace {
// Year arithmetic on any 32-bit year wraps instead of overflowing.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) noexcept
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// The day of the month of rd, first being the month's first day; reference dates wrap in
// far years, so the difference is taken modulo 2^32.
std::int32_t DayOfMonthFrom(TKrvRefDate rd, TKrvRefDate first) noexcept
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(rd) - static_cast<std::uint32_t>(first)) + 1;
}

// The month and day of the conversion date in the year's own calendar …
TKrvYMD WesternConversionDate(std::int32_t year, TKrvYearConversion conversion) noexcept
{
    switch (conversion) {
    case ycStart:
        return TKrvYMD(year, 1, 1);
    case ycEnd:
        return TKrvYMD(year, 12, 31);
    case ycMiddle:
        break;
    }
    return TKrvYMD(year, 7, 1);
}

// … and in the Hebrew or Muslim calendar (months by their numbers: Nisan and Muharram are 1).
TKrvYMD LunarConversionDate(std::int32_t year, TKrvYearConversion conversion) noexcept
{
    switch (conversion) {
    case ycStart:
        return TKrvYMD(year, 1, 1);
    case ycEnd:
        return TKrvYMD(year, 12, 29);
    case ycMiddle:
        break;
    }
    return TKrvYMD(year, 7, 1);
}

} // namespace

TKrvYear::TKrvYear()
{
    Reset();
    SetYear(ThisYear());
}

TKrvYear::~TKrvYear() = default;

void TKrvYear::Reset()
{
    FDateStrings.SetDefaults();
    FLanguage = DefaultLanguage;
    FNullStr = GlobalString(FLanguage, rgEmpty);
    FEraAbbrev = kaSpaceBCOnly;
    FEraLayout = klMonthNames;
    FCustomBCE = QStringLiteral(" BCE");
    FCustomCE = QStringLiteral(" CE");
    FDOWType = kdExcludeDOW;
    FMonthType = kdShortMonth;
    // kdoSystem reads the order from the regional short date format at each use, so it follows the
    // host's settings.
    FDateOrder = kdoSystem;
    FCalendarType = krvGregorian;
    FYearConversion = ycMiddle;
    Recalculate();
}

void TKrvYear::Recalculate()
{
    FYMD = WesternConversionDate(FYear, FYearConversion);
    if (GetCalendarTypeUsed() == krvJulian) {
        FLeapYear = IsJulianLeapYear(FYear);
        FJulianYear = FYear;
        FGregorianYear = JulianToGregorianYear(FYMD);
    } else {
        FLeapYear = IsGregorianLeapYear(FYear);
        FGregorianYear = FYear;
        FJulianYear = GregorianToJulianYear(FYMD);
    }
    FDaysInYear = FLeapYear ? 366 : 365;
}

void TKrvYear::SetLanguage(TKrvLanguage value)
{
    if (value == FLanguage)
        return;
    FLanguage = value;
    if (OnLanguageChange)
        OnLanguageChange(this, FLanguage);
}

void TKrvYear::SetYear(std::int32_t value)
{
    if (value == FYear && !FNull)
        return;
    FYear = value;
    SetNull(false);
    Recalculate();
    BroadcastChange();
    if (OnYearChange)
        OnYearChange(this);
}

QString TKrvYear::GetAsString() const
{
    if (FNull)
        return GetNullString();
    if (FDateFormatter)
        return FDateFormatter->YearToStr(FYear);
    return YearToEraText(FYear, FDateStrings, FEraAbbrev);
}

void TKrvYear::SetAsString(const QString &value)
{
    std::int32_t year = 0;
    if (FDateFormatter)
        year = FDateFormatter->StrToYear(value);
    else
        YearTextToYear(value, year);
    SetYear(year);
}

void TKrvYear::SetNull(bool value)
{
    if (value == FNull)
        return;
    FNull = value;
    BroadcastChange();
    if (OnNullChange)
        OnNullChange(this);
}

void TKrvYear::SetNullFormatter(TKrvNullFormatter *value)
{
    FNullFormatter.Set(value);
}

void TKrvYear::SetFormatter(TKrvDateFormatter *value)
{
    if (FDateFormatter.Set(value))
        Recalculate();
}

TKrvCalendarType TKrvYear::GetCalendarTypeUsed() const
{
    return FDateFormatter ? FDateFormatter->CalendarType() : krvGregorian;
}

void TKrvYear::SetYearConversion(TKrvYearConversion value)
{
    if (value == FYearConversion)
        return;
    FYearConversion = value;
    Recalculate();
}

QString TKrvYear::DoDateToStr(std::int32_t year, std::int32_t month, std::int32_t day) const
{
    return DoYMDToStr(TKrvYMD(year, month, day));
}

QString TKrvYear::DoYMDToStr(const TKrvYMD &ymd) const
{
    if (FDateFormatter)
        return FDateFormatter->YMDToStr(ymd, GetCalendarTypeUsed());
    return RefDateToShortDateText(YMDToRefDate(ymd, GetCalendarTypeUsed()), false, false);
}

QString TKrvYear::DoYMDToEraStr(const TKrvYMD &ymd) const
{
    if (FDateFormatter)
        return FDateFormatter->YMDToEraStr(ymd, GetCalendarTypeUsed());
    return YMDToEraText(ymd, GetCalendarTypeUsed(), RegionalFormatSettings(), FDateStrings, kdDoNotUseCommon, FDateOrder,
                        FDOWType, FMonthType, FEraLayout, FEraAbbrev, false);
}

QString TKrvYear::GetNullString() const
{
    return FNullFormatter ? FNullFormatter->NullStr() : FNullStr;
}

void TKrvYear::Now()
{
    if (GetCalendarTypeUsed() == krvJulian)
        SetYear(GregorianToJulianYMD(TodayAsYMD()).FYear);
    else
        SetYear(ThisYear());
}

void TKrvYear::AddYears(std::int32_t years)
{
    SetYear(FNull ? years : WrapAdd(FYear, years));
}

QString TKrvYear::AsRomanNumerals() const
{
    return IntToRoman(FYear);
}

void TKrvYear::SetAsRomanNumerals(const QString &value)
{
    SetYear(RomanToInt(value));
    Recalculate();
}

std::int32_t TKrvYear::AsRomanYear() const
{
    return WrapAdd(FJulianYear, 753);
}

void TKrvYear::SetAsRomanYear(std::int32_t value)
{
    SetAsJulianYear(WrapAdd(value, -753));
}

TKrvYMD TKrvYear::ConversionDateOf(std::int32_t year) const
{
    return WesternConversionDate(year, FYearConversion);
}

std::int32_t TKrvYear::JulianYearAt(std::int32_t year) const
{
    return GregorianToJulianYear(ConversionDateOf(year));
}

std::int32_t TKrvYear::GregorianYearAt(std::int32_t year) const
{
    return JulianToGregorianYear(ConversionDateOf(year));
}

std::int32_t TKrvYear::HebrewYearAt(std::int32_t year) const
{
    const TKrvYMD date = ConversionDateOf(year);
    return GetCalendarTypeUsed() == krvJulian ? JulianToHebrewYear(date) : GregorianToHebrewYear(date);
}

std::int32_t TKrvYear::MuslimYearAt(std::int32_t year) const
{
    const TKrvYMD date = ConversionDateOf(year);
    return GetCalendarTypeUsed() == krvJulian ? JulianToMuslimYear(date) : GregorianToMuslimYear(date);
}

// The year read from another calendar is taken at the conversion date of our year, while a year
// written is placed by a date of the other calendar's year. The two dates need not lie in the same
// year of ours: with the conversion at 1 July the Hebrew year 5785 (read for 2025) begins on
// 1 Tishri, 3 October 2024, so placing it by that day alone would show 2024 and read back 5784.
// The year found by the given date is kept whenever it reads back as written (so it is the result
// in every case where the two dates agree); otherwise the neighbour that does is taken. A Muslim
// year can hold no 1 January or no 31 December at all; then nothing reads back and the year of the
// given date stays.
void TKrvYear::SetYearReadingBack(std::int32_t candidate, std::int32_t target,
                                  std::int32_t (TKrvYear::*figure)(std::int32_t) const)
{
    for (const std::int32_t step : {0, -1, 1}) {
        const std::int32_t year = WrapAdd(candidate, step);
        if ((this->*figure)(year) == target) {
            SetYear(year);
            return;
        }
    }
    SetYear(candidate);
}

void TKrvYear::SetAsJulianYear(std::int32_t value)
{
    if (GetCalendarTypeUsed() == krvJulian) {
        SetYear(value);
        return;
    }
    const std::int32_t candidate = JulianToGregorianYear(ConversionDateOf(value));
    SetYearReadingBack(candidate, value, &TKrvYear::JulianYearAt);
}

void TKrvYear::SetAsGregorianYear(std::int32_t value)
{
    if (GetCalendarTypeUsed() != krvJulian) {
        SetYear(value);
        return;
    }
    const std::int32_t candidate = GregorianToJulianYear(ConversionDateOf(value));
    SetYearReadingBack(candidate, value, &TKrvYear::GregorianYearAt);
}

std::int32_t TKrvYear::AsHebrewYear() const
{
    return HebrewYearAt(FYear);
}

void TKrvYear::SetAsHebrewYear(std::int32_t value)
{
    const TKrvYMD hebrew = LunarConversionDate(value, FYearConversion);
    const std::int32_t candidate =
        GetCalendarTypeUsed() == krvJulian ? HebrewToJulianYear(hebrew) : HebrewToGregorianYear(hebrew);
    SetYearReadingBack(candidate, value, &TKrvYear::HebrewYearAt);
}

std::int32_t TKrvYear::AsMuslimYear() const
{
    return MuslimYearAt(FYear);
}

void TKrvYear::SetAsMuslimYear(std::int32_t value)
{
    const TKrvYMD muslim = LunarConversionDate(value, FYearConversion);
    const std::int32_t candidate =
        GetCalendarTypeUsed() == krvJulian ? MuslimToJulianYear(muslim) : MuslimToGregorianYear(muslim);
    SetYearReadingBack(candidate, value, &TKrvYear::MuslimYearAt);
}

TKrvRefDate TKrvYear::ProcessDateToRefDate(std::int32_t month, std::int32_t day) const
{
    return DateToRefDate(FYear, month, day, GetCalendarTypeUsed());
}

std::int32_t TKrvYear::DateToDOW(std::int32_t month, std::int32_t day) const
{
    return RefDateToDOW(ProcessDateToRefDate(month, day));
}

QString TKrvYear::ProcessDateToEraStr(std::int32_t month, std::int32_t day) const
{
    TKrvYMD ymd(FYear, month, day);
    ymd.SetDayOfWeek(DateToDOW(month, day));
    return DoYMDToEraStr(ymd);
}

std::int32_t TKrvYear::DayInMonthToDayOfMonth(TKrvDayInMonth dayInMonth, std::int32_t month, std::int32_t dow) const
{
    const TKrvCalendarType calendarType = GetCalendarTypeUsed();
    const TKrvRefDate nth = NthDOWInMonth(dayInMonth, FYear, month, calendarType, dow);
    return DayOfMonthFrom(nth, DateToRefDate(FYear, month, 1, calendarType));
}

std::int32_t TKrvYear::FirstMondayDate() const
{
    const TKrvCalendarType calendarType = GetCalendarTypeUsed();
    return DayOfMonthFrom(FirstMondayOfYear(FYear, calendarType), DateToRefDate(FYear, 1, 1, calendarType));
}

void TKrvYear::NotifierDestroyed(TKrvBaseClass *sender)
{
    FNullFormatter.Forget(sender);
    if (FDateFormatter.Forget(sender)) {
        // Without its formatter the year is read in the Gregorian calendar: the cached figures of
        // the formatter's calendar would be wrong from here on.
        Recalculate();
    }
}

void TKrvYear::NotifierChanged(TKrvBaseClass *sender)
{
    if (sender == FDateFormatter)
        Recalculate();
}

// ---------------------------------------------------------------------------------------------

TKrvYearInfo::TKrvYearInfo(QObject *owner)
    : TKrvBaseComponent(owner)
    , FYear(std::make_unique<TKrvYear>())
{
}

TKrvYearInfo::~TKrvYearInfo()
{
    FYear->OnLanguageChange = nullptr;
    FYear->OnNullChange = nullptr;
    FYear->OnYearChange = nullptr;
    FYear.reset();
}

void TKrvYearInfo::SetFormatter(TKrvFormatter *value)
{
    if (!FFormatter.Set(value))
        return;
    FYear->SetFormatter(FFormatter ? FFormatter->DateFormatter() : nullptr);
    FYear->SetNullFormatter(FFormatter ? FFormatter->NullFormatter() : nullptr);
}

void TKrvYearInfo::NotifierDestroyed(QObject *sender)
{
    if (!FFormatter.Forget(sender))
        return;
    FYear->SetFormatter(nullptr);
    FYear->SetNullFormatter(nullptr);
}
