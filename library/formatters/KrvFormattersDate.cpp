/*
 * Implements the date formatter and the section that publishes it. The formatter keeps word sets
 * for dates, times and durations, era and layout switches, a calendar type, and Hebrew and Muslim
 * month tables. Each conversion hands these, with a format record, to a free function from the
 * calendar and date-text headers. Writers use EffectiveSettings as it is, while most date readers
 * use ReadingSettings, whose short date pattern follows DateOrder. The section forwards every
 * setter, calls Changed only when a value differs, and decides which words are stored by comparing
 * them with freshly built defaults.
 */
#include "KrvFormattersDate.h"

#include "KrvCalendarTools.h"
#include "KrvCalendarToolsHebrew.h"
#include "KrvCalendarToolsMuslim.h"
#include "KrvDateTimeText.h"

// ---------------------------------------------------------------------------------------------
// TKrvDateFormatter

TKrvDateFormatter::TKrvDateFormatter()
{
    // All fields get their values from Reset, and the base part gets its values from the base
    // Reset that it calls first.
    Reset();
}

void TKrvDateFormatter::Reset()
{
    TKrvBaseDataFormatter::Reset();
    FTimeStrings.SetDefaults();
    FDateStrings.SetDefaults();
    FDurationStrings.SetDefaults();
    FEraAbbrev = kaSpaceBCOnly;
    FEraLayout = klMonthNames;
    FLongMonthName = false;
    FLongDayName = false;
    FInclDOW = false;
    FDateOrder = kdoSystem;
    // The name tables are reloaded from the default types, matching the type fields set further
    // down.
    SetHebrewMonthNames(FHebrewMonths, hmDefault);
    SetMuslimMonthNames(FMuslimMonths, mmDefault);
    FAMPMAllowFirst = false;
    FUsePlatformConvert = false;
    FUseCommonNames = false;
    FTimeDisplayType = td24Hour;
    FTimeLayoutType = tlHourMinSec;
    FCalendarType = krvGregorian;
    FMuslimMonthType = mmDefault;
    FHebrewMonthType = hmDefault;
    FDurationSeparator = u':';
    FTrimTrailingZeroes = false;
    FYearImplied = yiCutOff;
}

// True only while every field holds the value Reset gives it; the month tables count as default
// when their twelve names equal the default tables.
bool TKrvDateFormatter::UsingDefaults() const
{
    return TKrvBaseDataFormatter::UsingDefaults() && FTimeStrings.UsingDefaults() && FDateStrings.UsingDefaults()
           && FDurationStrings.UsingDefaults() && FEraAbbrev == kaSpaceBCOnly && FEraLayout == klMonthNames
           && !FLongMonthName && !FLongDayName && !FInclDOW && FDateOrder == kdoSystem && AreDefaultHebrewMonthsSet()
           && AreDefaultMuslimMonthsSet() && !FAMPMAllowFirst && !FUsePlatformConvert && !FUseCommonNames
           && FTimeDisplayType == td24Hour && FTimeLayoutType == tlHourMinSec && FCalendarType == krvGregorian
           && FMuslimMonthType == mmDefault && FHebrewMonthType == hmDefault && FDurationSeparator == u':'
           && !FTrimTrailingZeroes && FYearImplied == yiCutOff;
}

namespace {
bool SameNames(const TKrvMonthNames &a, const TKrvMonthNames &b)
{
    // Only indexes 1 to 12 are compared, so index 0 never matters, and names that differ only in
    // case count as different.
    for (std::size_t m = 1; m <= 12; ++m) {
        if (a[m].compare(b[m], Qt::CaseSensitive) != 0)
            return false;
    }
    return true;
}
} // namespace

bool TKrvDateFormatter::AreDefaultHebrewMonthsSet() const
{
    return SameNames(FHebrewMonths, DefaultHebrewMonths);
}

bool TKrvDateFormatter::AreDefaultMuslimMonthsSet() const
{
    return SameNames(FMuslimMonths, DefaultMuslimMonths);
}

