#include "ModuleLogicDate.h"

#include "KrvCalendarDate.h"
#include "KrvCalendarTools.h"
#include "KrvCalendarToolsHebrew.h"
#include "KrvCalendarToolsMuslim.h"
#include "KrvFormattersComponents.h"

#include <cmath>

namespace {
// clang-format off
constexpr TLogicField kDateFields[] = {
    {"Date",               "",                      ":  "},
    {"Day of Year",        " Day of Year: ",        ""},
    {"Days Left",          " Days Left: ",          ""},
    {"Days Left In Month", " Days Left In Month: ", ""},
    {"Digits",             " Digits: ",             ""},
    {"ISO Week",           " ISO Week: ",           ""},
    {"MSAccess",           " MSAccess: ",           ""},
    {"ANSISQL",            " ANSISQL: ",            ""},
    {"Julian Day",         " Julian Day: ",         ""},
    {"Mod.Julian Day",     " Mod.Julian Day: ",     ""},
    {"Numeric Day",        " Numeric Day: ",        ""},
    // The page has log boxes beside the two hexadecimal forms and the reference date without a
    // text of their own in the line; each logs under its field's caption, after its neighbour.
    {"Numeric Hex",        " Numeric Hex: ",        ""},
    {"ANSI Day",           " ANSI Day: ",           ""},
    {"ANSI Hex",           " ANSI Hex: ",           ""},
    {"Reference Date",     " Reference Date: ",     ""},
    {"Alt Day",            " Alt Day: ",            ""},
    {"Hebrew Day",         " Hebrew Day: ",         ""},
    {"Muslim Day",         " Muslim Day: ",         ""},
    {"Roman Day",          " Roman Day: ",          ""},
    {"Star Sign",          " Star Sign: ",          ""},
};
// clang-format on
static_assert(std::size(kDateFields) == TDateCalcsLogic::FieldTotal);
} // namespace

TDateCalcsLogic::TDateCalcsLogic(TKrvFormatter *formatter, TKrvDateInfo *dateInfo)
    : TModuleLogic(kDateFields), FFormatter(formatter), FDateInfo(dateInfo)
{
    FDesiredDate = dateInfo->AsRefDate();
}

QString TDateCalcsLogic::AltDateLabel() const
{
    return FCalendarType == krvJulian ? QStringLiteral("Gregorian Calendar Date:")
                                      : QStringLiteral("Julian Calendar Date:");
}

QString TDateCalcsLogic::AltDateHint() const
{
    return FCalendarType == krvJulian ? QStringLiteral("Selected Date as its equivalent in the Gregorian Calendar.")
                                      : QStringLiteral("Selected Date as its equivalent in the Julian Calendar.");
}

void TDateCalcsLogic::UpdateValues()
{
    TKrvDateFormatter *dates = FFormatter->DateFormatter();
    dates->SetCalendarType(FCalendarType);
    FDateInfo->SetAsRefDate(FDesiredDate);

    const TIntegerTexts ints(FFormatter->IntegerFormatter());
    SetFieldText(fDate, dates->RefDateToEraStr(FDesiredDate));
    FLeapYear = FDateInfo->LeapYear();
    SetFieldInt(fDayOfYear, ints, FDateInfo->DayOfYear());
    SetFieldInt(fDaysLeft, ints, FDateInfo->DaysLeftInYear());
    SetFieldInt(fDaysLeftInMonth, ints, FDateInfo->DaysLeftInMonth());

    const std::int32_t year = FDateInfo->Date()->Year();
    const bool textYears = year >= 1 && year <= 9999;
    for (const int f : {fDigits, fISOWeek, fMSAccess, fANSISQL})
        SetFieldEnabled(f, textYears);
    SetFieldText(fDigits, textYears ? FDateInfo->AsDigitStr() : QString());
    SetFieldText(fISOWeek, textYears ? FDateInfo->AsISOWeekStr() : QString());
    SetFieldText(fMSAccess, textYears ? FDateInfo->AsMSAccessStr() : QString());
    SetFieldText(fANSISQL, textYears ? FDateInfo->AsANSISQLStr() : QString());

    // A date's Julian Day is that of its noon, a whole number. Its Modified Julian Day, half a day
    // less, is shown as the day number it lies in: the floor, since truncating toward zero would
    // give 16 and 17 November 1858 (−0.5 and 0.5) the same number.
    FJulianDay = static_cast<std::int64_t>(std::trunc(FDateInfo->AsJulianDay()));
    FModifiedJulianDay = static_cast<std::int64_t>(std::floor(FDateInfo->AsModifiedJulianDay()));
    SetFieldInt(fJulianDay, ints, FJulianDay);
    SetFieldInt(fModifiedJulianDay, ints, FModifiedJulianDay);
    // The component's day counts are 32-bit and wrap for the earliest reference dates (years
    // before about −5,877,000); the fields count on in 64 bits, which within the range is the
    // same number. The hexadecimal fields are the 32-bit forms of the same counts.
    FMicrosoftDate = std::int64_t{FDesiredDate} - DateTimeEpoch;
    FANSIDate = std::int64_t{FDesiredDate} - ANSIDateBase;
    SetFieldInt(fNumericDay, ints, FMicrosoftDate);
    SetFieldHex(fNumericHex, ints, static_cast<std::uint32_t>(FMicrosoftDate), 8);
    SetFieldInt(fANSIDay, ints, FANSIDate);
    SetFieldHex(fANSIHex, ints, static_cast<std::uint32_t>(FANSIDate), 8);
    SetFieldInt(fRefDate, ints, FDateInfo->AsRefDate());

    SetFieldText(fAltDay, FCalendarType == krvJulian ? FDateInfo->AsGregorianStr() : FDateInfo->AsJulianStr());
    SetFieldText(fHebrewDay, FDateInfo->AsHebrewDateStr());
    SetFieldText(fMuslimDay, FDateInfo->AsMuslimDateStr());
    SetFieldText(fRomanDay, FDateInfo->AsRomanDateStr());
    SetFieldText(fStarSign, FDateInfo->AsStarSign());
}

