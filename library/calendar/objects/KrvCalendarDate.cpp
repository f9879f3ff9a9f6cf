#include "KrvCalendarDate.h"

#include "KrvCalendarConvert.h"
#include "KrvCalendarTools.h"
#include "KrvCalendarToolsHebrew.h"
#include "KrvCalendarToolsMuslim.h"
#include "KrvCalendarToolsRoman.h"
#include "KrvCalendarYear.h"
#include "KrvFormatters.h"
#include "KrvFormattersComponents.h"
#include "KrvFormattersDate.h"
#include "KrvRegionalSettings.h"
#include "KrvResourcesGlobals.h"
#include "KrvTimeConstants.h"

#include <cmath>

namespace {

// Day arithmetic on the full 32-bit range: the sum is exact in 64 bits and wraps as the engine's
// conversions do, instead of overflowing.
TKrvRefDate AddDays(TKrvRefDate rd, std::int64_t days) { return static_cast<TKrvRefDate>(std::int64_t{rd} + days); }

std::int32_t ClampInt(std::int32_t value, std::int32_t lo, std::int32_t hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// TKrvDateBase

TKrvDateBase::TKrvDateBase()
    : FLanguage(DefaultLanguage)
    , FYear(std::make_unique<TKrvYear>())
{
    FDateStrings.SetDefaults();
    FTimeStrings.SetDefaults();
    FNullStr = GlobalString(FLanguage, rgEmpty);
}

TKrvDateBase::~TKrvDateBase() = default;

void TKrvDateBase::Reset()
{
    FEraAbbrev = kaSpaceBCOnly;
    FEraLayout = klMonthNames;
    FCustomBCE = QStringLiteral(" BCE");
    FCustomCE = QStringLiteral(" CE");
    FDOWType = kdExcludeDOW;
    FMonthType = kdShortMonth;
    FDateOrder = kdoSystem;
    FCommonNameUsage = kdDoNotUseCommon;
}

TKrvCalendarType TKrvDateBase::CalendarTypeUsed() const
{
    return FDateFormatter ? FDateFormatter->CalendarType() : FCalendarType;
}

QString TKrvDateBase::NullString() const
{
    return FNullFormatter ? FNullFormatter->NullStr() : FNullStr;
}

TKrvRefDate TKrvDateBase::AsRefDate() const { return FNull ? KrvNullInteger : FRefDate; }

void TKrvDateBase::SetAsRefDate(TKrvRefDate value)
{
    if (value == FRefDate && !FNull)
        return;
    FRefDate = value;
    SetNull(false);
    UpdateFromRefDate();
    BroadcastChange();
    if (!FCreating && OnDateChange)
        OnDateChange(this);
}

void TKrvDateBase::UpdateFromRefDate()
{
    FYMD = RefDateToYMD(FRefDate, CalendarTypeUsed());
    FYear->SetYear(FYMD.FYear);
    FFirstDay = FYear->FirstDayAsRefDate();
}

void TKrvDateBase::SetFromYMD(const TKrvYMD &ymd) { SetAsRefDate(YMDToRefDate(ymd, CalendarTypeUsed())); }

TKrvYMD TKrvDateBase::Adjusted(TKrvYMD ymd) const
{
    AdjustYMD(ymd, CalendarTypeUsed());
    return ymd;
}

std::int32_t TKrvDateBase::Year() const { return FNull ? KrvNullInteger : FYear->Year(); }

void TKrvDateBase::SetYear(std::int32_t value)
{
    if (value == FYMD.FYear && !FNull)
        return;
    FYear->SetYear(value);
    TKrvYMD ymd = FYMD;
    ymd.SetYear(value);
    SetFromYMD(Adjusted(ymd));
}

std::int32_t TKrvDateBase::Month() const { return FNull ? KrvNullInteger : FYMD.FMonth; }

void TKrvDateBase::SetMonth(std::int32_t value)
{
    if (value == FYMD.FMonth && !FNull)
        return;
    TKrvYMD ymd = FYMD;
    ymd.SetMonth(value);
    SetFromYMD(Adjusted(ymd));
}

std::int32_t TKrvDateBase::Day() const { return FNull ? KrvNullInteger : FYMD.FDay; }

void TKrvDateBase::SetDay(std::int32_t value)
{
    if (value == FYMD.FDay && !FNull)
        return;
    TKrvYMD ymd = FYMD;
    ymd.SetDay(value);
    SetFromYMD(Adjusted(ymd));
}

TKrvMonth TKrvDateBase::MonthAsType() const
{
    if (FNull || FYMD.FMonth < 1 || FYMD.FMonth > 12)
        return mthUnknown;
    return static_cast<TKrvMonth>(FYMD.FMonth);
}

// A null object takes the date even when it equals the one it last held: leaving the null state
// is what the caller asked for.
void TKrvDateBase::SetAsYMD(const TKrvYMD &value)
{
    if (value == FYMD && !FNull)
        return;
    SetFromYMD(Adjusted(value));
}

void TKrvDateBase::AssignYMD(const TKrvYMD &value) { SetFromYMD(Adjusted(value)); }

void TKrvDateBase::AddYears(std::int32_t years)
{
    if (FNull)
        SetYear(years);
    else
        SetYear(static_cast<std::int32_t>(std::int64_t{FYMD.FYear} + years));
}

void TKrvDateBase::SetNull(bool value)
{
    if (value == FNull)
        return;
    FNull = value;
    BroadcastChange();
    if (!FCreating && OnNullChange)
        OnNullChange(this);
}

void TKrvDateBase::SetLanguage(TKrvLanguage value)
{
    if (value == FLanguage)
        return;
    if (OnLanguageChange)
        OnLanguageChange(this, value);
    FLanguage = value;
    FNullStr = GlobalString(FLanguage, rgEmpty);
    FYear->SetLanguage(FLanguage);
}

// The year is handed the formatter first, so that on a change notice (a new calendar) it has
// recomputed its figures before this object re-splits its day and reads them.
void TKrvDateBase::SetFormatter(TKrvDateFormatter *value)
{
    if (value == FDateFormatter)
        return;
    FYear->SetFormatter(value);
    FDateFormatter.Set(value);
    UpdateFromRefDate();
}

void TKrvDateBase::SetNullFormatter(TKrvNullFormatter *value)
{
    if (value == FNullFormatter)
        return;
    FYear->SetNullFormatter(value);
    FNullFormatter.Set(value);
}

void TKrvDateBase::NotifierDestroyed(TKrvBaseClass *sender)
{
    if (FDateFormatter.Forget(sender))
        UpdateFromRefDate();
    FNullFormatter.Forget(sender);
}

void TKrvDateBase::NotifierChanged(TKrvBaseClass *sender)
{
    if ((FDateFormatter && sender == static_cast<TKrvBaseClass *>(FDateFormatter)) ||
        (FNullFormatter && sender == static_cast<TKrvBaseClass *>(FNullFormatter)))
        UpdateFromRefDate();
}

std::int32_t TKrvDateBase::DayOfWeek() const { return FNull ? 0 : RefDateToDOW(FRefDate); }
std::int32_t TKrvDateBase::ISODayOfWeek() const { return FNull ? 0 : RefDateToISODOW(FRefDate); }

std::int32_t TKrvDateBase::DayOfYear() const
{
    return FNull ? 0 : static_cast<std::int32_t>(std::int64_t{FRefDate} - FFirstDay + 1);
}

void TKrvDateBase::SetDayOfYear(std::int32_t value)
{
    if (value == DayOfYear())
        return;
    const std::int32_t day = ClampInt(value, 1, FYear->DaysInYear());
    SetAsRefDate(AddDays(FFirstDay, day - 1));
}

std::int32_t TKrvDateBase::DaysLeftInYear() const
{
    if (FNull)
        return 0;
    return static_cast<std::int32_t>(std::int64_t{FYear->DaysInYear()} + FFirstDay - FRefDate - 1);
}

void TKrvDateBase::SetDaysLeftInYear(std::int32_t value)
{
    if (value == DaysLeftInYear())
        return;
    const std::int32_t length = FYear->DaysInYear();
    if (value < 0)
        SetAsRefDate(AddDays(FFirstDay, length - 1));
    else if (value >= length)
        SetAsRefDate(FFirstDay);
    else
        SetDayOfYear(length - value);
}

std::int32_t TKrvDateBase::DaysLeftInMonth() const
{
    return FNull ? 0 : ::DaysLeftInMonth(FRefDate, CalendarTypeUsed());
}

void TKrvDateBase::SetDaysLeftInMonth(std::int32_t value)
{
    if (value == DaysLeftInMonth())
        return;
    const TKrvCalendarType c = CalendarTypeUsed();
    const TKrvRefDate last = RefDateToMonthEnd(FRefDate, c);
    if (value < 0)
        SetAsRefDate(last);
    else if (value < DaysInRefDateMonth(FRefDate, c))
        SetAsRefDate(AddDays(last, -std::int64_t{value}));
    else
        SetAsRefDate(RefDateToMonthStart(FRefDate, c));
}

bool TKrvDateBase::IsLeapYear() const { return !FNull && FYear->IsLeapYear(); }
std::int32_t TKrvDateBase::DaysInYear() const { return FNull ? 0 : FYear->DaysInYear(); }

double TKrvDateBase::AsJulianDay() const { return FNull ? 0 : RefDateToJulianDay(FRefDate); }

void TKrvDateBase::SetAsJulianDay(double value) { SetAsRefDate(JulianDayToRefDate(value)); }

double TKrvDateBase::AsModifiedJulianDay() const { return FNull ? 0 : AsJulianDay() - ModifiedJulianOffset; }

void TKrvDateBase::SetAsModifiedJulianDay(double value) { SetAsJulianDay(value + ModifiedJulianOffset); }

std::int32_t TKrvDateBase::AsANSIDate() const { return FNull ? 0 : RefDateToANSIDate(FRefDate); }

void TKrvDateBase::SetAsANSIDate(std::int32_t value) { SetAsRefDate(ANSIDateToRefDate(value)); }

const TFormatSettings &TKrvDateBase::Settings() const
{
    return FDateFormatter ? FDateFormatter->EffectiveSettings() : RegionalFormatSettings();
}

// Without a formatter the object's own custom era words stand in for the formatter's.
TKrvDateStrings TKrvDateBase::DateStrings() const
{
    if (FDateFormatter)
        return FDateFormatter->GetDateStrings();
    TKrvDateStrings words = FDateStrings;
    if (FEraAbbrev == kaCustom) {
        words.StrBCE = FCustomBCE;
        words.StrCE = FCustomCE;
    }
    return words;
}

TKrvYearImplied TKrvDateBase::YearImplied() const { return FDateFormatter ? FDateFormatter->YearImplied() : yiCutOff; }

QString TKrvDateBase::EraText(const TKrvYMD &ymd, TKrvCalendarType calendarType) const
{
    if (FDateFormatter)
        return FDateFormatter->YMDToEraStr(ymd, calendarType);
    return YMDToEraText(ymd, calendarType, RegionalFormatSettings(), DateStrings(), FCommonNameUsage, FDateOrder, FDOWType,
                        FMonthType, FEraLayout, FEraAbbrev, false);
}

// The readers never fail: a text without a date comes back with no month or no day (day −1).
// Adjusting such a record would invent 1 January of year 0, so it is turned away here.
bool TKrvDateBase::ReadYMD(const QString &text, TKrvCalendarType calendarType, TKrvYMD &ymd) const
{
    if (FDateFormatter)
        ymd = FDateFormatter->StrToYMD(text, calendarType);
    else
        TextToYMD(text, RegionalFormatSettings(), DateStrings(), yiCutOff, calendarType, ymd);
    return ymd.FMonth >= 1 && ymd.FDay >= 1;
}

QString TKrvDateBase::AsDateStr() const
{
    if (FNull)
        return NullString();
    return EraText(FYMD, CalendarTypeUsed());
}

void TKrvDateBase::SetAsDateStr(const QString &value)
{
    TKrvYMD ymd;
    if (!ReadYMD(value, CalendarTypeUsed(), ymd))
        return;
    ymd = Adjusted(ymd);
    if (ymd != FYMD || FNull)
        SetFromYMD(ymd);
}

QString TKrvDateBase::AsGregorianStr() const
{
    if (FNull)
        return NullString();
    return EraText(RefDateToGregorianYMD(FRefDate), krvGregorian);
}

void TKrvDateBase::SetAsGregorianStr(const QString &value)
{
    TKrvYMD ymd;
    if (!ReadYMD(value, krvGregorian, ymd))
        return;
    AdjustYMD(ymd, krvGregorian);
    SetAsRefDate(GregorianYMDToRefDate(ymd));
}

QString TKrvDateBase::AsJulianStr() const
{
    if (FNull)
        return NullString();
    return EraText(RefDateToJulianYMD(FRefDate), krvJulian);
}

void TKrvDateBase::SetAsJulianStr(const QString &value)
{
    TKrvYMD ymd;
    if (!ReadYMD(value, krvJulian, ymd))
        return;
    AdjustYMD(ymd, krvJulian);
    SetAsRefDate(JulianYMDToRefDate(ymd));
}

QString TKrvDateBase::AsHebrewDateStr() const
{
    if (FNull)
        return NullString();
    const TKrvYMD hebrew = RefDateToHebrewYMD(FRefDate);
    return FDateFormatter ? FDateFormatter->HebrewYMDToStr(hebrew) : HebrewYMDToText(hebrew, DefaultHebrewMonths);
}

QString TKrvDateBase::AsMuslimDateStr() const
{
    if (FNull)
        return NullString();
    const TKrvYMD muslim = RefDateToMuslimYMD(FRefDate);
    return FDateFormatter ? FDateFormatter->MuslimYMDToStr(muslim) : MuslimYMDToText(muslim, DefaultMuslimMonths);
}

QString TKrvDateBase::AsRomanDateStr() const
{
    if (FNull)
        return NullString();
    return RomanDateText(RefDateToJulianYMD(FRefDate), Settings());
}

QString TKrvDateBase::AsStarSign() const
{
    if (FNull)
        return NullString();
    return RefDateToStarSign(FRefDate, FLanguage, CalendarTypeUsed());
}

QString TKrvDateBase::AsISOWeekStr() const
{
    if (FNull)
        return NullString();
    if (!InTextYears())
        return QString();
    return FDateFormatter ? FDateFormatter->RefDateToISOWeekEnhStr(FRefDate)
                          : RefDateToISOWeekText(FRefDate, CalendarTypeUsed(), false);
}

// The formatter's reader answers 0 for a text it cannot read, and 0 is a date; the engine's reader,
// with the same calendar, says whether it read one.
void TKrvDateBase::SetAsISOWeekStr(const QString &value)
{
    if (value.trimmed().isEmpty()) {
        SetNull(true);
        return;
    }
    TKrvRefDate rd = 0;
    if (ISOWeekTextToRefDate(value, CalendarTypeUsed(), rd))
        SetAsRefDate(rd);
}

// ---------------------------------------------------------------------------------------------
// TKrvDate

TKrvDate::TKrvDate()
{
    Reset();
    SetAsRefDate(GregorianYMDToRefDate(TodayAsYMD()));
    FinishCreating();
}

TKrvDate::TKrvDate(TDateTime value)
{
    Reset();
    SetAsDateTime(value);
    FinishCreating();
}

void TKrvDate::Now() { SetAsRefDate(GregorianYMDToRefDate(TodayAsYMD())); }

QString TKrvDate::AsDigitStr() const
{
    if (FNull)
        return NullString();
    return InTextYears() ? YMDToDigitText(FYMD, false) : QString();
}

void TKrvDate::SetAsDigitStr(const QString &value)
{
    const QString text = value.trimmed();
    if (text.isEmpty()) {
        SetNull(true);
        return;
    }
    // The text is year-first whatever the regional order is.
    TFormatSettings s = Settings();
    s.ShortDateFormat = QStringLiteral("yyyyMMdd");
    TKrvYMD ymd;
    DigitTextToYMD(text, s, YearImplied(), ymd);
    // Unreadable digits read as zeros; adjusted, they would name 1 January of year 0.
    if (ymd.FMonth < 1 || ymd.FDay < 1)
        return;
    SetFromYMD(Adjusted(ymd));
}

QString TKrvDate::AsMSAccessStr() const
{
    if (FNull)
        return NullString();
    return FDateFormatter ? FDateFormatter->RefDateToMSAccessStr(FRefDate)
                          : RefDateToAccessText(FRefDate, CalendarTypeUsed(), false);
}

void TKrvDate::SetAsMSAccessStr(const QString &value)
{
    if (value.trimmed().isEmpty()) {
        SetNull(true);
        return;
    }
    const TKrvYMD ymd = FDateFormatter ? FDateFormatter->MSAccessStrToYMD(value) : AccessTextToYMD(value);
    if (ymd.IsZero())
        SetNull(true);
    else
        SetFromYMD(Adjusted(ymd));
}

QString TKrvDate::AsANSISQLStr() const
{
    if (FNull)
        return NullString();
    return FDateFormatter ? FDateFormatter->RefDateToANSISQLStr(FRefDate)
                          : RefDateToSQLDateText(FRefDate, CalendarTypeUsed(), false);
}

void TKrvDate::SetAsANSISQLStr(const QString &value)
{
    if (value.trimmed().isEmpty()) {
        SetNull(true);
        return;
    }
    const TKrvYMD ymd = FDateFormatter ? FDateFormatter->ANSISQLStrToYMD(value) : SQLTextToYMD(value);
    if (ymd.IsZero())
        SetNull(true);
    else
        SetFromYMD(Adjusted(ymd));
}

std::int32_t TKrvDate::AsMicrosoftDate() const { return FNull ? 0 : RefDateToMicrosoftDate(FRefDate); }

void TKrvDate::SetAsMicrosoftDate(std::int32_t value) { SetAsRefDate(MicrosoftDateToRefDate(value)); }

// The system value covers the Gregorian years 1..9999.
TDateTime TKrvDate::AsDateTime() const
{
    if (FNull)
        return 0;
    const std::int32_t year = RefDateToGregorianYear(FRefDate);
    return year >= 1 && year <= 9999 ? RefDateToDateTime(FRefDate) : 0;
}

void TKrvDate::SetAsDateTime(TDateTime value) { SetAsRefDate(DateTimeToRefDate(value)); }

// ---------------------------------------------------------------------------------------------
// TKrvDateTime

TKrvDateTime::TKrvDateTime()
{
    Reset();
    Now();
    FinishCreating();
}

TKrvDateTime::TKrvDateTime(TDateTime value)
{
    Reset();
    SetAsDateTime(value);
    FinishCreating();
}

void TKrvDateTime::Now()
{
    const TKrvClockReading now = ReadLocalClock();
    SetDateAndTime(GregorianYMDToRefDate(now.Date), now.Time.TimeValue());
}

TKrvRefDateTime TKrvDateTime::AsRefDateTime() const
{
    return FNull ? KrvNullRefDateTime : ComposeDayAndTime(FRefDate, FTimePart);
}

void TKrvDateTime::SetAsRefDateTime(TKrvRefDateTime value)
{
    if (!FNull && std::fabs(value - AsRefDateTime()) <= KrvHalfMillisecond)
        return;
    ApplyDayAndTime(RefDateTimeToRefDate(value), TimeOfDayFraction(value));
}

// A time of day is taken as given, day and fraction apart: composed into one value first, it would
// keep only about ten microseconds of the fraction on today's days.
void TKrvDateTime::SetDateAndTime(TKrvRefDate refDate, double timeOfDay)
{
    if (timeOfDay >= 0 && timeOfDay < 1)
        ApplyDayAndTime(refDate, timeOfDay);
    else
        SetAsRefDateTime(ComposeDayAndTime(refDate, timeOfDay));
}

// The half-millisecond rule on the instants themselves. A fraction within half a millisecond of a
// whole day is the next midnight: kept as it is, it would show as 00:00 of the day before.
void TKrvDateTime::ApplyDayAndTime(TKrvRefDate day, double time)
{
    if (time >= 1.0 - KrvHalfMillisecond) {
        day = AddDays(day, 1);
        time = 0;
    }
    if (!FNull && std::fabs(static_cast<double>(std::int64_t{day} - FRefDate) + (time - FTimePart)) <= KrvHalfMillisecond)
        return;
    FRefDate = day;
    FTimePart = time;
    SetNull(false);
    UpdateFromRefDate();
    BroadcastChange();
    if (!FCreating && OnDateChange)
        OnDateChange(this);
}

void TKrvDateTime::UpdateFromRefDate()
{
    TKrvDateBase::UpdateFromRefDate();
    FHMS = TKrvHMS::Create(FTimePart);
}

double TKrvDateTime::AsTime() const { return FNull ? 0 : FTimePart; }

void TKrvDateTime::SetAsHMS(const TKrvHMS &value) { SetDateAndTime(FRefDate, value.TimeValue()); }

void TKrvDateTime::AssignHMS(const TKrvHMS &value)
{
    TKrvHMS hms = value;
    hms.AdjustTimeOfDay();
    SetDateAndTime(FRefDate, hms.TimeValue());
}

void TKrvDateTime::AssignYMDHMS(const TKrvYMD &ymd, const TKrvHMS &hms)
{
    AssignYMD(ymd);
    AssignHMS(hms);
}

std::int32_t TKrvDateTime::Hour() const { return FNull ? KrvNullInteger : FHMS.FHour; }
std::int32_t TKrvDateTime::Minute() const { return FNull ? KrvNullInteger : FHMS.FMinute; }
std::int32_t TKrvDateTime::Second() const { return FNull ? KrvNullInteger : FHMS.FSecond; }
std::int32_t TKrvDateTime::Millisecond() const { return FNull ? KrvNullInteger : FHMS.FMillisecond; }

void TKrvDateTime::SetTimePart(std::int32_t TKrvHMS::*field, std::int32_t value, std::int32_t max)
{
    const std::int32_t v = ClampInt(value, 0, max);
    if (v == FHMS.*field && !FNull)
        return;
    TKrvHMS hms = FHMS;
    hms.*field = v;
    SetDateAndTime(FRefDate, hms.TimeValue());
}

void TKrvDateTime::SetHour(std::int32_t value) { SetTimePart(&TKrvHMS::FHour, value, 23); }
void TKrvDateTime::SetMinute(std::int32_t value) { SetTimePart(&TKrvHMS::FMinute, value, 59); }
void TKrvDateTime::SetSecond(std::int32_t value) { SetTimePart(&TKrvHMS::FSecond, value, 59); }
void TKrvDateTime::SetMillisecond(std::int32_t value) { SetTimePart(&TKrvHMS::FMillisecond, value, 999); }

double TKrvDateTime::AsJulianDay() const
{
    if (FNull)
        return 0;
    return YMDToJulianDay(FYMD.FYear, FYMD.FMonth, FYMD.FDay, CalendarTypeUsed() == krvJulian, FTimePart);
}

void TKrvDateTime::SetAsJulianDay(double value)
{
    if (!FNull && value == AsJulianDay())
        return;
    SetMillisecondInstant(JulianDayToRefDateTime(value));
}

// The engine's inverse conversions give instants on whole milliseconds (never the last half
// millisecond of a day); the day and that time are applied apart, so the time keeps every digit.
void TKrvDateTime::SetMillisecondInstant(TKrvRefDateTime value)
{
    SetDateAndTime(RefDateTimeToRefDate(value), TKrvHMS::Create(TimeOfDayFraction(value)).TimeValue());
}

QString TKrvDateTime::AsTimeStr() const
{
    if (FNull)
        return NullString();
    if (FDateFormatter)
        return FDateFormatter->HMSToStr(FHMS);
    return HMSToText(FHMS, RegionalFormatSettings(), FTimeStrings, FCommonNameUsage == kdUseCommon, tlHourMinSec,
                     td24Hour);
}

void TKrvDateTime::SetAsTimeStr(const QString &value)
{
    TKrvHMS hms = FDateFormatter ? FDateFormatter->StrToHMS(value)
                                 : TextToHMS(value, RegionalFormatSettings(), FTimeStrings, false);
    hms.AdjustTimeOfDay();
    SetDateAndTime(FRefDate, hms.TimeValue());
}

QString TKrvDateTime::AsString() const
{
    if (FNull)
        return NullString();
    return AsDateStr() + u' ' + AsTimeStr();
}

// The formatter's reader answers 0 for a text it cannot read; 0 (31 December 1 BC, midnight) is
// taken for that failure.
void TKrvDateTime::SetAsString(const QString &value)
{
    TKrvRefDateTime rdt = 0;
    bool ok = false;
    if (FDateFormatter) {
        rdt = FDateFormatter->StrToRefDateTime(value, dstEra);
        ok = rdt != 0;
    } else {
        ok = TextToRefDateTime(value, RegionalFormatSettings(), DateStrings(), FTimeStrings, false, yiCutOff, dstEra,
                               CalendarTypeUsed(), rdt);
    }
    if (ok)
        SetAsRefDateTime(rdt);
}

TDateTime TKrvDateTime::AsDateTime() const
{
    if (FNull)
        return 0;
    const std::int32_t year = RefDateToGregorianYear(FRefDate);
    if (year < 1 || year > 9999)
        return 0;
    return ComposeDayAndTime(RefDateToDateTime(FRefDate), FTimePart);
}

void TKrvDateTime::SetAsDateTime(TDateTime value) { SetDateAndTime(DateTimeToRefDate(value), TimeOfDayFraction(value)); }

// Whole seconds of the time of day as shown (to the millisecond), so that 12:00:00.000 held as a
// fraction just below noon still counts 43200 and 23:59:59.600 stays in its second.
std::int64_t TKrvDateTime::SecondsSince(TKrvRefDate epoch) const
{
    if (FNull)
        return 0;
    return (std::int64_t{FRefDate} - epoch) * SecsPerDay + std::int64_t{FHMS.FHour} * 3600 +
           std::int64_t{FHMS.FMinute} * 60 + FHMS.FSecond;
}

std::int64_t TKrvDateTime::AsUnixTimestamp() const { return SecondsSince(UnixEpoch); }
std::int64_t TKrvDateTime::AsMacTimestamp() const { return SecondsSince(MacEpoch); }
std::int64_t TKrvDateTime::AsCoreDataTimestamp() const { return SecondsSince(CoreDataEpoch); }
void TKrvDateTime::SetAsUnixTimestamp(std::int64_t value) { SetMillisecondInstant(UnixTimestampToRefDateTime(value)); }
void TKrvDateTime::SetAsMacTimestamp(std::int64_t value) { SetMillisecondInstant(MacTimestampToRefDateTime(value)); }
void TKrvDateTime::SetAsCoreDataTimestamp(std::int64_t value)
{
    SetMillisecondInstant(CoreDataTimestampToRefDateTime(value));
}

// The file time of the instant itself: AsDateTime reads 0 beyond the year 9999, which would name
// 30 December 1899, while file times run on to the year 30828.
std::int64_t TKrvDateTime::AsFileTime() const
{
    return FNull ? 0 : DateTimeToFileTime(ComposeDayAndTime(RefDateToDateTime(FRefDate), FTimePart));
}

void TKrvDateTime::SetAsFileTime(std::int64_t value) { SetAsDateTime(FileTimeToDateTime(value)); }

void TKrvDateTime::ApplyRead(TKrvYMD ymd, TKrvHMS hms, bool ok)
{
    if (!ok || ymd.IsZero()) {
        SetNull(true);
        return;
    }
    ymd = Adjusted(ymd);
    hms.AdjustTimeOfDay();
    SetDateAndTime(YMDToRefDate(ymd, CalendarTypeUsed()), hms.TimeValue());
}

QString TKrvDateTime::AsISOStr() const
{
    if (FNull)
        return NullString();
    if (!InTextYears())
        return QString();
    const QString separator = QStringLiteral(" ");
    return FDateFormatter ? FDateFormatter->RefDateTimeToISOStr(AsRefDateTime(), separator)
                          : RefDateTimeToISOText(AsRefDateTime(), separator, CalendarTypeUsed(), false);
}

void TKrvDateTime::SetAsISOStr(const QString &value)
{
    if (value.trimmed().isEmpty()) {
        SetNull(true);
        return;
    }
    TKrvYMD ymd;
    TKrvHMS hms;
    const bool ok = FDateFormatter ? FDateFormatter->ISOStrToYMDHMS(value, ymd, hms) : ISOTextToYMDHMS(value, ymd, hms);
    ApplyRead(ymd, hms, ok);
}

QString TKrvDateTime::AsTimeStamp() const
{
    if (FNull)
        return NullString();
    if (!InTextYears())
        return QString();
    return FDateFormatter ? FDateFormatter->RefDateTimeToTimeStamp(AsRefDateTime())
                          : RefDateTimeToTimeStampText(AsRefDateTime(), CalendarTypeUsed());
}

void TKrvDateTime::SetAsTimeStamp(const QString &value)
{
    if (value.trimmed().isEmpty()) {
        SetNull(true);
        return;
    }
    TKrvYMD ymd;
    TKrvHMS hms;
    const bool ok = FDateFormatter ? FDateFormatter->TimeStampToYMDHMS(value, ymd, hms)
                                   : TimeStampTextToYMDHMS(value, ymd, hms);
    ApplyRead(ymd, hms, ok);
}

QString TKrvDateTime::AsANSISQLStr() const
{
    if (FNull)
        return NullString();
    return FDateFormatter ? FDateFormatter->RefDateTimeToANSISQLStr(AsRefDateTime())
                          : RefDateTimeToSQLText(AsRefDateTime(), CalendarTypeUsed(), false);
}

void TKrvDateTime::SetAsANSISQLStr(const QString &value)
{
    if (value.trimmed().isEmpty()) {
        SetNull(true);
        return;
    }
    TKrvYMD ymd;
    TKrvHMS hms;
    if (FDateFormatter)
        FDateFormatter->ANSISQLStrToYMDHMS(value, ymd, hms);
    else
        SQLTextToYMDHMS(value, ymd, hms);
    ApplyRead(ymd, hms, true);
}

// ---------------------------------------------------------------------------------------------
// Sections

void TKrvYMDSection::SetPart(void (TKrvYMD::*setter)(std::int32_t), std::int32_t current, std::int32_t value)
{
    if (value == current)
        return;
    (FYMD.*setter)(value);
    Changed();
}

void TKrvYMDSection::Setd1_Year(std::int32_t value) { SetPart(&TKrvYMD::SetYear, FYMD.FYear, value); }
void TKrvYMDSection::Setd2_Month(std::int32_t value) { SetPart(&TKrvYMD::SetMonth, FYMD.FMonth, value); }
void TKrvYMDSection::Setd3_Day(std::int32_t value) { SetPart(&TKrvYMD::SetDay, FYMD.FDay, value); }

void TKrvYMDHMSSection::SetTime(std::int32_t TKrvHMS::*field, std::int32_t value)
{
    if (FHMS.*field == value)
        return;
    FHMS.*field = value;
    Changed();
}

// ---------------------------------------------------------------------------------------------
// Components

TKrvDateInfo::TKrvDateInfo(QObject *owner)
    : TKrvBaseComponent(owner)
    , FYMDSection(std::make_unique<TKrvYMDSection>())
    , FDate(std::make_unique<TKrvDate>())
{
    FYMDSection->SetValues(FDate->AsYMD());
    FDate->OnDateChange = [this](TKrvBaseClass *) { DateChanged(false); };
    FDate->OnNullChange = [this](TKrvBaseClass *) { DateChanged(true); };
    FYMDSection->OnChange = [this](TKrvBaseSection *) { SectionChanged(); };
}

TKrvDateInfo::~TKrvDateInfo()
{
    FYMDSection->OnChange = nullptr;
    FDate->OnDateChange = nullptr;
    FDate->OnNullChange = nullptr;
    FDate->OnLanguageChange = nullptr;
    FDate.reset();
    FYMDSection.reset();
}

void TKrvDateInfo::SetFormatter(TKrvFormatter *value)
{
    if (!FFormatter.Set(value))
        return;
    if (FFormatter) {
        FDate->SetFormatter(FFormatter->DateFormatter());
        FDate->SetNullFormatter(FFormatter->NullFormatter());
    } else {
        FDate->SetFormatter(nullptr);
        FDate->SetNullFormatter(nullptr);
    }
}

// The formatter component is going: its own formatters told the date already, so only the link here
// is left to drop (and the dying component is not called back).
void TKrvDateInfo::NotifierDestroyed(QObject *sender)
{
    if (!FFormatter.Forget(sender))
        return;
    FDate->SetFormatter(nullptr);
    FDate->SetNullFormatter(nullptr);
}

void TKrvDateInfo::DateChanged(bool nullChange)
{
    FYMDSection->SetValues(FDate->Null() ? TKrvYMD() : FDate->AsYMD());
    if (Loading())
        return;
    const TNotifyEvent &event = nullChange ? OnNullChange : OnDateChange;
    if (event)
        event(this);
}

void TKrvDateInfo::SectionChanged()
{
    if (!Loading())
        FDate->AssignYMD(FYMDSection->YMD());
}

TKrvDateTimeInfo::TKrvDateTimeInfo(QObject *owner)
    : TKrvBaseComponent(owner)
    , FYMDHMSSection(std::make_unique<TKrvYMDHMSSection>())
    , FDateTime(std::make_unique<TKrvDateTime>())
{
    FYMDHMSSection->SetValues(FDateTime->AsYMD(), FDateTime->AsHMS());
    FDateTime->OnDateChange = [this](TKrvBaseClass *) { DateTimeChanged(false); };
    FDateTime->OnNullChange = [this](TKrvBaseClass *) { DateTimeChanged(true); };
    FYMDHMSSection->OnChange = [this](TKrvBaseSection *) { SectionChanged(); };
}

TKrvDateTimeInfo::~TKrvDateTimeInfo()
{
    FYMDHMSSection->OnChange = nullptr;
    FDateTime->OnDateChange = nullptr;
    FDateTime->OnNullChange = nullptr;
    FDateTime->OnLanguageChange = nullptr;
    FDateTime.reset();
    FYMDHMSSection.reset();
}

void TKrvDateTimeInfo::SetFormatter(TKrvFormatter *value)
{
    if (!FFormatter.Set(value))
        return;
    if (FFormatter) {
        FDateTime->SetFormatter(FFormatter->DateFormatter());
        FDateTime->SetNullFormatter(FFormatter->NullFormatter());
    } else {
        FDateTime->SetFormatter(nullptr);
        FDateTime->SetNullFormatter(nullptr);
    }
}

void TKrvDateTimeInfo::NotifierDestroyed(QObject *sender)
{
    if (!FFormatter.Forget(sender))
        return;
    FDateTime->SetFormatter(nullptr);
    FDateTime->SetNullFormatter(nullptr);
}

void TKrvDateTimeInfo::DateTimeChanged(bool nullChange)
{
    if (FDateTime->Null())
        FYMDHMSSection->SetValues(TKrvYMD(), TKrvHMS());
    else
        FYMDHMSSection->SetValues(FDateTime->AsYMD(), FDateTime->AsHMS());
    if (Loading())
        return;
    const TNotifyEvent &event = nullChange ? OnNullChange : OnDateChange;
    if (event)
        event(this);
}

void TKrvDateTimeInfo::SectionChanged()
{
    if (!Loading())
        FDateTime->AssignYMDHMS(FYMDHMSSection->YMD(), FYMDHMSSection->HMS());
}