void TKrvDateFormatter::SetMuslimMonthType(TKrvMuslimMonthType value)
{
    // Setting the type already in use does nothing and so never reloads the table; a different
    // type refills the table from that type before listeners hear of it.
    if (value == FMuslimMonthType)
        return;
    FMuslimMonthType = value;
    SetMuslimMonthNames(FMuslimMonths, value);
    BroadcastChange();
}

void TKrvDateFormatter::SetHebrewMonthType(TKrvHebrewMonthType value)
{
    if (value == FHebrewMonthType)
        return;
    FHebrewMonthType = value;
    SetHebrewMonthNames(FHebrewMonths, value);
    BroadcastChange();
}

// The readers order the numbers of a date as S.ShortDateFormat does; the writers as DateOrder does.
// With a DateOrder other than the host's, a text such as "12 Mar 2024" would otherwise come back as
// 3 December.
TFormatSettings TKrvDateFormatter::ReadingSettings() const
{
    // A copy is needed because the pattern is overwritten here; kdoSystem and every unlisted order
    // keep the record's own pattern. The patterns written here always use '/' as the separator.
    TFormatSettings s = EffectiveSettings();
    switch (FDateOrder) {
    case kdoDMY:
        s.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
        break;
    case kdoMDY:
        s.ShortDateFormat = QStringLiteral("MM/dd/yyyy");
        break;
    case kdoYMD:
        s.ShortDateFormat = QStringLiteral("yyyy/MM/dd");
        break;
    default:
        break;
    }
    return s;
}

TKrvDOWNameType TKrvDateFormatter::DOWType() const
{
    // Without InclDOW no day name is shown, whatever LongDayName says.
    if (!FInclDOW)
        return kdExcludeDOW;
    return FLongDayName ? kdLongDOW : kdShortDOW;
}

TKrvMonthNameType TKrvDateFormatter::MonthType() const
{
    return FLongMonthName ? kdLongMonth : kdShortMonth;
}

TKrvCommonNameUsage TKrvDateFormatter::CommonNames() const
{
    return FUseCommonNames ? kdUseCommon : kdDoNotUseCommon;
}

QString TKrvDateFormatter::YearToStr(std::int32_t Value) const
{
    // Writes the year with the era words and FEraAbbrev; the format record plays no part.
    return YearToEraText(Value, FDateStrings, FEraAbbrev);
}

std::int32_t TKrvDateFormatter::StrToYear(const QString &YearStr) const
{
    // Unreadable text gives 0, the same as a year read as 0; TryStrToYear keeps the two apart.
    std::int32_t year = 0;
    return TryStrToYear(YearStr, year) ? year : 0;
}

bool TKrvDateFormatter::TryStrToYear(const QString &YearStr, std::int32_t &Value) const
{
    if (YearTextToYear(YearStr, FDateStrings, Value))
        return true;
    // Value is zeroed on failure, whatever YearTextToYear left in it.
    Value = 0;
    return false;
}

TKrvHMS TKrvDateFormatter::StrToHMS(const QString &TimeStr) const
{
    // Reads with the time words and AMPMAllowFirst; UsePlatformConvert is not consulted here.
    return TextToHMS(TimeStr, EffectiveSettings(), FTimeStrings, FAMPMAllowFirst);
}

QString TKrvDateFormatter::HMSToStr(const TKrvHMS &HMS) const
{
    // Writes with the time words, UseCommonNames and the layout and display types; BlankWhenZero
    // is not applied here, unlike in TimeToStr.
    return HMSToText(HMS, EffectiveSettings(), FTimeStrings, FUseCommonNames, FTimeLayoutType, FTimeDisplayType);
}

QString TKrvDateFormatter::TimeToStr(TDateTime DT) const
{
    // 1.0 / 86400000.0 is one millisecond as a fraction of a day, so a time of day under one
    // millisecond is blank: 0.25 (6:00) is written, while 0.0000000001 is not.
    if (BlankWhenZero() && TimeOfDayFraction(DT) < 1.0 / 86400000.0)
        return QString();
    return DateTimeToTimeText(DT, EffectiveSettings(), FTimeStrings, false, FUseCommonNames, FTimeLayoutType,
                              FTimeDisplayType);
}