void TDateCalcsLogic::Clear()
{
    FCalendarType = krvGregorian;
    FDesiredDate = GregorianYMDToRefDate(TodayAsYMD());
    UpdateValues();
}

void TDateCalcsLogic::SyncToComponent()
{
    FDesiredDate = FDateInfo->AsRefDate();
    UpdateValues();
}

void TDateCalcsLogic::ApplyDayOfYear(std::int32_t value)
{
    FDateInfo->SetDayOfYear(value);
    SyncToComponent();
}

void TDateCalcsLogic::ApplyDaysLeftInYear(std::int32_t value)
{
    FDateInfo->SetDaysLeftInYear(value);
    SyncToComponent();
}

void TDateCalcsLogic::ApplyDaysLeftInMonth(std::int32_t value)
{
    FDateInfo->SetDaysLeftInMonth(value);
    SyncToComponent();
}

void TDateCalcsLogic::ApplyDigitStr(const QString &text)
{
    FDateInfo->SetAsDigitStr(text);
    SyncToComponent();
}

void TDateCalcsLogic::ApplyISOWeekStr(const QString &text)
{
    FDateInfo->SetAsISOWeekStr(text);
    SyncToComponent();
}

void TDateCalcsLogic::ApplyJulianDay(double value)
{
    FDateInfo->SetAsJulianDay(value);
    SyncToComponent();
}

void TDateCalcsLogic::ApplyModifiedJulianDay(double value)
{
    FDateInfo->SetAsModifiedJulianDay(value);
    SyncToComponent();
}

void TDateCalcsLogic::ApplyMicrosoftDate(std::int32_t value)
{
    FDateInfo->SetAsMicrosoftDate(value);
    SyncToComponent();
}

void TDateCalcsLogic::ApplyANSIDate(std::int32_t value)
{
    FDateInfo->SetAsANSIDate(value);
    SyncToComponent();
}

void TDateCalcsLogic::ApplyRefDate(TKrvRefDate value)
{
    FDateInfo->SetAsRefDate(value);
    SyncToComponent();
}

void TDateCalcsLogic::ApplyMSAccessStr(const QString &text)
{
    FDateInfo->SetAsMSAccessStr(text);
    SyncToComponent();
}

void TDateCalcsLogic::ApplyANSISQLStr(const QString &text)
{
    FDateInfo->SetAsANSISQLStr(text);
    SyncToComponent();
}

void TDateCalcsLogic::ApplyAltDate(const QString &text)
{
    if (FCalendarType == krvJulian)
        FDateInfo->SetAsGregorianStr(text);
    else
        FDateInfo->SetAsJulianStr(text);
    SyncToComponent();
}

namespace {
void WriteYMD(TLogicValueSink &sink, std::string_view name, const TKrvYMD &ymd)
{
    sink.BeginObject(name);
    sink.Int("year", ymd.FYear);
    sink.Int("month", ymd.FMonth);
    sink.Int("day", ymd.FDay);
    sink.EndObject();
}
} // namespace

void TDateCalcsLogic::WriteValues(TLogicValueSink &sink) const
{
    const TKrvDate *date = FDateInfo->Date();
    const TKrvRefDate rd = FDesiredDate;
    sink.Int("refDate", rd);
    sink.Int("year", date->Year());
    sink.Int("month", date->Month());
    sink.Int("day", date->Day());
    sink.Int("weekday", date->DayOfWeek());
    sink.Int("isoWeekday", date->ISODayOfWeek());
    sink.Int("dayOfYear", date->DayOfYear());
    sink.Int("daysLeftInYear", date->DaysLeftInYear());
    sink.Int("daysLeftInMonth", date->DaysLeftInMonth());
    sink.Bool("leapYear", FLeapYear);
    std::int32_t isoYear = 0;
    std::int32_t isoWeek = 0;
    RefDateToISOWeek(rd, FCalendarType, isoYear, isoWeek);
    sink.BeginObject("isoWeek");
    sink.Int("year", isoYear);
    sink.Int("week", isoWeek);
    sink.Int("day", date->ISODayOfWeek());
    sink.EndObject();
    sink.Int("julianDay", FJulianDay);
    sink.Int("modifiedJulianDay", FModifiedJulianDay);
    sink.Int("ansiDate", FANSIDate);
    sink.Int("microsoftDate", FMicrosoftDate);
    WriteYMD(sink, "gregorian", RefDateToGregorianYMD(rd));
    WriteYMD(sink, "julian", RefDateToJulianYMD(rd));
    WriteYMD(sink, "hebrew", RefDateToHebrewYMD(rd));
    WriteYMD(sink, "muslim", RefDateToMuslimYMD(rd));
    sink.Text("starSign", FieldText(fStarSign));
    sink.Text("romanDate", FieldText(fRomanDay));
}