TDateTime TKrvDateFormatter::StrToTime(const QString &TimeStr) const
{
    const TFormatSettings &s = EffectiveSettings();
    // The platform route ignores the time words and AMPMAllowFirst.
    if (FUsePlatformConvert)
        return PlatformTextToTime(TimeStr, s);
    TDateTime t = 0;
    // Unreadable text gives 0, the same value as midnight; TryStrToTime tells the two apart.
    return TextToTime(TimeStr, s, FTimeStrings, FAMPMAllowFirst, t) ? t : 0;
}

bool TKrvDateFormatter::TryStrToTime(const QString &TimeStr, TDateTime &Value) const
{
    const TFormatSettings &s = EffectiveSettings();
    if (FUsePlatformConvert)
        return TryPlatformTextToTime(TimeStr, s, Value);
    // TextToTime takes a text it cannot read as midnight; here that is a failure.
    TKrvHMS hms;
    Value = 0;
    // True only when both the reading and the encoding succeed; Value was set to 0 before either
    // ran.
    return TryTextToHMS(TimeStr, s, FTimeStrings, FAMPMAllowFirst, hms) &&
           TryEncodeTime(hms.FHour, hms.FMinute, hms.FSecond, hms.FMillisecond, Value);
}

QString TKrvDateFormatter::YMDToStr(const TKrvYMD &YMD) const
{
    return YMDToStr(YMD, FCalendarType);
}

QString TKrvDateFormatter::YMDToStr(const TKrvYMD &YMD, TKrvCalendarType UseCalendarType) const
{
    if (BlankWhenZero() && YMD.IsZero())
        return QString();
    // With BlankWhenZero an all-zero date gives the empty string; a month or day below 1 gives it
    // in any case, e.g. year 2024, month 0, day 15.
    if (YMD.FMonth < 1 || YMD.FDay < 1)
        return QString();
    // The date is read in UseCalendarType, turned into a reference date and then a TDateTime, and
    // written with the record's short date pattern and the date words.
    const TDateTime dt = RefDateToDateTime(YMDToRefDate(YMD, UseCalendarType));
    return DateTimeToShortDateText(dt, EffectiveSettings(), FDateStrings, false, FUseCommonNames);
}

QString TKrvDateFormatter::YMDToEraStr(const TKrvYMD &YMD, TKrvCalendarType UseCalendarType) const
{
    if (BlankWhenZero() && YMD.IsZero())
        return QString();
    // The layout follows DateOrder, EraLayout, EraAbbrev, the day and month name switches and
    // UseCommonNames.
    return YMDToEraText(YMD, UseCalendarType, EffectiveSettings(), FDateStrings, CommonNames(), FDateOrder, DOWType(),
                        MonthType(), FEraLayout, FEraAbbrev, false);
}

TKrvYMD TKrvDateFormatter::StrToYMD(const QString &DateStr, TKrvCalendarType UseCalendarType) const
{
    TKrvYMD ymd;
    TextToYMD(DateStr, ReadingSettings(), FDateStrings, FYearImplied, UseCalendarType, ymd);
    // The day of week follows Julian rules only for krvJulian; every other calendar type gets the
    // Gregorian day of week.
    if (UseCalendarType == krvJulian)
        SetJulianDOW(ymd);
    else
        SetGregorianDOW(ymd);
    return ymd;
}

QString TKrvDateFormatter::DateToEraStr(TDateTime DT) const
{
    // BlankWhenZero is handed to the text function instead of being tested here.
    return DateTimeToEraText(DT, EffectiveSettings(), FDateStrings, BlankWhenZero(), CommonNames(), FDateOrder,
                             DOWType(), MonthType(), FEraLayout, FEraAbbrev);
}

TDateTime TKrvDateFormatter::StrToDate(const QString &DateStr) const
{
    // The platform route takes EffectiveSettings, so DateOrder does not affect it.
    if (FUsePlatformConvert)
        return PlatformTextToDate(DateStr, EffectiveSettings());
    TDateTime d = 0;
    // Otherwise the record with DateOrder's pattern is used; unreadable text gives 0.
    return TextToDate(DateStr, ReadingSettings(), FDateStrings, FYearImplied, d) ? d : 0;
}

QString TKrvDateFormatter::RefDateToEraStr(TKrvRefDate RD) const
{
    // Reference date 0 is blank only with BlankWhenZero; otherwise it is written like any other
    // date.
    if (BlankWhenZero() && RD == 0)
        return QString();
    return RefDateToEraText(RD, FCalendarType, EffectiveSettings(), FDateStrings, CommonNames(), FDateOrder, DOWType(),
                            MonthType(), FEraLayout, FEraAbbrev, false);
}

TKrvRefDate TKrvDateFormatter::StrToRefDate(const QString &DateStr) const
{
    TKrvRefDate rd = 0;
    return TryStrToRefDate(DateStr, rd) ? rd : 0;
}

bool TKrvDateFormatter::TryStrToRefDate(const QString &DateStr, TKrvRefDate &Value) const
{
    // Read in the formatter's CalendarType with DateOrder's pattern; Value is zeroed on failure.
    if (TextToRefDate(DateStr, ReadingSettings(), FDateStrings, FYearImplied, FCalendarType, Value))
        return true;
    Value = 0;
    return false;
}

TKrvRefDateTime TKrvDateFormatter::StrToRefDateTime(const QString &DateStr,
                                                    TKrvDateSeparationType DateSeparationType) const
{
    TKrvRefDateTime rdt = 0;
    // The date and time parts are split as DateSeparationType says; unreadable text gives 0.
    return TextToRefDateTime(DateStr, ReadingSettings(), FDateStrings, FTimeStrings, FAMPMAllowFirst, FYearImplied,
                             DateSeparationType, FCalendarType, rdt)
               ? rdt
               : 0;
}

QString TKrvDateFormatter::RefDateTimeToTimeStamp(TKrvRefDateTime RDT) const
{
    // The timestamp, ISO, Access and SQL writers depend only on the calendar type and, for some,
    // BlankWhenZero, never on the format record.
    return RefDateTimeToTimeStampText(RDT, FCalendarType);
}

bool TKrvDateFormatter::TimeStampToYMDHMS(const QString &TimeStamp, TKrvYMD &YMD, TKrvHMS &HMS) const
{
    // The fixed-form readers here and below (timestamp, ISO date-time, Access, SQL) use none of
    // the formatter's settings.
    return TimeStampTextToYMDHMS(TimeStamp, YMD, HMS);
}

QString TKrvDateFormatter::RefDateTimeToISOStr(TKrvRefDateTime RDT, const QString &Separator) const
{
    return RefDateTimeToISOText(RDT, Separator, FCalendarType, BlankWhenZero());
}

bool TKrvDateFormatter::ISOStrToYMDHMS(const QString &Text, TKrvYMD &YMD, TKrvHMS &HMS) const
{
    return ISOTextToYMDHMS(Text, YMD, HMS);
}

QString TKrvDateFormatter::RefDateToISOWeekEnhStr(TKrvRefDate RD) const
{
    return RefDateToISOWeekText(RD, FCalendarType, BlankWhenZero());
}

TKrvRefDate TKrvDateFormatter::ISOWeekStrToRefDate(const QString &ISOWeekStr) const
{
    TKrvRefDate rd = 0;
    // ISO week text is read in the formatter's calendar; unreadable text gives 0.
    return ISOWeekTextToRefDate(ISOWeekStr, FCalendarType, rd) ? rd : 0;
}

TKrvYMD TKrvDateFormatter::MSAccessStrToYMD(const QString &AccessStr) const
{
    return AccessTextToYMD(AccessStr);
}

QString TKrvDateFormatter::RefDateToMSAccessStr(TKrvRefDate RD) const
{
    return RefDateToAccessText(RD, FCalendarType, BlankWhenZero());
}

QString TKrvDateFormatter::RefDateToANSISQLStr(TKrvRefDate RD) const
{
    return RefDateToSQLDateText(RD, FCalendarType, BlankWhenZero());
}

QString TKrvDateFormatter::RefDateTimeToANSISQLStr(TKrvRefDateTime RDT) const
{
    return RefDateTimeToSQLText(RDT, FCalendarType, BlankWhenZero());
}

TKrvYMD TKrvDateFormatter::ANSISQLStrToYMD(const QString &ANSISQLStr) const
{
    return SQLTextToYMD(ANSISQLStr);
}

void TKrvDateFormatter::ANSISQLStrToYMDHMS(const QString &ANSISQLStr, TKrvYMD &YMD, TKrvHMS &HMS) const
{
    // Results come back only through YMD and HMS; nothing here reports whether the text was read.
    SQLTextToYMDHMS(ANSISQLStr, YMD, HMS);
}

QString TKrvDateFormatter::HebrewMonthName(std::int32_t Month) const
{
    return HebrewMonthText(Month, FHebrewMonths);
}

QString TKrvDateFormatter::HebrewYMDToStr(const TKrvYMD &YMD) const
{
    // The whole date uses the same month table; the format record is not involved.
    return HebrewYMDToText(YMD, FHebrewMonths);
}

QString TKrvDateFormatter::MuslimMonthName(std::int32_t Month) const
{
    return MuslimMonthText(Month, FMuslimMonths);
}

QString TKrvDateFormatter::MuslimYMDToStr(const TKrvYMD &YMD) const
{
    return MuslimYMDToText(YMD, FMuslimMonths);
}

TKrvDuration TKrvDateFormatter::StrToDuration(const QString &Text) const
{
    return TextToDuration(Text, EffectiveSettings(), FDurationStrings, u':');
}

bool TKrvDateFormatter::TryStrToDuration(const QString &Text, TKrvDuration &Value) const
{
    return TryTextToDuration(Text, EffectiveSettings(), FDurationStrings, u':', Value);
}

QString TKrvDateFormatter::DurationToStr(const TKrvDuration &Duration, TKrvDurationDisplay DurationDisplay,
                                         int DecimalPlaces, bool AddUnits) const
{
    // Writes with DurationSeparator, TrimTrailingZeroes and the base switches ShowThousands and
    // BlankWhenZero; DecimalPlaces and AddUnits come from the caller.
    return DurationToText(Duration, DurationDisplay, EffectiveSettings(), ShowThousands(), BlankWhenZero(),
                          FTrimTrailingZeroes, FDurationSeparator, DecimalPlaces, AddUnits, FDurationStrings);
}

QString TKrvDateFormatter::DurationTypeToStr(TKrvDurationType DT) const
{
    // The unit names come from the duration word set.
    return DurationTypeText(DT, FDurationStrings);
}

// ---------------------------------------------------------------------------------------------
// TKrvDateSection

TKrvDateSection::TKrvDateSection()
    : FDateFormatter(std::make_unique<TKrvDateFormatter>())
{
}

TKrvDateSection::~TKrvDateSection() = default;

void TKrvDateSection::SetWord(QString (TKrvDateFormatter::*getter)() const,
                              void (TKrvDateFormatter::*setter)(const QString &), const QString &value)
{
    // The getter is checked first, so setting a word to its current text neither changes nor
    // reports anything.
    if ((FDateFormatter.get()->*getter)() == value)
        return;
    (FDateFormatter.get()->*setter)(value);
    Changed();
}

void TKrvDateSection::SetDurationSeparator(QChar value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::DurationSeparator, &TKrvDateFormatter::SetDurationSeparator, value);
}

void TKrvDateSection::SetYearImplied(TKrvYearImplied value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::YearImplied, &TKrvDateFormatter::SetYearImplied, value);
}

void TKrvDateSection::SetTrimTrailingZeroes(bool value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::TrimTrailingZeroes, &TKrvDateFormatter::SetTrimTrailingZeroes,
            value);
}

void TKrvDateSection::SetStrToday(const QString &value)
{
    SetWord(&TKrvDateFormatter::StrToday, &TKrvDateFormatter::SetStrToday, value);
}

void TKrvDateSection::SetStrYesterday(const QString &value)
{
    SetWord(&TKrvDateFormatter::StrYesterday, &TKrvDateFormatter::SetStrYesterday, value);
}

void TKrvDateSection::SetStrTomorrow(const QString &value)
{
    SetWord(&TKrvDateFormatter::StrTomorrow, &TKrvDateFormatter::SetStrTomorrow, value);
}

void TKrvDateSection::SetStrNoon(const QString &value)
{
    SetWord(&TKrvDateFormatter::StrNoon, &TKrvDateFormatter::SetStrNoon, value);
}

void TKrvDateSection::SetStrNow(const QString &value)
{
    SetWord(&TKrvDateFormatter::StrNow, &TKrvDateFormatter::SetStrNow, value);
}

void TKrvDateSection::SetStrMidnight(const QString &value)
{
    SetWord(&TKrvDateFormatter::StrMidnight, &TKrvDateFormatter::SetStrMidnight, value);
}

void TKrvDateSection::SetStrDays(const QString &value)
{
    SetWord(&TKrvDateFormatter::StrDays, &TKrvDateFormatter::SetStrDays, value);
}

void TKrvDateSection::SetStrWeeks(const QString &value)
{
    SetWord(&TKrvDateFormatter::StrWeeks, &TKrvDateFormatter::SetStrWeeks, value);
}

void TKrvDateSection::SetStrHours(const QString &value)
{
    SetWord(&TKrvDateFormatter::StrHours, &TKrvDateFormatter::SetStrHours, value);
}

void TKrvDateSection::SetStrMinutes(const QString &value)
{
    SetWord(&TKrvDateFormatter::StrMinutes, &TKrvDateFormatter::SetStrMinutes, value);
}

void TKrvDateSection::SetStrSeconds(const QString &value)
{
    SetWord(&TKrvDateFormatter::StrSeconds, &TKrvDateFormatter::SetStrSeconds, value);
}

void TKrvDateSection::SetStrMilliseconds(const QString &value)
{
    SetWord(&TKrvDateFormatter::StrMilliseconds, &TKrvDateFormatter::SetStrMilliseconds, value);
}

void TKrvDateSection::SetCustomBCE(const QString &value)
{
    SetWord(&TKrvDateFormatter::CustomBCE, &TKrvDateFormatter::SetCustomBCE, value);
}

void TKrvDateSection::SetCustomCE(const QString &value)
{
    SetWord(&TKrvDateFormatter::CustomCE, &TKrvDateFormatter::SetCustomCE, value);
}

void TKrvDateSection::SetEraAbbrev(TKrvEraAbbrev value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::EraAbbrev, &TKrvDateFormatter::SetEraAbbrev, value);
}

void TKrvDateSection::SetEraLayout(TKrvEraLayout value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::EraLayout, &TKrvDateFormatter::SetEraLayout, value);
}

void TKrvDateSection::SetDateOrder(TKrvDateOrder value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::DateOrder, &TKrvDateFormatter::SetDateOrder, value);
}

void TKrvDateSection::SetLongMonthName(bool value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::LongMonthName, &TKrvDateFormatter::SetLongMonthName, value);
}

void TKrvDateSection::SetLongDayName(bool value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::LongDayName, &TKrvDateFormatter::SetLongDayName, value);
}

void TKrvDateSection::SetInclDOW(bool value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::InclDOW, &TKrvDateFormatter::SetInclDOW, value);
}

void TKrvDateSection::SetAMPMAllowFirst(bool value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::AMPMAllowFirst, &TKrvDateFormatter::SetAMPMAllowFirst, value);
}

void TKrvDateSection::SetUsePlatformConvert(bool value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::UsePlatformConvert, &TKrvDateFormatter::SetUsePlatformConvert,
            value);
}

void TKrvDateSection::SetUseCommonNames(bool value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::UseCommonNames, &TKrvDateFormatter::SetUseCommonNames, value);
}

void TKrvDateSection::SetTimeDisplayType(TKrvTimeDisplay value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::TimeDisplayType, &TKrvDateFormatter::SetTimeDisplayType, value);
}

void TKrvDateSection::SetTimeLayoutType(TKrvTimeLayout value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::TimeLayoutType, &TKrvDateFormatter::SetTimeLayoutType, value);
}

void TKrvDateSection::SetCalendarType(TKrvCalendarType value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::CalendarType, &TKrvDateFormatter::SetCalendarType, value);
}

void TKrvDateSection::SetMuslimMonthType(TKrvMuslimMonthType value)
{
    // The formatter reloads its Muslim month table for the new type before the section reports.
    Forward(FDateFormatter.get(), &TKrvDateFormatter::MuslimMonthType, &TKrvDateFormatter::SetMuslimMonthType, value);
}

void TKrvDateSection::SetHebrewMonthType(TKrvHebrewMonthType value)
{
    Forward(FDateFormatter.get(), &TKrvDateFormatter::HebrewMonthType, &TKrvDateFormatter::SetHebrewMonthType, value);
}

namespace {
TKrvDateStrings DefaultDateWords()
{
    // Built afresh on each call, so the stored checks follow whatever SetDefaults gives at the
    // moment they run.
    TKrvDateStrings s;
    s.SetDefaults();
    return s;
}
TKrvTimeStrings DefaultTimeWords()
{
    TKrvTimeStrings s;
    s.SetDefaults();
    return s;
}
TKrvDurationStrings DefaultDurationWords()
{
    TKrvDurationStrings s;
    s.SetDefaults();
    return s;
}
} // namespace

// A word is stored only when it differs from the default in its own word set.
bool TKrvDateSection::IsStrTodayStored() const { return StrToday() != DefaultDateWords().StrToday; }
bool TKrvDateSection::IsStrYesterdayStored() const { return StrYesterday() != DefaultDateWords().StrYesterday; }
bool TKrvDateSection::IsStrTomorrowStored() const { return StrTomorrow() != DefaultDateWords().StrTomorrow; }
bool TKrvDateSection::IsStrNoonStored() const { return StrNoon() != DefaultTimeWords().StrNoon; }
bool TKrvDateSection::IsStrNowStored() const { return StrNow() != DefaultTimeWords().StrNow; }
bool TKrvDateSection::IsStrMidnightStored() const { return StrMidnight() != DefaultTimeWords().StrMidnight; }
bool TKrvDateSection::IsStrDaysStored() const { return StrDays() != DefaultDurationWords().StrDays; }
bool TKrvDateSection::IsStrWeeksStored() const { return StrWeeks() != DefaultDurationWords().StrWeeks; }
bool TKrvDateSection::IsStrHoursStored() const { return StrHours() != DefaultDurationWords().StrHours; }
bool TKrvDateSection::IsStrMinutesStored() const { return StrMinutes() != DefaultDurationWords().StrMinutes; }
bool TKrvDateSection::IsStrSecondsStored() const { return StrSeconds() != DefaultDurationWords().StrSeconds; }
bool TKrvDateSection::IsStrMillisecondsStored() const
{
    return StrMilliseconds() != DefaultDurationWords().StrMilliseconds;
}
// The era words are compared with the fixed texts "BC" and "AD" rather than with a default word
// set.
bool TKrvDateSection::IsCustomBCEStored() const { return CustomBCE() != QLatin1String("BC"); }
bool TKrvDateSection::IsCustomCEStored() const { return CustomCE() != QLatin1String("AD"); }
